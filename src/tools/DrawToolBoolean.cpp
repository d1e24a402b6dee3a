// The drawing tools' finishing step with "运算": a shape united with, subtracted from,
// intersected with or cutting the selected closed lines.
#include <vector>

#include "editing/FaceCommands.h"
#include "editing/RootGL.h"
#include "editing/SelectManager.h"
#include "foundation/AppState.h"
#include "foundation/Tolerance.h"
#include "geometry/BaseBool.h"
#include "scene/LineGL.h"
#include "scene/LinesGL.h"
#include "scene/VertexGL.h"
#include "tools/BooleanEdit.h"
#include "tools/LineTool.h"

namespace homara {

bool ReplaceByBoolean(TRootGL& root, TBaseBool& op, TLineGL& operandA, std::vector<TLineGL*>& made) {
  TLinesGL* container = operandA.Container();
  const bool ok = container != nullptr && op.Execute(ViewTolerance());
  if (ok) {
    TLineGL* last = nullptr;
    for (int k = op.Result().Count() - 1; k >= 0; --k) {
      const TPolygonGL& loop = *op.Result().Items(k);
      auto* line = new TLineGL(nullptr);
      for (int i = 0; i < loop.Count(); ++i) line->AddVertex(loop.Vertex(i));
      line->SetKind(TObjectKind::ClosedLine);
      line->SetName(operandA.Name());
      // Into the container: the crossing vertices join the document's vertices with it.
      container->Attach(line);
      made.push_back(line);
      last = line;
    }
    if (last != nullptr && operandA.UsedByFace()) ReplaceLineInFaces(root.Meshes(), &operandA, last);
    root.DeleteObject(&operandA);
  }
  op.ResetOperands();
  op.FreeUnusedVertices();
  return ok;
}

bool RunShapeOperation(TRootGL& root, int operation, TLineGL& shape) {
  if (!IsBuiltOperation(operation) || operation == boolop::None) return false;
  AppState().LastCommand = kBooleanOperationCode;
  std::vector<TLineGL*> operands;
  for (TPickAbleObject* object : root.SelectManager().PrimarySelected()) {
    auto* line = dynamic_cast<TLineGL*>(object);
    // Lines inside a solid belong to it, not to the document's line container.
    if (line == nullptr || line == &shape || !IsClosedLineKind(line->Kind())) continue;
    if (line->Container() != &root.Lines()) continue;
    operands.push_back(line);
  }
  std::vector<TLineGL*> made;
  for (TLineGL* line : operands) {
    TBaseBool op(operation);
    op.SetOperandA(*line);
    op.SetOperandB(shape);
    ReplaceByBoolean(root, op, *line, made);
  }
  if (made.empty()) return false;
  TPickList lines(made.begin(), made.end());
  root.SelectManager().SelectLines(lines, true);
  return true;
}

}  // namespace homara
