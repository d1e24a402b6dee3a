// Lines: construction, vertex editing with use counts, style, order and the record image.
#include "scene/LineGL.h"

#include <typeinfo>

#include "foundation/Assert.h"
#include "scene/DefaultName.h"
#include "scene/ImageBytes.h"
#include "scene/LinesGL.h"
#include "scene/PointsGl.h"
#include "scene/VertexGL.h"
#include "scene/VertexListOps.h"

namespace homara {

namespace {

// Edits a line's list of shared vertex pointers and keeps the use counts on those vertices in
// step, taking and releasing uses only while the line has an owner. Edits that report a change
// call Changing() before they touch the list or the style. Removals run through TakeOut and then
// settle the line, which can turn it open or detach it from its container. Style setters also
// write the new value back to the options record as the group's default. The record image carries
// base fields and style only, so a line just read has no owner and no vertices.
constexpr std::size_t kWidthAt = 24, kFactorAt = 25, kPatternAt = 26, kColorAt = 28, kSpareAt = 31,
                      kVerticesAt = 32;
// The vertex slot is the last field: 32 + 4 = 36. Moving it without changing the image size stops
// the build.
static_assert(kVerticesAt + 4 == kLineImageSize);

// Clamped as an int before narrowing: 300 becomes 8, where a bare cast to a byte would give 44.
std::uint8_t ClampWidth(int width) {
  return static_cast<std::uint8_t>(Clamp<int>(width, kMinLineWidth, kMaxLineWidth));
}
std::uint8_t ClampFactor(int factor) {
  return static_cast<std::uint8_t>(Clamp<int>(factor, kMinStippleFactor, kMaxStippleFactor));
}

}  // namespace

TLineGL::TLineGL() : TPickAbleObject(TObjectKind::OpenLine), vertices_(std::make_unique<TVertexList>()) {}

TLineGL::TLineGL(TLinesGL* container) : TLineGL() {
  TakeStyle(OptionsRecord().LineStyle(kStyleLines));
  SetName(RandomName("线", kLineNameRange));
  // Attaching comes last, so the container receives a line that already has its style and name.
  SetContainer(container);
}

TLineGL::~TLineGL() = default;

std::unique_ptr<TPickAbleObject> TLineGL::NewEmpty() const { return std::make_unique<TLineGL>(); }

// Compares the exact class: a dynamic_cast would accept the derived shapes as well.
bool TLineGL::IsPlain() const { return typeid(*this) == typeid(TLineGL); }

void TLineGL::TakeStyle(const TLineStyle& style) {
  // The defaults come from "App.opt" or a project file: a width of 0 would be a GL error and a
  // pattern of 0 an invisible line.
  CountSceneEdit();
  color_ = style.colour;
  width_ = ClampWidth(style.width);
  stippleFactor_ = ClampFactor(style.factor);
  stipplePattern_ = style.pattern != 0 ? style.pattern : kSolidPattern;
}

// A refused kind is dropped without a sign, so a caller that depends on the change must read
// Kind() afterwards. A plain line with 2 vertices ignores ClosedLine, one with 3 takes it.
void TLineGL::SetKind(TObjectKind k) {
  // A plain line is open or closed, and closed only around an area.
  if (IsPlain() && k != TObjectKind::OpenLine && !(k == TObjectKind::ClosedLine && VertexCount() > 2)) return;
  TPickAbleObject::SetKind(k);
}

void TLineGL::SetVisible(bool yes) {
  TPickAbleObject::SetVisible(yes);
  // Hiding stops here: the vertices are shared, and other lines through them may still be visible.
  if (!yes) return;
  for (int i = 0; i < VertexCount(); ++i)
    if (TVertexGL* v = Vertex(i)) v->SetVisible(true);
}

void TLineGL::Assign(const TPickAbleObject& source) {
  TPickAbleObject::Assign(source);
  const auto* line = dynamic_cast<const TLineGL*>(&source);
  if (line == nullptr) return;
  TVertexList& vertices = MutableVertices();
  width_ = line->width_;
  stippleFactor_ = line->stippleFactor_;
  stipplePattern_ = line->stipplePattern_;
  color_ = line->color_;
  vertices.Clear();
  for (int i = 0; i < line->VertexCount(); ++i) vertices.Add(line->vertices_->Object(i));
}

void TLineGL::Exchange(TPickAbleObject& other) {
  auto* live = dynamic_cast<TLineGL*>(&other);
  HOMARA_ASSERT(live != nullptr);
  // Counts move before the contents do: the vertices of this copy are about to become live, those
  // of the live line are about to be stored. A vertex in both lists is raised before it is
  // lowered, so a count of 1 goes to 2 and back to 1 without touching 0.
  IncUseCounts();
  live->DecUseCounts();
  TPickAbleObject::Exchange(other);
  if (live->Owner() != nullptr) live->AddChangeFlags(change::Geometry);
}

void TLineGL::Transform(const TMat4f& matrix, TTransformMode mode) {
  // The geometry flag doubles as the mark of a line already handled, so one reached twice in an
  // operation is not moved twice. It must therefore be set only after the vertices have been
  // transformed.
  if ((ChangeFlags() & change::Geometry) != 0) return;
  for (int i = 0; i < VertexCount(); ++i)
    if (TVertexGL* v = Vertex(i)) v->Transform(matrix, mode);
  TransformShape(matrix, mode);
  AddChangeFlags(change::Geometry);
}

// ---- vertex editing ----

TVertexGL* TLineGL::Vertex(int index) const {
  // Null for a bad index is relied on elsewhere: LastVertex asks for -1 on an empty line, and
  // NextVertex passes on the -1 of a line's end.
  if (index < 0 || index >= vertices_->Count()) return nullptr;
  // The cast is unchecked, so nothing but a TVertexGL may enter this list.
  return static_cast<TVertexGL*>(vertices_->Object(index));
}
TVertexGL* TLineGL::FirstVertex() const { return Vertex(0); }
TVertexGL* TLineGL::LastVertex() const { return Vertex(VertexCount() - 1); }
int TLineGL::IndexOfVertex(const TVertexGL* vertex) const { return vertices_->IndexOf(vertex); }

int TLineGL::Occurrences(const TVertexGL* vertex) const {
  int n = 0;
  for (int i = 0; i < VertexCount(); ++i) n += Vertex(i) == vertex ? 1 : 0;
  return n;
}

int TLineGL::NextIndex(int index) const {
  const int n = VertexCount();
  if (index < 0 || index >= n) return -1;
  // With 4 vertices, index 3 leads to -1 on an open line and to 0 on a closed one.
  if (!IsClosed()) return index + 1 < n ? index + 1 : -1;
  return (index + 1) % n;
}

int TLineGL::PrevIndex(int index) const {
  const int n = VertexCount();
  if (index < 0 || index >= n) return -1;
  // Index 0 gives -1, which is also the answer for no neighbour.
  if (!IsClosed()) return index - 1;
  // n is added first because -1 % n is negative in C++: with n = 4, index 0 gives 3 % 4 = 3.
  return (index + n - 1) % n;
}

TVertexGL* TLineGL::NextVertex(int index) const { return Vertex(NextIndex(index)); }
TVertexGL* TLineGL::PrevVertex(int index) const { return Vertex(PrevIndex(index)); }

void TLineGL::TakeOut(int index) {
  TVertexGL* vertex = Vertex(index);
  AddChangeFlags(change::Geometry);
  Changing();
  // Out of the list before the use goes: a vertex reaching 0 tells the document, which must
  // find the line already without it.
  MutableVertices().Delete(index);
  if (HoldsUses() && vertex != nullptr) vertex->ReleaseUse();
}

bool TLineGL::SettleAfterRemoval() {
  const int n = VertexCount();
  // Fewer than 2 vertices leave no segment to draw. A line without a container just stays as it
  // is, but the answer is still false.
  if (n < 2) {
    if (TLinesGL* container = Container()) container->Detach(this);
    return false;
  }
  // A closed line of 2 vertices would run along the same segment there and back.
  if (n == 2) SetKind(TObjectKind::OpenLine);
  return true;
}

bool TLineGL::RemoveVertex(TVertexGL* vertex) {
  if (Kind() != TObjectKind::OpenLine && Kind() != TObjectKind::ClosedLine) return false;
  // Searches from the end: in A B C A the last A goes and the first stays.
  int index = VertexCount() - 1;
  while (index >= 0 && Vertex(index) != vertex) --index;
  if (index < 0 || vertex == nullptr) return false;
  TakeOut(index);
  return SettleAfterRemoval();
}

int TLineGL::RemoveVertexAll(TVertexGL* vertex) {
  if (vertex == nullptr || Container() == nullptr) return -1;
  // Taken before anything is removed. The result is a position in the old list, and it is returned
  // even when the line has left its container.
  const int first = IndexOfVertex(vertex);
  if (first < 0) return -1;
  switch (Kind()) {
    case TObjectKind::OpenLine:
    case TObjectKind::ClosedLine:
      // Backwards, so that each deletion shifts only entries already looked at.
      for (int i = VertexCount() - 1; i >= 0; --i)
        if (Vertex(i) == vertex) TakeOut(i);
      SettleAfterRemoval();
      return first;
    case TObjectKind::Rect:
    case TObjectKind::Circle:
      // A shape without one of its corners is no longer that shape.
      Container()->Detach(this);
      return first;
    default:
      return -1;
  }
}

void TLineGL::DeleteVertex(int index) {
  if (index < 0 || index >= VertexCount()) return;
  TakeOut(index);
  SettleAfterRemoval();
}

void TLineGL::InsertVertex(int index, TVertexGL* vertex) {
  if (vertex == nullptr) return;
  index = Clamp(index, 0, VertexCount());
  AddChangeFlags(change::Geometry);
  if (HoldsUses()) vertex->AddUse();
  Changing();
  MutableVertices().Insert(index, vertex);
}

void TLineGL::AddVertex(TVertexGL* vertex) { InsertVertex(VertexCount(), vertex); }

void TLineGL::SetVertex(int index, TVertexGL* vertex) {
  TVertexGL* old = Vertex(index);
  if (vertex == nullptr || old == nullptr || old == vertex) return;
  if (!HoldsUses()) {
    MutableVertices().Put(index, vertex);
    return;
  }
  AddChangeFlags(change::Geometry);
  vertex->AddUse();
  Changing();
  MutableVertices().Put(index, vertex);
  old->ReleaseUse();
}

void TLineGL::SwapReferences(const TVertexGL* a, const TVertexGL* b) {
  for (int i = 0; i < VertexCount(); ++i) {
    TVertexGL* v = Vertex(i);
    if (v != a && v != b) continue;
    AddChangeFlags(change::Geometry);
    Changing();
    MutableVertices().Put(i, const_cast<TVertexGL*>(v == a ? b : a));
  }
}

// ---- style ----

TLineStyleGroup TLineGL::StyleGroup() const {
  switch (Kind()) {
    case TObjectKind::OpenLine:
    case TObjectKind::ClosedLine:
      return kStyleLines;
    case TObjectKind::Rect:
      return kStyleRectangles;
    case TObjectKind::Circle:
      return kStyleCircles;
    default:
      return kStyleOthers;
  }
}

void TLineGL::SetColor(TRgb color) {
  if (color == color_) return;
  AddChangeFlags(change::Appearance);
  Changing();
  CountSceneEdit();
  color_ = color;
  TLineStyle style = OptionsRecord().LineStyle(StyleGroup());
  style.colour = color;
  OptionsRecord().SetLineStyle(StyleGroup(), style);
}

void TLineGL::SetStipple(std::uint16_t pattern) {
  if (pattern == 0 || pattern == stipplePattern_) return;
  AddChangeFlags(change::Appearance);
  Changing();
  CountSceneEdit();
  stipplePattern_ = pattern;
  TLineStyle style = OptionsRecord().LineStyle(StyleGroup());
  style.pattern = pattern;
  OptionsRecord().SetLineStyle(StyleGroup(), style);
}

void TLineGL::SetStippleFactor(int factor) {
  const std::uint8_t value = ClampFactor(factor);
  if (value == stippleFactor_) return;
  AddChangeFlags(change::Appearance);
  Changing();
  CountSceneEdit();
  stippleFactor_ = value;
  TLineStyle style = OptionsRecord().LineStyle(StyleGroup());
  style.factor = value;
  OptionsRecord().SetLineStyle(StyleGroup(), style);
}

void TLineGL::SetWidth(int width) {
  const std::uint8_t value = ClampWidth(width);
  if (value == width_) return;
  AddChangeFlags(change::Appearance);
  Changing();
  CountSceneEdit();
  width_ = value;
  TLineStyle style = OptionsRecord().LineStyle(StyleGroup());
  style.width = value;
  OptionsRecord().SetLineStyle(StyleGroup(), style);
}

// ---- container ----

TLinesGL* TLineGL::Container() const {
  TObjectOwner* owner = Owner();
  // Null does not mean the line is free: an owner that is not a TLinesGL also ends up here, and
  // HoldsUses() is still true for it.
  return owner != nullptr ? dynamic_cast<TLinesGL*>(owner->AsContainer()) : nullptr;
}

void TLineGL::SetContainer(TLinesGL* container) {
  TLinesGL* current = Container();
  if (container == current) return;
  if (current != nullptr) current->Detach(this);
  if (container != nullptr) container->Attach(this);
}

// ---- order ----

void TLineGL::ReverseOrder() { ReverseList(MutableVertices(), IsClosed()); }

void TLineGL::Reverse() {
  AddChangeFlags(change::Geometry);
  Changing();
  ReverseOrder();
}

bool TLineGL::StartAtIndex(int index) {
  const int n = VertexCount();
  if (!IsDrawnLineKind(Kind()) || index <= 0 || index >= n) return false;
  if (!IsClosed()) {
    // Rotating an open line would drop one segment and draw another: only its ends can lead.
    if (index != n - 1) return false;
    Reverse();
    return true;
  }
  AddChangeFlags(change::Geometry);
  Changing();
  RotateToFirst(MutableVertices(), index);
  return true;
}

// A vertex the line does not hold gives -1, which StartAtIndex refuses.
bool TLineGL::StartAt(const TVertexGL* vertex) { return StartAtIndex(IndexOfVertex(vertex)); }

// ---- use counts ----

void TLineGL::IncUseCounts() {
  for (int i = 0; i < VertexCount(); ++i)
    if (TVertexGL* v = Vertex(i)) v->IncUseCount();
}

void TLineGL::DecUseCounts() {
  for (int i = 0; i < VertexCount(); ++i)
    if (TVertexGL* v = Vertex(i)) v->DecUseCount();
}

void TLineGL::ReleaseVertices() {
  // A copy: a vertex leaving its container runs the document's hooks, which may edit lines.
  std::vector<TVertexGL*> held;
  // Repeats are copied too, so a vertex the line holds twice is released twice, matching the uses
  // it was given.
  for (int i = 0; i < VertexCount(); ++i) held.push_back(Vertex(i));
  for (TVertexGL* v : held)
    if (v != nullptr) v->ReleaseUse();
}

void TLineGL::MoveVerticesTo(TPointsGl* container) {
  for (int i = 0; i < VertexCount(); ++i)
    if (TVertexGL* v = Vertex(i)) v->SetContainer(container);
}

// ---- record image ----

void TLineGL::WriteImage(std::span<std::uint8_t, kLineImageSize> out) const {
  WriteBaseImage(out.first<kBaseImageSize>());
  out[kWidthAt] = width_;
  out[kFactorAt] = stippleFactor_;
  image::PutU16(out, kPatternAt, stipplePattern_);
  out[kColorAt] = color_.r;
  out[kColorAt + 1] = color_.g;
  out[kColorAt + 2] = color_.b;
  // Written explicitly, so the image does not carry whatever the buffer held before.
  out[kSpareAt] = 0;
  image::PutU32(out, kVerticesAt, 0);  // the vertex list is a pointer: meaningless in a file
}

void TLineGL::ReadImage(std::span<const std::uint8_t, kLineImageSize> in) {
  const TObjectKind created = Kind();
  ReadBaseImage(in.first<kBaseImageSize>());
  const TObjectKind stored = Kind();
  TObjectKind k = created;
  if (created == TObjectKind::OpenLine && (stored == TObjectKind::ClosedLine || KindByte(stored) == 4))
    k = TObjectKind::ClosedLine;
  StoreKind(k);
  StoreUseCount(0);
  SetOwner(nullptr);
  SetUndoState(recycle::None);
  ClearChangeFlags();
  SetEditState(0);
  TakeStyle({{in[kColorAt], in[kColorAt + 1], in[kColorAt + 2]},
             in[kWidthAt],
             in[kFactorAt],
             image::GetU16(in, kPatternAt)});
  MutableVertices().Clear();
}

}  // namespace homara
