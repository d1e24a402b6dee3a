// Extrude directions: edge normals of the face's own triangles, merged or split at corners, the
// line sweep directions, and the taper that leans them.
#include "tools/ExtrudeDirections.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "foundation/NumberUtils.h"
#include "scene/LineGL.h"
#include "scene/MeshGL.h"
#include "scene/VertexGL.h"

namespace homara {

namespace {

// Directions closer than this count as one (two triangles of a flat face rarely agree bit for bit).
constexpr float kSameDirection = 1e-5f;
// Below this a cosine or sine would scale a direction beyond any sensible length.
constexpr float kSmallestScale = 1e-6f;

bool Zero(const TVec3f& v) { return IsNull(v); }

// The angle between two vectors, in [0, pi]; 0 when either is zero.
float AngleBetween(const TVec3f& a, const TVec3f& b) {
  return std::acos(Clamp(AngleCosine(a, b), -1.0f, 1.0f));
}

// The right-hand rotation of v about the axis (Rodrigues' formula).
TVec3f Rotated(const TVec3f& v, const TVec3f& axis, float degrees) {
  const TVec3f k = Normalize(axis);
  if (Zero(k)) return v;
  const float phi = static_cast<float>(DegToRad(degrees));
  const float c = std::cos(phi), s = std::sin(phi);
  return v * c + Cross(k, v) * s + k * (Dot(k, v) * (1 - c));
}

TVec3f Scaled(const TVec3f& v, float scale) {
  return std::fabs(scale) > kSmallestScale ? v * (1.0f / std::fabs(scale)) : v;
}

// The geometric front normal of triangle t; none when it has no area.
std::optional<TVec3f> FrontNormal(const TMeshGL& face, int t) {
  const TVec3f a = face.Corner(3 * t), b = face.Corner(3 * t + 1), c = face.Corner(3 * t + 2);
  const TVec3f n = Cross(b - a, c - a);
  const float length = Length(n);
  if (!(length > 0) || !std::isfinite(length)) return std::nullopt;
  return n * (1.0f / length);
}

bool TriangleHas(const TMeshGL& face, int t, int vertex) {
  const auto& idx = face.Indices();
  for (int c = 0; c < 3; ++c)
    if (idx[static_cast<std::size_t>(3 * t + c)] == vertex) return true;
  return false;
}

// The first triangle holding both vertices (other than `skip`), or -1.
int TriangleWithEdge(const TMeshGL& face, int a, int b, int skip) {
  for (int t = 0; t < face.TriangleCount(); ++t)
    if (t != skip && TriangleHas(face, t, a) && TriangleHas(face, t, b)) return t;
  return -1;
}

// The direction of the edge from vertex a to b: the normal of the face's triangle along it; a
// degenerate triangle lends the normal of its neighbour across its longest edge.
TVec3f EdgeDirection(const TMeshGL& face, const TVertexGL* va, const TVertexGL* vb) {
  const int a = face.IndexOfVertex(va), b = face.IndexOfVertex(vb);
  if (a < 0 || b < 0 || a == b) return {};
  const int t = TriangleWithEdge(face, a, b, -1);
  if (t < 0) return {};
  if (const std::optional<TVec3f> n = FrontNormal(face, t)) return *n;
  const auto& idx = face.Indices();
  int p = 0, q = 0;
  float longest = -1;
  for (int c = 0; c < 3; ++c) {
    const int i = idx[static_cast<std::size_t>(3 * t + c)],
              j = idx[static_cast<std::size_t>(3 * t + (c + 1) % 3)];
    const float length = Distance(face.Vertex(i)->Position(), face.Vertex(j)->Position());
    if (length > longest) {
      longest = length;
      p = i;
      q = j;
    }
  }
  if ((p == a && q == b) || (p == b && q == a)) return {};
  const int other = TriangleWithEdge(face, p, q, t);
  if (other < 0) return {};
  return FrontNormal(face, other).value_or(TVec3f{});
}

// Neighbour positions of vertex k along a line, skipping vertices at the same place; none at an
// open end or when every vertex sits at one place.
std::optional<TVec3f> Neighbour(const TLineGL& line, int k, int step, bool cyclic) {
  const int n = line.VertexCount();
  const TVec3f cur = line.Vertex(k)->Position();
  int i = k;
  for (int guard = 0; guard < n - 1; ++guard) {
    i += step;
    if (cyclic)
      i = (i + n) % n;
    else if (i < 0 || i >= n)
      return std::nullopt;
    const TVec3f p = line.Vertex(i)->Position();
    if (!(p == cur)) return p;
  }
  return std::nullopt;
}

// Leans a vertex's directions by the taper angle; `reversed` turns the edge vectors round.
void TaperVertex(const TLineGL& line, int k, bool cyclic, bool reversed, float theta, TExtrudePair& pair) {
  const TVec3f cur = line.Vertex(k)->Position();
  const std::optional<TVec3f> prev = Neighbour(line, k, -1, cyclic), next = Neighbour(line, k, 1, cyclic);
  if (!prev && !next) return;
  if (cyclic && (!prev || !next)) return;
  const float sign = reversed ? -1.0f : 1.0f;
  if (!Zero(pair.first) && !Zero(pair.second)) {
    if (!prev || !next) return;
    TVec3f* directions[2] = {&pair.first, &pair.second};
    const TVec3f edges[2] = {(cur - *prev) * sign, (*next - cur) * sign};
    for (int i = 0; i < 2; ++i) {
      const TVec3f d = *directions[i];
      const TVec3f turned = Rotated(d, edges[i], -theta);
      if (std::fabs(theta) >= 90) {
        *directions[i] = turned;
        continue;
      }
      const float alpha = AngleBetween(d, turned);
      *directions[i] = Scaled(turned, std::fabs(theta) <= 45 ? std::cos(alpha) : std::sin(alpha));
    }
    return;
  }
  const TVec3f d = pair.first;
  if (Zero(d)) return;
  TVec3f tangent, q;
  if (!prev) {
    tangent = Normalize(*next - cur);
    q = *next - cur;
  } else if (!next) {
    tangent = Normalize(cur - *prev);
    q = cur - *prev;
  } else {
    tangent = Normalize(Normalize(cur - *prev) + Normalize(*next - cur));
    q = cur - *prev;
  }
  q = q * sign;
  const TVec3f turned = Rotated(d, q, -theta);
  const float qt = Dot(q, tangent);
  if (std::fabs(qt) <= 1e-30f) return;
  const TVec3f inPlane = Normalize(turned - q * (Dot(turned, tangent) / qt));
  if (Zero(inPlane)) return;
  if (std::fabs(theta) > 45)
    pair.first = Scaled(inPlane, std::sin(AngleBetween(q, inPlane)));
  else
    pair.first = Scaled(inPlane, std::cos(AngleBetween(d, inPlane)));
}

// A face's later boundary line runs against the winding when the first of its edges (from the
// closing one on) that a triangle holds is held in the opposite order.
bool AgainstWinding(const TMeshGL& face, const TLineGL& line) {
  const int n = line.VertexCount();
  for (int e = 0; e < n; ++e) {
    const int from = face.IndexOfVertex(line.Vertex((e + n - 1) % n)),
              to = face.IndexOfVertex(line.Vertex(e));
    if (from < 0 || to < 0 || from == to) continue;
    const int t = TriangleWithEdge(face, from, to, -1);
    if (t < 0) continue;
    const auto& idx = face.Indices();
    for (int c = 0; c < 3; ++c)
      if (idx[static_cast<std::size_t>(3 * t + c)] == from)
        return idx[static_cast<std::size_t>(3 * t + (c + 1) % 3)] != to;
  }
  return false;
}

// The first direction met scanning from vertex k: backwards tries second before first, forwards
// first before second. Returns the direction and the vertex it was found at.
std::optional<std::pair<TVec3f, int>> Scan(const std::vector<TExtrudePair>& pairs, int k, int step,
                                           int stopAt) {
  const int n = static_cast<int>(pairs.size());
  for (int guard = 1; guard < n; ++guard) {
    const int i = ((k + step * guard) % n + n) % n;
    const TExtrudePair& p = pairs[static_cast<std::size_t>(i)];
    const TVec3f& a = step < 0 ? p.second : p.first;
    const TVec3f& b = step < 0 ? p.first : p.second;
    if (!Zero(a)) return std::make_pair(a, i);
    if (!Zero(b)) return std::make_pair(b, i);
    if (i == stopAt) break;
  }
  return std::nullopt;
}

void SettleVertex(const TLineGL& line, std::vector<TExtrudePair>& pairs, int k, float tolerance) {
  TExtrudePair& pair = pairs[static_cast<std::size_t>(k)];
  const bool hasFirst = !Zero(pair.first), hasSecond = !Zero(pair.second);
  if (!hasFirst && !hasSecond) {
    const auto back = Scan(pairs, k, -1, -1);
    if (!back) return;
    const auto ahead = Scan(pairs, k, 1, back->second);
    if (!ahead) return;
    pair.first = Normalize(back->first + ahead->first);
    return;
  }
  if (!hasFirst) {
    pair.first = pair.second;
    pair.second = {};
    return;
  }
  if (!hasSecond) return;
  if (Distance(pair.first, pair.second) < kSameDirection) {
    pair.second = {};
    return;
  }
  const int n = line.VertexCount();
  const TVec3f cur = line.Vertex(k)->Position();
  const TVec3f a = pair.first, b = pair.second;
  const TVec3f c = line.Vertex((k + n - 1) % n)->Position() - cur;
  const TVec3f d = line.Vertex((k + 1) % n)->Position() - cur;
  const TVec3f normal = Normalize(Cross(b - a, c - a));
  if (Zero(normal) || std::fabs(Dot(normal, d - a)) < tolerance) {
    pair.first = Normalize(a + b);
    pair.second = {};
  }
}

}  // namespace

std::vector<TVec3f> PairDirections(const TExtrudePair& pair) {
  std::vector<TVec3f> out;
  if (!Zero(pair.first)) out.push_back(pair.first);
  if (!Zero(pair.second)) out.push_back(pair.second);
  return out;
}

std::vector<TExtrudeRecord> FaceDirections(const TMeshGL& face, int taper, float tolerance) {
  std::vector<TExtrudeRecord> records;
  for (TLineGL* line : face.Lines()) {
    TExtrudeRecord record;
    record.line = line;
    record.pairs.resize(static_cast<std::size_t>(line->VertexCount()));
    records.push_back(std::move(record));
  }
  if (face.IsSmooth()) {
    for (TExtrudeRecord& r : records)
      for (int k = 0; k < r.line->VertexCount(); ++k) {
        const int i = face.IndexOfVertex(r.line->Vertex(k));
        if (i >= 0 && i < face.NormalCount() && face.Normals()[static_cast<std::size_t>(i)] != 0)
          r.pairs[static_cast<std::size_t>(k)].first =
              UnpackNormal(face.Normals()[static_cast<std::size_t>(i)]);
      }
  } else {
    for (TExtrudeRecord& r : records) {
      const int n = r.line->VertexCount();
      for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        const TVec3f d = EdgeDirection(face, r.line->Vertex(i), r.line->Vertex(j));
        r.pairs[static_cast<std::size_t>(i)].second = d;
        r.pairs[static_cast<std::size_t>(j)].first = d;
      }
      for (int k = 0; k < n; ++k) SettleVertex(*r.line, r.pairs, k, tolerance);
    }
  }
  if (taper != 0) {
    const float theta = static_cast<float>(Clamp(taper, -90, 90));
    for (std::size_t l = 0; l < records.size(); ++l) {
      TExtrudeRecord& r = records[l];
      const bool reversed = l > 0 && AgainstWinding(face, *r.line);
      for (int k = 0; k < r.line->VertexCount(); ++k)
        TaperVertex(*r.line, k, true, reversed, theta, r.pairs[static_cast<std::size_t>(k)]);
    }
  }
  return records;
}

