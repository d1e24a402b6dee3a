// TModeGLList: the selection itself, the selected objects and the objects they carry along,
// kept sorted by descending kind (solids, faces, lines, vertices) with the start of each range.
// It owns none of them; it writes their selection state bytes.
#pragma once

#include <cstdint>
#include <functional>

#include "editing/SelectTable.h"

namespace homara {

class TLinesGL;
class TMeshsGL;

// What a selection pick adds, removes or keeps. The closure rules run on candidate lists sorted
// by descending kind before they are applied; they read the line container for the other lines
// of a vertex and the face container for the other faces of a line.
void ApplyClosureRules(TPickList& candidates, const TLinesGL& lines, const TMeshsGL& meshes);
// Stable sort by descending kind; vertices end up last.
void SortByDescendingKind(TPickList& list);

class TModeGLList {
 public:
  TModeGLList(const TLinesGL& lines, const TMeshsGL& meshes) : lines_(lines), meshes_(meshes) {}

  int Count() const { return static_cast<int>(items_.size()); }
  TPickAbleObject* Object(int index) const { return items_[static_cast<std::size_t>(index)]; }
  const TPickList& Items() const { return items_; }
  bool Contains(const TPickAbleObject* object) const;

  // 0 replace, 1 add, 2 subtract, 3 acts as replace, 4 and above locked.
  std::uint8_t SelectMode() const { return selectMode_; }
  void SetSelectMode(std::uint8_t mode) { selectMode_ = mode; }

  // First indices of the face, line and vertex ranges (each the next range's start when empty).
  int MeshStart() const { return meshStart_; }
  int LineStart() const { return lineStart_; }
  int VertexStart() const { return vertexStart_; }

  // Applies the candidates by the select mode and empties the list given. Applying nothing
  // empties a non-empty selection. True when the selection changed.
  bool Apply(TPickList& candidates);
  // Every object's state cleared; OnChange when anything was selected.
  void Clear();
  // An object that leaves the scene leaves the selection, silently.
  void Forget(const TPickAbleObject* object);

  // Runs after every change.
  std::function<void()> OnChange;

 private:
  void ApplyReplace(TPickList& candidates);
  void ApplyAdd(TPickList& candidates);
  void ApplySubtract(TPickList& candidates);
  void Changed();
  void UpdateRanges();

  const TLinesGL& lines_;
  const TMeshsGL& meshes_;
  TPickList items_;
  std::uint8_t selectMode_ = 0;
  int meshStart_ = 0;
  int lineStart_ = 0;
  int vertexStart_ = 0;
};

}  // namespace homara
