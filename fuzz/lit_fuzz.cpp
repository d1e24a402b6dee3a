// Feeds arbitrary bytes to the project-file reader, opened and merged into a document that holds
// a few objects. The rules: no crash, no hang, no leak; a file that is refused leaves the document
// exactly as it was, and one that is taken keeps every line's vertices in the vertex container.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "editing/RootGL.h"
#include "files/ProjectFile.h"
#include "foundation/AppState.h"
#include "foundation/OptionsRecord.h"
#include "scene/LineGL.h"
#include "scene/VertexGL.h"

using namespace homara;

namespace {

void AddLine(TRootGL& root, float x) {
  auto* line = new TLineGL(nullptr);
  line->AddVertex(new TVertexGL({x, 0, 0}, nullptr));
  line->AddVertex(new TVertexGL({x, 1, 0}, nullptr));
  line->AddVertex(new TVertexGL({x + 1, 1, 0}, nullptr));
  line->SetKind(TObjectKind::ClosedLine);
  root.Lines().Attach(line);
}

std::string Shape(TRootGL& root) {
  std::string s = std::to_string(root.Points().Count()) + "/" + std::to_string(root.Lines().Count());
  for (int i = 0; i < root.Lines().Count(); ++i)
    s += " " + std::to_string(root.Lines().Line(i)->VertexCount());
  return s;
}

// Every vertex a line uses is held by the document.
void CheckConsistent(TRootGL& root) {
  for (int i = 0; i < root.Lines().Count(); ++i) {
    const TLineGL* line = root.Lines().Line(i);
    for (int j = 0; j < line->VertexCount(); ++j) {
      if (line->Vertex(j)->Owner() != &root.Points()) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  AppState() = {};
  OptionsRecord().SetDefaultOptions();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TRootGL root(nullptr);
  AddLine(root, 0);
  AddLine(root, 5);
  const std::string before = Shape(root);

  TMemoryStream merged(bytes);
  if (!MergeProject(root, merged)) {
    if (Shape(root) != before) std::abort();
  }
  CheckConsistent(root);

  TLitContents contents;
  TMemoryStream opened(bytes);
  const std::string beforeOpen = Shape(root);
  if (ReadProject(opened, TLitPurpose::Open, contents)) {
    root.Clear();
    ApplyOpenedProject(root, contents);
    CheckConsistent(root);
  } else if (Shape(root) != beforeOpen) {
    std::abort();
  }
  return 0;
}
