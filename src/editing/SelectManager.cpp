// See SelectManager.h. Picking and the ways of changing the selection; drawing and the option
// bar's side are in SelectManagerDraw.cpp.
#include "editing/SelectManager.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "editing/EditingState.h"
#include "editing/SelectState.h"
#include "foundation/Platform.h"
#include "foundation/Tolerance.h"
#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"
#include "render/CameraGL.h"
#include "scene/BaseColl.h"
#include "scene/LineGL.h"
#include "scene/LinesGL.h"
#include "scene/MeshGL.h"
#include "scene/MeshsGL.h"
#include "scene/PointsGl.h"
#include "scene/SolidsGL.h"
#include "scene/VertexGL.h"

namespace homara {

namespace {

using namespace selectstate;

void Raise(TPickAbleObject* o, std::uint8_t level) { o->SetEditState(RaisePending(o->EditState(), level)); }
// The field holds exactly the level, whatever it held before.
void SetPendingLevel(TPickAbleObject* o, std::uint8_t level) {
  // Unlike a raise, this can also lower the level: SelectHits uses it to bring hits that
  // PickSquare marked primary down to partial. The committed part stays untouched.
  o->SetEditState(static_cast<std::uint8_t>(Committed(o->EditState()) | level));
}
void Drop(TPickAbleObject* o) { o->SetEditState(ClearPending(o->EditState())); }

// The solid a member belongs to, or null.
TPickAbleObject* SolidOf(const TPickAbleObject* o) {
  TObjectOwner* owner = o->Owner();
  return owner != nullptr ? owner->AsPickAble() : nullptr;
}

// Raised for the picks of one rectangle, lowered also when a pick throws: a rectangle catches faces
// seen from behind, and edge-on ones, where a click would not.
class TRectanglePickScope {
 public:
  TRectanglePickScope() { TMeshsGL::SetRectanglePick(true); }
  ~TRectanglePickScope() { TMeshsGL::SetRectanglePick(false); }
  TRectanglePickScope(const TRectanglePickScope&) = delete;
  TRectanglePickScope& operator=(const TRectanglePickScope&) = delete;
};

// Compares pointers and keeps the first occurrence of each, so a sorted list stays sorted.
void RemoveRepeats(TPickList& list) {
  std::unordered_set<const TPickAbleObject*> seen;
  std::erase_if(list, [&](const TPickAbleObject* o) { return !seen.insert(o).second; });
}

}  // namespace

TSelectManager::TSelectManager(const TPickScene& scene)
    : scene_(scene), table_(scene), list_(scene.Lines, scene.Meshes) {
  list_.OnChange = [this] { SelectionChanged(); };
  hoverTimer_ = TPlatform::Timers().CreateTimer();
  if (hoverTimer_ != nullptr) {
    hoverTimer_->SetHandler([this] {
      hoverTimer_->Stop();
      TPickAbleObject* candidate = hoverPending_;
      hoverPending_ = nullptr;
      SetHover(candidate);
    });
  }
}

TSelectManager::~TSelectManager() {
  // The handler captures this, so it must not fire once destruction has begun.
  if (hoverTimer_ != nullptr) hoverTimer_->Stop();
}

void TSelectManager::Notify(int code) {
  if (onPick_) onPick_(code);
}

void TSelectManager::SetSelectMode(int mode) {
  // Clamped before narrowing, since a plain cast would wrap: 256 would become 0 and -1 would
  // become 255.
  list_.SetSelectMode(static_cast<std::uint8_t>(std::clamp(mode, 0, 255)));
}

bool TSelectManager::HoverIsPrimarySelected() const {
  return hover_ != nullptr && IsPrimarySelected(hover_->EditState());
}

// ---- Hover ----

void TSelectManager::PickSquare(int x, int y, TPickList& hits) {
  // A pointer at (100, 50) picks the square from (98, 48) to (104, 54). The final descending sort
  // puts vertices at the end of the list, which is why callers look for their target from the
  // back.
  table_.ObjectsInRect(x - kPickSquareBefore, y - kPickSquareBefore, x + kPickSquareAfter,
                       y + kPickSquareAfter, hits);
  for (TPickAbleObject* o : hits) Raise(o, edit::PendingPrimary);
  SolidRules(hits);
  SortByDescendingKind(hits);
}

void TSelectManager::HoverPick(int x, int y) {
  if (lastX_ == kSkipNextHover) {
    lastX_ = 0;
    return;
  }
  hoverHits_.clear();
  PickSquare(x, y, hoverHits_);
  // The hits are a lookup until a click takes them: pending levels left on them would make a
  // selected object under the pointer stop counting as primary-selected (the option bar lost its
  // properties, Del skipped it) and would linger into the next closure.
  for (TPickAbleObject* o : hoverHits_) Drop(o);
  TPickAbleObject* candidate = hoverHits_.empty() ? nullptr : hoverHits_.back();
  if (candidate != nullptr && onPick_) {
    hoverChoice_ = candidate;
    Notify(pickcode::ChooseHover);
    candidate = hoverChoice_;
    hoverChoice_ = nullptr;
  }
  if (candidate != nullptr) {
    if (TPickAbleObject* solid = SolidOf(candidate)) {
      candidate = std::find(hoverHits_.begin(), hoverHits_.end(), solid) != hoverHits_.end()
                      ? solid
                      : hoverHits_.back();
    }
  }
  lastX_ = x;
  lastY_ = y;
  if (candidate == nullptr) {
    ClearHover();
    return;
  }
  if (hoverTimer_ == nullptr) {
    SetHover(candidate);
    return;
  }
  hoverPending_ = candidate;
  hoverTimer_->Stop();
  hoverTimer_->Start(kHoverDelayMs);
}

void TSelectManager::FlushHover() {
  // Puts a waiting candidate in place without sitting out the delay. With no timer running there
  // is nothing waiting, and the present hover stays.
  if (hoverTimer_ == nullptr || !hoverTimer_->Active()) return;
  hoverTimer_->Stop();
  TPickAbleObject* candidate = hoverPending_;
  hoverPending_ = nullptr;
  SetHover(candidate);
}

void TSelectManager::SetHover(TPickAbleObject* object) {
  if (object == nullptr) {
    ClearHover();
    return;
  }
  // Sent even when the object is already the hover; the repaint and the listener's code follow
  // only on a real change.
  UINotify(kNotifyHoverSet);
  if (object == hover_) return;
  hover_ = object;
  RequestDocumentQuickRepaint();
  Notify(pickcode::Hover);
}

void TSelectManager::ClearHover() {
  if (hoverTimer_ != nullptr) hoverTimer_->Stop();
  // A candidate still waiting counts as a hover to the UI, which is told of the clearing. Nothing
  // was lit in that case, so the repaint and the listener's code are left out.
  const bool pending = hoverPending_ != nullptr;
  hoverPending_ = nullptr;
  if (hover_ == nullptr && !pending) return;
  UINotify(kNotifyHoverCleared);
  if (hover_ == nullptr) return;
  hover_ = nullptr;
  RequestDocumentQuickRepaint();
  Notify(pickcode::Hover);
}

// ---- Candidates ----

void TSelectManager::SolidRules(TPickList& hits) {
  // A member of a solid is picked as the solid.
  for (TPickAbleObject*& o : hits) {
    // The member leaves the list, so its pending level is dropped first; otherwise it would linger
    // and be counted by later closure rules. Two lines of one solid S turn the hits into S, S, and
    // the repeat is then removed.
    if (TPickAbleObject* solid = SolidOf(o)) {
      Drop(o);
      o = solid;
      Raise(o, edit::PendingPrimary);
    }
  }
  RemoveRepeats(hits);
}

// Without a usable target the choice falls, in order, on an already selected hit (subtract mode
// only), a primary hit, then a complete one, each searched from the end of the list. The hits must
// therefore arrive sorted by descending kind.
TPickAbleObject* TSelectManager::SelectHits(TPickList& hits, TPickAbleObject* target) {
  if (target == nullptr || std::find(hits.begin(), hits.end(), target) == hits.end()) {
    target = nullptr;
    const auto last = [&](auto test) -> TPickAbleObject* {
      for (auto it = hits.rbegin(); it != hits.rend(); ++it)
        if (test(*it)) return *it;
      return nullptr;
    };
    // Only something already selected can be taken away, so it goes before a nearer hit that isn't
    // selected.
    if (list_.SelectMode() == selectmode::Subtract)
      target = last([&](const TPickAbleObject* o) { return list_.Contains(o); });
    if (target == nullptr)
      target = last([](const TPickAbleObject* o) { return Pending(o->EditState()) == edit::PendingPrimary; });
    if (target == nullptr)
      target =
          last([](const TPickAbleObject* o) { return Pending(o->EditState()) >= edit::PendingComplete; });
    if (target == nullptr) return nullptr;
  }
  // A solid stands in for its member even when it was not hit itself, and is then added to the
  // hits so that the trimming below keeps it.
  if (TPickAbleObject* solid = SolidOf(target)) {
    Raise(solid, edit::PendingPrimary);
    if (std::find(hits.begin(), hits.end(), solid) == hits.end()) hits.push_back(solid);
    target = solid;
  }
  const TObjectKind t = target->Kind();
  // What survives depends on the target: a vertex keeps the lines that use it, a line keeps other
  // lines (but no rectangles or circles) and faces, a solid keeps its members, and any other kind
  // stands alone. Removed hits lose their pending level.
  std::erase_if(hits, [&](TPickAbleObject* o) {
    if (o == target) return false;
    const TObjectKind k = o->Kind();
    bool keep = false;
    if (t == TObjectKind::Vertex) {
      if (IsLineKind(k) && static_cast<const TLineGL*>(o)->HasVertex(static_cast<const TVertexGL*>(target))) {
        // Partial makes the closure rules judge the line by its vertices. With one of its two
        // vertices picked, one of two is counted and the line stays partial instead of being
        // selected whole.
        SetPendingLevel(o, edit::PendingPartial);
        keep = true;
      }
    } else if (IsLineKind(t)) {
      keep = IsLineKind(k) && k != TObjectKind::Rect && k != TObjectKind::Circle;
      // A face under a picked edge is judged by its edges (closure rules).
      if (IsFaceKind(k)) {
        SetPendingLevel(o, edit::PendingPartial);
        keep = true;
      }
    } else if (IsSolidKind(t)) {
      keep = SolidOf(o) == target;
    }
    if (!keep) Drop(o);
    return !keep;
  });
  return target;
}

bool TSelectManager::SelectAt(int x, int y) {
  TPickList hits;
  PickSquare(x, y, hits);
  SelectHits(hits, nullptr);
  ApplyClosureRules(hits, scene_.Lines, scene_.Meshes);
  candidates_ = std::move(hits);
  if (!candidates_.empty()) {
    candidateFlag_ = 0;
    if (onPick_)
      Notify(pickcode::Candidates);
    else
      SolidRules(candidates_);
  }
  if (candidates_.empty()) return false;
  return list_.Apply(candidates_);
}

void TSelectManager::ClickSelectHover() {
  TPickList hits = hoverHits_;
  hoverHits_.clear();
  // What the hover pick would have raised them to.
  for (TPickAbleObject* o : hits) Raise(o, edit::PendingPrimary);
  SelectHits(hits, hover_);
  ApplyClosureRules(hits, scene_.Lines, scene_.Meshes);
  candidates_ = std::move(hits);
  candidateFlag_ = 0;
  if (!candidates_.empty()) Notify(pickcode::Candidates);
  list_.Apply(candidates_);
}

void TSelectManager::SelectRect(int x0, int y0, int x1, int y1) {
  const bool crossing = x1 < x0;
  const int left = std::min(x0, x1), right = std::max(x0, x1);
  const int top = std::min(y0, y1), bottom = std::max(y0, y1);
  TPickList all;
  for (TPickAbleObject* o : table_.Objects())
    if (o != nullptr) all.push_back(o);
  const TRectanglePickScope scope;
  TPickList inside;
  if (!table_.PickRect(all, left, top, right, bottom, inside)) return;
  RemoveRepeats(inside);
  TPickList hits;
  if (crossing) {
    hits = std::move(inside);
    for (TPickAbleObject* o : hits) Raise(o, edit::PendingPrimary);
  } else {
    // Whatever also shows in a strip around the rectangle is only partly inside.
    const int width = scene_.Camera.ViewWidth(), height = scene_.Camera.ViewHeight();
    std::unordered_set<const TPickAbleObject*> outside;
    TPickList strip;
    const auto pickStrip = [&](int l, int t, int r, int b) {
      if (r < l || b < t || r < 0 || b < 0 || l >= width || t >= height) return;
      table_.PickRect(inside, l, t, r, b, strip);
      outside.insert(strip.begin(), strip.end());
    };
    pickStrip(0, top, left - 1, bottom);
    pickStrip(0, 0, width, top - 1);
    pickStrip(right + 1, top, width, bottom);
    pickStrip(0, bottom + 1, width, height);
    TPickList moved;
    for (TPickAbleObject* o : inside) (outside.count(o) != 0 ? moved : hits).push_back(o);
    if (hits.empty()) return;
    for (TPickAbleObject* o : hits) Raise(o, edit::PendingPrimary);
    for (TPickAbleObject* o : moved) Raise(o, edit::PendingPartial);
    hits.insert(hits.end(), moved.begin(), moved.end());
  }
  SolidRules(hits);
  SortByDescendingKind(hits);
  ApplyClosureRules(hits, scene_.Lines, scene_.Meshes);
  candidates_ = std::move(hits);
  candidateFlag_ = 1;
  Notify(pickcode::Candidates);
  list_.Apply(candidates_);
}

void TSelectManager::SelectByName(std::string_view gbk) {
  if (gbk.empty()) return;
  TPickList hits;
  const auto gather = [&](const TbaseColl& container) {
    if (!container.Visible()) return;
    for (int i = 0; i < container.Count(); ++i) {
      TPickAbleObject* o = container.Items(i);
      if (o == nullptr || !o->IsShown() || SolidOf(o) != nullptr) continue;
      if (o->Name().find(gbk) == std::string::npos) continue;
      Raise(o, edit::PendingPrimary);
      hits.push_back(o);
    }
  };
  gather(scene_.Points);
  gather(scene_.Lines);
  gather(scene_.Meshes);
  gather(scene_.Solids);
  RemoveRepeats(hits);
  SortByDescendingKind(hits);
  ApplyClosureRules(hits, scene_.Lines, scene_.Meshes);
  candidates_ = std::move(hits);
  list_.Apply(candidates_);
}

void TSelectManager::SelectFence(const std::vector<std::pair<int, int>>& points) {
  TPickList hits, along;
  for (std::size_t i = 1; i < points.size(); ++i) {
    table_.ObjectsAlongSegment(points[i - 1].first, points[i - 1].second, points[i].first, points[i].second,
                               along);
    hits.insert(hits.end(), along.begin(), along.end());
  }
  RemoveRepeats(hits);
  std::erase_if(hits, [](const TPickAbleObject* o) { return o->Kind() == TObjectKind::Vertex; });
  SortByDescendingKind(hits);
  for (TPickAbleObject* o : hits) Raise(o, edit::PendingPrimary);
  SolidRules(hits);
  ApplyClosureRules(hits, scene_.Lines, scene_.Meshes);
  candidates_ = std::move(hits);
  candidateFlag_ = 1;
  Notify(pickcode::Candidates);
  list_.Apply(candidates_);
}

void TSelectManager::SelectLines(const TPickList& lines, bool add) {
  const std::uint8_t mode = list_.SelectMode();
  list_.SetSelectMode(add ? selectmode::Add : selectmode::Replace);
  TPickList hits;
  for (TPickAbleObject* o : lines)
    if (o != nullptr) hits.push_back(o);
  RemoveRepeats(hits);
  for (TPickAbleObject* o : hits) Raise(o, edit::PendingPrimary);
  SortByDescendingKind(hits);
  ApplyClosureRules(hits, scene_.Lines, scene_.Meshes);
  list_.Apply(hits);
  list_.SetSelectMode(mode);
}

// Drops the pointers to the object held by the table, the list, the hits, the candidates and the
// hover. Unlike ClearHover, this neither repaints nor notifies about the hover.
void TSelectManager::Forget(const TPickAbleObject* object) {
  table_.Forget(object);
  list_.Forget(object);
  std::erase(hoverHits_, object);
  std::erase(candidates_, object);
  if (hoverPending_ == object) {
    hoverPending_ = nullptr;
    if (hoverTimer_ != nullptr) hoverTimer_->Stop();
  }
  if (hover_ == object) hover_ = nullptr;
}

void TSelectManager::Clear() {
  ClearHover();
  hoverHits_.clear();
  candidates_.clear();
  list_.Clear();
  table_.Clear();
}

// ---- Derived state ----

std::vector<TPickAbleObject*> TSelectManager::PrimarySelected() const {
  // Includes members of solids, which PrimaryOutsideSolids leaves out.
  std::vector<TPickAbleObject*> out;
  for (TPickAbleObject* o : list_.Items())
    if (IsPrimarySelected(o->EditState())) out.push_back(o);
  return out;
}

TPickList TSelectManager::PrimaryOutsideSolids() const {
  TPickList out;
  for (TPickAbleObject* o : list_.Items())
    if (IsPrimarySelected(o->EditState()) && SolidOf(o) == nullptr) out.push_back(o);
  return out;
}

int TSelectManager::PrimaryCount() const { return static_cast<int>(PrimaryOutsideSolids().size()); }

// A vertex shared by several selected objects weighs once. Lines (0,0,0)-(2,0,0) and
// (2,0,0)-(2,4,0) have three distinct vertices, so the centre is (4,4,0)/3, about (1.33, 1.33, 0).
// Null when no vertex is found.
std::optional<TVec3f> TSelectManager::Center() const {
  std::unordered_set<const TVertexGL*> seen;
  TVec3f sum{};
  int n = 0;
  const auto add = [&](const TVertexGL* v) {
    if (v != nullptr && seen.insert(v).second) {
      sum += v->Position();
      ++n;
    }
  };
  for (const TPickAbleObject* o : list_.Items()) {
    if (!IsSelected(o->EditState())) continue;
    if (o->Kind() == TObjectKind::Vertex) {
      add(static_cast<const TVertexGL*>(o));
    } else if (IsLineKind(o->Kind())) {
      const auto* line = static_cast<const TLineGL*>(o);
      for (int i = 0; i < line->VertexCount(); ++i) add(line->Vertex(i));
    } else if (const auto* face = dynamic_cast<const TMeshGL*>(o)) {
      for (const TVertexGL* v : face->Vertices()) add(v);
    }
  }
  if (n == 0) return std::nullopt;
  return sum * (1.0f / static_cast<float>(n));
}

// A non-null line must really be a line object, as it is cast unchecked, and limits the test to
// faces that have it as an edge. Selected faces are tried first, then those under the pointer.
bool TSelectManager::FaceHit(const TVec3f& point, const TPickAbleObject* line) const {
  const auto onFace = [&](const TPickAbleObject* o) {
    const auto* face = dynamic_cast<const TMeshGL*>(o);
    if (face == nullptr) return false;
    if (line != nullptr && face->IndexOfLine(static_cast<const TLineGL*>(line)) < 0) return false;
    return face->ContainsPoint(point, ViewTolerance());
  };
  for (const TPickAbleObject* o : list_.Items())
    if (IsSelected(o->EditState()) && onFace(o)) return true;
  return std::ranges::any_of(hoverHits_, onFace);
}

std::optional<std::pair<TVec4f, TVec3f>> TSelectManager::HoverPlane() const {
  if (hover_ == nullptr || !IsLineKind(hover_->Kind())) return std::nullopt;
  TVec4f plane{};
  if (!static_cast<const TLineGL*>(hover_)->PlaneOf(plane)) return std::nullopt;
  const TCameraGL& camera = scene_.Camera;
  // In a parallel view all rays share one direction and start at the pixel's own point; in
  // perspective they all start at the eye.
  const TVec3f origin = camera.Parallel() ? camera.NearPlanePoint(lastX_, lastY_) : camera.Eye();
  const TVec3f ray = camera.Parallel() ? camera.Direction() : camera.ScreenRay(lastX_, lastY_);
  const TVec3f normal{plane.x, plane.y, plane.z};
  const float across = Dot(normal, ray);
  if (std::abs(across) < 1e-9f) return std::nullopt;  // the ray runs along the plane
  // Solves normal · (origin + t · ray) + w = 0. For normal (0,0,1), w -2, origin (0,0,10) and ray
  // (0,0,-1), across is -1 and t is 8, which gives the point (0,0,2).
  const float t = -(Dot(normal, origin) + plane.w) / across;
  if (!std::isfinite(t)) return std::nullopt;
  return std::make_pair(plane, origin + ray * t);
}

}  // namespace homara
