// TExtrudeTool (拉伸): pushes or pulls the selected faces along their normals and sweeps the
// selected lines into strips. A click on a source starts the drag; the pointer's distance along
// the drag axis, a typed height or the locked height decides how far.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/ExtrudeBuild.h"
#include "tools/SelectAbleTool.h"

namespace homara {

// The mode of the extrude tool and its diagnostic operation code.
inline constexpr int kExtrudeMode = 6;
inline constexpr std::uint8_t kExtrudeOperationCode = 47;
// The height an unlocked drag starts from: a hair off the base, on the positive side.
inline constexpr float kExtrudeStartHeight = 0.0001f;

class TExtrudeTool : public TSelectAbleTool {
 public:
  explicit TExtrudeTool(TRootGL& root);
  ~TExtrudeTool() override;

  // A selection made before the tool started gives the sources at once.
  void Started() override;

  // Code 29: a clicked face does not also make its edges sources; code 30: the sources follow the
  // selection; code 31: faces and lines are the hover choices.
  void OnPick(int code) override;
  // True with a source and a hover object starts the drag.
  void SelectionReady(bool ready) override;
  void MouseMove(int x, int y) override;
  // While dragging: apply. With sources: start a drag on the object under the pointer.
  void LeftPress(int x, int y, std::uint32_t shift) override;
  // A height in millimetres (an expression); the empty text applies the current height.
  void TypedValue(std::string_view text) override;
  bool TakesValue(std::string_view text) const override;
  // Rectangle, then the drag, then the selection, then the tool.
  void Cancel() override;
  void AfterUndo() override { Resync(); }
  void AfterRedo() override { Resync(); }
  void ObjectLeft(TPickAbleObject& object) override;
  void DrawOverlay() override;

  // 1 名称 (with sources), 2 倾角, 3 高度, 4 the hover label; without sources the name is absent
  // and every index addresses the next property.
  int PropertyCount() override { return HasSources() ? 3 : 2; }
  void GetProperty(int index, TPropertyInfo& info) override;
  void SetProperty(int index, const TPropertyInfo& info) override;
  void GetChoices(int index, std::string& text) override;
  void GetStatus(std::string& text) override;

  bool HasSources() const { return !sources_.empty(); }
  const std::vector<TExtrudeSource>& Sources() const { return sources_; }
  bool Dragging() const { return dragging_; }
  // The extrusion as it would be applied now (metres, signed).
  float Height() const;
  // Builds the extrusion with the current height, as one undo step; clears the selection.
  void Apply();

 private:
  // The sources and their directions from the primary selection; with the height locked and
  // applyLocked, the extrusion follows at once.
  void PrepareSources(bool applyLocked);
  bool StartDrag(int x, int y);
  void StopDrag();
  void SetHeight(float height);
  // An unlocked height from the pointer: the signed distance along the axis to the point nearest
  // to its ray.
  void FollowPointer(int x, int y);
  void Resync();
  int PropertyIndex(int index) const { return HasSources() ? index : index + 1; }
  void DrawPreview() const;

  std::vector<TExtrudeSource> sources_;
  bool dragging_ = false;
  // The press that completed the selection also reaches LeftPress: it must not apply at once.
  bool swallowPress_ = false;
  // Apply clears the selection: that change must not prepare sources again.
  bool applying_ = false;
  TVec3f base_{};
  TVec3f axis_{};
  int lastX_ = 0;
  int lastY_ = 0;
};

}  // namespace homara
