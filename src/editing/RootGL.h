// TRootGL: the document. Owns the scene containers, the camera and the current tool, turns every
// object change into repaint and cache-rebuild state, renders the scene (full render with a cached
// picture, quick repaint of overlays over it) and switches tools by mode number.
//
// The parts of the editing core that come later (tracer, snap candidates, paste tool) attach at
// the marked seams; until then the document works without them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "editing/DocumentTool.h"
#include "editing/SceneDepth.h"
#include "editing/ScenePicture.h"
#include "editing/SelectManager.h"
#include "editing/WorkManager.h"
#include "render/CameraGL.h"
#include "render/ViewportLink.h"
#include "scene/LinesGL.h"
#include "scene/MeshsGL.h"
#include "scene/PointsGl.h"
#include "scene/SceneHooks.h"
#include "scene/SolidsGL.h"

namespace homara {

class TClipboardLink;
class TBaseTracer;
class TRecycleManager;
class TSelectionLink;
class TTracerLink;
class TUndoRecorder;

class TRootGL final : public TSceneHooks {
 public:
  // Reads "App.opt", installs the scene hooks and creates the parts in the order the rest of the
  // program relies on. The viewer (not owned, may be null for a headless document) must outlive
  // the document.
  explicit TRootGL(TViewportLink* viewer);
  // Clears the hooks first, then frees the parts. A failure here is fatal (code 3).
  ~TRootGL() override;
  TRootGL(const TRootGL&) = delete;
  TRootGL& operator=(const TRootGL&) = delete;

  // ---- Parts ----
  TCameraGL& Camera() { return *camera_; }
  TPointsGl& Points() { return *points_; }
  TLinesGL& Lines() { return *lines_; }
  TMeshsGL& Meshes() { return *meshes_; }
  TSolidsGL& Solids() { return *solids_; }
  TViewportLink* Viewer() const { return viewer_; }
  // Mode number and input routing: the main window fills its event record and dispatches.
  TWorkManager& Work() { return *work_; }
  // The current tool (null in mode 0 and in modes without a tool) and the mode it was made for.
  TDocumentTool* Tool() const { return tool_.get(); }
  int ToolMode() const { return toolMode_; }
  // The document's own undo manager (installed as the undo recorder at creation).
  TRecycleManager& Recycle() { return *recycle_; }
  // The undo history the hooks report to (not owned); null records nothing.
  void SetUndoRecorder(TUndoRecorder* recorder) { undo_ = recorder; }
  TUndoRecorder* UndoRecorder() const { return undo_; }
  // The tracer with the snap candidates, and the selection manager (not owned); null until they
  // attach.
  void SetTracer(TTracerLink* tracer) { tracer_ = tracer; }
  // The document's own tracer (attached as the tracer link at creation).
  TBaseTracer& OwnTracer() { return *ownTracer_; }
  TTracerLink* Tracer() const { return tracer_; }
  void SetSelection(TSelectionLink* selection) { selection_ = selection; }
  TSelectionLink* Selection() const { return selection_; }
  // The document's own selection manager (attached as the selection link at creation).
  TSelectManager& SelectManager() { return *select_; }
  // The paste tool's clipboard (not owned); null until the paste tool exists.
  void SetClipboard(TClipboardLink* clipboard) { clipboard_ = clipboard; }
  TClipboardLink* Clipboard() const { return clipboard_; }

  // ---- Scene hooks: scene objects report here before each change ----
  void ObjectChanged(TPickAbleObject& object) override;
  void EditableChanged(TEditAbleObject& object) override;
  // The option bar's listener for property changes of tools, the camera, the tracer and the
  // selection manager (installed by the main window; empty when none).
  std::function<void(TEditAbleObject&)> OnEditableChanged;
  void ObjectAdded(TPickAbleObject& object) override;
  void ObjectRemoved(TPickAbleObject& object) override;

