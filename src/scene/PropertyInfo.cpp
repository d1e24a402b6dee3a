// Property descriptor helpers.
#include "scene/PropertyInfo.h"

#include "foundation/Gbk.h"
#include "scene/SceneConstants.h"

namespace homara {

// Builds descriptors from a kind and a caption cut to fit, leaving the value fields at zero or
// empty for the caller.
void TPropertyInfo::SetCaption(std::string_view gbk) { Caption = CutGbk(gbk, kCaptionBytes); }

TPropertyInfo TPropertyInfo::Make(TPropertyKind kind, std::string_view captionGbk) {
  TPropertyInfo info;
  info.Kind = kind;
  info.SetCaption(captionGbk);
  return info;
}

}  // namespace homara
