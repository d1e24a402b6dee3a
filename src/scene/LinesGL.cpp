// The line container: use counts as lines come and go, searches by vertex, drawing.
#include "scene/LinesGL.h"

#include <algorithm>

#include "render/ViewerGLObjects.h"
#include "scene/LineBatches.h"
#include "scene/LineGL.h"
#include "scene/VertexGL.h"

namespace homara {

TLinesGL::TLinesGL() : TbaseColl(std::make_unique<TLineColl>()), batches_(std::make_unique<TLineBatches>()) {}

TLinesGL::~TLinesGL() { SetWallList(0, 0); }

TLineGL* TLinesGL::Line(int index) const { return dynamic_cast<TLineGL*>(Items(index)); }

TLineGL* TLinesGL::Last() const { return Count() > 0 ? Line(Count() - 1) : nullptr; }

void TLinesGL::Attach(TPickAbleObject* object) {
  if (object == nullptr) return;
  object->SetOwner(this);
  if (auto* line = dynamic_cast<TLineGL*>(object)) line->IncUseCounts();
  List().AddNotify(object);
}

int TLinesGL::Detach(TPickAbleObject* object) {
  if (object == nullptr || object->Owner() != this || List().IndexOf(object) < 0) return -1;
  object->SetOwner(nullptr);
  if (auto* line = dynamic_cast<TLineGL*>(object)) line->ReleaseVertices();
  return List().RemoveNotify(object);
}

void TLinesGL::AttachSilent(TPickAbleObject* object) {
  if (object == nullptr) return;
  object->SetOwner(this);
  if (auto* line = dynamic_cast<TLineGL*>(object)) line->IncUseCounts();
  List().Add(object);
}

int TLinesGL::DetachSilent(TPickAbleObject* object) {
  const int index = object != nullptr ? List().IndexOf(object) : -1;
  if (index < 0) return -1;
  if (object->Owner() == this) object->SetOwner(nullptr);
  if (auto* line = dynamic_cast<TLineGL*>(object)) line->DecUseCounts();
  List().Delete(index);
  return index;
}

void TLinesGL::LinesUsing(const TVertexGL* vertex, TGLObjectList& lines) const {
  lines.Clear();
  if (vertex == nullptr) return;
  // A vertex has no more users than its count: the search can stop early.
  const int users = vertex->UseCount();
  for (int i = 0; i < Count() && lines.Count() < users; ++i) {
    TLineGL* line = Line(i);
    if (line != nullptr && line->HasVertex(vertex)) lines.Add(line);
  }
}

void TLinesGL::RemoveVertexEverywhere(TVertexGL* vertex, const TGLObjectList* list, int from, int to) {
  if (vertex == nullptr) return;
  // Lines leave the container (and maybe the selection) as they lose their last segment, so
  // every index is checked again against the current count.
  if (list != nullptr) {
    for (int i = std::max(from, 0); i <= to && i < list->Count(); ++i) {
      if (vertex->UseCount() == 0) return;
      if (auto* line = dynamic_cast<TLineGL*>(list->Object(i))) line->RemoveVertexAll(vertex);
    }
  }
  for (int i = Count() - 1; i >= 0; --i) {
    if (vertex->UseCount() == 0) return;
    if (i >= Count()) continue;
    if (TLineGL* line = Line(i)) line->RemoveVertexAll(vertex);
  }
}

void TLinesGL::SwapVertices(TVertexGL* a, TVertexGL* b) {
  if (a == nullptr || b == nullptr || a == b) return;
  int usesOfA = 0, usesOfB = 0;
  for (int i = 0; i < Count(); ++i) {
    TLineGL* line = Line(i);
    if (line == nullptr) continue;
    usesOfA += line->Occurrences(a);
    usesOfB += line->Occurrences(b);
    line->SwapReferences(a, b);
  }
  // The references moved between the two vertices; their counts move with them (plain steps:
  // which of the two stays in use is the caller's business).
  for (int k = usesOfA; k < usesOfB; ++k) a->IncUseCount(), b->DecUseCount();
  for (int k = usesOfB; k < usesOfA; ++k) b->IncUseCount(), a->DecUseCount();
}

void TLinesGL::HolesOf(const TLineGL* wall, TGLObjectList& holes) const {
  if (wall == nullptr) return;
  for (int i = 0; i < Count(); ++i) {
    TLineGL* line = Line(i);
    if (line != nullptr && line->Kind() == TObjectKind::Hole && line->HostWall() == wall) holes.Add(line);
  }
}

void TLinesGL::Render() {
  const int n = Count();
  if (!Visible()) {
    for (int i = 0; i < n; ++i) Items(i)->ClearChangeFlags();
    return;
  }
  glDisable(GL_LIGHTING);
  if (!batches_->Draw(*this)) {
    for (int i = 0; i < n; ++i) {
      TPickAbleObject* object = Items(i);
      if (object->IsShown()) object->Render();
      object->ClearChangeFlags();
    }
  }
  glDisable(GL_LINE_STIPPLE);
  // A list made in a context that has since been lost names nothing (or something else).
  if (wallList_ != 0 && wallListGeneration_ == GLObjects().Generation()) glCallList(wallList_);
}

void TLinesGL::SetWallList(GLuint list, std::uint32_t generation) {
  if (wallList_ != 0 && wallList_ != list) GLObjects().DeleteLists(wallList_, 1, wallListGeneration_);
  wallList_ = list;
  wallListGeneration_ = generation;
}

}  // namespace homara
