// Snap candidates: the special points near the pointer on the geometry under it (vertex,
// midpoint, intersection, on line, on face, circle centre, perpendicular foot). The one within
// 6 pixels is chosen and marked on screen with a small glyph; the tracer takes its position.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/Vectors.h"
#include "scene/LineGL.h"

namespace homara {

class TBaseTracer;
class TCameraGL;
class TPickAbleObject;
class TRootGL;
class TVertexGL;
struct TRay;

namespace snap {
// Candidate types; also the order of the snap switches of the options record.
enum TSnapType : std::uint8_t {
  Node = 0,
  Midpoint = 1,
  Intersection = 2,
  OnLine = 3,
  OnFace = 4,
  Centre = 5,
  Perpendicular = 6,
};
inline constexpr int kTypeCount = 7;
// A candidate is taken when its screen position is closer than this to the pointer.
inline constexpr int kCaptureRadius = 6;
// The square around the pointer in which the pick buffer is asked for the nearest object.
inline constexpr int kPickSize = 7;
// Screen position of a candidate that cannot be projected.
inline constexpr double kOffScreen = -10;
// The marker glyphs: 13 x 13 bits, centred on the candidate.
inline constexpr int kMarkerSize = 13;
inline constexpr float kMarkerOrigin = 6.5f;
// How far outside a triangle's edge (barycentric units) the pointer's ray still meets it.
inline constexpr double kFaceEdgeTolerance = 1e-6;
// How far along the pointer's ray faces without a triangle list of their own are looked for (m).
inline constexpr float kFaceRayReach = 1e5f;
}  // namespace snap

class TSnapAbleCoord {
 public:
  TSnapAbleCoord(std::uint8_t type, const TVec3f& position) : Type(type), Position(position) {}
  virtual ~TSnapAbleCoord() = default;

  // Pixel centre of the projected position (truncated toward zero, plus 0.5), or -10, -10.
  void Project(const TCameraGL& camera);
  double SquaredDistance(int x, int y) const;
  bool Within(int x, int y) const;

  std::uint8_t Type;
  bool Highlighted = false;
  TVec3f Position;
  double ScreenX = snap::kOffScreen;
  double ScreenY = snap::kOffScreen;
};

// An intersection remembers the segment of the other line.
class TSnapIntersect : public TSnapAbleCoord {
 public:
  TSnapIntersect(const TVec3f& position, TVertexGL* a, TVertexGL* b)
      : TSnapAbleCoord(snap::Intersection, position), Other(std::make_unique<TEdgeGL>(a, b)) {}
  std::unique_ptr<TEdgeGL> Other;
};

// A point on a face carries the face's normal.
class TSnapOnTriangle : public TSnapAbleCoord {
 public:
  TSnapOnTriangle(const TVec3f& position, const TVec3f& normal)
      : TSnapAbleCoord(snap::OnFace, position), Normal(normal) {}
  TVec3f Normal;
};

using TSnapAbleCoordList = std::vector<std::unique_ptr<TSnapAbleCoord>>;

// Where the pointer's ray meets a face, and the face's normal there.
struct TFaceHit {
  TVec3f point;
  TVec3f normal;
};
using TFaceHitTest = std::function<std::optional<TFaceHit>(TPickAbleObject& face, const TRay& ray)>;

class TAssistantCoords {
 public:
  // The tracer (may be null) supplies the reference point of perpendicular feet.
  TAssistantCoords(TRootGL& root, const TBaseTracer* tracer);
  ~TAssistantCoords();
  TAssistantCoords(const TAssistantCoords&) = delete;
  TAssistantCoords& operator=(const TAssistantCoords&) = delete;

  // The candidate at the pointer, highlighted, or null. faceOnly: only points on faces count
  // (the freehand tool).
  TSnapAbleCoord* FindSnap(int x, int y, bool faceOnly = false);
  // After the camera moved: every candidate's screen position again, none highlighted.
  void Reproject();
  // Discards all candidates and forgets the edge, node and face under the pointer.
  void ClearCandidates();
  void Unhighlight();
  // A scene object left the document: whatever refers to it goes.
  void Forget(const TPickAbleObject* object);
  // Every highlighted candidate's glyph in the snapped colour (context current).
  void DrawMarkers() const;

  // ASnap (F3). Off at creation; turning it off discards the candidates.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Set by the transform tools while they drag: perpendicular feet use the tracer's last
  // reference even when it reports none.
  bool KeepReference = false;

  // Where the pointer's ray meets a face or mesh: by default its nearest triangle; tests may
  // hand in another answer.
  void SetFaceHitTest(TFaceHitTest test) { faceHitTest_ = std::move(test); }

  const TSnapAbleCoordList& Candidates() const { return candidates_; }
  const TEdgeGL* CurrentEdge() const { return edge_.get(); }
  const TVertexGL* CurrentNode() const { return node_; }
  const TPickAbleObject* CurrentFace() const { return face_; }

 private:
  bool Switch(int type) const;
  void Add(std::unique_ptr<TSnapAbleCoord> candidate);
  void RemoveTypes(std::initializer_list<int> types);
  TSnapAbleCoord* Choose(TSnapAbleCoord* choice);
  void RefreshAround(int x, int y);
  void OnVertex(TVertexGL* vertex);
  void OnLine(TLineGL& line, int x, int y);
  void OnFace(TPickAbleObject& face, int x, int y);
  void BuildEdgeCandidates(const TLineGL& line);
  void AddIntersections(const TLineGL& line);
  void AddCentres(const TLineGL& line);
  void AddPerpendicular();
  void AddOnLine(int x, int y);
  std::optional<TVec3f> ReferenceForFeet() const;

  TRootGL& root_;
  const TBaseTracer* tracer_;
  std::unique_ptr<TEdgeGL> edge_;
  TVertexGL* node_ = nullptr;
  TPickAbleObject* face_ = nullptr;
  TSnapAbleCoordList candidates_;
  bool enabled_ = false;
  // Only face points count during the current search.
  bool faceOnly_ = false;
  int lastX_ = 0;
  int lastY_ = 0;
  TFaceHitTest faceHitTest_;
};

}  // namespace homara
