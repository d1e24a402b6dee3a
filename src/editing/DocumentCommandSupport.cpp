// See DocumentCommandSupport.h.
#include "editing/DocumentCommandSupport.h"

#include <memory>

#include "editing/RootGL.h"
#include "editing/UndoRecorder.h"
#include "scene/Collections.h"
#include "scene/LineGL.h"
#include "scene/VertexGL.h"

namespace homara::commands {

bool InDocument(const TPickAbleObject* object) {
  return object->Owner() != nullptr && object->Owner()->AsContainer() != nullptr;
}

void BeginStep(TRootGL& root) {
  if (TUndoRecorder* undo = root.UndoRecorder()) undo->CloseStep();
}

TLineGL* AddLineLike(TRootGL& root, const TLineGL& model, const std::vector<TVertexGL*>& vertices,
                     bool closed) {
  auto line = std::make_unique<TLineGL>();
  // Style and visibility come with Assign, and so do the model's vertices, which a line outside
  // the document holds without use counts: they are dropped again before the new ones go in.
  line->Assign(model);
  while (line->VertexCount() > 0) line->DeleteVertex(line->VertexCount() - 1);
  line->SetKind(TObjectKind::OpenLine);
  for (TVertexGL* v : vertices) line->AddVertex(v);
  if (closed) line->SetKind(TObjectKind::ClosedLine);
  line->SetName(model.Name());
  TLineGL* added = line.release();
  root.Lines().Attach(added);
  return added;
}

TVertexGL* FreshVertexAt(TRootGL& root, const TVertexGL& at) {
  return new TVertexGL(at.Position(), &root.Points());
}

std::vector<TLineGL*> LinesHolding(TRootGL& root, const TVertexGL* vertex) {
  TGLObjectList found;
  root.Lines().LinesUsing(vertex, found);
  std::vector<TLineGL*> lines;
  for (int i = 0; i < found.Count(); ++i)
    if (auto* line = dynamic_cast<TLineGL*>(found.Object(i))) lines.push_back(line);
  return lines;
}

}  // namespace homara::commands
