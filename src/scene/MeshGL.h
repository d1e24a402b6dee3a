// TMeshGL and TContourGL: a face, a triangle mesh with one material. A contour face is a planar
// region bounded by closed lines; its triangles use the shared vertices of those lines, so moving
// a vertex reshapes it. The data sections (lines, vertices, indices, normals, material, extra
// input) are kept as typed arrays and written section by section into files.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "foundation/NumberUtils.h"
#include "scene/BaseObject.h"

namespace homara {

class TLineGL;
class TMeshsGL;
class TVertexGL;

// What a textured face needs from its texture resource (the libraries provide it).
class TFaceTexture : public TPickAbleObject {
 public:
  explicit TFaceTexture(TObjectKind kind = TObjectKind::Texture) : TPickAbleObject(kind) {}
  // Offset and size in thousandths of a model unit, angle in degrees.
  virtual float OffsetX() const { return 0; }
  virtual float OffsetY() const { return 0; }
  virtual float SizeX() const { return 1000; }
  virtual float SizeY() const { return 1000; }
  virtual float Angle() const { return 0; }
  virtual bool HasAlpha() const { return false; }
  // Makes the GL texture current (loading it first); false when the image cannot be shown.
  virtual bool Bind() { return false; }
};

namespace face {
inline constexpr std::uint8_t Flipped = 1;
inline constexpr std::uint8_t TwoSided = 2;
inline constexpr std::uint8_t Smooth = 4;
inline constexpr std::uint8_t Lit = 8;
}  // namespace face

enum class TMaterialMode : std::uint8_t { Color = 0, VertexColors = 1, Texture = 2 };

// The GL state a face of material mode 0 or 1 is drawn with. Faces with equal state can share one
// run of triangles; the values that do not matter for a mode are left at zero so equal means equal.
struct TFaceDrawState {
  TMaterialMode mode = TMaterialMode::Color;
  bool twoSided = false;
  bool lit = false;
  bool blend = false;
  std::uint8_t selfIllumination = 0;
  TRgb emission{};
  bool operator==(const TFaceDrawState&) const = default;
};

// Sets the state for a run of faces; knownTwoSided tracks the culling state already set (-1: not
// known) so that a run of equal faces does not set it again.
void BeginFaceDrawState(const TFaceDrawState& state, int& knownTwoSided);
// Undoes what Begin set for the run; a lit vertex-coloured run gives the light model this ambient.
void EndFaceDrawState(const TFaceDrawState& state, const float restoredAmbient[4]);

// The unit normal of a triangle, or the default up vector when it has no area.
TVec3f TriangleNormal(const TVec3f& a, const TVec3f& b, const TVec3f& c);

class TMeshGL : public TPickAbleObject {
 public:
  explicit TMeshGL(TObjectKind kind) : TPickAbleObject(kind) {}
  ~TMeshGL() override;

  // --- overridden operations ---
  void Assign(const TPickAbleObject& source) override;
  // Undo: this is the stored copy, other the live face; the line uses change hands.
  void Exchange(TPickAbleObject& other) override;
  void Transform(const TMat4f& matrix, TTransformMode mode) override;
  void Render() override;
  void RenderPick() override;
  void RenderHighlight() override;
  void RenderEdit() override;
  void GetCenter(TVec3f& center, float& radius) override;

  // --- new virtual operations ---
  virtual void BuildSmoothNormals() {}
  virtual void SetVertexColoring(bool yes) = 0;
  virtual void UpdateTextureCoords() = 0;
  virtual void SetVertexColor(TVertexGL* vertex, std::uint32_t rgba) = 0;
  virtual void BuildNormals() {}

  // --- fields ---
  std::uint8_t FaceFlags() const { return flags_; }
  bool IsFlipped() const { return (flags_ & face::Flipped) != 0; }
  bool IsTwoSided() const { return (flags_ & face::TwoSided) != 0; }
  bool IsSmooth() const { return (flags_ & face::Smooth) != 0; }
  bool IsLit() const { return (flags_ & face::Lit) != 0; }
  TMaterialMode MaterialMode() const { return mode_; }
  std::uint8_t Transparency() const { return transparency_; }
  std::uint8_t SelfIllumination() const { return selfIllumination_; }

