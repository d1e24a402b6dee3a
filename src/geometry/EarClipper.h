// Ear clipping of the outline net's cycles: each cut-off corner turns strictly left and its
// triangle holds no other corner. Only corners that do not turn left can lie in such a triangle
// (the candidates), and they are kept in a grid over their own box, so a face without them costs
// one test per corner and others a look at the few cells an ear covers.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "geometry/ExactPredicates.h"
#include "geometry/OutlineNet.h"

namespace homara {

class TEarClipper {
 public:
  // Cuts every cycle starting at one of the faces into triangles of nodes (counter-clockwise),
  // appended to triangles. An ear whose tip lies within the tolerance of the line through its
  // neighbours waits until no other is left: cut first it would leave a sliver along a straight
  // run. False when some cycle kept a part that no ear could cut off.
  bool Run(std::vector<TNetNode>& nodes, std::span<const int> faces, float tolerance,
           std::vector<std::array<int, 3>>& triangles);

 private:
  int Orient(int a, int b, int c) const {
    const TNetNode &p = (*nodes_)[std::size_t(a)], &q = (*nodes_)[std::size_t(b)],
                   &r = (*nodes_)[std::size_t(c)];
    return homara::Orient(p.u, p.v, q.u, q.v, r.u, r.v);
  }
  bool Same(int a, int b) const {
    const TNetNode &p = (*nodes_)[std::size_t(a)], &q = (*nodes_)[std::size_t(b)];
    return p.u == q.u && p.v == q.v;
  }
  void BuildIndex();
  // The stretch of u the triangle covers between two values of v; false when it misses them.
  static bool Span(const TNetNode& a, const TNetNode& b, const TNetNode& c, double low, double high,
                   double& from, double& to);
  int Column(double u) const;
  int Row(double v) const;
  int Cell(double u, double v) const { return Row(v) * columns_ + Column(u); }
  bool IsEar(int b) const;
  void Mark(int k, bool candidate);
  void Unlink(int k);
  void Update(int k);
  bool Unfold(int k);
  bool Flat(int start) const;
  bool Clip(int start, std::vector<std::array<int, 3>>& triangles);

  std::vector<TNetNode>* nodes_ = nullptr;
  std::vector<char> candidate_, gridded_;
  std::vector<int> touched_;  // the round in which a corner's neighbours last changed
  std::vector<int> queued_;   // the round a corner is queued for
  int live_ = 0;              // candidates not yet cut off
  double slack_ = 0;          // half the tolerance
  bool flat_ = false;         // ears within the tolerance of flat are allowed now
  int dead_ = 0;              // grid entries that are no longer candidates
  mutable long wasted_ = 0;   // visits to such entries since the grid was built
  // The candidates by grid cell (entries stay when they stop being candidates), and those that
  // became candidates later.
  struct TEntry {
    float u, v;
    int node;
  };
  std::vector<TEntry> entries_;
  std::vector<int> cellStart_, later_;
  std::array<float, 4> box_{};  // around the gridded candidates: min u, min v, max u, max v
  double cellSize_ = 1;
  int columns_ = 1, rows_ = 1;
};

}  // namespace homara
