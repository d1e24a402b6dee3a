// TBaseBool: operands, the run's outline and its clean-up. The steps live in BaseBoolPrepare.cpp,
// BaseBoolIntersect.cpp and BaseBoolChains.cpp.
#include "geometry/BaseBool.h"

#include "foundation/RunLog.h"
#include "geometry/BaseBoolWork.h"
#include "geometry/GeometryConstants.h"
#include "scene/LineGL.h"
#include "scene/VertexGL.h"

namespace homara {

// ---- TWork ----

int TBaseBool::TWork::Node(TVertexGL* vertex) {
  // The scratch slot holds the node number + 1 while the run lasts; a number that does not lead
  // back to the vertex is left over from elsewhere.
  const std::int32_t id = vertex->Tag() - 1;
  // An untouched slot of 0 gives id -1, so the range test must come before the lookup.
  if (id >= 0 && std::size_t(id) < nodes.size() && nodes[std::size_t(id)] == vertex) return id;
  return AddNode(vertex, vertex->Position());
}

// The per-node arrays grow together, so one id indexes them all. A place of -1 in inA or inB means
// the node is not on that operand's ring.
int TBaseBool::TWork::AddNode(TVertexGL* vertex, const TVec3f& position) {
  const int id = static_cast<int>(nodes.size());
  nodes.push_back(vertex);
  positions.push_back(position);
  type.push_back(crosstype::None);
  inA.push_back(-1);
  inB.push_back(-1);
  vertex->SetTag(id + 1);
  return id;
}

int TBaseBool::TWork::PrevA(int node) const {
  const int at = inA[std::size_t(node)];
  if (at < 0) return -1;
  // The size is added before the remainder because % keeps a negative sign: place 0 of 4 gives (0
  // + 4 - 1) % 4 = 3.
  return a[std::size_t((at + int(a.size()) - 1) % int(a.size()))];
}
int TBaseBool::TWork::NextA(int node) const {
  const int at = inA[std::size_t(node)];
  if (at < 0) return -1;
  return a[std::size_t((at + 1) % int(a.size()))];
}
int TBaseBool::TWork::PrevB(int node) const {
  const int at = inB[std::size_t(node)];
  // An open B does not wrap round. Its ends answer -1, which the chain steps take as an open
  // line's end.
  if (at < 0 || (openB && at == 0)) return -1;
  return b[std::size_t((at + int(b.size()) - 1) % int(b.size()))];
}
int TBaseBool::TWork::NextB(int node) const {
  const int at = inB[std::size_t(node)];
  if (at < 0 || (openB && at + 1 == int(b.size()))) return -1;
  return b[std::size_t((at + 1) % int(b.size()))];
}

void TBaseBool::TWork::ClearTags() {
  for (TVertexGL* vertex : nodes) vertex->SetTag(0);
}

// ---- TBaseBool ----

TBaseBool::TBaseBool(int operation) : OnDiagnostic([](std::uint8_t code) { WriteRunLog(code); }) {
  SetOperation(operation);
}

TBaseBool::~TBaseBool() {
  // Must come first: it writes to the tags of the created vertices, which the next call may free.
  ResetOperands();
  FreeUnusedVertices();
}

void TBaseBool::SetOperation(int operation) {
  // Numbers outside 0 to 4 become None, which Execute and Intersects refuse.
  operation_ = operation >= boolop::None && operation < boolop::Count ? operation : boolop::None;
}

namespace {

void CopyVertices(const TLineGL& line, TPolygonGL& operand) {
  operand.Clear();
  // Drops an OpenOperand flag left by an earlier B.
  operand.SetFlags(0);
  for (int i = 0; i < line.VertexCount(); ++i)
    if (TVertexGL* vertex = line.Vertex(i)) operand.AddVertex(vertex);
}

}  // namespace

void TBaseBool::SetOperandA(const TLineGL& line) {
  // The operand set before stays in place when the line is open.
  if (!line.IsClosed()) return;
  CopyVertices(line, a_);
}

void TBaseBool::SetOperandB(const TLineGL& line) {
  const bool open = !line.IsClosed();
  // The operation must therefore be set before an open B is handed over.
  if (open && operation_ != boolop::Cut) return;
  CopyVertices(line, b_);
  b_.Set(polyflag::OpenOperand, open);
}

bool TBaseBool::Intersects(float tolerance) {
  if (operation_ == boolop::None) return false;
  result_.Clear();
  TWork work;
  bool ok = false;
  try {
    ok = Run(tolerance, work, true);
  } catch (...) {
    ok = false;
  }
  // Tags are cleared before the loop below, since the nodes may include the crossing vertices it
  // frees.
  work.ClearTags();
  for (TVertexGL* vertex : created_)
    if (vertex->Owner() == nullptr && vertex->UseCount() == 0) TPickAbleObject::Free(vertex);
  created_.clear();
  return ok;
}

bool TBaseBool::Execute(float tolerance) {
  result_.Clear();
  failure_ = TBoolFailure::None;
  if (operation_ == boolop::None) {
    Fail(TBoolFailure::NoOperation);
    return false;
  }
  // Marks where this run's vertices begin. With 3 from earlier runs and 2 new ones, a failure
  // frees only entries 3 and 4.
  const std::size_t createdBefore = created_.size();
  TWork work;
  bool ok = false;
  try {
    ok = Run(tolerance, work, false);
  } catch (...) {
    Fail(TBoolFailure::Internal);
    if (OnDiagnostic) OnDiagnostic(boollog::Failed);
    ok = false;
  }
  work.ClearTags();
  if (!ok) {
    // Nothing of a failed run may stay behind: no loops, no crossing vertices.
    result_.Clear();
    for (std::size_t k = createdBefore; k < created_.size(); ++k) TPickAbleObject::Free(created_[k]);
    created_.resize(createdBefore);
    // A step that failed without giving a reason is reported as Internal, so false never comes
    // with None.
    if (failure_ == TBoolFailure::None) Fail(TBoolFailure::Internal);
  }
  return ok;
}

// The order matters: chains are cut at the meeting points found before, both operands must be
// split before shared chains can be paired, sides are worked out for unshared chains, and the
// selection reads both. With intersectOnly it stops before any chain or loop is made.
bool TBaseBool::Run(float tolerance, TWork& work, bool intersectOnly) {
  work.tolerance = tolerance;
  work.cut = operation_ == boolop::Cut;
  work.openB = b_.Has(polyflag::OpenOperand);
  if (!Prepare(work)) return false;
  if (!InsertIntersections(work)) return false;
  if (intersectOnly) return true;
  MarkOverlaps(work);
  SplitIntoChains(work, true);
  SplitIntoChains(work, false);
  MatchSharedChains(work);
  if (!ClassifyChainStarts(work)) return false;
  SelectChains(work);
  return AssembleLoops(work);
}

void TBaseBool::ResetOperands() {
  // The operands are the way to their vertices, so tags are reset before the polygons are emptied.
  for (TPolygonGL* operand : {&a_, &b_})
    for (int i = 0; i < operand->Count(); ++i)
      if (TVertexGL* vertex = operand->Vertex(i)) vertex->SetTag(0);
  for (TVertexGL* vertex : created_) vertex->SetTag(0);
  a_.Clear();
  b_.Clear();
  a_.SetFlags(0);
  b_.SetFlags(0);
}

void TBaseBool::FreeUnusedVertices() {
  // The loops refer to created vertices and must go before these are freed.
  result_.Clear();
  for (TVertexGL* vertex : created_)
    if (vertex->Owner() == nullptr && vertex->UseCount() == 0) TPickAbleObject::Free(vertex);
  // Vertices with an owner or a use stay alive and are merely forgotten here.
  created_.clear();
}

}  // namespace homara
