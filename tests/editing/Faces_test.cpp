// Faces in a document: made from closed lines, kept in step with their lines and vertices,
// ordered opaque before transparent, smoothed, textured, and taken through undo and redo.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <numbers>
#include <optional>

#include "EditingTestSupport.h"
#include "editing/DocumentCommands.h"
#include "editing/FaceCommands.h"
#include "editing/ModeGLList.h"
#include "editing/RecycleManager.h"
#include "editing/RootGL.h"
#include "foundation/IniRecord.h"
#include "foundation/OptionsRecord.h"
#include "geometry/FaceBuilder.h"
#include "scene/LineGL.h"
#include "scene/MeshGL.h"
#include "scene/MeshsGL.h"
#include "scene/RectGL.h"
#include "scene/VertexGL.h"

using namespace homara;
using namespace homara::test;

namespace {

// Builds small documents of closed outlines, makes faces from them and checks that the faces
// follow their lines and vertices through edits, deletion, undo and redo. Each test owns a fresh
// fixture: Loop, Square and Circle put outlines into the document, Face covers them, and Frame
// stands in for the repaint that brings faces up to date. An edit to a line or vertex therefore
// needs a Frame before the face is read, and the edits between two Frames make up one undo step.
// Setters on the face itself are checked at once, without a Frame.
constexpr float kTol = 1e-4f;

struct TFaceDoc {
  TFaceDoc() {
    IniRecord().UndoLevels = 10;
    root.Recycle().Clear();
  }
  TLineGL* Loop(std::vector<TVec3f> points) {
    auto* line = new TLineGL();
    for (const TVec3f& p : points) line->AddVertex(new TVertexGL(p, nullptr));
    line->SetKind(TObjectKind::ClosedLine);
    root.Lines().Attach(line);
    return line;
  }
  TLineGL* Square(float x0, float y0, float size, float z = 0) {
    return Loop({{x0, y0, z}, {x0 + size, y0, z}, {x0 + size, y0 + size, z}, {x0, y0 + size, z}});
  }
  TLineGL* Circle(float cx, float cy, float r, int n) {
    std::vector<TVec3f> points;
    for (int i = 0; i < n; ++i) {
      const double a = 2 * std::numbers::pi * i / n;
      points.push_back({cx + r * float(std::cos(a)), cy + r * float(std::sin(a)), 0});
    }
    return Loop(points);
  }
  TContourGL* Face(std::vector<TLineGL*> lines) {
    return CreateFaceFromLines(root.Meshes(), lines, false, kTol);
  }
  void Frame() { FinishFrame(root); }

  TCleanState clean;
  TFakeUI ui;
  TCountingViewport viewport;
  // Declared after the viewport it points to, so it is built later and destroyed earlier, and the
  // pointer stays valid for its whole life.
  TRootGL root{&viewport};
};

struct TOutlineCase {
  const char* name;
  int corners;  // all loops together
  int holes;
  // Zero marks a shape whose expected area the test works out itself, as it does for the circle.
  float area;
};

}  // namespace

TEST(Faces, OutlinesGiveTheTrianglesAndAreaOfTheirShape) {
  const TOutlineCase cases[] = {
      {"square", 4, 0, 4.0f},     {"square with a square hole", 8, 1, 4.0f - 1.0f}, {"L-shape", 6, 0, 3.0f},
      {"circle of 32", 32, 0, 0}, {"square with two holes", 12, 2, 4.0f - 0.5f},
  };
  for (const TOutlineCase& c : cases) {
    SCOPED_TRACE(c.name);
    TFaceDoc d;
    std::vector<TLineGL*> lines;
    // Held as a string so that the comparisons below compare text and not pointers.
    const std::string name = c.name;
    if (name == "square") lines = {d.Square(0, 0, 2)};
    if (name == "square with a square hole") lines = {d.Square(0, 0, 2), d.Square(0.5f, 0.5f, 1)};
    if (name == "L-shape")
      lines = {d.Loop({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}})};
    if (name == "circle of 32") lines = {d.Circle(0, 0, 1, 32)};
    if (name == "square with two holes")
      lines = {d.Square(0, 0, 2), d.Square(0.25f, 0.25f, 0.5f), d.Square(1.25f, 1.25f, 0.5f)};
    TContourGL* face = d.Face(lines);
    ASSERT_NE(face, nullptr);
    // A simple outline of n corners splits into n - 2 triangles, and each hole adds two more for
    // the cut that joins it to the outside. The square with one hole gives 8 - 2 + 2 = 8, with two
    // holes 12 - 2 + 4 = 14.
    EXPECT_EQ(face->TriangleCount(), c.corners - 2 + 2 * c.holes);
    // The 32-sided polygon is 32 triangles of area sin(2 * pi / 32) / 2 each, together about
    // 3.121.
    const float area = c.area > 0 ? c.area : 16 * std::sin(2 * std::numbers::pi_v<float> / 32);
    EXPECT_NEAR(face->Area(), area, 1e-4f);
    // An unsmoothed face keeps one normal per triangle; a smoothed one keeps one per vertex. Hole
    // outlines are wound the same way as the outer one here, and still every normal must point to
    // +z.
    EXPECT_EQ(face->NormalCount(), face->TriangleCount());
    for (std::uint32_t n : face->Normals()) EXPECT_EQ(n, PackNormal({0, 0, 1}));
    for (TLineGL* line : lines) EXPECT_EQ(line->UseCount(), 1);
    EXPECT_EQ(face->MaterialMode(), TMaterialMode::Color);
    EXPECT_EQ(face->Color(), OptionsRecord().ContourFaceColour());
  }
}

