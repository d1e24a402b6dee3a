// Line display lists by runs: solid lines of equal width share one glBegin; a run is compiled again
// only when what one of its lines draws (style, vertices, positions) has changed.
#include "scene/LineBatches.h"

#include <algorithm>
#include <typeinfo>

#include "scene/CircleGL.h"
#include "scene/LineGL.h"
#include "scene/LinesGL.h"
#include "scene/MeshsGL.h"
#include "scene/RectGL.h"
#include "scene/VertexGL.h"

namespace homara {

namespace {

// A run ends after a line whose address hashes to 0 modulo this: the ends depend on the lines
// alone, so adding or removing a line disturbs only its own run. The address only places the
// ends; whether a list is still right is decided by its content.
constexpr std::uint64_t kRunSpread = 64;
// A run that grows beyond this many vertices ends anyway (rebuilding it stays cheap).
constexpr std::size_t kRunVertices = 32768;

bool EndsRun(const TLineGL* line) {
  const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(line));
  return ((bits >> 4) * 0x9E3779B97F4A7C15ull >> 40) % kRunSpread == 0;
}

// Only kinds that draw through TLineGL::Render go into lists; a kind with its own drawing draws
// itself, so a new one is right before anybody teaches the cache about it. The classes are told
// by typeid: a dynamic_cast for every line would cost more than the rest of the walk.
const TLineGL* Batchable(const TPickAbleObject& object) {
  const std::type_info& type = typeid(object);
  if (type == typeid(TLineGL) || type == typeid(TRectGL) || type == typeid(TCircleGL))
    return static_cast<const TLineGL*>(&object);
  return nullptr;
}

std::uint64_t PackedStyle(const TLineGL& line) {
  const TRgb c = line.Color();
  return std::uint64_t{c.r} | std::uint64_t{c.g} << 8 | std::uint64_t{c.b} << 16 |
         std::uint64_t{line.Width()} << 24 | std::uint64_t{line.StippleFactor()} << 32 |
         std::uint64_t{line.StipplePattern()} << 40 | std::uint64_t{line.IsClosed()} << 56;
}

// The state TLineGL::Render sets before its strip.
void ApplyStyle(const TLineGL& line) {
  if (line.StipplePattern() == kSolidPattern) {
    glDisable(GL_LINE_STIPPLE);
  } else {
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(line.StippleFactor(), line.StipplePattern());
  }
  glLineWidth(static_cast<float>(line.Width()));
}

void Emit(const TVec3f& p) { glVertex3f(p.x, p.y, p.z); }

}  // namespace

bool TLineBatches::Matches(TChunk& chunk, const std::vector<const TLineGL*>& run) {
  if (chunk.styles.size() != 2 * run.size()) return false;
  const std::uint64_t edits = SceneEdits();
  const bool moved = chunk.edits != edits;
  std::size_t p = 0;
  for (std::size_t i = 0; i < run.size(); ++i) {
    const TLineGL& line = *run[i];
    const TVertexList& vertices = line.Vertices();
    const auto n = static_cast<std::size_t>(vertices.Count());
    if (chunk.styles[2 * i] != PackedStyle(line) || chunk.styles[2 * i + 1] != n ||
        p + n > chunk.vertices.size())
      return false;
    const TListItem* items = vertices.List();
    if (!std::equal(items, items + n, chunk.vertices.begin() + static_cast<std::ptrdiff_t>(p))) return false;
    if (moved)
      for (std::size_t k = 0; k < n; ++k)
        if (!(static_cast<const TVertexGL*>(items[k].As<TPickAbleObject>())->Position() ==
              chunk.positions[p + k]))
          return false;
    p += n;
  }
  if (p != chunk.vertices.size()) return false;
  chunk.edits = edits;
  return true;
}

