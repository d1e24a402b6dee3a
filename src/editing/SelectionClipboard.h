// TSelectionClipboard: copies of the selected lines, with vertices of their own, placed into the
// document again and again under a growing transform. The modify tools' copies run through it.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "editing/ClipboardLink.h"

namespace homara {

class TLineGL;
class TRootGL;
class TVertexGL;

class TSelectionClipboard final : public TClipboardLink {
 public:
  explicit TSelectionClipboard(TRootGL& root);
  ~TSelectionClipboard() override;
  TSelectionClipboard(const TSelectionClipboard&) = delete;
  TSelectionClipboard& operator=(const TSelectionClipboard&) = delete;

  void SetAside() override;
  // The selected lines (rectangles and circles with their construction data); vertices shared
  // by several of them stay shared in the copies.
  void CopySelection() override;
  void Place(const TMat4f& step, TTransformMode mode) override;
  void FreeTemporary() override;
  void RestoreAside() override;

  int LineCount() const { return static_cast<int>(contents_.lines.size()); }

 private:
  struct TContents {
    // Detached copies; each line refers to vertices of `vertices` only.
    std::vector<std::unique_ptr<TLineGL>> lines;
    std::vector<std::unique_ptr<TVertexGL>> vertices;
    // The document's line each copy was taken from (valid while one operation runs).
    std::vector<TLineGL*> sources;
    // The transform of the last placement.
    TMat4f placed;
    TContents();
  };

  TRootGL& root_;
  TContents contents_;
  TContents aside_;
};

}  // namespace homara
