// See SelectManager.h. The highlight and transform-preview drawing, the selection's common class
// and the option bar's view of the selection.
#include <GL/gl.h>

#include <array>
#include <span>
#include <string>

#include "editing/EditingState.h"
#include "editing/SelectManager.h"
#include "editing/SelectState.h"
#include "foundation/Gbk.h"
#include "foundation/IniRecord.h"
#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"
#include "render/GLPass.h"
#include "scene/BaseObject.h"

namespace homara {

namespace {

using namespace selectstate;
using C = TSelectClass;

// The classes from the most general down to the kind's own.
std::span<const C> ClassPath(TObjectKind k) {
  // The arrays are static because the returned spans only point into them.
  static constexpr std::array<C, 1> vertex{C::Vertex};
  static constexpr std::array<C, 1> line{C::Line};
  static constexpr std::array<C, 2> rect{C::Line, C::Rect};
  static constexpr std::array<C, 2> circle{C::Line, C::Circle};
  static constexpr std::array<C, 2> perfab{C::Line, C::Perfab};
  static constexpr std::array<C, 2> wall{C::Line, C::Wall};
  static constexpr std::array<C, 2> hole{C::Line, C::Hole};
  static constexpr std::array<C, 2> contour{C::Mesh, C::Contour};
  static constexpr std::array<C, 2> loft{C::Mesh, C::Loft};
  static constexpr std::array<C, 2> group{C::Solid, C::Group};
  static constexpr std::array<C, 2> ghost{C::Solid, C::Ghost};
  static constexpr std::array<C, 1> band{C::Solid};
  static constexpr std::array<C, 2> proxy{C::Solid, C::Proxy};
  switch (k) {
    case TObjectKind::Vertex:
      return vertex;
    case TObjectKind::Rect:
      return rect;
    case TObjectKind::Circle:
      return circle;
    case TObjectKind::Perfab:
      return perfab;
    case TObjectKind::Wall:
      return wall;
    case TObjectKind::Hole:
      return hole;
    case TObjectKind::Contour:
      return contour;
    case TObjectKind::Loft:
      return loft;
    case TObjectKind::Group:
      return group;
    case TObjectKind::Ghost:
      return ghost;
    case TObjectKind::Band:
      return band;
    case TObjectKind::Proxy:
      return proxy;
    default:
      // Line kinds without a case of their own count as plain lines. Anything else gets an empty
      // path, which SelectionChanged reports as Mixed even for a single object.
      return IsLineKind(k) ? std::span<const C>(line) : std::span<const C>();
  }
}

const char* ClassName(C c) {
  switch (c) {
    case C::None:
      return "无";
    case C::Mixed:
      return "多种";
    case C::Vertex:
      return "节点";
    case C::Line:
      return "线";
    case C::Perfab:
      return "图例";
    case C::Circle:
      return "圆";
    case C::Rect:
      return "矩形";
    case C::Mesh:
      return "网格";
    case C::Loft:
      return "导边";
    case C::Contour:
      return "面域";
    case C::Solid:
      return "组合";
    case C::Group:
      return "组";
    case C::Ghost:
      return "块模型";
    case C::Proxy:
      return "副本";
    case C::Wall:
      return "墙体";
    case C::Hole:
      return "门窗";
  }
  return "";
}

// Numbers are compared exactly, without a tolerance. The caption is left out because GetProperty
// compares it separately, with a different outcome.
bool SameValue(const TPropertyInfo& a, const TPropertyInfo& b) {
  return a.Kind == b.Kind && a.Value == b.Value && a.Switch == b.Switch && a.Number == b.Number &&
         a.Vector.x == b.Vector.x && a.Vector.y == b.Vector.y && a.Vector.z == b.Vector.z &&
         a.Vector.w == b.Vector.w && a.Text == b.Text;
}

void Colour(int index) {
  const TRgb c = IniRecord().DisplayColours[static_cast<std::size_t>(index)];
  glColor3ub(c.r, c.g, c.b);
}

}  // namespace

void TSelectManager::SelectionChanged() {
  // Members of solids are left out, so a selected solid is classed as itself and not mixed with
  // its parts.
  const TPickList primary = PrimaryOutsideSolids();
  if (primary.empty()) {
    commonClass_ = C::None;
  } else {
    // The common class is the last entry of the longest shared start of all paths. A rectangle
    // (Line, Rect) and a wall (Line, Wall) share Line; adding a vertex leaves nothing shared,
    // which gives Mixed.
    std::span<const C> common = ClassPath(primary.front()->Kind());
    for (const TPickAbleObject* o : primary) {
      const std::span<const C> path = ClassPath(o->Kind());
      std::size_t n = 0;
      while (n < common.size() && n < path.size() && common[n] == path[n]) ++n;
      common = common.first(n);
    }
    commonClass_ = common.empty() ? C::Mixed : common.back();
  }
  // The highlight is an overlay over the cached picture: without a repaint of its own the old
  // selection would stay lit until the next full render.
  RequestDocumentQuickRepaint();
  // These reports come after commonClass_ is set, because GetTitle reads it when the option bar
  // refreshes.
  Notify(pickcode::Changed);
  UINotify(kNotifySelectionChanged);
  // A set callback replaces the default change report; the two are never both sent.
  if (OnShowProperties)
    OnShowProperties();
  else
    Changing();
}

// ---- Drawing ----

void TSelectManager::DrawHighlight() {
  if (!showHighlight_ || (hover_ == nullptr && list_.Count() == 0)) return;
  BeginLinePass();
  Colour(kColourSelected);
  // Vertices wait for the second pass, so they are drawn after the lines and faces they belong to.
  // The hover follows last, in its own colour, even when it is also selected.
  for (int pass = 0; pass < 2; ++pass) {
    for (TPickAbleObject* o : list_.Items()) {
      if (!IsSelected(o->EditState()) || (o->Kind() == TObjectKind::Vertex) != (pass == 1)) continue;
      o->RenderHighlight();
    }
  }
  if (hover_ != nullptr) {
    Colour(kColourPickable);
    hover_->RenderHighlight();
  }
  glEnable(GL_LINE_STIPPLE);
  glLineWidth(1.0f);
  glPointSize(1.0f);
}

void TSelectManager::DrawHighlightFront() { RequestDocumentQuickRepaint(); }

void TSelectManager::DrawTransformed(const TMat4f& matrix, std::uint8_t alpha) {
  // Covers the lighting and blend switches, the blend function, the current colour and line
  // settings. The matrix mode is not among them, so the model-view matrix is still the current one
  // on return.
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_LINE_BIT);
  glDisable(GL_LIGHTING);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  // Row vectors times a row-major matrix: the same sixteen floats GL reads column-major.
  glMultMatrixf(&matrix.m[0][0]);
  const TRgb lineColour = IniRecord().DisplayColours[kColourLineMoving];
  const TRgb meshColour = IniRecord().DisplayColours[kColourMeshMoving];
  for (TPickAbleObject* o : list_.Items()) {
    // Relies on the list keeping its vertices at the end, so nothing to draw follows the first
    // one.
    if (o->Kind() == TObjectKind::Vertex) break;
    if (IsLineKind(o->Kind())) {
      // A line is passed over only when nothing at all is committed on it, so lines that are
      // merely touched move in the preview as well.
      if (!IsSelected(o->EditState()) && Committed(o->EditState()) == 0) continue;
      // Lines are drawn opaque; blending comes back on for the faces, whose alpha the caller
      // chose.
      glDisable(GL_BLEND);
      glColor3ub(lineColour.r, lineColour.g, lineColour.b);
      o->RenderEdit();
      glEnable(GL_BLEND);
    } else if (IsPrimarySelected(o->EditState())) {
      glColor4ub(meshColour.r, meshColour.g, meshColour.b, alpha);
      o->RenderEdit();
    }
  }
  // Set again because glPopMatrix works on the stack of the current mode, which an object's
  // drawing may have changed.
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glPopAttrib();
}