TExtrudeRecord LineDirections(TLineGL& line, int taper) {
  TExtrudeRecord record;
  record.line = &line;
  const int n = line.VertexCount();
  record.pairs.resize(static_cast<std::size_t>(n));
  if (n == 0) return record;
  const auto at = [&line](int i) { return line.Vertex(i)->Position(); };
  const auto cornerNormal = [&](int k, int prev, int next) -> TVec3f {
    const TVec3f q = at(next) - at(k), p = at(prev) - at(k);
    if (Zero(q) || Zero(p)) return {};
    return Normalize(Cross(q, p));
  };
  std::vector<TVec3f> dirs(static_cast<std::size_t>(n));
  TVec3f last{};
  int firstFound = -1;
  for (int k = 1; k + 1 < n; ++k) {
    TVec3f d = cornerNormal(k, k - 1, k + 1);
    if (Zero(d)) continue;
    if (!Zero(last) && Dot(d, last) < 0) d = d * -1.0f;
    dirs[static_cast<std::size_t>(k)] = d;
    last = d;
    if (firstFound < 0) firstFound = k;
  }
  if (firstFound < 0) {
    TVec3f d{0, 0, 1};
    if (n == 2) {
      const TVec3f along = Normalize(at(1) - at(0));
      if (!Zero(along)) {
        const TVec3f flat{-along.y, along.x, 0};
        const TVec3f across = Length(flat) > 1e-5f ? Normalize(flat) : TVec3f{1, 0, 0};
        const TVec3f up = Normalize(Cross(along, across));
        if (!Zero(up)) d = up;
      }
    }
    for (TVec3f& v : dirs) v = d;
  } else {
    TVec3f carry = dirs[static_cast<std::size_t>(firstFound)];
    for (TVec3f& v : dirs) {
      if (Zero(v))
        v = carry;
      else
        carry = v;
    }
    if (line.IsClosed() && n >= 3) {
      const auto orient = [](TVec3f d, const TVec3f& like) { return Dot(d, like) < 0 ? d * -1.0f : d; };
      if (const TVec3f d = cornerNormal(0, n - 1, 1); !Zero(d)) dirs[0] = orient(d, dirs[1]);
      if (const TVec3f d = cornerNormal(n - 1, n - 2, 0); !Zero(d))
        dirs[static_cast<std::size_t>(n - 1)] = orient(d, dirs[static_cast<std::size_t>(n - 2)]);
    }
  }
  for (int k = 0; k < n; ++k)
    record.pairs[static_cast<std::size_t>(k)].first = dirs[static_cast<std::size_t>(k)];
  if (taper != 0) {
    const float theta = static_cast<float>(Clamp(taper, -90, 90));
    for (int k = 0; k < n; ++k)
      TaperVertex(line, k, line.IsClosed(), false, theta, record.pairs[static_cast<std::size_t>(k)]);
  }
  return record;
}

}  // namespace homara