  // ---- Undo callbacks: silent moves between the history and the containers ----
  // Takes the object out of the container of its kind (Owner becomes null). False when no
  // container of the document holds objects of that kind.
  bool RemoveObject(TPickAbleObject& object);
  // Puts it back (Owner becomes that container).
  bool InsertObject(TPickAbleObject& object);
  // Takes an object out of its container with notification and frees it unless the undo history
  // now keeps it.
  void DeleteObject(TPickAbleObject* object);

  // ---- Repaint ----
  std::uint8_t Dirty() const { return dirty_; }
  // Adds a Dirty bit (dirty::*); any bit but NameOnly makes the next paint a full render.
  void Invalidate(int bit);
  // An overlay repaint over the cached picture, unless a full render is pending anyway.
  void RequestQuickRepaint();
  // The viewport's full paint (UINotify 51) and quick repaint (UINotify 50). Need a current context.
  void Paint();
  void QuickPaint();
  // Before every full repaint: rebuild what edits made stale, once per burst.
  void CommitChanges();
  // After every full repaint: close the undo step, tool overlay, camera-moved upkeep.
  void AfterEvent();
  // Renders the scene offscreen at the given size through the viewport. False when it cannot.
  bool RenderToPicture(int width, int height, TPicture& out);
  // The view as the viewport shows it, shrunk to the given width (the height in proportion,
  // truncated): the same frustum, only fewer pixels. False when it cannot be made.
  bool RenderViewToPicture(int width, TPicture& out);

  // ---- Document ----
  // Empties the document for a new drawing (and before opening a file).
  void Clear();
  // Counts every change to the document, also those made while it counts as modified already
  // (the recovery copy tells from it whether there is anything new to keep).
  std::uint64_t EditCount() const { return edits_; }
  // Frees the current tool and creates the one registered for the mode (none for mode 0). The
  // work manager calls it; anything else switching modes goes through Work().SetMode, which
  // keeps a tool alive while it is still handling an event.
  void SwitchTool(int newMode);
  // Drops what a file may bring that cannot stand (after open and merge).
  void RemoveDegenerate();
  // The undo and redo commands short of the user interface: one step back (forward), the current
  // tool resynchronises, the selection empties, caches are rebuilt and the scene redrawn, and the
  // document counts as modified.
  void Undo();
  void Redo();

 private:
  TbaseColl* ContainerOf(TObjectKind kind);
  void MarkModified();
  void AfterHistoryStep(bool redo);
  void Fail(std::uint8_t code);
  void RenderScene();
  void PaintFrame();
  void PaintPicture();
  void DrawOverlays();
  void ClearToBackground();
  bool RenderPictureAt(int width, int height, double dpi, TPicture& out);

  // Declaration order is creation order (destruction runs explicitly, in the designed order).
  TViewportLink* viewer_ = nullptr;
  std::unique_ptr<TPointsGl> points_;
  std::unique_ptr<TCameraGL> camera_;
  std::unique_ptr<TLinesGL> lines_;
  std::unique_ptr<TMeshsGL> meshes_;
  std::unique_ptr<TSolidsGL> solids_;
  std::unique_ptr<TSelectManager> select_;
  std::unique_ptr<TWorkManager> work_;
  std::unique_ptr<TRecycleManager> recycle_;
  std::unique_ptr<TBaseTracer> ownTracer_;
  TTracerLink* tracer_ = nullptr;
  TSelectionLink* selection_ = nullptr;
  TClipboardLink* clipboard_ = nullptr;
  std::unique_ptr<TDocumentTool> tool_;
  int toolMode_ = 0;
  TUndoRecorder* undo_ = nullptr;
  TScenePicture picture_;
  TSceneDepth depth_;  // taken with the picture: what the camera's depth questions read
  std::uint8_t dirty_ = 0;
  std::uint64_t edits_ = 0;
  // The document asked the window for a full render that has not run yet.
  bool fullRenderPending_ = false;
  bool cameraMoved_ = false;
  // An undo or redo step put the faces back; the next commit leaves them as they are.
  bool facesRestored_ = false;
  bool exporting_ = false;
  double pictureDpi_ = 0;  // the surface DPI the picture being rendered is projected for
  // The projection was loaded in this context generation (0: never).
  std::uint32_t projectionGeneration_ = 0;
};

}  // namespace homara