TLineBatches::TChunk TLineBatches::Compile(const std::vector<const TLineGL*>& run) {
  TChunk chunk;
  chunk.key = reinterpret_cast<std::uintptr_t>(run.front());
  chunk.edits = SceneEdits();
  for (const TLineGL* line : run) {
    chunk.styles.push_back(PackedStyle(*line));
    chunk.styles.push_back(static_cast<std::uint64_t>(line->VertexCount()));
    const TListItem* items = line->Vertices().List();
    chunk.vertices.insert(chunk.vertices.end(), items, items + line->Vertices().Count());
    for (int k = 0; k < line->VertexCount(); ++k) chunk.positions.push_back(line->Vertex(k)->Position());
  }
  chunk.list = glGenLists(1);
  if (chunk.list == 0) return chunk;
  chunk.generation = GLObjects().Generation();
  glNewList(chunk.list, GL_COMPILE);
  // Solid lines of one width go out as separate segments in one block: the pixels are those of
  // their strips. A stipple pattern starts again with each strip, so stippled lines keep theirs.
  bool open = false;
  std::uint64_t openWidth = 0;
  // The colour goes out only when it changes: a colour given inside a block makes the driver
  // carry one for every vertex of the list.
  bool coloured = false;
  TRgb colour{};
  for (const TLineGL* line : run) {
    const bool solid = line->StipplePattern() == kSolidPattern;
    if (open && (!solid || line->Width() != openWidth)) {
      glEnd();
      open = false;
    }
    if (!open) ApplyStyle(*line);
    if (!coloured || !(line->Color() == colour)) {
      colour = line->Color();
      coloured = true;
      glColor3ub(colour.r, colour.g, colour.b);
    }
    const int n = line->VertexCount();
    if (!solid) {
      glBegin(GL_LINE_STRIP);
      for (int k = 0; k < n; ++k) Emit(line->Vertex(k)->Position());
      if (line->IsClosed()) Emit(line->Vertex(0)->Position());
      glEnd();
      continue;
    }
    if (!open) {
      glBegin(GL_LINES);
      open = true;
      openWidth = line->Width();
    }
    const int segments = line->IsClosed() ? n : n - 1;
    for (int s = 0; s < segments; ++s) {
      Emit(line->Vertex(s)->Position());
      Emit(line->Vertex((s + 1) % n)->Position());
    }
  }
  if (open) glEnd();
  glEndList();
  return chunk;
}

void TLineBatches::Settle(std::vector<const TLineGL*>& run) {
  if (run.empty()) return;
  const std::uint64_t key = reinterpret_cast<std::uintptr_t>(run.front());
  if (!runs_.Reuse(key, [&](TChunk& chunk) { return Matches(chunk, run); })) {
    if (TChunk chunk = Compile(run); chunk.list != 0) {
      runs_.Add(std::move(chunk), true);
    } else {
      // Out of list names: the lines draw themselves.
      for (const TLineGL* line : run) {
        TChunk direct;
        direct.direct = const_cast<TLineGL*>(line);
        runs_.Add(std::move(direct), false);
      }
    }
  }
  run.clear();
}

bool TLineBatches::Draw(const TLinesGL& lines) {
  if (!RunListsUsable() || TMeshsGL::RectanglePick()) return false;
  const bool again = seen_.Holds(lines.List(), 0, lines.Count());
  if (!again) Walk(lines);
  for (TChunk& chunk : again ? runs_.Again() : runs_.Finish()) {
    if (chunk.direct != nullptr)
      chunk.direct->Render();
    else if (chunk.list != 0)
      glCallList(chunk.list);
  }
  if (!again) {
    TItemsSeen::ClearFlags(lines.List(), 0, lines.Count());
    seen_.Finish(lines.List(), 0, lines.Count());
  }
  return true;
}

void TLineBatches::Walk(const TLinesGL& lines) {
  seen_.Start();
  runs_.Begin();
  std::vector<const TLineGL*> run;
  std::size_t vertices = 0;
  const TListItem* items = lines.List().List();
  for (int i = 0; i < lines.Count(); ++i) {
    TPickAbleObject* object = items[i].As<TPickAbleObject>();
    if (!object->IsShown()) continue;
    const TLineGL* line = Batchable(*object);
    if (line == nullptr) {
      Settle(run);
      vertices = 0;
      TChunk direct;
      direct.direct = object;
      runs_.Add(std::move(direct), false);
      continue;
    }
    // Render draws nothing (and sets no state) for a line this short.
    if (line->VertexCount() < 2) continue;
    run.push_back(line);
    vertices += static_cast<std::size_t>(line->VertexCount());
    if (EndsRun(line) || vertices >= kRunVertices) {
      Settle(run);
      vertices = 0;
    }
  }
  Settle(run);
}

}  // namespace homara
