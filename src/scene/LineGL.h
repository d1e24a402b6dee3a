// TLineGL: a polyline through shared vertices, open (kind 13) or closed (14), with its own line
// style. The base of rectangles, circles, symbols, walls and openings, and the boundary element
// of faces. While a line has an owner it holds one use count on each vertex per occurrence, and
// every vertex edit keeps those counts in step.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "foundation/NumberUtils.h"
#include "foundation/OptionsRecord.h"
#include "scene/BaseObject.h"
#include "scene/Collections.h"

namespace homara {

class TLinesGL;
class TPointsGl;
class TVertexGL;
class TEdgeGL;

// One hit of IntersectEdge: the point and the index of the end vertex of the line's segment.
struct TIntersectInfo {
  float X = 0, Y = 0, Z = 0;
  int Index = 0;
};
using TIntersectInfoArray = std::vector<TIntersectInfo>;

// The plane (a, b, c, d) with a unit normal of the largest triangle that three of the points form.
// Every triple is tried up to kPlaneExactVertexLimit points; beyond, the triangles on the two
// farthest points. False for fewer than 3 points or when every triangle is flat.
bool LargestTrianglePlane(std::span<const TVec3f> points, TVec4f& plane);

class TLineGL : public TPickAbleObject {
 public:
  // Kind 13, no vertices, the style of the lines' default group, name "线" and a random number,
  // then SetContainer(container) (null: detached).
  explicit TLineGL(TLinesGL* container);
  // Kind 13, no vertices, solid black width 1, no name (CreateByKind, before Assign or loading).
  TLineGL();
  ~TLineGL() override;

  std::unique_ptr<TPickAbleObject> NewEmpty() const override;

  // --- overridden operations ---
  // A plain line takes only 13, or 14 with more than 2 vertices; shaped lines pass anything on.
  void SetKind(TObjectKind kind) override;
  // Showing a line also shows its vertices.
  void SetVisible(bool yes) override;
  // Base fields, the style and the vertex pointers (use counts unchanged).
  void Assign(const TPickAbleObject& source) override;
  // Undo: the stored copy is this line, the live line the other. The vertices change hands, and
  // so do their use counts.
  void Exchange(TPickAbleObject& other) override;
  // Once per operation; each vertex guards itself.
  void Transform(const TMat4f& matrix, TTransformMode mode) override;
  void Render() override;
  void RenderPick() override;
  void RenderHighlight() override;
  void RenderEdit() override;
  // The centre of the bounding box and the distance to its minimum corner; nothing for fewer
  // than 2 vertices.
  void GetCenter(TVec3f& center, float& radius) override;
  void ProjectToPlane(const TVec4f& plane) override;

  // --- vertex editing (virtual for the shaped lines) ---
  virtual int VertexCount() const { return vertices_->Count(); }
  // Kinds 13 and 14: removes the last occurrence. True while more than 1 vertex remains (kind 13
  // at 2); otherwise the line leaves its container and the answer is false. False when absent.
  virtual bool RemoveVertex(TVertexGL* vertex);
  // Only for a line with an owner. Kinds 13, 14: every occurrence goes (kind 13 at 2 vertices,
  // the line leaves its container below 2). Kinds 15, 16: the whole shape leaves. Returns the
  // first index the vertex had, or -1.
  virtual int RemoveVertexAll(TVertexGL* vertex);
  // The line leaves its container below 2 vertices and becomes kind 13 at exactly 2.
  virtual void DeleteVertex(int index);
  virtual void InsertVertex(int index, TVertexGL* vertex);
  void AddVertex(TVertexGL* vertex);
  void SetVertex(int index, TVertexGL* vertex);

  TVertexGL* Vertex(int index) const;
  TVertexGL* FirstVertex() const;
  TVertexGL* LastVertex() const;
  int IndexOfVertex(const TVertexGL* vertex) const;
  bool HasVertex(const TVertexGL* vertex) const { return IndexOfVertex(vertex) >= 0; }
  // How often the line holds the vertex.
  int Occurrences(const TVertexGL* vertex) const;
  // Open lines stop at their ends (-1), every other kind wraps around.
  int NextIndex(int index) const;
  int PrevIndex(int index) const;
  TVertexGL* NextVertex(int index) const;
  TVertexGL* PrevVertex(int index) const;
  const TVertexList& Vertices() const { return *vertices_; }
  // Kinds other than 13 are drawn closed.
  bool IsClosed() const { return Kind() != TObjectKind::OpenLine; }

  // --- style; each change also becomes the default of the line's style group ---
  TRgb Color() const { return color_; }
  std::uint8_t Width() const { return width_; }
  std::uint8_t StippleFactor() const { return stippleFactor_; }
  std::uint16_t StipplePattern() const { return stipplePattern_; }
  void SetColor(TRgb color);
  // 0 is ignored (it would draw nothing).
  void SetStipple(std::uint16_t pattern);
  void SetStippleFactor(int factor);  // clamped to 1..32
  void SetWidth(int width);           // clamped to 1..8
  // The options-record group whose defaults this kind takes and updates.
  TLineStyleGroup StyleGroup() const;

