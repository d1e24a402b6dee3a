// TRootGL rendering: repaint scheduling, the full render that caches its picture, the quick
// repaint over that picture, the upkeep around full repaints and rendering into a picture.
#include <GL/gl.h>

#include <algorithm>
#include <cstdint>

#include "editing/EditingConstants.h"
#include "editing/EditingState.h"
#include "editing/RootGL.h"
#include "editing/Tracer.h"
#include "editing/TracerLink.h"
#include "editing/UndoRecorder.h"
#include "foundation/AppState.h"
#include "foundation/IniRecord.h"
#include "foundation/Tolerance.h"
#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"
#include "geometry/FaceBuilder.h"
#include "render/GLPass.h"
#include "render/ViewerGLObjects.h"
#include "scene/MeshGL.h"

namespace homara {
namespace {

constexpr std::uint8_t kAllButNameOnly = static_cast<std::uint8_t>(~dirty::Mask(dirty::NameOnly));

void ColourOf(const TRgb& c, float alpha, GLfloat out[4]) {
  out[0] = c.r / 255.0f;
  out[1] = c.g / 255.0f;
  out[2] = c.b / 255.0f;
  out[3] = alpha;
}

// The track line and snap markers only mean something while a tool places points. The tool's
// rubber bands go over the track line (a dashed segment along it stays dashed), the markers over
// everything.
void DrawToolOverlay(TDocumentTool* tool, TTracerLink* tracer) {
  if (tool == nullptr) return;
  if (tracer != nullptr) tracer->DrawTrackLine();
  tool->RenderOverlay();
  if (tracer != nullptr) tracer->DrawMarkers();
}

}  // namespace

// ---- Scheduling ----

void TRootGL::Invalidate(int bit) {
  if (bit < 0 || bit > 7) return;
  const bool invalidate = (dirty_ & kAllButNameOnly) == 0;
  dirty_ |= dirty::Mask(bit);
  if (bit != dirty::NameOnly) AppState().QuickRepaint = false;
  if (invalidate) {
    if (!AppState().QuickRepaint) fullRenderPending_ = true;
    if (viewer_ != nullptr) viewer_->InvalidateWindow();
  }
  // Solids that face the viewer learn of a view change here once they exist.
}

void TRootGL::RequestQuickRepaint() {
  // A pending full render draws everything anyway; turning it into a quick repaint would lose it.
  if ((dirty_ & kAllButNameOnly) != 0 || AppState().QuickRepaint || fullRenderPending_) return;
  AppState().QuickRepaint = true;
  if (viewer_ != nullptr) viewer_->InvalidateWindow();
}

// ---- Full render ----

void TRootGL::Paint() {
  if (AppState().FatalError) return;
  try {
    if (exporting_)
      PaintPicture();
    else
      PaintFrame();
  } catch (...) {
    Fail(fatal::FullRender);
  }
}

void TRootGL::ClearToBackground() {
  const TIniRecord& ini = IniRecord();
  GLfloat background[4], ambient[4];
  ColourOf(ini.DisplayColours[kColourBackground], 0.0f, background);
  ColourOf(ini.DisplayColours[kColourAmbient], 1.0f, ambient);
  glClearColor(background[0], background[1], background[2], background[3]);
  glClearDepth(1.0);
  // glClear honours the write masks, and a line pass leaves depth writes off: the depth of the
  // frame before (or of nothing, in a fresh framebuffer) would stay and hide the whole scene.
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
}

void TRootGL::RenderScene() {
  UINotify(kNotifyWizardStepBack);
  glDisable(GL_LIGHT1);
  glColor3ub(0, 0, 0);
  // Edges write depth so that the faces behind them, pushed back by their polygon offset, leave
  // them visible.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  points_->Render();
  lines_->Render();
  BeginFacePass();
  meshes_->RenderOpaque();
  solids_->Render();
  // See-through faces last, over everything opaque, without hiding each other.
  meshes_->RenderTransparent();
  glDisable(GL_LIGHTING);
}

void TRootGL::PaintFrame() {
  ClearToBackground();
  // A new context starts with identity matrices, whatever Dirty says.
  const std::uint32_t generation = GLObjects().Generation();
  if ((dirty_ & dirty::Mask(dirty::Projection)) != 0 || projectionGeneration_ != generation) {
    camera_->ApplyProjection(viewer_ != nullptr ? viewer_->ScreenDpi() : 96.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The walk-through's head light sits in eye space: placed before the view transform.
    if (AppState().WanderActive) glLightfv(GL_LIGHT1, GL_POSITION, kWalkLightPosition);
    camera_->ApplyLookAt();
    projectionGeneration_ = generation;
  }
  if (const auto horizon = camera_->HorizonLine()) {
    BeginLinePass();
    glLineStipple(1, kHorizonPattern);
    glLineWidth(1.0f);
    glColor3ub(0, 0, 0);
    glBegin(GL_LINES);
    glVertex3f(horizon->first.x, horizon->first.y, horizon->first.z);
    glVertex3f(horizon->second.x, horizon->second.y, horizon->second.z);
    glEnd();
  }
  glEnable(GL_LIGHT0);
  if (AppState().WanderActive) {
    glEnable(GL_LIGHT1);
    if (tool_ != nullptr && tool_->RenderScene()) {
      dirty_ = 0;
      fullRenderPending_ = false;
      return;
    }
  }
  RenderScene();
  // Camera drags and wheel zooms repaint in full every frame; caching them would be wasted work.
  if (work_->Idle()) {
    picture_.Capture();
    depth_.Capture();
  }
  // Over the cached picture: quick repaints draw it again on their own.
  if (!cameraMoved_) select_->DrawHighlight();
  dirty_ = 0;
  fullRenderPending_ = false;
}

void TRootGL::PaintPicture() {
  // The picture's framebuffer shares the context, and with it whatever state the screen's last
  // paint left: set up from scratch.
  glEnable(GL_LIGHTING);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_DITHER);
  ClearToBackground();
  camera_->ApplyProjection(pictureDpi_);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  if (AppState().WanderActive) {
    glLightfv(GL_LIGHT1, GL_POSITION, kWalkLightPosition);
    glEnable(GL_LIGHT1);
  }
  camera_->ApplyLookAt();
  glEnable(GL_LIGHT0);
  RenderScene();
  // The screen's matrices were replaced: its next full render loads them again.
  projectionGeneration_ = 0;
}

// ---- Quick repaint ----

void TRootGL::QuickPaint() {
  if (AppState().FatalError) return;
  try {
    // Without a picture of this size (none yet, a resize, a new context) only a full render
    // shows the scene; a bare background would flash until the next one.
    if (!picture_.Replay()) {
      CommitChanges();
      PaintFrame();
    }
    DrawOverlays();
    AppState().QuickRepaint = false;
  } catch (...) {
    Fail(fatal::QuickRepaint);
  }
}

void TRootGL::DrawOverlays() {
  select_->DrawHighlight();
  DrawToolOverlay(tool_.get(), tracer_);
}

// ---- Upkeep around full repaints ----

void TRootGL::CommitChanges() {
  if (AppState().WanderActive) return;
  if ((dirty_ & dirty::Mask(dirty::Scene)) != 0) UINotify(kNotifyFramePrepared);
  TEditingState& state = EditingState();
  // Faces follow their moved vertices and edited lines here; a burst of edits costs one rebuild.
  if (state.TopologyDirty && !facesRestored_) RebuildChangedFaces(*meshes_, ViewTolerance());
  facesRestored_ = false;
  state.TopologyDirty = false;
  state.SolidsDirty = false;
}

void TRootGL::AfterEvent() {
  if (AppState().WanderActive) return;
  // A whole drag or wheel zoom is one undo step: nothing closes until it has settled.
  const std::uint8_t last = work_->Event().Event;
  if (last == input::Wheel || last == input::Resizing) return;
  if (!work_->Idle() && last != input::WheelDone && last != input::ResizeDone) return;
  if (undo_ != nullptr) undo_->CloseStep();
  // After a camera move, snap candidates recompute their screen positions.
  if (ownTracer_ != nullptr) {
    if (cameraMoved_) ownTracer_->Reproject();
    ownTracer_->RefreshTracking();
  }
  // The frame is still open under Qt: what went to the front buffer is drawn into it directly.
  if (cameraMoved_) select_->DrawHighlightFront();
  DrawToolOverlay(tool_.get(), tracer_);
  cameraMoved_ = false;
  // Hover, click and snap lookups read this table until the next idle full repaint.
  select_->Table().RebuildPickBuffer();
}

bool TRootGL::RenderToPicture(int width, int height, TPicture& out) {
  if (viewer_ == nullptr) return false;
  return RenderPictureAt(width, height, viewer_->ScreenDpi(), out);
}

bool TRootGL::RenderViewToPicture(int width, TPicture& out) {
  const int w = camera_->ViewWidth(), h = camera_->ViewHeight();
  if (viewer_ == nullptr || width <= 0 || w <= 0 || h <= 0) return false;
  const int height = std::max(1, static_cast<int>(static_cast<std::int64_t>(h) * width / w));
  // The near plane follows the DPI over the larger side: scaled alike, the picture keeps the
  // viewport's frustum, where its own size alone would narrow a perspective view tenfold.
  const double dpi = viewer_->ScreenDpi() * std::max(width, height) / std::max(w, h);
  return RenderPictureAt(width, height, dpi, out);
}

bool TRootGL::RenderPictureAt(int width, int height, double dpi, TPicture& out) {
  if (viewer_ == nullptr || AppState().FatalError) return false;
  pictureDpi_ = dpi;
  exporting_ = true;
  bool made = false;
  try {
    made = viewer_->RenderPicture(width, height, out);
  } catch (...) {
    exporting_ = false;
    throw;
  }
  exporting_ = false;
  Invalidate(dirty::Projection);
  return made;
}

}  // namespace homara
