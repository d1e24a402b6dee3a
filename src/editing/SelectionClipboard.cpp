// TSelectionClipboard: copying the selected lines and placing them transformed.
#include "editing/SelectionClipboard.h"

#include <unordered_map>

#include "editing/FaceFollow.h"
#include "editing/RootGL.h"
#include "editing/SelectState.h"
#include "scene/LineGL.h"
#include "scene/VertexGL.h"

namespace homara {

namespace {

// A detached copy of the line whose vertices are taken from (and, when new, added to) `copies`.
template <class NewVertex>
std::unique_ptr<TLineGL> CopyLine(const TLineGL& source,
                                  std::unordered_map<const TVertexGL*, TVertexGL*>& copies,
                                  NewVertex&& newVertex) {
  std::unique_ptr<TPickAbleObject> empty = source.NewEmpty();
  auto* line = dynamic_cast<TLineGL*>(empty.get());
  if (line == nullptr) return nullptr;
  empty.release();
  std::unique_ptr<TLineGL> copy(line);
  // Assign brings the source's vertex references; each is replaced by its copy below.
  copy->Assign(source);
  copy->SetName(source.Name());
  copy->SetEditState(0);
  for (int i = 0; i < copy->VertexCount(); ++i) {
    const TVertexGL* original = source.Vertex(i);
    auto found = copies.find(original);
    if (found == copies.end()) found = copies.emplace(original, newVertex(*original)).first;
    copy->SetVertex(i, found->second);
  }
  return copy;
}

TVertexGL* NewVertexLike(const TVertexGL& original) {
  auto* v = new TVertexGL(original.Position(), nullptr);
  v->SetName(original.Name());
  return v;
}

}  // namespace

TSelectionClipboard::TContents::TContents() : placed(IdentityMatrix()) {}

TSelectionClipboard::TSelectionClipboard(TRootGL& root) : root_(root) {}

TSelectionClipboard::~TSelectionClipboard() = default;

void TSelectionClipboard::SetAside() {
  aside_ = std::move(contents_);
  contents_ = TContents{};
}

void TSelectionClipboard::RestoreAside() {
  contents_ = std::move(aside_);
  aside_ = TContents{};
}

void TSelectionClipboard::FreeTemporary() { contents_ = TContents{}; }

void TSelectionClipboard::CopySelection() {
  contents_ = TContents{};
  std::unordered_map<const TVertexGL*, TVertexGL*> copies;
  const auto keep = [this](const TVertexGL& original) {
    contents_.vertices.emplace_back(NewVertexLike(original));
    return contents_.vertices.back().get();
  };
  for (TPickAbleObject* o : root_.SelectManager().List().Items()) {
    // The edges of a selected face come along with it.
    if (!IsLineKind(o->Kind()) || selectstate::Committed(o->EditState()) < edit::Member) continue;
    auto* source = dynamic_cast<TLineGL*>(o);
    if (source == nullptr) continue;
    if (std::unique_ptr<TLineGL> copy = CopyLine(*source, copies, keep)) {
      contents_.lines.push_back(std::move(copy));
      contents_.sources.push_back(source);
    }
  }
}

void TSelectionClipboard::Place(const TMat4f& step, TTransformMode mode) {
  if (contents_.lines.empty()) return;
  contents_.placed = Multiply(contents_.placed, step);
  std::unordered_map<const TVertexGL*, TVertexGL*> copies;
  std::vector<std::unique_ptr<TLineGL>> made;
  std::vector<TLineGL*> sources;
  for (std::size_t i = 0; i < contents_.lines.size(); ++i) {
    std::unique_ptr<TLineGL> copy = CopyLine(*contents_.lines[i], copies, NewVertexLike);
    if (copy == nullptr) continue;
    // Moved while detached, so the history sees new lines where they end up. A vertex the
    // copies share moves once: its mark stays until all of them are done.
    copy->Transform(contents_.placed, mode);
    made.push_back(std::move(copy));
    sources.push_back(contents_.sources[i]);
  }
  std::vector<std::pair<TLineGL*, TLineGL*>> placed;
  for (std::size_t i = 0; i < made.size(); ++i) {
    TLineGL* line = made[i].release();
    line->ClearChangeFlags();
    for (int k = 0; k < line->VertexCount(); ++k) line->Vertex(k)->ClearChangeFlags();
    root_.Lines().Attach(line);
    placed.emplace_back(sources[i], line);
  }
  CopyFacesOfCopiedLines(root_.Meshes(), placed, contents_.placed);
}

}  // namespace homara