  // --- sections ---
  int LineCount() const { return static_cast<int>(lines_.size()); }
  // A loft counts its generated points, which are not shared vertices.
  virtual int VertexCount() const { return static_cast<int>(vertices_.size()); }
  int IndexCount() const { return static_cast<int>(indices_.size()); }
  int NormalCount() const { return static_cast<int>(normals_.size()); }
  virtual int MaterialCount() const { return static_cast<int>(material_.size()); }
  // A loft's quads count as two triangles each for hit tests.
  virtual int TriangleCount() const { return IndexCount() / 3; }
  TLineGL* Line(int i) const;
  int IndexOfLine(const TLineGL* line) const;
  // In a container the old line gives up a use and the new one takes one.
  void SetLine(int i, TLineGL* line);
  TVertexGL* Vertex(int i) const;
  int IndexOfVertex(const TVertexGL* vertex) const;
  const std::vector<TLineGL*>& Lines() const { return lines_; }
  const std::vector<TVertexGL*>& Vertices() const { return vertices_; }
  const std::vector<std::int32_t>& Indices() const { return indices_; }
  const std::vector<std::uint32_t>& Normals() const { return normals_; }
  const std::vector<std::uint32_t>& Material() const { return material_; }
  // Vertex pairs kept for re-triangulation (inner edges).
  const std::vector<TVertexGL*>& ExtraInput() const { return extra_; }
  // The vertex of every triangle corner in order.
  std::vector<TVertexGL*> CornerVertices() const;
  // Corner 3 t + c of triangle t.
  virtual TVec3f Corner(int index) const;

  // --- appearance; each reports the change first ---
  void SetColor(TRgb color);
  TRgb Color() const;
  void SetTransparency(int t);
  void SetSelfIllumination(int s);
  void SetTwoSided(bool yes);
  void SetLit(bool yes);
  void SetFlipped(bool yes);
  void SetSmooth(bool yes);
  void SetMaterialMode(TMaterialMode mode);
  // Null does nothing.
  void SetTexture(TFaceTexture* texture);
  TFaceTexture* Texture() const { return mode_ == TMaterialMode::Texture ? texture_ : nullptr; }
  bool IsFitted() const;
  void SetFitted(bool yes);
  // Rescales u and v to span 0..65535 (a coordinate spanning it already stays), scale word 0.
  void FitTexture();
  float TextureScale() const;
  bool HasVertexColors() const { return mode_ == TMaterialMode::VertexColors; }
  std::uint8_t FirstVertexAlpha() const;
  bool VertexColorOf(const TVertexGL* vertex, std::uint32_t& rgba) const;
  // Alpha of the face's transparency, 255 - floor(255 t / 100).
  std::uint8_t Alpha() const;

  // A face of another kind made from this one (explode) takes its switches, transparency,
  // self-illumination and material; vertex colours and texture coordinates are left for its
  // geometry to fill. The facing is left out: the new face's triangles carry it.
  void TakeSettings(const TMeshGL& source);

  // --- measures and hit tests ---
  virtual float Area(const TMat4f* matrix = nullptr) const;
  bool ContainsPoint(const TVec3f& p, float tolerance) const;
  bool HitsSegment(const TVec3f& a, const TVec3f& b) const;
  bool NearestHit(const TVec3f& a, const TVec3f& b, TVec3f& point) const;
  bool NearestHitWithNormal(const TVec3f& a, const TVec3f& b, TVec3f& normal, TVec3f& point) const;

  // --- boundary ---
  // While in a container and holding the line: the line leaves the face; the face leaves its
  // container with its last line.
  virtual void RemoveBoundaryLine(TLineGL* line);
  TMeshsGL* Container() const;
  // Attaches (null detaches); nothing when already there.
  void SetContainer(TMeshsGL* container);
  void IncLineUses();
  void DecLineUses();

  // --- the 52-byte record image: base, flags 24, mode 25, transparency 26, self-illumination 27,
  // section sizes 28..44, data slot 48 (written 0) ---
  void WriteImage(std::span<std::uint8_t, kFaceImageSize> out) const;
  // Reads the fields and the five section sizes (returned; the caller reads the data).
  void ReadImage(std::span<const std::uint8_t, kFaceImageSize> in, std::int32_t sizes[5]);
  // Installs the data of a read face. False (nothing kept) when it does not hold together: an
  // index outside the vertices, a triangle count that is not whole, normals or material that do
  // not match the mode, a null line or vertex, an odd extra input.
  bool LoadData(std::vector<TLineGL*> lines, std::vector<TVertexGL*> vertices,
                std::vector<std::int32_t> indices, std::vector<std::uint32_t> normals,
                std::vector<std::uint32_t> material, TFaceTexture* texture, std::vector<TVertexGL*> extra);

