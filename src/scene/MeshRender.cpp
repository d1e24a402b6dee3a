// Drawing of faces: material by mode, two-sided state, the opaque and see-through passes, pick and
// highlight shapes.
#include <GL/gl.h>

#include "foundation/IniRecord.h"
#include "scene/MeshBatches.h"
#include "scene/MeshCorners.h"
#include "scene/MeshGL.h"
#include "scene/MeshsGL.h"
#include "scene/VertexGL.h"

namespace homara {

namespace {

// While this is set, ApplyTwoSided treats every face as two-sided, so faces turned away from the
// viewer are drawn as well.
bool g_rectanglePick = false;
// The two-sided state last set during a pass (-1: unknown). Each change makes the driver validate
// its whole state again, which costs more than a small face itself.
int g_twoSidedState = -1;

// Every other pixel in a checkerboard: the selected face shows through its highlight.
const GLubyte* HighlightStipple() {
  // The pattern is 32 rows of 4 bytes. 0xAA is 10101010 and 0x55 is 01010101, so neighbouring rows
  // are shifted by one pixel. It is built on the first call and kept.
  static GLubyte pattern[128];
  static bool made = false;
  if (!made) {
    for (int row = 0; row < 32; ++row)
      for (int b = 0; b < 4; ++b) pattern[row * 4 + b] = (row % 2 == 0) ? 0xAA : 0x55;
    made = true;
  }
  return pattern;
}

}  // namespace

TMeshsGL::TMeshsGL()
    : TbaseColl(std::make_unique<TMeshColl>()),
      opaqueBatches_(std::make_unique<TMeshBatches>()),
      transparentBatches_(std::make_unique<TMeshBatches>()) {}

TMeshsGL::~TMeshsGL() = default;

void TMeshsGL::SetRectanglePick(bool running) { g_rectanglePick = running; }
bool TMeshsGL::RectanglePick() { return g_rectanglePick; }

void SetTwoSidedState(bool twoSided, int& known) {
  const int wanted = twoSided ? 1 : 0;
  if (wanted == known) return;
  known = wanted;
  if (twoSided) {
    glDisable(GL_CULL_FACE);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
  } else {
    glEnable(GL_CULL_FACE);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
  }
}

void TMeshGL::ApplyTwoSided() const { SetTwoSidedState(IsTwoSided() || g_rectanglePick, g_twoSidedState); }

void TMeshsGL::ForgetTwoSidedState() { g_twoSidedState = -1; }

bool TMeshGL::Batchable() const {
  return Kind() == TObjectKind::Contour &&
         (mode_ == TMaterialMode::Color || mode_ == TMaterialMode::VertexColors || texture_ == nullptr);
}

TFaceDrawState TMeshGL::DrawState() const {
  TFaceDrawState state;
  // A textured face whose image cannot be shown takes the single-colour path.
  state.mode = mode_ == TMaterialMode::VertexColors ? TMaterialMode::VertexColors : TMaterialMode::Color;
  state.twoSided = IsTwoSided() || g_rectanglePick;
  state.lit = IsLit();
  if (state.mode == TMaterialMode::VertexColors) {
    state.blend = transparency_ > 0 || FirstVertexAlpha() < 255;
    if (state.lit) state.selfIllumination = selfIllumination_;
  } else {
    state.blend = transparency_ > 0;
    if (state.lit && selfIllumination_ > 0) {
      state.selfIllumination = selfIllumination_;
      state.emission = Color();
    }
  }
  return state;
}

void BeginFaceDrawState(const TFaceDrawState& state, int& knownTwoSided) {
  SetTwoSidedState(state.twoSided, knownTwoSided);
  glEnable(GL_COLOR_MATERIAL);
  if (state.blend) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  if (!state.lit) {
    glDisable(GL_LIGHTING);
    return;
  }
  const float s = state.selfIllumination / 100.0f;
  if (state.mode == TMaterialMode::VertexColors) {
    // Self-illumination of vertex colours raises the ambient light of this face alone.
    const TRgb a = IniRecord().DisplayColours[kColourAmbient];
    const GLfloat raised[4] = {a.r / 255.0f + (1 - a.r / 255.0f) * s, a.g / 255.0f + (1 - a.g / 255.0f) * s,
                               a.b / 255.0f + (1 - a.b / 255.0f) * s, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, raised);
  } else if (state.selfIllumination > 0) {
    const TRgb c = state.emission;
    const GLfloat emission[4] = {c.r / 255.0f * s, c.g / 255.0f * s, c.b / 255.0f * s, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, emission);
  }
  glEnable(GL_LIGHTING);
}

void EndFaceDrawState(const TFaceDrawState& state, const float restoredAmbient[4]) {
  if (state.lit && state.mode == TMaterialMode::VertexColors)
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, restoredAmbient);
  if (state.lit && state.mode == TMaterialMode::Color && state.selfIllumination > 0) {
    const GLfloat black[4] = {0, 0, 0, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, black);
  }
  if (state.blend) glDisable(GL_BLEND);
}