TEST(Faces, TransparencyMovesAFaceAcrossTheOpaqueBoundary) {
  TFaceDoc d;
  TContourGL* a = d.Face({d.Square(0, 0, 1)});
  TContourGL* b = d.Face({d.Square(2, 0, 1)});
  TContourGL* c = d.Face({d.Square(4, 0, 1)});
  // The faces start opaque, so the boundary goes from 3 to 2 here, to 1 when the first face turns
  // transparent, and back to 2 when that face is made opaque again.
  c->SetTransparency(50);
  EXPECT_EQ(d.root.Meshes().OpaqueCount(), 2);
  a->SetTransparency(30);
  EXPECT_EQ(d.root.Meshes().OpaqueCount(), 1);
  EXPECT_EQ(d.root.Meshes().Face(0), b);
  a->SetTransparency(0);
  EXPECT_EQ(d.root.Meshes().OpaqueCount(), 2);
  // Checks the ordering rule itself: every face below the boundary index is opaque and every face
  // from it on is not.
  for (int i = 0; i < d.root.Meshes().Count(); ++i)
    EXPECT_EQ(d.root.Meshes().Face(i)->Transparency() == 0, i < d.root.Meshes().OpaqueCount());
}

TEST(Faces, MovingABoundaryVertexRebuildsTheFace) {
  TFaceDoc d;
  TLineGL* square = d.Square(0, 0, 1);
  TContourGL* face = d.Face({square});
  // Settles the creation first, so the move below is the only change the next Frame has to deal
  // with.
  d.Frame();
  square->Vertex(2)->SetPosition({1, 1, 1});
  d.Frame();
  EXPECT_EQ(face->Owner(), &d.root.Meshes());
  // The square folded along one of its diagonals: 0.5 + sqrt(3)/2 or 2 x sqrt(2)/2.
  EXPECT_GT(face->Area(), 1.36f);
  // Whichever diagonal is used, the two triangles no longer share a plane. A face that missed the
  // move would still hold the same normal twice.
  EXPECT_NE(face->Normals()[0], face->Normals()[1]);
}

TEST(Faces, DeletingBoundaryLinesRemovesTheFaceWithItsLastLine) {
  TFaceDoc d;
  TLineGL* outer = d.Square(0, 0, 2);
  TLineGL* hole = d.Square(0.5f, 0.5f, 1);
  TContourGL* face = d.Face({outer, hole});
  d.Frame();
  d.root.DeleteObject(hole);
  d.Frame();
  // Losing a hole only shrinks the list of outlines; the face stays in the document and falls back
  // to the two triangles of a plain square.
  EXPECT_EQ(face->LineCount(), 1);
  EXPECT_EQ(face->Owner(), &d.root.Meshes());
  EXPECT_EQ(face->TriangleCount(), 2);
  d.root.DeleteObject(outer);
  d.Frame();
  EXPECT_EQ(d.root.Meshes().Count(), 0);
  // The removed face can still be read because the undo history holds it; a null owner shows that
  // it has left the document.
  EXPECT_EQ(face->Owner(), nullptr);
}

