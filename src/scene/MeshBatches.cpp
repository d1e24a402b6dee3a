// Face display lists by runs: faces with equal state share one glBegin, a run is compiled again only
// when one of its faces, or a vertex position it draws, has changed.
#include "scene/MeshBatches.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

#include "render/ViewerGLObjects.h"
#include "scene/MeshGL.h"
#include "scene/MeshsGL.h"
#include "scene/VertexGL.h"

namespace homara {

namespace {

// A run ends after a face whose serial is a multiple of this: the ends depend on the faces alone,
// so adding or removing a face disturbs only its own run, not every run after it.
constexpr std::uint64_t kRunSpread = 64;
// A run that grows beyond this many triangle corners ends anyway (rebuilding it stays cheap).
constexpr std::size_t kRunCorners = 3 * 16384;

}  // namespace

TMeshBatches::TChunk TMeshBatches::DirectChunk(TMeshGL* face) {
  TChunk chunk;
  chunk.direct = face;
  return chunk;
}

bool TMeshBatches::Matches(TChunk& chunk, const std::vector<TMeshGL*>& run) {
  if (chunk.serials.size() != run.size()) return false;
  const std::uint64_t edits = SceneEdits();
  const bool moved = chunk.edits != edits;
  std::size_t p = 0;
  for (std::size_t i = 0; i < run.size(); ++i) {
    const TMeshGL* face = run[i];
    // Change bits also cover edits that undo makes to a face while it is held elsewhere.
    if (face->Serial() != chunk.serials[i] || face->DrawVersion() != chunk.versions[i] ||
        face->ChangeFlags() != 0)
      return false;
    const std::vector<TVertexGL*>& vertices = face->Vertices();
    if (p + vertices.size() > chunk.vertices.size() ||
        !std::equal(vertices.begin(), vertices.end(),
                    chunk.vertices.begin() + static_cast<std::ptrdiff_t>(p)))
      return false;
    if (moved)
      for (std::size_t k = 0; k < vertices.size(); ++k)
        if (!(vertices[k]->Position() == chunk.positions[p + k])) return false;
    p += vertices.size();
  }
  if (p != chunk.vertices.size()) return false;
  chunk.edits = edits;
  return true;
}

TMeshBatches::TChunk TMeshBatches::Compile(const std::vector<TMeshGL*>& run) const {
  TChunk chunk;
  chunk.key = run.front()->Serial();
  chunk.edits = SceneEdits();
  for (const TMeshGL* face : run) {
    chunk.serials.push_back(face->Serial());
    chunk.versions.push_back(face->DrawVersion());
    for (const TVertexGL* v : face->Vertices()) {
      chunk.vertices.push_back(v);
      chunk.positions.push_back(v->Position());
    }
  }
  chunk.list = glGenLists(1);
  if (chunk.list == 0) return chunk;
  chunk.generation = GLObjects().Generation();
  glNewList(chunk.list, GL_COMPILE);
  int knownTwoSided = -1;
  bool open = false;
  TFaceDrawState current;
  for (const TMeshGL* face : run) {
    if (face->IndexCount() == 0) continue;
    const TFaceDrawState state = face->DrawState();
    if (!open || !(state == current)) {
      if (open) {
        glEnd();
        EndFaceDrawState(current, ambient_);
      }
      BeginFaceDrawState(state, knownTwoSided);
      glBegin(GL_TRIANGLES);
      open = true;
      current = state;
    }
    if (state.mode == TMaterialMode::Color) {
      const TRgb c = face->Color();
      glColor4ub(c.r, c.g, c.b, face->Alpha());
    }
    face->EmitTriangles(state.lit, state.mode == TMaterialMode::VertexColors, false);
  }
  if (open) {
    glEnd();
    EndFaceDrawState(current, ambient_);
  }
  glEndList();
  return chunk;
}

void TMeshBatches::Settle(std::vector<TMeshGL*>& run) {
  if (run.empty()) return;
  if (!runs_.Reuse(run.front()->Serial(), [&](TChunk& chunk) { return Matches(chunk, run); })) {
    if (TChunk chunk = Compile(run); chunk.list != 0) {
      runs_.Add(std::move(chunk), true);
    } else {
      // Out of list names: the faces draw themselves.
      for (TMeshGL* face : run) runs_.Add(DirectChunk(face), false);
    }
  }
  run.clear();
}

bool TMeshBatches::Draw(const TMeshsGL& faces, int from, int to) {
  if (!RunListsUsable() || TMeshsGL::RectanglePick()) return false;
  // Lit vertex-coloured runs hand the light model back this ambient: another one needs new lists.
  float ambient[4] = {};
  glGetFloatv(GL_LIGHT_MODEL_AMBIENT, ambient);
  if (!std::equal(ambient, ambient + 4, ambient_)) {
    Release();
    std::copy(ambient, ambient + 4, ambient_);
  }
  from = std::clamp(from, 0, faces.Count());
  to = std::clamp(to, from, faces.Count());
  const bool again = seen_.Holds(faces.List(), from, to);
  if (!again) Walk(faces.List().List() + from, static_cast<std::size_t>(to - from));
  for (TChunk& chunk : again ? runs_.Again() : runs_.Finish()) {
    // The lists set culling for themselves; whatever a face drawn directly finds must be set anew.
    TMeshsGL::ForgetTwoSidedState();
    if (chunk.direct != nullptr)
      chunk.direct->Render();
    else if (chunk.list != 0)
      glCallList(chunk.list);
  }
  TMeshsGL::ForgetTwoSidedState();
  if (!again) {
    TItemsSeen::ClearFlags(faces.List(), from, to);
    seen_.Finish(faces.List(), from, to);
  }
  return true;
}

void TMeshBatches::Walk(const TListItem* items, std::size_t count) {
  seen_.Start();
  runs_.Begin();
  std::vector<TMeshGL*> run;
  std::size_t corners = 0;
  for (std::size_t i = 0; i < count; ++i) {
    TPickAbleObject* object = items[i].As<TPickAbleObject>();
    // Contours, the common faces, are told by typeid: a dynamic_cast for every face would cost
    // more than the rest of the walk.
    TMeshGL* face = typeid(*object) == typeid(TContourGL) ? static_cast<TContourGL*>(object)
                                                          : dynamic_cast<TMeshGL*>(object);
    if (face == nullptr || !face->IsShown()) continue;
    if (!face->Batchable()) {
      Settle(run);
      corners = 0;
      runs_.Add(DirectChunk(face), false);
      continue;
    }
    run.push_back(face);
    corners += static_cast<std::size_t>(face->IndexCount());
    if (face->Serial() % kRunSpread == 0 || corners >= kRunCorners) {
      Settle(run);
      corners = 0;
    }
  }
  Settle(run);
}

}  // namespace homara
