// Ear clipping of the outline net's cycles: each cut-off corner turns strictly left and its
// triangle holds no other corner. Only corners that do not turn left can lie in such a triangle,
// so only they are kept in a grid, and a face without them (a circle) costs one test per corner.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "geometry/CellGrid.h"
#include "geometry/OutlineNet.h"

namespace homara {

class TEarClipper {
 public:
  // Cuts every cycle starting at one of the faces into triangles of nodes (counter-clockwise),
  // appended to triangles. False when some cycle kept a part that no ear could cut off.
  bool Run(std::vector<TNetNode>& nodes, std::span<const int> faces,
           std::vector<std::array<int, 3>>& triangles);

 private:
  int Orient(int a, int b, int c) const;
  bool Same(int a, int b) const;
  bool IsEar(int b) const;
  void Index(int expected);
  void Add(int k);
  void Drop(int k);
  void Unlink(int k);
  void Update(int k);
  bool Unfold(int k);
  bool Clip(int start, std::vector<std::array<int, 3>>& triangles);
  bool Flat(int start) const;

  std::vector<TNetNode>* nodes_ = nullptr;
  // Corners that do not turn left, by grid cell and all together (doubly linked).
  std::vector<char> candidate_;
  std::vector<int> cell_, cellNext_, cellPrev_, cellHead_, allNext_, allPrev_;
  int allHead_ = -1, live_ = 0;
  double minU_ = 0, minV_ = 0, maxU_ = 0, maxV_ = 0;
  TCellGrid grid_;
};

}  // namespace homara
