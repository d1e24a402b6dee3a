// Lofts: their two lines, the regeneration from them, the quads, normals and measures.
#include "scene/LoftGL.h"

#include <algorithm>
#include <cmath>

#include "foundation/IniRecord.h"
#include "scene/DefaultName.h"
#include "scene/LineGL.h"
#include "scene/LoftSweep.h"
#include "scene/MeshsGL.h"
#include "scene/VertexGL.h"

namespace homara {

namespace {

std::vector<TVec3f> PositionsOf(const TLineGL& line) {
  std::vector<TVec3f> points;
  for (int i = 0; i < line.VertexCount(); ++i) points.push_back(line.Vertex(i)->Position());
  return points;
}

}  // namespace

std::vector<std::int32_t> LoftQuads(int profileCount, int rings, bool pathClosed, bool profileClosed) {
  std::vector<std::int32_t> quads;
  const int a = profileCount;
  if (a < 2 || rings < 2) return quads;
  // A closing step needs a profile with an area; two points would give the first quad reversed.
  const int steps = a - 1 + (profileClosed && a >= 3 ? 1 : 0);
  const int pairs = rings - 1 + (pathClosed && rings >= 3 ? 1 : 0);
  quads.reserve(static_cast<std::size_t>(4 * steps * pairs));
  for (int e = 0; e < pairs; ++e) {
    const int from = a * e, to = e + 1 < rings ? a * (e + 1) : 0;
    for (int j = 0; j < steps; ++j) {
      const int next = j + 1 < a ? j + 1 : 0;
      quads.insert(quads.end(), {from + j, to + j, to + next, from + next});
    }
  }
  return quads;
}

TLoftGL::TLoftGL() : TMeshGL(TObjectKind::Loft) {}

TLoftGL::TLoftGL(TMeshsGL* container) : TLoftGL() {
  flags_ = IniRecord().NewFacesTwoSided ? static_cast<std::uint8_t>(face::Lit | face::TwoSided) : face::Lit;
  ResetMaterialToDefault();
  SetName(RandomName("导边", kFaceNameRange));
  SetContainer(container);
}

std::unique_ptr<TPickAbleObject> TLoftGL::NewEmpty() const { return std::make_unique<TLoftGL>(); }

void TLoftGL::Assign(const TPickAbleObject& source) {
  TMeshGL::Assign(source);
  if (const auto* loft = dynamic_cast<const TLoftGL*>(&source)) {
    relativeAngle_ = loft->relativeAngle_;
    points_ = loft->points_;
    colorVertices_ = loft->colorVertices_;
  }
}

int TLoftGL::MaterialCount() const {
  return static_cast<int>(material_.size() + (HasVertexColors() ? colorVertices_.size() : 0));
}

void TLoftGL::SetPath(TLineGL* line) {
  if (line == nullptr || (LineCount() >= 1 && Path() == line)) return;
  const bool holds = Owner() != nullptr;
  if (holds) {
    ChangingGeometry();
    DecLineUses();
  }
  lines_.assign(1, line);
  if (holds) IncLineUses();
}

void TLoftGL::SetProfile(TLineGL* line) {
  if (line == nullptr || Path() == nullptr || (LineCount() >= 2 && Profile() == line)) return;
  const bool holds = Owner() != nullptr;
  if (holds) {
    ChangingGeometry();
    DecLineUses();
  }
  lines_.resize(1);
  lines_.push_back(line);
  if (holds) IncLineUses();
  Regenerate();
}

void TLoftGL::SetRelativeAngle(int degrees) {
  if (degrees == relativeAngle_) return;
  ChangingGeometry();
  relativeAngle_ = degrees;
  Regenerate();
}

bool TLoftGL::PathDirection(TVec3f& direction) const {
  return Path() != nullptr && SweepDirection(PositionsOf(*Path()), direction);
}

void TLoftGL::Regenerate() {
  if (Owner() != nullptr && UndoState() == recycle::None) {
    AddChangeFlags(change::Geometry);
    Changing();
  }
  const std::vector<std::uint32_t> oldColors = HasVertexColors() ? material_ : std::vector<std::uint32_t>{};
  const std::vector<TVertexGL*> oldVertices = colorVertices_;
  TLineGL* path = Path();
  TLineGL* profile = Profile();
  std::vector<TVec3f> rings;
  if (path != nullptr && profile != nullptr) {
    TSweepInput input{PositionsOf(*path), path->IsClosed(), PositionsOf(*profile), profile->IsClosed(),
                      relativeAngle_};
    SweepProfile(input, kLoftMitreEpsilon, kLoftAngleEpsilon, rings);
  }
  points_ = std::move(rings);
  BuildIndices();
  if (IsFlipped()) ReverseWinding();
  BuildNormals();
  if (HasVertexColors()) {
    RebuildColorTables(oldColors, oldVertices);
    MixGeneratedColors();
  } else if (mode_ == TMaterialMode::Texture) {
    const bool fitted = IsFitted();
    material_.resize(indices_.size() + 2);
    UpdateTextureCoords();
    if (fitted) FitTexture();
  }
}

void TLoftGL::BuildIndices() {
  const TLineGL* path = Path();
  const TLineGL* profile = Profile();
  const int a = profile != nullptr ? profile->VertexCount() : 0;
  if (a < 2 || points_.empty() || points_.size() % static_cast<std::size_t>(a) != 0) {
    indices_.clear();
    return;
  }
  indices_ = LoftQuads(a, VertexCount() / a, path != nullptr && path->IsClosed(), profile->IsClosed());
}

TVec3f TLoftGL::Corner(int index) const {
  // Triangles (0, 2, 1) and (0, 3, 2) of each quad.
  static constexpr int kOrder[2][3] = {{0, 2, 1}, {0, 3, 2}};
  const int t = index / 3;
  const int corner = kOrder[t % 2][index % 3];
  const auto at = static_cast<std::size_t>(4 * (t / 2) + corner);
  return points_[static_cast<std::size_t>(indices_[at])];
}

TVec3f TLoftGL::QuadNormal(int quad) const {
  const auto q = static_cast<std::size_t>(4 * quad);
  const TVec3f c0 = Point(indices_[q]), c1 = Point(indices_[q + 1]), c2 = Point(indices_[q + 2]),
               c3 = Point(indices_[q + 3]);
  // The diagonals' cross product follows the corner order, so a flipped (reversed) quad faces
  // the other way; a quad without area takes the default up vector.
  const TVec3f n = Cross(c2 - c0, c3 - c1);
  const float len = Length(n);
  if (!(len > 0) || !std::isfinite(len)) return Vec3(0, 0, 1);
  return n * (1.0f / len);
}

void TLoftGL::BuildNormalsOf(bool smooth) {
  const int quads = QuadCount();
  if (!smooth) {
    normals_.resize(static_cast<std::size_t>(quads));
    for (int q = 0; q < quads; ++q) normals_[static_cast<std::size_t>(q)] = PackNormal(QuadNormal(q));
    return;
  }
  std::vector<TVec3f> sum(points_.size());
  for (int q = 0; q < quads; ++q) {
    const TVec3f n = QuadNormal(q);
    for (int c = 0; c < 4; ++c)
      sum[static_cast<std::size_t>(indices_[static_cast<std::size_t>(4 * q + c)])] += n;
  }
  normals_.resize(points_.size());
  for (std::size_t v = 0; v < sum.size(); ++v)
    normals_[v] = IsNull(sum[v]) ? 0u : PackNormal(Normalize(sum[v]));
}

float TLoftGL::Area(const TMat4f* matrix) const {
  double area = 0;
  for (int q = 0; q < QuadCount(); ++q) {
    TVec3f c[3];
    for (int i = 0; i < 3; ++i) {
      const TVec3f p = Point(indices_[static_cast<std::size_t>(4 * q + i)]);
      c[i] = matrix != nullptr ? TransformPoint(p, *matrix) : p;
    }
    area += double(Distance(c[0], c[1])) * Distance(c[1], c[2]);
  }
  return static_cast<float>(area);
}

void TLoftGL::RemoveBoundaryLine(TLineGL* line) {
  TMeshsGL* container = Container();
  if (container == nullptr || line == nullptr) return;
  if (line == Path() || line == Profile()) container->Detach(this);
}

void TLoftGL::TransformPoints(const TMat4f& matrix, TTransformMode /*mode*/) {
  // The points are the loft's own: undo keeps them before they move.
  ChangingGeometry();
  for (TVec3f& p : points_) p = TransformPoint(p, matrix);
}

void TLoftGL::GetCenter(TVec3f& center, float& radius) {
  if (points_.empty()) return;
  TVec3f lo = points_[0], hi = lo;
  for (const TVec3f& p : points_) {
    lo = Min(lo, p);
    hi = Max(hi, p);
  }
  center = (lo + hi) * 0.5f;
  radius = Distance(center, lo);
}

}  // namespace homara