// Deleting and undoing must hand the faces back their lines alive; run under the address
// sanitizer, this catches a face left pointing at a line or vertex the history freed.
TEST(Faces, DeleteUndoAndRedoKeepFacesOnLiveLines) {
  TFaceDoc d;
  TLineGL* outer = d.Square(0, 0, 2);
  TLineGL* hole = d.Circle(1, 1, 0.5f, 12);
  TContourGL* face = d.Face({outer, hole});
  d.Frame();
  // The three deletions share one Frame and so one step, which is why a single Undo brings back
  // the face and both outlines.
  d.root.DeleteObject(face);
  d.root.DeleteObject(hole);
  d.root.DeleteObject(outer);
  d.Frame();
  EXPECT_EQ(d.root.Meshes().Count(), 0);
  EXPECT_EQ(d.root.Lines().Count(), 0);
  d.root.Undo();
  d.Frame();
  ASSERT_EQ(d.root.Meshes().Count(), 1);
  EXPECT_EQ(face->LineCount(), 2);
  EXPECT_EQ(outer->UseCount(), 1);
  EXPECT_EQ(hole->UseCount(), 1);
  EXPECT_TRUE(d.root.Recycle().CanRedo()) << "rebuilding restored faces must not drop the redo step";
  d.root.Redo();
  d.Frame();
  EXPECT_EQ(d.root.Meshes().Count(), 0);
  d.root.Undo();
  d.Frame();
  // Moving a vertex after the round trip still reshapes the face, through live objects only.
  outer->Vertex(0)->SetPosition({-1, 0, 0});
  d.Frame();
  EXPECT_GT(face->Area(), 4.0f - std::numbers::pi_v<float> * 0.25f);
  d.root.Recycle().Clear();
  // Steps that held the removed objects are freed; the face must not have kept any of them.
  d.root.DeleteObject(hole);
  d.Frame();
  d.root.Recycle().Clear();
  EXPECT_EQ(face->LineCount(), 1);
  // The hole's vertices went with the history, so each vertex the face still lists must belong to
  // the document's points.
  for (TVertexGL* v : face->Vertices()) EXPECT_EQ(v->Owner(), &d.root.Points());
}

TEST(Faces, DeletingALineAndUndoingGivesTheFaceItsHoleBack) {
  TFaceDoc d;
  TLineGL* outer = d.Square(0, 0, 2);
  TLineGL* hole = d.Square(0.5f, 0.5f, 1);
  TContourGL* face = d.Face({outer, hole});
  d.Frame();
  d.root.DeleteObject(hole);
  d.Frame();
  EXPECT_NEAR(face->Area(), 4.0f, 1e-5f);
  d.root.Undo();
  d.Frame();
  EXPECT_EQ(face->LineCount(), 2);
  EXPECT_NEAR(face->Area(), 3.0f, 1e-5f);
  // Deleting releases the face's use of the line and undo takes it again; a count of 2 would mean
  // that it was taken twice.
  EXPECT_EQ(hole->UseCount(), 1);
}

TEST(Faces, SmoothingTwoFacesGivesThemOneNormalOnTheirSharedEdge) {
  TFaceDoc d;
  // Two squares folded along the Y axis, sharing the edge from (0,0,0) to (0,1,0).
  auto* a = new TVertexGL({0, 0, 0}, nullptr);
  auto* b = new TVertexGL({0, 1, 0}, nullptr);
  auto* left = new TLineGL();
  for (TVertexGL* v : {a, b, new TVertexGL({-1, 1, 0}, nullptr), new TVertexGL({-1, 0, 0}, nullptr)})
    left->AddVertex(v);
  left->SetKind(TObjectKind::ClosedLine);
  auto* right = new TLineGL();
  // This loop closes from b back to a, while the left one runs from a to b. Opposite directions
  // along the shared edge make both normals point upwards, so they add up instead of cancelling.
  for (TVertexGL* v : {a, new TVertexGL({1, 0, 1}, nullptr), new TVertexGL({1, 1, 1}, nullptr), b})
    right->AddVertex(v);
  right->SetKind(TObjectKind::ClosedLine);
  d.root.Lines().Attach(left);
  d.root.Lines().Attach(right);
  TContourGL* f = d.Face({left});
  TContourGL* g = d.Face({right});
  ASSERT_NE(f, nullptr);
  ASSERT_NE(g, nullptr);
  d.root.Meshes().SmoothFaces({f, g});
  ASSERT_TRUE(f->IsSmooth());
  ASSERT_EQ(g->NormalCount(), g->VertexCount());
  for (TVertexGL* v : {a, b}) {
    // With one normal per vertex, the vertex's index within each face finds its normal. The same
    // vertex can have different indices in the two faces.
    const std::uint32_t nf = f->Normals()[static_cast<std::size_t>(f->IndexOfVertex(v))];
    const std::uint32_t ng = g->Normals()[static_cast<std::size_t>(g->IndexOfVertex(v))];
    EXPECT_EQ(nf, ng);
    const TVec3f n = UnpackNormal(nf);
    // The flat normals are (0, 0, 1) and about (-0.707, 0, 0.707). Added in equal parts and
    // normalised they give about (-0.38, 0, 0.92), which meets both bounds.
    EXPECT_GT(n.z, 0.9f);
    EXPECT_LT(n.x, -0.3f);
  }
}