  // --- drawing ---
  // Unique for the life of the process, so a cache never takes a new face that happens to sit at a
  // freed one's address for the old one.
  std::uint64_t Serial() const { return serial_; }
  // Changes with every edit of what the face draws, whether or not it is in a container (and
  // SceneEdits moves with it); the positions of its vertices are not part of it.
  std::uint32_t DrawVersion() const { return drawVersion_; }
  // Whether the face can be compiled into a shared run of triangles: a contour in single colour
  // or vertex colours. Anything else draws itself through Render every frame.
  bool Batchable() const;
  TFaceDrawState DrawState() const;
  // The face's triangles inside an open glBegin(GL_TRIANGLES): per corner the normal, the vertex
  // colour and the texture coordinates, each when asked for.
  void EmitTriangles(bool withNormals, bool withColors, bool withTexture) const;

  // --- property protocol ---
  int PropertyCount() const override { return 8; }
  TPropertyKind GetPropertyKind(int index) const override;
  void GetProperty(int index, TPropertyInfo& info) override;
  void SetProperty(int index, const TPropertyInfo& info) override;
  void GetChoices(int index, std::string& text) override;

 protected:
  friend class TMeshsGL;
  // Bit and report before an edit of the face's content (only once per frame for geometry).
  void ChangingGeometry();
  void ChangingAppearance();
  void StoreFlag(std::uint8_t bit, bool yes);
  // The positions part of Transform: contours move their shared vertices (each once), lofts
  // their own points; the face is marked as transformed.
  virtual void TransformPoints(const TMat4f& matrix, TTransformMode mode);
  void ReverseWinding();
  void ResetMaterialToDefault();
  // Lofts draw quads from their own points.
  virtual void DrawTriangles(bool withNormals, bool withColors, bool withTexture) const;
  // Corners per polygon of the index section: 3, or 4 for a loft's quads.
  virtual int PolygonSize() const { return 3; }
  // The colour new faces of this kind take, and that setting the colour makes the default.
  TRgb KindDefaultColour() const;
  void StoreKindDefaultColour(TRgb color) const;
  void ApplyTwoSided() const;
  void Touch() {
    CountSceneEdit();
    ++drawVersion_;
  }

  std::uint8_t flags_ = face::Lit;
  TMaterialMode mode_ = TMaterialMode::Color;
  std::uint8_t transparency_ = 0;
  std::uint8_t selfIllumination_ = 0;
  std::vector<TLineGL*> lines_;
  std::vector<TVertexGL*> vertices_;
  std::vector<std::int32_t> indices_;
  std::vector<std::uint32_t> normals_;
  // Mode 0: one colour word; mode 1: one RGBA word per vertex; mode 2: word 0 unused (the
  // resource is texture_), word 1 the scale as float bits, then u | v << 16 per index.
  std::vector<std::uint32_t> material_;
  TFaceTexture* texture_ = nullptr;
  std::vector<TVertexGL*> extra_;
  std::uint64_t serial_ = NextSerial();
  std::uint32_t drawVersion_ = 0;

 private:
  static std::uint64_t NextSerial();
};

class TContourGL : public TMeshGL {
 public:
  // Kind 23, default colour and name, then into the container (null: detached).
  explicit TContourGL(TMeshsGL* container);
  // Kind only (before Assign or loading).
  TContourGL();

  std::unique_ptr<TPickAbleObject> NewEmpty() const override;

  // Lines from the list, vertices the distinct corners, indices into them; then normals.
  void SetGeometry(std::span<TLineGL* const> lines, std::span<TVertexGL* const> triangles);
  void BuildNormals() override;
  void BuildSmoothNormals() override;
  void SetVertexColoring(bool yes) override;
  void UpdateTextureCoords() override;
  void SetVertexColor(TVertexGL* vertex, std::uint32_t rgba) override;

  // Property 9: the name of the first boundary line ("主轮廓").
  int PropertyCount() const override { return 9; }
  TPropertyKind GetPropertyKind(int index) const override;
  void GetProperty(int index, TPropertyInfo& info) override;
  void SetProperty(int index, const TPropertyInfo& info) override;

 private:
  friend class TMeshsGL;
  // The sections for a triangle corner list, keeping lines and material as they are.
  void StoreTriangles(std::span<TVertexGL* const> triangles);
};

}  // namespace homara
