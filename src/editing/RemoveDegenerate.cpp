// The document's clean-up after open and merge: lines that cannot stand, then vertices no line
// holds, each pass from the last object to the first.
#include "editing/RemoveDegenerate.h"

#include <algorithm>

#include "editing/RootGL.h"
#include "scene/CircleGL.h"
#include "scene/LineGL.h"
#include "scene/MeshGL.h"
#include "scene/VertexGL.h"

namespace homara {

bool LineCanStand(const TLineGL& line) {
  const int n = line.VertexCount();
  switch (line.Kind()) {
    case TObjectKind::Rect:
      return n == 4;
    case TObjectKind::Circle: {
      const auto* circle = dynamic_cast<const TCircleGL*>(&line);
      return circle != nullptr && circle->Segments() >= kMinCircleSegments && n == circle->Segments();
    }
    case TObjectKind::Perfab:
      // Its split index must also lie inside; that is the symbol class's to tell once it exists.
      return n > 3;
    default:
      return n >= 2;
  }
}

void TRootGL::RemoveDegenerate() {
  for (int i = lines_->Count() - 1; i >= 0; --i) {
    if (i >= lines_->Count()) continue;
    TLineGL* line = lines_->Line(i);
    if (line == nullptr) continue;
    if (!LineCanStand(*line)) {
      DeleteObject(line);
    } else if (line->Kind() == TObjectKind::ClosedLine && line->VertexCount() == 2) {
      line->SetKind(TObjectKind::OpenLine);
    }
  }
  // Faces without lines, or standing on a line that left the document, go.
  for (int i = meshes_->Count() - 1; i >= 0; --i) {
    if (i >= meshes_->Count()) continue;
    TMeshGL* face = meshes_->Face(i);
    if (face == nullptr) continue;
    const bool lost =
        face->LineCount() == 0 || std::ranges::any_of(face->Lines(), [this](const TLineGL* line) {
          return line->Owner() != lines_.get();
        });
    if (lost) DeleteObject(face);
  }
  for (int i = points_->Count() - 1; i >= 0; --i) {
    if (i >= points_->Count()) continue;
    TPickAbleObject* vertex = points_->Items(i);
    if (vertex->UseCount() == 0) DeleteObject(vertex);
  }
}

}  // namespace homara