// A flip applied to a selection of flipped and unflipped faces turned the flipped ones over
// twice: setting the state a face already has must change nothing.
TEST(Faces, FlippingToTheStateAFaceHasChangesNothing) {
  TFaceDoc d;
  TContourGL* face = d.Face({d.Square(0, 0, 1)});
  // A copy, so it keeps the original corner order while the face's own indices change.
  const std::vector<std::int32_t> indices = face->Indices();
  face->SetFlipped(false);
  EXPECT_EQ(face->Indices(), indices);
  face->SetFlipped(true);
  face->SetFlipped(true);
  EXPECT_TRUE(face->IsFlipped());
  EXPECT_EQ(face->Normals()[0], PackNormal({0, 0, -1}));
  EXPECT_NE(face->Indices(), indices);
  face->SetFlipped(false);
  // Turning the face back must restore the exact index order, not just a triangle list that faces
  // the same way.
  EXPECT_EQ(face->Indices(), indices);
}

TEST(Faces, VertexColoursOnAndOffGiveBackTheDefaultColour) {
  TFaceDoc d;
  TContourGL* face = d.Face({d.Square(0, 0, 1)});
  face->SetTransparency(40);
  face->SetMaterialMode(TMaterialMode::VertexColors);
  ASSERT_EQ(face->MaterialCount(), face->VertexCount());
  // The top byte holds the opacity: 40 percent transparency gives 255 - 102 = 153. The
  // transparency set beforehand must carry over into the colours made for the vertices.
  EXPECT_EQ(face->Material()[0] >> 24, 255u - 255u * 40 / 100);
  face->SetMaterialMode(TMaterialMode::Color);
  ASSERT_EQ(face->MaterialCount(), 1);
  EXPECT_EQ(face->Color(), OptionsRecord().ContourFaceColour());
}

namespace {
class TStandInTexture : public TFaceTexture {
 public:
  std::unique_ptr<TPickAbleObject> NewEmpty() const override { return std::make_unique<TStandInTexture>(); }
};
// A texture coordinate pair is packed into one word, u in the low 16 bits and v in the high 16,
// each running from 0 to 65535.
std::uint32_t U(std::uint32_t w) { return w & 0xFFFF; }
std::uint32_t V(std::uint32_t w) { return w >> 16; }
}  // namespace

TEST(Faces, TextureCoordinatesUnfoldTheFaceAndFitToTheFullRange) {
  TFaceDoc d;
  TStandInTexture texture;
  TContourGL* face = d.Face({d.Loop({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}})});
  face->SetTexture(&texture);
  // Two leading words come before one packed coordinate per triangle corner. The second of them
  // holds the bits of a float, here 2, the longer side of the 2 by 1 rectangle.
  ASSERT_EQ(face->MaterialCount(), face->IndexCount() + 2);
  EXPECT_EQ(std::bit_cast<float>(face->Material()[1]), 2.0f);
  for (int i = 0; i < face->IndexCount(); ++i) {
    const TVec3f p = face->Corner(i);
    const std::uint32_t w = face->Material()[static_cast<std::size_t>(2 + i)];
    EXPECT_EQ(U(w), static_cast<std::uint32_t>(std::nearbyint(p.x / 2 * 65535)));
    // Both axes are divided by the same 2, which keeps the proportions. Corners at y = 1 give
    // 32767.5, which the default rounding takes to the even 32768.
    EXPECT_EQ(V(w), static_cast<std::uint32_t>(std::nearbyint(p.y / 2 * 65535)));
  }
  // u spans the whole range already and stays; v (0..half) is stretched.
  face->SetFitted(true);
  EXPECT_TRUE(face->IsFitted());
  for (int i = 0; i < face->IndexCount(); ++i) {
    const TVec3f p = face->Corner(i);
    const std::uint32_t w = face->Material()[static_cast<std::size_t>(2 + i)];
    EXPECT_EQ(U(w), p.x > 1 ? 65535u : 0u);
    EXPECT_EQ(V(w), p.y > 0.5f ? 65535u : 0u);
  }
}