void TMeshGL::EmitTriangles(bool withNormals, bool withColors, bool withTexture) const {
  EmitCorners(
      *this, 3, vertices_.size(), [this](std::size_t v) -> const TVec3f& { return vertices_[v]->Position(); },
      withNormals, withColors, withTexture);
}

void TMeshGL::DrawTriangles(bool withNormals, bool withColors, bool withTexture) const {
  glBegin(GL_TRIANGLES);
  EmitTriangles(withNormals, withColors, withTexture);
  glEnd();
}

void TMeshGL::Render() {
  if (indices_.empty()) return;
  const float s = selfIllumination_ / 100.0f;
  const float alpha = 1.0f - transparency_ / 100.0f;
  const bool lit = IsLit();
  if (mode_ == TMaterialMode::Texture && texture_ != nullptr && texture_->Bind()) {
    ApplyTwoSided();
    const GLfloat white[4] = {1, 1, 1, alpha};
    glDisable(GL_COLOR_MATERIAL);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
    if (transparency_ > 0 || texture_->HasAlpha()) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      if (transparency_ == 0) {
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0.01f);
      }
    }
    const GLfloat ambient[4] = {0.2f, 0.2f, 0.2f, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    const GLfloat emission[4] = {lit ? s : 1.0f, lit ? s : 1.0f, lit ? s : 1.0f, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, emission);
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    const float scale = TextureScale();
    if (scale != 0 && texture_->SizeX() != 0 && texture_->SizeY() != 0) {
      glTranslatef(-texture_->OffsetX() / texture_->SizeX(), -texture_->OffsetY() / texture_->SizeY(), 0);
      glScalef(1000.0f / texture_->SizeX() * scale, 1000.0f / texture_->SizeY() * scale, 1);
    }
    glRotatef(texture_->Angle(), 0, 0, 1);
    glMatrixMode(GL_MODELVIEW);
    DrawTriangles(true, false, true);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_TEXTURE_2D);
    const GLfloat black[4] = {0, 0, 0, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, black);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_COLOR_MATERIAL);
    return;
  }
  // Single colour (also a textured face whose image cannot be shown) or vertex colours: the same
  // state and triangles a compiled run of such faces holds.
  const TFaceDrawState state = DrawState();
  GLfloat ambient[4] = {};
  if (state.lit && state.mode == TMaterialMode::VertexColors) glGetFloatv(GL_LIGHT_MODEL_AMBIENT, ambient);
  BeginFaceDrawState(state, g_twoSidedState);
  if (state.mode == TMaterialMode::Color) {
    const TRgb c = Color();
    glColor4ub(c.r, c.g, c.b, Alpha());
  }
  DrawTriangles(state.lit, state.mode == TMaterialMode::VertexColors, false);
  EndFaceDrawState(state, ambient);
}

// Only positions are sent, so the caller's current colour stays in force. The cached state is
// forgotten first because this can run outside RenderRange.
void TMeshGL::RenderPick() {
  TMeshsGL::ForgetTwoSidedState();
  ApplyTwoSided();
  DrawTriangles(false, false, false);
}

void TMeshGL::RenderHighlight() {
  TMeshsGL::ForgetTwoSidedState();
  ApplyTwoSided();
  glEnable(GL_POLYGON_STIPPLE);
  glPolygonStipple(HighlightStipple());
  DrawTriangles(false, false, false);
  glDisable(GL_CULL_FACE);
}

void TMeshGL::RenderEdit() { RenderPick(); }

void TMeshsGL::RenderRange(int from, int to, TMeshBatches& batches) {
  ForgetTwoSidedState();
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(kFaceOffsetFactor, kFaceOffsetUnits);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glFrontFace(GL_CCW);
  if (!batches.Draw(*this, from, to)) {
    for (int i = from; i < to && i < Count(); ++i) {
      TPickAbleObject* face = Items(i);
      if (face->IsShown()) face->Render();
      face->ClearChangeFlags();
    }
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_CULL_FACE);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
  ForgetTwoSidedState();
}

void TMeshsGL::RenderOpaque() {
  if (!Visible()) {
    for (int i = 0; i < Count(); ++i) Items(i)->ClearChangeFlags();
    return;
  }
  RenderRange(0, opaqueCount_, *opaqueBatches_);
}

void TMeshsGL::RenderTransparent() {
  if (!Visible()) return;
  glDepthMask(GL_FALSE);
  RenderRange(opaqueCount_, Count(), *transparentBatches_);
  glDepthMask(GL_TRUE);
}

void TMeshsGL::Render() {
  RenderOpaque();
  RenderTransparent();
}

}  // namespace homara
