// TLoftGL: a face made by sweeping a profile line along a path line. It owns its generated points
// (one ring of profile points at every path vertex) and draws them as quads between the rings.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "scene/MeshGL.h"

namespace homara {

class TLoftGL : public TMeshGL {
 public:
  // Kind 24, the loft colour, a new name, then into the container (null: detached).
  explicit TLoftGL(TMeshsGL* container);
  // Kind only (before Assign or loading).
  TLoftGL();

  std::unique_ptr<TPickAbleObject> NewEmpty() const override;
  void Assign(const TPickAbleObject& source) override;
  void GetCenter(TVec3f& center, float& radius) override;

  // Line word 0 and line word 1.
  TLineGL* Path() const { return Line(0); }
  TLineGL* Profile() const { return Line(1); }
  void SetPath(TLineGL* line);
  // Needs a path; generates the loft.
  void SetProfile(TLineGL* line);
  int RelativeAngle() const { return relativeAngle_; }
  void SetRelativeAngle(int degrees);
  // The sweep: ring 0 faced along the path, carried from mitre plane to mitre plane.
  void Regenerate();
  // The first non-zero step between consecutive path vertices.
  bool PathDirection(TVec3f& direction) const;

  int VertexCount() const override { return static_cast<int>(points_.size()); }
  int MaterialCount() const override;
  int TriangleCount() const override { return IndexCount() / 2; }
  TVec3f Corner(int index) const override;
  int QuadCount() const { return IndexCount() / 4; }
  TVec3f Point(int i) const { return points_[static_cast<std::size_t>(i)]; }
  const std::vector<TVec3f>& Points() const { return points_; }
  // Mode 1: the path vertices, then the profile vertices, whose colours the tables hold.
  const std::vector<TVertexGL*>& ColorVertices() const { return colorVertices_; }
  // Each quad taken as a rectangle.
  float Area(const TMat4f* matrix = nullptr) const override;
  // The path or the profile going takes the loft out of its container.
  void RemoveBoundaryLine(TLineGL* line) override;

  void BuildNormals() override { BuildNormalsOf(IsSmooth()); }
  // Smoothing is stored after the normals are built.
  void BuildSmoothNormals() override { BuildNormalsOf(true); }
  void SetVertexColoring(bool yes) override;
  void UpdateTextureCoords() override;
  void SetVertexColor(TVertexGL* vertex, std::uint32_t rgba) override;

  // A read loft: false (nothing kept) when the sections do not fit each other or the two lines.
  bool LoadLoftData(std::vector<TLineGL*> lines, std::vector<TVec3f> points,
                    std::vector<std::int32_t> indices, std::vector<std::uint32_t> normals,
                    std::vector<std::uint32_t> colors, std::vector<TVertexGL*> colorVertices);
  void SetStoredRelativeAngle(int degrees) { relativeAngle_ = degrees; }

  // 9 "相对角", 10 "路径", 11 "轮廓".
  int PropertyCount() const override { return 11; }
  TPropertyKind GetPropertyKind(int index) const override;
  void GetProperty(int index, TPropertyInfo& info) override;
  void SetProperty(int index, const TPropertyInfo& info) override;

 protected:
  void DrawTriangles(bool withNormals, bool withColors, bool withTexture) const override;
  int PolygonSize() const override { return 4; }
  void TransformPoints(const TMat4f& matrix, TTransformMode mode) override;

 private:
  // The quads between the rings for the current points and lines.
  void BuildIndices();
  // Colour tables of the current lines, keeping the colours of vertices that had one.
  void RebuildColorTables(const std::vector<std::uint32_t>& oldColors,
                          const std::vector<TVertexGL*>& oldVertices);
  // Every generated colour as the byte-wise mean of its station's and its profile point's colour.
  void MixGeneratedColors();
  std::uint32_t DefaultColorWord() const;
  TVec3f QuadNormal(int quad) const;
  // One normal per quad, or per point the mean of the quads using it.
  void BuildNormalsOf(bool smooth);

  std::int32_t relativeAngle_ = 0;
  std::vector<TVec3f> points_;
  std::vector<TVertexGL*> colorVertices_;
};

// Quads of a loft with a rings of `profileCount` points: ring pairs e, e + 1 (and the last with
// the first for a closed path), profile steps j, j + 1 (and the last with the first for a closed
// profile).
std::vector<std::int32_t> LoftQuads(int profileCount, int rings, bool pathClosed, bool profileClosed);

}  // namespace homara