// Texture coordinates of a face whose corners all lie at one point divided by a zero range and
// turned NaN into an integer: the range is taken as 1 instead.
TEST(Faces, ADegenerateFaceGetsFiniteTextureCoordinates) {
  TFaceDoc d;
  TStandInTexture texture;
  TContourGL* face = d.Face({d.Square(0, 0, 1)});
  face->SetTexture(&texture);
  // No Frame follows, so the collapsed square is not rebuilt, and the direct call below works on
  // the triangles it already had.
  for (int i = 0; i < face->VertexCount(); ++i) face->Vertex(i)->SetPosition({3, 3, 3});
  face->UpdateTextureCoords();
  EXPECT_EQ(std::bit_cast<float>(face->Material()[1]), 1.0f);
  for (int i = 0; i < face->IndexCount(); ++i)
    EXPECT_EQ(face->Material()[static_cast<std::size_t>(2 + i)], 0u);
  // Fitting stretches by the range of the coordinates, which is zero here as well, so it needs the
  // same care.
  face->FitTexture();
  for (int i = 0; i < face->IndexCount(); ++i)
    EXPECT_EQ(face->Material()[static_cast<std::size_t>(2 + i)], 0u);
}

TEST(Faces, HitTestsFindTheTriangleNearestTheEye) {
  TFaceDoc d;
  TContourGL* low = d.Face({d.Square(0, 0, 2)});
  TContourGL* high = d.Face({d.Square(0, 0, 2, 1)});
  TVec3f point, normal;
  // The segment passes through the centre of the square, which lies on the diagonal between its
  // two triangles, so a hit exactly on an inner edge has to count.
  ASSERT_TRUE(high->NearestHitWithNormal({1, 1, 5}, {1, 1, -5}, normal, point));
  EXPECT_NEAR(point.z, 1.0f, 1e-6f);
  EXPECT_EQ(normal, (TVec3f{0, 0, 1}));
  EXPECT_TRUE(low->HitsSegment({1, 1, 5}, {1, 1, -5}));
  EXPECT_FALSE(low->HitsSegment({3, 1, 5}, {3, 1, -5}));
  EXPECT_TRUE(low->ContainsPoint({0.5f, 1.5f, 0}, kTol));
  // The point is over the face but 0.1 off its plane, far beyond the tolerance of 0.0001.
  EXPECT_FALSE(low->ContainsPoint({0.5f, 1.5f, 0.1f}, kTol));
}

TEST(Faces, ExplodeCutsAFaceAlongItsInnerEdges) {
  TFaceDoc d;
  TLineGL* square = d.Square(0, 0, 2);
  TContourGL* face = d.Face({square});
  // The diagonal becomes an inner edge of the face.
  std::vector<TLineGL*> lines{square};
  std::vector<TVertexGL*> corners = face->CornerVertices();
  // Inner edges are listed as pairs of vertices and triangles as threes. Both triangles below use
  // the edge from vertex 0 to vertex 2, so cutting there separates them.
  std::vector<TVertexGL*> diagonal{square->Vertex(0), square->Vertex(2)};
  std::vector<TVertexGL*> triangles{square->Vertex(0), square->Vertex(1), square->Vertex(2),
                                    square->Vertex(0), square->Vertex(2), square->Vertex(3)};
  d.root.Meshes().SetGeometryKeeping(*face, &lines, triangles, &diagonal);
  face->SetColor({10, 20, 30});
  // Closes the setup as its own step, so the Undo further down takes back the cut alone.
  d.Frame();
  EXPECT_EQ(ExplodeFace(d.root.Meshes(), d.root.Lines(), *face, kTol), 2);
  d.Frame();
  ASSERT_EQ(d.root.Meshes().Count(), 2);
  for (int i = 0; i < 2; ++i) {
    TMeshGL* piece = d.root.Meshes().Face(i);
    EXPECT_NEAR(piece->Area(), 2.0f, 1e-5f);
    EXPECT_EQ(piece->Color(), (TRgb{10, 20, 30}));
    EXPECT_EQ(piece->Line(0)->Owner(), &d.root.Lines());
  }
  EXPECT_EQ(square->Owner(), nullptr) << "the outline nothing uses any more goes";
  d.root.Undo();
  d.Frame();
  EXPECT_EQ(d.root.Meshes().Count(), 1);
  EXPECT_EQ(square->UseCount(), 1);
}

