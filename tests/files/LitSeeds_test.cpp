// Writes the fuzz target's seed files (fuzz/corpus/lit) when HOMARA_LIT_SEEDS names a folder:
// small projects saved by the program itself. Skipped otherwise.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ProjectWindow.h"
#include "editing/EditingState.h"
#include "editing/RootGL.h"
#include "files/ProjectFile.h"
#include "foundation/AppState.h"
#include "foundation/OptionsRecord.h"
#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"
#include "render/SavedViews.h"
#include "scene/CircleGL.h"
#include "scene/LineGL.h"
#include "scene/RectGL.h"
#include "scene/VertexGL.h"

using namespace homara;

namespace {

// Saves three project files, each holding more than the one before: an empty root, one open line
// with a note, then that line joined by a closed line, a rectangle and a polygon. The three saves
// share one root, so every object attached stays in the later files. Line attaches each new line
// to the root and returns it so that the test can hide it later. While saving, the TProjectWindow
// answers the requests for the hidden list, views and note.
TLineGL* Line(TRootGL& root, std::initializer_list<TVec3f> points, TObjectKind k) {
  auto* line = new TLineGL(nullptr);
  for (const TVec3f& p : points) line->AddVertex(new TVertexGL(p, nullptr));
  line->SetKind(k);
  root.Lines().Attach(line);
  return line;
}

TEST(LitSeeds, WritesTheFuzzCorpusWhenAsked) {
  const char* folder = std::getenv("HOMARA_LIT_SEEDS");
  if (folder == nullptr) GTEST_SKIP() << "HOMARA_LIT_SEEDS not set";
  // Shared state is reset first, so the seeds do not depend on tests run earlier in the same
  // process.
  AppState() = {};
  EditingState() = {};
  OptionsRecord().SetDefaultOptions();
  TProjectWindow window;
  TRootGL root(nullptr);
  const std::string dir(folder);
  const std::string none;
  ASSERT_TRUE(SaveProjectFile(root, dir + "/empty.lit", &none));

  TLineGL* open = Line(root, {{0, 0, 0}, {1, 0, 0}}, TObjectKind::OpenLine);
  const std::string note = "note";
  ASSERT_TRUE(SaveProjectFile(root, dir + "/line.lit", &note));

  Line(root, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}}, TObjectKind::ClosedLine);
  auto* rect = new TRectGL(nullptr);
  rect->MakeCorners({{{0, 0, 0}, {0, 2, 0}, {4, 2, 0}, {4, 0, 0}}}, &root.Points());
  root.Lines().Attach(rect);
  auto* circle = new TCircleGL(nullptr);
  ASSERT_TRUE(circle->MakePolygon({5, 5, 0}, {0, 0, 1}, {6, 5, 0}, 5, &root.Points()));
  root.Lines().Attach(circle);
  open->SetVisible(false);
  // A non-empty list makes the window answer the hidden-list request with true; in the two earlier
  // saves it answered false.
  window.Hidden = {open, rect};
  window.Views.Add("v", root.Camera().State());
  ASSERT_TRUE(SaveProjectFile(root, dir + "/shapes.lit", &note));
}

}  // namespace
