// A small stand-in for the document around vertices and lines: its hooks put a new line's
// vertices into the vertex container and make lines drop a vertex that leaves it, as the
// document root does, and record every call.
#pragma once

#include "SceneTestSupport.h"
#include "scene/LineGL.h"
#include "scene/LinesGL.h"
#include "scene/PointsGl.h"
#include "scene/VertexGL.h"

namespace homara::test {

class TLineDocument : public TRecordingHooks {
 public:
  void ObjectAdded(TPickAbleObject& o) override {
    TRecordingHooks::ObjectAdded(o);
    if (!IsLineKind(o.Kind())) return;
    auto& line = dynamic_cast<TLineGL&>(o);
    for (int i = 0; i < line.VertexCount(); ++i) line.Vertex(i)->SetContainer(&Points);
  }
  void ObjectRemoved(TPickAbleObject& o) override {
    TRecordingHooks::ObjectRemoved(o);
    if (o.Kind() == TObjectKind::Vertex)
      Lines.RemoveVertexEverywhere(static_cast<TVertexGL*>(&o), nullptr, 0, -1);
  }

  // A vertex in the vertex container.
  TVertexGL* NewVertex(float x, float y, float z = 0) {
    auto* v = new TVertexGL({x, y, z}, &Points);
    v->ClearChangeFlags();
    return v;
  }
  // A line through the given vertices, attached to Lines.
  TLineGL* NewLine(std::initializer_list<TVertexGL*> vertices, TObjectKind k = TObjectKind::OpenLine) {
    auto* line = new TLineGL(nullptr);
    for (TVertexGL* v : vertices) line->AddVertex(v);
    line->SetKind(k);
    Lines.Attach(line);
    EndFrame();
    return line;
  }
  // What the render pass does at the end of a frame: change bits (and the transform guard) go.
  void EndFrame() {
    for (int i = 0; i < Points.Count(); ++i) Points.Items(i)->ClearChangeFlags();
    for (int i = 0; i < Lines.Count(); ++i) Lines.Items(i)->ClearChangeFlags();
  }
  int Count(const char* hook, const void* object) const {
    int n = 0;
    for (const TCall& call : Calls) n += call.Hook == hook && call.Object == object ? 1 : 0;
    return n;
  }

  // Lines before points: lines refer to vertices.
  TPointsGl Points;
  TLinesGL Lines;
};

}  // namespace homara::test
