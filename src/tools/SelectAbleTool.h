// TSelectAbleTool: select-first tools. Owns a rubber-band rectangle for selecting, follows the
// selection through the pick listener, shows the selection's name, and the select-first Esc
// pattern over the points the operation has picked.
#pragma once

#include <memory>
#include <vector>

#include "tools/BaseTool.h"
#include "tools/ScrRectTool.h"

namespace homara {

class TSelectionLink;

class TSelectAbleTool : public TBaseTool {
 public:
  // Creates the rectangle and registers OnPick. A selection made before the tool started
  // counts as ready.
  explicit TSelectAbleTool(TRootGL& root);
  // Unregisters, clears the hover hit list and the hover object, frees the rectangle.
  ~TSelectAbleTool() override;

  // Stores the flag; when true the hover hit list is emptied.
  void SelectionReady(bool ready) override;
  // Code 30: count the primary-selected objects, not ready, tell the option bar; code 32:
  // remember whether a hover object exists, tell the option bar.
  virtual void OnPick(int code);

  bool Ready() const { return ready_; }
  int SelectedCount() const { return selectedCount_; }
  bool HasHover() const { return hasHover_; }
  bool WantsSelection() const override { return !ready_; }
  TRubberBand* RubberBand() override { return rect_.get(); }
  TScrRectTool& Rectangle() { return *rect_; }

  // 1 "名称", only while something is primary-selected.
  int PropertyCount() override { return selectedCount_ > 0 ? 1 : 0; }
  void GetProperty(int index, TPropertyInfo& info) override;
  void SetProperty(int index, const TPropertyInfo& info) override;
  void GetChoices(int index, std::string& text) override;

  // Rectangle first; then the picked points (the reference point returns to the last one, else
  // the last one is dropped); then a reference point, the selection, and last the tool itself.
  void Cancel() override;
  void DrawOverlay() override { rect_->DrawOverlay(); }

 protected:
  TSelectionLink* Selection() const;
  // Points of the operation picked so far (base point, target ...).
  const std::vector<TVec3f>& Picked() const { return picked_; }
  void AddPicked(const TVec3f& point);
  // Drops the last picked point; dropping the first returns the tool to selecting.
  virtual void DropLastPicked();
  // Skips the next read of the selection (a tool that changes the selection itself).
  bool skipNextRead = false;

 private:
  std::unique_ptr<TScrRectTool> rect_;
  std::vector<TVec3f> picked_;
  int selectedCount_ = 0;
  bool ready_ = false;
  bool hasHover_ = false;
};

}  // namespace homara