// ---- Option bar ----

TEditAbleObject* TSelectManager::HandleTarget() const {
  // While this gives an object, the property methods below all pass their calls to it instead of
  // to the selection.
  return HandleProperties ? HandleProperties() : nullptr;
}

int TSelectManager::PropertyCount() {
  if (TEditAbleObject* handles = HandleTarget()) return handles->PropertyCount();
  const TPickList primary = PrimaryOutsideSolids();
  // The first object's count stands for the whole selection; GetProperty blanks the rows on which
  // the others differ.
  return primary.empty() ? 0 : primary.front()->PropertyCount();
}

void TSelectManager::GetProperty(int index, TPropertyInfo& info) {
  if (TEditAbleObject* handles = HandleTarget()) {
    handles->GetProperty(index, info);
    return;
  }
  info = {};
  const TPickList primary = PrimaryOutsideSolids();
  if (primary.empty()) return;
  primary.front()->GetProperty(index, info);
  bool same = true;
  for (std::size_t i = 1; i < primary.size(); ++i) {
    TPropertyInfo other;
    primary[i]->GetProperty(index, other);
    // The same index means a different property on this object, so the row is left blank
    // altogether.
    if (other.Caption != info.Caption || other.Kind != info.Kind) {
      info = {};
      return;
    }
    // A differing value doesn't end the loop, since a later object may still have another caption
    // or kind, which must blank the whole row.
    same = same && SameValue(info, other);
  }
  if (!same) {
    // Shown with its caption and an empty value.
    const TPropertyKind kind = info.Kind;
    // Kept aside because the reset below wipes the whole record. Two lines with values 3 and 5
    // thus show the shared caption and kind with a default value.
    const std::string caption = info.Caption;
    info = {};
    info.Kind = kind;
    info.Caption = caption;
  }
}

void TSelectManager::SetProperty(int index, const TPropertyInfo& info) {
  // One batch for all the selected objects: a colour or pattern dialog asks once.
  UINotify(kNotifyEditBatch);
  if (TEditAbleObject* handles = HandleTarget()) {
    handles->SetProperty(index, info);
    return;
  }
  // Walks a list built for this call, so a selection change caused by one object's SetProperty
  // doesn't disturb the loop.
  for (TPickAbleObject* o : PrimaryOutsideSolids()) o->SetProperty(index, info);
}

void TSelectManager::GetChoices(int index, std::string& text) {
  text.clear();
  if (TEditAbleObject* handles = HandleTarget()) {
    handles->GetChoices(index, text);
    return;
  }
  const TPickList primary = PrimaryOutsideSolids();
  // The first object's choices serve for all; with nothing selected the text stays empty.
  if (!primary.empty()) primary.front()->GetChoices(index, text);
}

void TSelectManager::GetTitle(std::string& text) {
  if (TEditAbleObject* handles = HandleTarget()) {
    handles->GetTitle(text);
    return;
  }
  if (commonClass_ == C::None) {
    text = Gbk("<无选择>");
    return;
  }
  // Three selected walls give "<墙体(3)>". The class was stored at the last selection change, while
  // the number is counted now, with members of solids left out.
  text = Gbk(std::string("<") + ClassName(commonClass_) + "(" + std::to_string(PrimaryCount()) + ")>");
}

}  // namespace homara
