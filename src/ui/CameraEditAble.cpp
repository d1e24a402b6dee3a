// See CameraEditAble.h.
#include "ui/CameraEditAble.h"

#include "foundation/Gbk.h"
#include "render/CameraGL.h"

namespace homara {
namespace {

// Property indices start at 1 and must agree with the numbering TCameraGL uses, because the same
// index goes on to its PropertyKindCode, PropertyCaption and setters.
enum : int { kProjection = 1, kEye, kTarget, kUp, kDepth, kScale };

void SetXyz(TPropertyInfo& info, const TVec3f& v) { info.Vector = TVec4f{v.x, v.y, v.z, 0}; }

}  // namespace

int TCameraEditAble::PropertyCount() { return TCameraGL::kPropertyCount; }

void TCameraEditAble::GetProperty(int index, TPropertyInfo& info) {
  info = TPropertyInfo::Make(static_cast<TPropertyKind>(TCameraGL::PropertyKindCode(index)),
                             Utf8ToGbk(TCameraGL::PropertyCaption(index)));
  switch (index) {
    case kProjection:
      info.Value = camera_.ProjectionChoice();
      break;
    case kEye:
      SetXyz(info, camera_.Eye());
      break;
    case kTarget:
      SetXyz(info, camera_.Target());
      break;
    case kUp:
      SetXyz(info, camera_.Up());
      break;
    case kDepth:
      info.Number = camera_.Depth();
      break;
    case kScale:
      info.Number = camera_.ScaleValue();
      break;
    default:
      // An index outside 1 to 6 discards the descriptor built before the switch, so the caller
      // gets a default one and not a caption without a value.
      info = TPropertyInfo{};
      break;
  }
}

void TCameraEditAble::SetProperty(int index, const TPropertyInfo& info) {
  // A descriptor of another kind than the property's is not a value for it.
  if (static_cast<int>(info.Kind) != TCameraGL::PropertyKindCode(index)) return;
  switch (info.Kind) {
    case TPropertyKind::Choice:
      camera_.SetPropertyChoice(index, info.Value);
      break;
    case TPropertyKind::Point:
    case TPropertyKind::Direction:
      // The fourth component is dropped, as the counterpart of SetXyz, which fills it with 0 on
      // the way out.
      camera_.SetPropertyVector(index, TVec3f{info.Vector.x, info.Vector.y, info.Vector.z});
      break;
    case TPropertyKind::Length:
      camera_.SetPropertyNumber(index, info.Number);
      break;
    default:
      break;
  }
}

void TCameraEditAble::GetChoices(int index, std::string& text) {
  // Cleared first, so that a property without choices answers with an empty text whatever the
  // caller's string held before.
  text.clear();
  if (index == kProjection) text = Utf8ToGbk(TCameraGL::ProjectionChoices());
}

}  // namespace homara