  // --- container ---
  TLinesGL* Container() const;
  // Nothing when already there; a container attaches the line, null detaches it.
  void SetContainer(TLinesGL* container);

  // --- order ---
  void Reverse();
  // The vertex at index becomes the first (kinds 13 to 16, 0 < index < count). An open line can
  // only start at an end: its last index reverses it, an inner index is refused (false).
  bool StartAtIndex(int index);
  bool StartAt(const TVertexGL* vertex);

  // --- use counts ---
  // Plain steps on every occurrence (undo, loading); no vertex leaves its container.
  void IncUseCounts();
  void DecUseCounts();
  // Lets go of every occurrence; vertices reaching 0 leave their container.
  void ReleaseVertices();
  void MoveVerticesTo(TPointsGl* container);

  // --- measures ---
  // Sum of the segment lengths (closed kinds include the closing one), after the matrix when
  // given; 0 for symbols.
  float Length(const TMat4f* matrix = nullptr) const;
  // The enclosed area of a closed planar line; 0 for kinds 13 and 17.
  float Area() const;
  // plane = (a, b, c, d), a x + b y + c z + d = 0 with a unit normal. False when the line has no
  // plane (fewer than 2 distinct points, a degenerate shape, or a kind without one).
  bool PlaneOf(TVec4f& plane) const;
  // Every segment against the edge's segment, within ViewTolerance; true when anything was hit.
  bool IntersectEdge(const TEdgeGL& edge, TIntersectInfoArray& hits) const;

  // The wall an opening sits in (kind 19); null for every other line.
  virtual TLineGL* HostWall() const { return nullptr; }
  // Whether a face uses this line (faces are the only users of lines outside solids).
  bool UsedByFace() const { return UseCount() > 0; }

  // --- property protocol: 1 name, 2 type, 3 colour, 4 line type, 5 pattern scale, 6 width ---
  int PropertyCount() const override { return 6; }
  TPropertyKind GetPropertyKind(int index) const override;
  void GetProperty(int index, TPropertyInfo& info) override;
  void SetProperty(int index, const TPropertyInfo& info) override;
  void GetChoices(int index, std::string& text) override;

  // --- the 36-byte record image: base, width 24, factor 25, pattern 26, colour 28, spare 31,
  // vertex-list slot 32 (written 0) ---
  void WriteImage(std::span<std::uint8_t, kLineImageSize> out) const;
  // Keeps the kind the line was created with, except that an open line stored as 14 (or 4)
  // becomes closed; use count and owner cleared; style values out of range are brought into it.
  // The vertices are not part of the image: the file reader adds them afterwards.
  void ReadImage(std::span<const std::uint8_t, kLineImageSize> in);

 protected:
  // Whether the vertices carry this line's use counts: only while it has an owner.
  bool HoldsUses() const { return Owner() != nullptr; }
  void TakeStyle(const TLineStyle& style);
  // The kind-specific part of Transform (circle centre, symbol profile); nothing here.
  virtual void TransformShape(const TMat4f&, TTransformMode) {}
  // The kind-specific part of Reverse; symbols reverse each side separately.
  virtual void ReverseOrder();
  // Every write to the vertex list goes through here: drawing caches trust SceneEdits to tell
  // them of any change to what a line draws.
  TVertexList& MutableVertices() {
    CountSceneEdit();
    return *vertices_;
  }

 private:
  friend class TLinesGL;
  bool IsPlain() const;
  // The removal shared by RemoveVertex, RemoveVertexAll and DeleteVertex: change report, out of
  // the list, use released.
  void TakeOut(int index);
  // After vertices went: kind 13 at exactly 2, out of the container below 2. False when the line
  // left its container.
  bool SettleAfterRemoval();
  // Replaces occurrences without touching use counts (TLinesGL::SwapVertices).
  void SwapReferences(const TVertexGL* a, const TVertexGL* b);
  void DrawStrip() const;
  std::vector<TVec3f> Points() const;

  // The style, like the vertex list, is written only with CountSceneEdit.
  std::uint8_t width_ = 1;
  std::uint8_t stippleFactor_ = 1;
  std::uint16_t stipplePattern_ = 0xFFFF;
  TRgb color_{};
  std::unique_ptr<TVertexList> vertices_;
};

// A transient two-vertex edge used by picking (kind 0). Refers to its vertices, owns nothing.
class TEdgeGL : public TPickAbleObject {
 public:
  TEdgeGL() = default;
  TEdgeGL(TVertexGL* a, TVertexGL* b) : VertexA(a), VertexB(b) {}
  ~TEdgeGL() override;
  std::unique_ptr<TPickAbleObject> NewEmpty() const override;
  void Assign(const TPickAbleObject& source) override;
  // The same two vertices in either order; false for null.
  bool SameAs(const TEdgeGL* other) const;
  void Render() override;
  void RenderPick() override;
  void RenderHighlight() override {}

  TVertexGL* VertexA = nullptr;
  TVertexGL* VertexB = nullptr;
};

}  // namespace homara
