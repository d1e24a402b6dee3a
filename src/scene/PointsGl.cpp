// The vertex container's batched drawing. A frame in which no vertex moved, came, went or changed
// its visibility looks at none of them: it calls the list of the points kept from an earlier frame.
#include "scene/PointsGl.h"

#include <typeinfo>

#include "foundation/IniRecord.h"
#include "render/ViewerGLObjects.h"
#include "scene/RunLists.h"
#include "scene/SceneConstants.h"
#include "scene/VertexGL.h"

namespace homara {

TPointsGl::~TPointsGl() { GLObjects().DeleteLists(list_, 1, listGeneration_); }

TVertexGL* TPointsGl::Vertex(int index) const { return dynamic_cast<TVertexGL*>(Items(index)); }

void TPointsGl::Walk() {
  seen_.Start();
  const TListItem* items = List().List();
  fresh_.clear();
  for (int i = 0; i < Count(); ++i) {
    TPickAbleObject* object = items[i].As<TPickAbleObject>();
    object->ClearChangeFlags();
    if (!object->IsShown()) continue;
    // Told by typeid first: a dynamic_cast for each of tens of thousands of vertices is most of
    // the walk.
    const auto* vertex = typeid(*object) == typeid(TVertexGL) ? static_cast<const TVertexGL*>(object)
                                                              : dynamic_cast<const TVertexGL*>(object);
    if (vertex != nullptr) fresh_.push_back(vertex->Position());
  }
  if (fresh_ != shown_) {
    shown_.swap(fresh_);
    shownChanged_ = true;
  }
  seen_.Finish(List(), 0, Count());
}

void TPointsGl::DrawArray() const {
  static_assert(sizeof(TVec3f) == 3 * sizeof(float));
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, shown_.data());
  glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(shown_.size()));
  glPopClientAttrib();
}

void TPointsGl::Render() {
  const int n = Count();
  lastWalked_ = false;
  lastFromList_ = false;
  if (n == 0) return;
  if (!seen_.Holds(List(), 0, n)) {
    Walk();
    lastWalked_ = true;
  }
  if (!Visible()) return;
  glDisable(GL_LIGHTING);
  glDisable(GL_BLEND);
  glPointSize(static_cast<float>(kVertexPointSize));
  const TRgb colour = IniRecord().DisplayColours[kColourVertex];
  glColor3ub(colour.r, colour.g, colour.b);
  if (shown_.empty()) return;
  // One batch: tens of thousands of points sent one call each would dominate the frame. Points
  // that have just changed go out from the array; those that held for a frame go into a list,
  // which later frames call without sending the positions again.
  const bool changed = shownChanged_;
  shownChanged_ = false;
  if (changed) listHolds_ = false;
  if (!RunListsUsable()) {
    DrawArray();
    return;
  }
  const std::uint32_t generation = GLObjects().Generation();
  if (listHolds_ && listGeneration_ == generation) {
    glCallList(list_);
    lastFromList_ = true;
    return;
  }
  if (changed) {
    DrawArray();
    return;
  }
  if (list_ == 0 || listGeneration_ != generation) {
    GLObjects().DeleteLists(list_, 1, listGeneration_);
    list_ = glGenLists(1);
    listGeneration_ = generation;
  }
  if (list_ == 0) {
    DrawArray();
    return;
  }
  glNewList(list_, GL_COMPILE_AND_EXECUTE);
  DrawArray();
  glEndList();
  listHolds_ = true;
}

}  // namespace homara
