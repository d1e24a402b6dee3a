// Lofts: vertex colours by path station and profile point, texture coordinates by unfolding the
// quads, a read loft's checks, and the three loft properties.
#include <algorithm>
#include <bit>
#include <cmath>

#include "foundation/Gbk.h"
#include "foundation/OptionsRecord.h"
#include "scene/LineGL.h"
#include "scene/LoftGL.h"
#include "scene/VertexGL.h"

namespace homara {

namespace {

constexpr int kRelativeAngle = 9, kPathName = 10, kProfileName = 11;

std::vector<TVertexGL*> VerticesOf(const TLineGL* line) {
  std::vector<TVertexGL*> vertices;
  if (line != nullptr)
    for (int i = 0; i < line->VertexCount(); ++i) vertices.push_back(line->Vertex(i));
  return vertices;
}

std::uint32_t MeanColor(std::uint32_t a, std::uint32_t b) {
  std::uint32_t mean = 0;
  for (int shift = 0; shift < 32; shift += 8)
    mean |= ((((a >> shift) & 0xFF) + ((b >> shift) & 0xFF)) / 2) << shift;
  return mean;
}

}  // namespace

std::uint32_t TLoftGL::DefaultColorWord() const {
  const TRgb c = OptionsRecord().LoftFaceColour();
  return std::uint32_t(c.r) | (std::uint32_t(c.g) << 8) | (std::uint32_t(c.b) << 16) |
         (std::uint32_t(Alpha()) << 24);
}

void TLoftGL::RebuildColorTables(const std::vector<std::uint32_t>& oldColors,
                                 const std::vector<TVertexGL*>& oldVertices) {
  const std::vector<TVertexGL*> path = VerticesOf(Path()), profile = VerticesOf(Profile());
  const std::size_t oldGenerated =
      oldColors.size() >= oldVertices.size() ? oldColors.size() - oldVertices.size() : 0;
  // A line vertex keeps the colour it had in the old tables.
  const auto colorOf = [&](TVertexGL* v) {
    const auto it = std::find(oldVertices.begin(), oldVertices.end(), v);
    const std::size_t at = oldGenerated + static_cast<std::size_t>(it - oldVertices.begin());
    return it != oldVertices.end() && at < oldColors.size() ? oldColors[at] : DefaultColorWord();
  };
  std::vector<std::uint32_t> colors(points_.size(), DefaultColorWord());
  for (TVertexGL* v : path) colors.push_back(colorOf(v));
  for (TVertexGL* v : profile) colors.push_back(colorOf(v));
  material_ = std::move(colors);
  colorVertices_ = path;
  colorVertices_.insert(colorVertices_.end(), profile.begin(), profile.end());
}

void TLoftGL::MixGeneratedColors() {
  const std::size_t generated = points_.size();
  const std::size_t p = static_cast<std::size_t>(Path() != nullptr ? Path()->VertexCount() : 0);
  const std::size_t a = static_cast<std::size_t>(Profile() != nullptr ? Profile()->VertexCount() : 0);
  if (a == 0 || material_.size() != generated + p + a || generated != p * a) return;
  for (std::size_t i = 0; i < generated; ++i)
    material_[i] = MeanColor(material_[generated + i / a], material_[generated + p + i % a]);
}

void TLoftGL::SetVertexColoring(bool yes) {
  if (yes == HasVertexColors()) return;
  ChangingAppearance();
  if (!yes) {
    ResetMaterialToDefault();
    colorVertices_.clear();
    return;
  }
  mode_ = TMaterialMode::VertexColors;
  texture_ = nullptr;
  RebuildColorTables({}, {});
  MixGeneratedColors();
}

void TLoftGL::SetVertexColor(TVertexGL* vertex, std::uint32_t rgba) {
  if (!HasVertexColors() || vertex == nullptr) return;
  const auto it = std::find(colorVertices_.begin(), colorVertices_.end(), vertex);
  if (it == colorVertices_.end()) return;
  const std::size_t at = points_.size() + static_cast<std::size_t>(it - colorVertices_.begin());
  if (at >= material_.size() || material_[at] == rgba) return;
  ChangingAppearance();
  material_[at] = rgba;
  MixGeneratedColors();
}

void TLoftGL::UpdateTextureCoords() {
  if (mode_ != TMaterialMode::Texture) return;
  const int quads = QuadCount();
  const TLineGL* profile = Profile();
  const int a = profile != nullptr ? profile->VertexCount() : 0;
  const int steps = a - 1 + (profile != nullptr && profile->IsClosed() && a >= 3 ? 1 : 0);
  std::vector<TTexPoint2f> uv(static_cast<std::size_t>(4 * quads));
  TTexPoint2f pairStart{};
  for (int q = 0; q < quads; ++q) {
    const bool firstOfPair = steps <= 0 || q % steps == 0;
    TTexPoint2f start = pairStart;
    if (!firstOfPair) start = uv[static_cast<std::size_t>(4 * (q - 1) + 3)];
    if (firstOfPair && q > 0) start = uv[static_cast<std::size_t>(4 * (q - steps) + 1)];
    const TVec3f n =
        IsSmooth() ? QuadNormal(q) : Normalize(UnpackNormal(normals_[static_cast<std::size_t>(q)]));
    const auto corner = [&](int c) { return Point(indices_[static_cast<std::size_t>(4 * q + c)]); };
    const TVec3f across = Normalize(Cross(n, corner(1) - corner(0)));
    const TVec3f along = Cross(n, across);
    uv[static_cast<std::size_t>(4 * q)] = start;
    for (int c = 1; c < 4; ++c) {
      const TVec3f d = corner(c) - corner(0);
      uv[static_cast<std::size_t>(4 * q + c)] =
          TTexPoint2f{start.s + Dot(d, across), start.t + Dot(d, along)};
    }
    if (firstOfPair) pairStart = start;
  }
  float minU = 0, minV = 0, maxU = 0, maxV = 0;
  for (std::size_t i = 0; i < uv.size(); ++i) {
    if (i == 0) minU = maxU = uv[i].s, minV = maxV = uv[i].t;
    minU = std::min(minU, uv[i].s), maxU = std::max(maxU, uv[i].s);
    minV = std::min(minV, uv[i].t), maxV = std::max(maxV, uv[i].t);
  }
  float scale = std::max(maxU - minU, maxV - minV);
  // A loft without extent would divide by zero.
  if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
  const auto unit = [&](float value) {
    const double r = std::nearbyint(double(value) / scale * 65535.0);
    return static_cast<std::uint32_t>(Clamp(std::isfinite(r) ? r : 0.0, 0.0, 65535.0));
  };
  material_.resize(uv.size() + 2);
  material_[1] = std::bit_cast<std::uint32_t>(scale);
  for (std::size_t i = 0; i < uv.size(); ++i)
    material_[2 + i] = unit(uv[i].s - minU) | (unit(uv[i].t - minV) << 16);
}

bool TLoftGL::LoadLoftData(std::vector<TLineGL*> lines, std::vector<TVec3f> points,
                           std::vector<std::int32_t> indices, std::vector<std::uint32_t> normals,
                           std::vector<std::uint32_t> colors, std::vector<TVertexGL*> colorVertices) {
  if (lines.size() != 2 || lines[0] == nullptr || lines[1] == nullptr) return false;
  if (std::ranges::any_of(colorVertices, [](const TVertexGL* v) { return v == nullptr; })) return false;
  for (const TVec3f& p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
  if (indices.size() % 4 != 0) return false;
  for (std::int32_t i : indices)
    if (i < 0 || static_cast<std::size_t>(i) >= points.size()) return false;
  const std::size_t quads = indices.size() / 4;
  if (normals.size() != ((flags_ & face::Smooth) != 0 ? points.size() : quads)) return false;
  if (transparency_ > 100 || selfIllumination_ > 100 || relativeAngle_ < 0 || relativeAngle_ > 359)
    return false;
  const std::size_t p = static_cast<std::size_t>(lines[0]->VertexCount());
  const std::size_t q = static_cast<std::size_t>(lines[1]->VertexCount());
  switch (mode_) {
    case TMaterialMode::Color:
      if (colors.size() != 1 || !colorVertices.empty()) return false;
      break;
    case TMaterialMode::VertexColors:
      if (colors.size() != points.size() + p + q || colorVertices.size() != p + q) return false;
      break;
    default:
      // Textures come with the texture library.
      return false;
  }
  lines_ = std::move(lines);
  vertices_.clear();
  points_ = std::move(points);
  indices_ = std::move(indices);
  normals_ = std::move(normals);
  material_ = std::move(colors);
  colorVertices_ = std::move(colorVertices);
  texture_ = nullptr;
  extra_.clear();
  return true;
}

TPropertyKind TLoftGL::GetPropertyKind(int index) const {
  switch (index) {
    case kRelativeAngle:
      return TPropertyKind::Integer;
    case kPathName:
    case kProfileName:
      return TPropertyKind::Text;
    default:
      return TMeshGL::GetPropertyKind(index);
  }
}

void TLoftGL::GetProperty(int index, TPropertyInfo& info) {
  const auto lineName = [&](const char* caption, const TLineGL* line) {
    info = TPropertyInfo::Make(TPropertyKind::Text, Gbk(caption));
    info.Text = line != nullptr ? line->Name() : std::string();
  };
  switch (index) {
    case kRelativeAngle:
      info = TPropertyInfo::Make(TPropertyKind::Integer, Gbk("相对角"));
      info.Value = relativeAngle_;
      return;
    case kPathName:
      return lineName("路径", Path());
    case kProfileName:
      return lineName("轮廓", Profile());
    default:
      return TMeshGL::GetProperty(index, info);
  }
}

void TLoftGL::SetProperty(int index, const TPropertyInfo& info) {
  switch (index) {
    case kRelativeAngle: {
      int degrees = info.Value % 360;
      if (degrees < 0) degrees += 360;
      return SetRelativeAngle(degrees);
    }
    case kPathName:
      if (TLineGL* path = Path()) path->SetName(info.Text);
      return;
    case kProfileName:
      if (TLineGL* profile = Profile()) profile->SetName(info.Text);
      return;
    default:
      return TMeshGL::SetProperty(index, info);
  }
}

}  // namespace homara