TEST(Faces, CopyingAFaceOntoCopiedLinesUsesTheCopies) {
  TFaceDoc d;
  TLineGL* square = d.Square(0, 0, 1);
  TContourGL* face = d.Face({square});
  auto* copy = new TLineGL();
  for (int i = 0; i < 4; ++i) {
    auto* v = new TVertexGL(square->Vertex(i)->Position() + TVec3f{5, 0, 0}, nullptr);
    // The links from each original vertex and from the line to their copies are how CopyFaceOnto
    // finds what the new face should use, so they must be set before it is called.
    square->Vertex(i)->SetLink(v);
    copy->AddVertex(v);
  }
  copy->SetKind(TObjectKind::ClosedLine);
  square->SetLink(copy);
  d.root.Lines().Attach(copy);
  TContourGL* twin = CopyFaceOnto(*face);
  ASSERT_NE(twin, nullptr);
  // The copy is outside the document until it is given a container.
  twin->SetContainer(&d.root.Meshes());
  EXPECT_EQ(twin->Line(0), copy);
  EXPECT_EQ(copy->UseCount(), 1);
  EXPECT_NEAR(twin->Area(), 1.0f, 1e-6f);
  EXPECT_EQ(twin->Vertex(0)->Owner(), &d.root.Points());
}

namespace {
// As a click or window pick leaves it: the picked objects primary, closure rules applied.
void Pick(TRootGL& root, std::vector<TPickAbleObject*> objects) {
  TPickList hits;
  for (TPickAbleObject* o : objects) {
    o->SetEditState(edit::PendingPrimary);
    hits.push_back(o);
  }
  SortByDescendingKind(hits);
  ApplyClosureRules(hits, root.Lines(), root.Meshes());
  root.SelectManager().List().Apply(hits);
}
}  // namespace

// A line picked apart from the faces that use it was left out of the selection's closure: tools
// that follow touched objects never learned that those faces lose their edge.
TEST(FaceCommands, ALinePickedApartFromItsFacesTouchesThem) {
  TFaceDoc d;
  TLineGL* outer = d.Square(0, 0, 4);
  TLineGL* inner = d.Square(1, 1, 2);
  d.Frame();
  TMeshGL* ring = d.Face({outer, inner});
  TMeshGL* middle = d.Face({inner});
  ASSERT_NE(ring, nullptr);
  ASSERT_NE(middle, nullptr);
  d.Frame();
  ASSERT_EQ(inner->UseCount(), 2);
  const TModeGLList& list = d.root.SelectManager().List();
  const auto state = [](const TPickAbleObject* o) { return selectstate::Committed(o->EditState()); };

  struct TCase {
    const char* picked;
    std::vector<TPickAbleObject*> objects;
    std::uint8_t ring, middle;  // committed levels afterwards; 0: not in the selection
  } cases[] = {
      {"the outer outline", {outer}, edit::Partial, 0},
      {"the inner outline, used by both", {inner}, edit::Partial, edit::Partial},
      {"the ring, whose inner outline the middle face shares", {ring}, edit::Primary, edit::Partial},
      {"the ring with both of its outlines", {ring, outer, inner}, edit::Primary, edit::Partial},
      {"both faces", {ring, middle}, edit::Primary, edit::Primary},
      {"a corner of the outer outline, touching it in turn", {outer->Vertex(0)}, edit::Partial, 0},
  };
  for (const TCase& c : cases) {
    Pick(d.root, c.objects);
    EXPECT_EQ(state(ring), c.ring) << c.picked;
    EXPECT_EQ(state(middle), c.middle) << c.picked;
    EXPECT_EQ(list.Contains(middle), c.middle != 0) << c.picked;
  }
}

