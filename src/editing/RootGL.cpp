// TRootGL: life cycle, the scene hooks, the undo callbacks, tool switching and emptying the
// document. Rendering is in RootPaint.cpp.
#include "editing/RootGL.h"

#include "scene/LineGL.h"
#include "scene/MeshGL.h"
#include "scene/VertexGL.h"

#include "editing/EditingConstants.h"
#include "editing/EditingState.h"
#include "editing/PickDistance.h"
#include "editing/RecycleManager.h"
#include "editing/Tracer.h"
#include "editing/UndoRecorder.h"
#include "foundation/AppState.h"
#include "foundation/FoundationConstants.h"
#include "foundation/OptionsRecord.h"
#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"

namespace homara {
namespace {

bool IsResourceKeptByLibrary(TObjectKind k) { return IsLibraryKeptKind(k); }

// The hidden-objects list of the main window holds only hidden objects of the kinds it follows;
// visible ones were never in it.
bool InHiddenList(const TPickAbleObject& object) {
  return !object.IsVisible() && ReportsVisibility(object.Kind());
}

// Moving vertices, lines or faces between the history and the containers changes who uses whom.
void MarkCachesAfterMove(const TPickAbleObject& object) {
  const TObjectKind k = object.Kind();
  if (k == TObjectKind::Vertex || IsLineKind(k) || k == TObjectKind::Contour || k == TObjectKind::Loft)
    EditingState().TopologyDirty = true;
  if (object.IsGrouped()) EditingState().SolidsDirty = true;
}

}  // namespace

TRootGL::TRootGL(TViewportLink* viewer) {
  // A missing "App.opt" gives the defaults; an unreadable one leaves the record as it was.
  OptionsRecord().LoadOptions(kOptionsFileName);
  viewer_ = viewer;
  InstallSceneHooks(this);
  EditingState().Document = this;
  EditingState().TopologyDirty = false;
  EditingState().SolidsDirty = false;
  try {
    points_ = std::make_unique<TPointsGl>();
    camera_ = std::make_unique<TCameraGL>();
    camera_->SetChangeHook([this] { cameraMoved_ = true; });
    // Depth and picks are asked between paints: both answer from the last idle full render.
    camera_->SetDepthReader(
        [this](int x, int y) { return depth_.At(x, y, camera_->ViewWidth(), camera_->ViewHeight()); });
    camera_->SetPickDistance([this](int x, int y) -> std::optional<double> {
      if (select_ == nullptr) return std::nullopt;
      return PickedDistance(select_->Table(), *camera_, x, y);
    });
    if (viewer_ != nullptr) viewer_->SetCamera(camera_.get());
    lines_ = std::make_unique<TLinesGL>();
    meshes_ = std::make_unique<TMeshsGL>();
    solids_ = std::make_unique<TSolidsGL>();
    select_ = std::make_unique<TSelectManager>(
        TPickScene{*points_, *lines_, *meshes_, *solids_, *camera_, viewer_});
    selection_ = select_.get();
    work_ = std::make_unique<TWorkManager>(*this);
    recycle_ = std::make_unique<TRecycleManager>();
    recycle_->OnRemove = [this](TPickAbleObject& object) { return RemoveObject(object); };
    recycle_->OnInsert = [this](TPickAbleObject& object) { return InsertObject(object); };
    SetUndoRecorder(recycle_.get());
    ownTracer_ = CreateTracer(*this);
    tracer_ = ownTracer_.get();
  } catch (...) {
    // Nothing may keep calling a document that never came to be.
    if (viewer_ != nullptr) viewer_->SetCamera(nullptr);
    InstallSceneHooks(nullptr);
    EditingState().Document = nullptr;
    throw;
  }
  dirty_ = 0;
}

TRootGL::~TRootGL() {
  try {
    // Hooks and references first: freeing the parts must not call back into a dying document.
    if (InstalledSceneHooks() == this) InstallSceneHooks(nullptr);
    if (EditingState().Document == this) EditingState().Document = nullptr;
    if (viewer_ != nullptr) viewer_->SetCamera(nullptr);
    camera_->SetChangeHook(nullptr);
    if (tool_ != nullptr) tool_->Stopping();
    tool_.reset();
    // Snap candidates refer to vertices and lines.
    tracer_ = nullptr;
    ownTracer_.reset();
    // The history before the containers: it frees only objects that are out of the document, and
    // must still be able to tell which those are.
    undo_ = nullptr;
    recycle_.reset();
    solids_.reset();
    meshes_.reset();
    lines_.reset();
    points_.reset();
    camera_.reset();
    selection_ = nullptr;
    select_.reset();
    work_.reset();
    picture_.Release();
  } catch (...) {
    Fail(fatal::Destruction);
  }
}

void TRootGL::Fail(std::uint8_t code) { ReportFatal(code); }

void TRootGL::MarkModified() {
  ++edits_;
  if (AppState().Modified) return;
  AppState().Modified = true;
  UINotify(kNotifyModified);
}

TbaseColl* TRootGL::ContainerOf(TObjectKind k) {
  if (k == TObjectKind::Vertex) return points_.get();
  if (IsLineKind(k)) return lines_.get();
  if (k == TObjectKind::Contour || k == TObjectKind::Loft) return meshes_.get();
  if (IsSolidKind(k)) return solids_.get();
  // Texture and furniture resources belong to the libraries, which attach later.
  return nullptr;
}

// ---- Scene hooks ----

void TRootGL::ObjectChanged(TPickAbleObject& object) {
  MarkModified();
  const std::uint8_t flags = object.ChangeFlags();
  if (flags == change::Name) {
    Invalidate(dirty::NameOnly);
    return;
  }
  const TObjectKind k = object.Kind();
  // A line that faces use is part of their outline; a free line changes no topology.
  if (k == TObjectKind::Vertex || (IsDrawnLineKind(k) && object.UseCount() > 0))
    EditingState().TopologyDirty = true;
  if (undo_ != nullptr) undo_->RecordChanged(object);
  if ((flags & (change::Geometry | change::Appearance)) != 0) {
    if (object.IsGrouped()) EditingState().SolidsDirty = true;
    Invalidate(dirty::Scene);
  }
}

void TRootGL::EditableChanged(TEditAbleObject& object) {
  if (OnEditableChanged) OnEditableChanged(object);
}

void TRootGL::ObjectAdded(TPickAbleObject& object) {
  MarkModified();
  if (undo_ != nullptr) undo_->RecordAdded(object);
  // A line's vertices live in the vertex container; one already there stays where it is.
  if (IsLineKind(object.Kind())) {
    if (auto* line = dynamic_cast<TLineGL*>(&object)) {
      for (int i = 0; i < line->VertexCount(); ++i)
        if (TVertexGL* v = line->Vertex(i)) v->SetContainer(points_.get());
    }
  }
  Invalidate(dirty::Scene);
}

void TRootGL::ObjectRemoved(TPickAbleObject& object) {
  MarkModified();
  // The pick table and the selection must not keep an object the history may free.
  select_->Forget(&object);
  if (ownTracer_ != nullptr) ownTracer_->Assistant().Forget(&object);
  const TObjectKind k = object.Kind();
  // A vertex leaving the document must leave every line too, or lines would point at an object
  // the history may free. The selected lines are not taken first: the end state is the same.
  if (k == TObjectKind::Vertex) {
    if (auto* vertex = dynamic_cast<TVertexGL*>(&object))
      lines_->RemoveVertexEverywhere(vertex, nullptr, 0, -1);
  }
  // Likewise a line leaving the document leaves every face; a face left without lines goes.
  if (IsLineKind(k)) {
    if (auto* line = dynamic_cast<TLineGL*>(&object)) meshes_->RemoveLineEverywhere(line);
  }
  if (k == TObjectKind::Vertex || IsLineKind(k) || IsResourceKeptByLibrary(k) ||
      ((k == TObjectKind::Contour || k == TObjectKind::Loft) && object.IsGrouped()))
    EditingState().TopologyDirty = true;
  // Only hidden objects are in the hidden list; one removed from the document must leave it, or
  // the list would keep an object the history may free.
  if (InHiddenList(object)) UIRequest(kRequestUnlistHidden, &object);
  if (undo_ != nullptr) undo_->RecordRemoved(object);
  if (tool_ != nullptr) tool_->ObjectLeft(object);
  Invalidate(dirty::Scene);
}

// ---- Undo callbacks ----

bool TRootGL::RemoveObject(TPickAbleObject& object) {
  TbaseColl* container = ContainerOf(object.Kind());
  if (container == nullptr) return false;
  container->DetachSilent(&object);
  object.SetOwner(nullptr);
  select_->Forget(&object);
  if (ownTracer_ != nullptr) ownTracer_->Assistant().Forget(&object);
  if (InHiddenList(object)) UIRequest(kRequestUnlistHidden, &object);
  if (tool_ != nullptr) tool_->ObjectLeft(object);
  MarkCachesAfterMove(object);
  Invalidate(dirty::Scene);
  return true;
}

bool TRootGL::InsertObject(TPickAbleObject& object) {
  TbaseColl* container = ContainerOf(object.Kind());
  if (container == nullptr) return false;
  container->AttachSilent(&object);
  if (InHiddenList(object)) UIRequest(kRequestListHidden, &object);
  MarkCachesAfterMove(object);
  Invalidate(dirty::Scene);
  return true;
}

void TRootGL::DeleteObject(TPickAbleObject* object) {
  if (object == nullptr) return;
  if (TObjectOwner* owner = object->Owner()) {
    TbaseColl* container = owner->AsContainer();
    if (container == nullptr) return;  // a group's member goes with its group
    container->Detach(object);
  }
  if (object->UndoState() == recycle::None) TPickAbleObject::Free(object);
}

// ---- Document ----

void TRootGL::SwitchTool(int newMode) {
  const bool hadTool = tool_ != nullptr;
  std::unique_ptr<TDocumentTool> old = std::move(tool_);
  if (old != nullptr) old->Stopping();
  old.reset();
  toolMode_ = (newMode > 0 && newMode <= 255) ? newMode : mode::None;
  if (toolMode_ != mode::None) {
    if (const TToolFactory& factory = ToolFactory(toolMode_)) tool_ = factory(*this);
    if (tool_ != nullptr) tool_->Started();
  }
  // The old tool's rubber bands must not stay on screen.
  if (hadTool) RequestQuickRepaint();
}

void TRootGL::Clear() {
  // The tool goes first: it may hold objects that are about to be freed.
  work_->DropTool();
  UINotify(kNotifyDocumentCleared);
  select_->Clear();
  if (ownTracer_ != nullptr) {
    ownTracer_->InvalidatePoint();
    ownTracer_->ClearReference();
    ownTracer_->DiscardCandidates();
  }
  if (undo_ != nullptr) undo_->FreeAll();
  // Users before what they use: solids hold faces and lines, faces hold lines, lines vertices.
  solids_->FreeObjects();
  meshes_->FreeObjects();
  lines_->FreeObjects();
  points_->FreeObjects();
  picture_.Release();
  depth_.Clear();
  EditingState().TopologyDirty = false;
  EditingState().SolidsDirty = false;
  AppState().QuickRepaint = false;
  AppState().Modified = false;
  dirty_ = 0;
  Invalidate(dirty::Scene);
  work_->RestartTool();
}

void TRootGL::Undo() {
  AppState().LastCommand = kCommandUndo;
  recycle_->Undo();
  AfterHistoryStep(false);
}

void TRootGL::Redo() {
  AppState().LastCommand = kCommandRedo;
  recycle_->Redo();
  AfterHistoryStep(true);
}

void TRootGL::AfterHistoryStep(bool redo) {
  // A failed step leaves the document half applied: the fatal shutdown takes it from here.
  if (AppState().FatalError) return;
  if (tool_ != nullptr) {
    if (redo)
      tool_->AfterRedo();
    else
      tool_->AfterUndo();
  }
  if (selection_ != nullptr) selection_->ClearSelection();
  // Exchanged states bypass the change hook: nothing else tells the caches.
  EditingState().TopologyDirty = true;
  // The faces came back as they were recorded, matching their lines: rebuilding them now would
  // record a new step and throw the redo history away.
  facesRestored_ = true;
  EditingState().SolidsDirty = true;
  Invalidate(dirty::Scene);
  MarkModified();
}

}  // namespace homara
