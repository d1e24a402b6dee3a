// Face display lists by runs: faces with equal state share one glBegin, a run is compiled again only
// when one of its faces, or a vertex position it draws, has changed.
#include "scene/MeshBatches.h"

#include <algorithm>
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

bool TMeshBatches::Matches(const TChunk& chunk, const std::vector<TMeshGL*>& run) const {
  if (chunk.serials.size() != run.size()) return false;
  std::size_t p = 0;
  for (std::size_t i = 0; i < run.size(); ++i) {
    const TMeshGL* face = run[i];
    // Change bits also cover edits that undo makes to a face while it is held elsewhere.
    if (face->Serial() != chunk.serials[i] || face->DrawVersion() != chunk.versions[i] ||
        face->ChangeFlags() != 0)
      return false;
    for (const TVertexGL* v : face->Vertices()) {
      if (p >= chunk.positions.size() || !(v->Position() == chunk.positions[p])) return false;
      ++p;
    }
  }
  return p == chunk.positions.size();
}

TMeshBatches::TChunk TMeshBatches::Compile(const std::vector<TMeshGL*>& run) const {
  TChunk chunk;
  chunk.key = run.front()->Serial();
  for (const TMeshGL* face : run) {
    chunk.serials.push_back(face->Serial());
    chunk.versions.push_back(face->DrawVersion());
    for (const TVertexGL* v : face->Vertices()) chunk.positions.push_back(v->Position());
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
  if (!runs_.Reuse(run.front()->Serial(), [&](const TChunk& chunk) { return Matches(chunk, run); })) {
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
  runs_.Begin();
  std::vector<TMeshGL*> run;
  std::size_t corners = 0;
  for (int i = std::max(from, 0); i < to && i < faces.Count(); ++i) {
    TMeshGL* face = faces.Face(i);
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
  for (TChunk& chunk : runs_.Finish()) {
    // The lists set culling for themselves; whatever a face drawn directly finds must be set anew.
    TMeshsGL::ForgetTwoSidedState();
    if (chunk.direct != nullptr) {
      chunk.direct->Render();
      // Not kept: the face may be gone by the next frame.
      chunk.direct = nullptr;
    } else if (chunk.list != 0) {
      glCallList(chunk.list);
    }
  }
  TMeshsGL::ForgetTwoSidedState();
  return true;
}

}  // namespace homara
