// Line display lists by runs: solid lines of equal width share one glBegin; a run is compiled again
// only when what one of its lines draws (style, vertices, positions) has changed.
#include "scene/LineBatches.h"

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
// itself, so a new one is right before anybody teaches the cache about it.
bool Batchable(const TLineGL& line) {
  const std::type_info& type = typeid(line);
  return type == typeid(TLineGL) || type == typeid(TRectGL) || type == typeid(TCircleGL);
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

bool TLineBatches::Matches(const TChunk& chunk, const std::vector<const TLineGL*>& run) {
  if (chunk.styles.size() != 2 * run.size()) return false;
  std::size_t p = 0;
  for (std::size_t i = 0; i < run.size(); ++i) {
    const TLineGL& line = *run[i];
    const int n = line.VertexCount();
    if (chunk.styles[2 * i] != PackedStyle(line) ||
        chunk.styles[2 * i + 1] != static_cast<std::uint64_t>(n) ||
        p + static_cast<std::size_t>(n) > chunk.positions.size())
      return false;
    for (int k = 0; k < n; ++k)
      if (!(line.Vertex(k)->Position() == chunk.positions[p++])) return false;
  }
  return p == chunk.positions.size();
}

TLineBatches::TChunk TLineBatches::Compile(const std::vector<const TLineGL*>& run) {
  TChunk chunk;
  chunk.key = reinterpret_cast<std::uintptr_t>(run.front());
  for (const TLineGL* line : run) {
    chunk.styles.push_back(PackedStyle(*line));
    chunk.styles.push_back(static_cast<std::uint64_t>(line->VertexCount()));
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
  for (const TLineGL* line : run) {
    const bool solid = line->StipplePattern() == kSolidPattern;
    if (open && (!solid || line->Width() != openWidth)) {
      glEnd();
      open = false;
    }
    if (!open) ApplyStyle(*line);
    glColor3ub(line->Color().r, line->Color().g, line->Color().b);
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
  if (!runs_.Reuse(key, [&](const TChunk& chunk) { return Matches(chunk, run); })) {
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
  runs_.Begin();
  std::vector<const TLineGL*> run;
  std::size_t vertices = 0;
  for (int i = 0; i < lines.Count(); ++i) {
    TPickAbleObject* object = lines.Items(i);
    if (!object->IsShown()) continue;
    const auto* line = dynamic_cast<const TLineGL*>(object);
    if (line == nullptr || !Batchable(*line)) {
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
  for (TChunk& chunk : runs_.Finish()) {
    if (chunk.direct != nullptr) {
      chunk.direct->Render();
      // Not kept: the object may be gone by the next frame.
      chunk.direct = nullptr;
    } else if (chunk.list != 0) {
      glCallList(chunk.list);
    }
  }
  return true;
}

}  // namespace homara