TEST(FaceCommands, RegionsNestLoopsAndAPickedFaceBringsItsLinesAndVertices) {
  TFaceDoc d;
  TLineGL* outer = d.Square(0, 0, 4);
  TLineGL* hole = d.Square(1, 1, 2);
  TLineGL* island = d.Square(1.5f, 1.5f, 1);
  TLineGL* apart = d.Square(10, 0, 1);
  d.Frame();
  Pick(d.root, {outer, hole, island, apart});
  EXPECT_TRUE(CanRegionNested(d.root.SelectManager().List()));
  ASSERT_TRUE(MakeRegions(d.root, true));
  d.Frame();
  // Nesting alternates: the outer square less the hole is one face, the island inside the hole is
  // another and the separate square the third. The hole's outline gets no face of its own, so its
  // use count stays 1.
  ASSERT_EQ(d.root.Meshes().Count(), 3);
  float area = 0;
  for (int i = 0; i < 3; ++i) area += d.root.Meshes().Face(i)->Area();
  EXPECT_NEAR(area, (16 - 4) + 1 + 1, 1e-4f);
  EXPECT_EQ(hole->UseCount(), 1);
  EXPECT_EQ(island->UseCount(), 1);
  EXPECT_EQ(d.root.SelectManager().List().Count(), 0);

  // Picking the ring brings both of its outlines and their eight vertices along as members.
  TMeshGL* ring = nullptr;
  // Looks for the face by its two outlines, so the test does not depend on the order in which the
  // regions were made.
  for (int i = 0; i < 3; ++i)
    if (d.root.Meshes().Face(i)->LineCount() == 2) ring = d.root.Meshes().Face(i);
  ASSERT_NE(ring, nullptr);
  Pick(d.root, {ring});
  const TModeGLList& list = d.root.SelectManager().List();
  EXPECT_EQ(list.LineStart() - list.MeshStart(), 1);
  EXPECT_EQ(list.VertexStart() - list.LineStart(), 2);
  EXPECT_EQ(list.Count() - list.VertexStart(), 8);
  const std::optional<TVec3f> center = d.root.SelectManager().Center();
  ASSERT_TRUE(center.has_value());
  EXPECT_NEAR(center->x, 2.0f, 1e-5f);
  EXPECT_TRUE(d.root.SelectManager().FaceHit({0.5f, 0.5f, 0}, nullptr));
  EXPECT_FALSE(d.root.SelectManager().FaceHit({2, 2, 0}, nullptr)) << "inside the hole";
  ASSERT_TRUE(SmoothSelection(d.root));
  EXPECT_TRUE(ring->IsSmooth());
}

// Exploding a rectangle that bounds a face deleted the rectangle and with it the face: the plain
// line that replaces it must take its place in the face.
TEST(FaceCommands, ExplodingARectangleKeepsItsFace) {
  TFaceDoc d;
  auto* rect = new TRectGL(nullptr);
  rect->MakeCorners({{{0, 0, 0}, {0, 2, 0}, {4, 2, 0}, {4, 0, 0}}}, &d.root.Points());
  d.root.Lines().Attach(rect);
  TContourGL* face = d.Face({rect});
  ASSERT_NE(face, nullptr);
  d.Frame();
  Pick(d.root, {rect});
  ASSERT_TRUE(ExplodeSelection(d.root));
  d.Frame();
  ASSERT_EQ(d.root.Meshes().Count(), 1);
  // The same face object must survive with its one outline swapped for the new line, not be
  // replaced by another face.
  ASSERT_EQ(face->LineCount(), 1);
  EXPECT_EQ(face->Line(0)->Kind(), TObjectKind::ClosedLine);
  EXPECT_EQ(face->Line(0)->Owner(), &d.root.Lines());
  EXPECT_EQ(face->Line(0)->UseCount(), 1);
  EXPECT_NEAR(face->Area(), 8.0f, 1e-5f);
}

TEST(FaceCommands, RemoveDegenerateDropsFacesWithoutLines) {
  TFaceDoc d;
  TContourGL* face = d.Face({d.Square(0, 0, 1)});
  auto* bare = new TContourGL();
  // Puts a face with no outlines straight into the container. The clean-up must drop it, so the
  // pointer is not used again afterwards.
  d.root.Meshes().AttachSilent(bare);
  d.root.RemoveDegenerate();
  EXPECT_EQ(d.root.Meshes().Count(), 1);
  EXPECT_EQ(d.root.Meshes().Face(0), face);
}
