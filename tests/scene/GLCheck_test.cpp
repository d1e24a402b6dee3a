// The OpenGL error check, driven by a scripted error query.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <vector>

#include "scene/GLCheck.h"

namespace homara::test {
namespace {

// Feeds CheckGL and ClearGLErrors a scripted error query and counts how often they call it. Script
// loads the codes and zeroes the counter, so it has to run before each call under test; Scripted
// then hands the codes out in order, and GL_NO_ERROR once they run out.
std::vector<unsigned> gScript;
int gCalls = 0;

unsigned Scripted() {
  const unsigned e =
      gCalls < static_cast<int>(gScript.size()) ? gScript[static_cast<std::size_t>(gCalls)] : GL_NO_ERROR;
  ++gCalls;
  return e;
}

void Script(std::vector<unsigned> script) {
  gScript = std::move(script);
  gCalls = 0;
}

TEST(GLCheck, QueriesAtMostSevenTimesAfterTheFirstErrorAndNamesThatError) {
  const struct {
    std::vector<unsigned> Script;
    int Calls;
  } cases[] = {
      {{GL_NO_ERROR}, 1},
      {{GL_INVALID_ENUM, GL_INVALID_VALUE, GL_NO_ERROR}, 3},
      {std::vector<unsigned>(20, GL_INVALID_ENUM), 8},
  };
  for (const auto& c : cases) {
    Script(c.Script);
    if (c.Script[0] == GL_NO_ERROR) {
      EXPECT_NO_THROW(CheckGL(&Scripted));
    } else {
      try {
        CheckGL(&Scripted);
        ADD_FAILURE() << "no exception";
      } catch (const EGLError& e) {
        EXPECT_STREQ(e.what(), "invalid enumerant");
      }
    }
    // With 20 errors queued the count is 8: one query finds the error and seven more drain. Two
    // errors give 3, the last being the GL_NO_ERROR.
    EXPECT_EQ(gCalls, c.Calls);
  }
}

TEST(GLCheck, ClearGLErrorsStopsAtNoErrorOrAfterSevenQueries) {
  Script({GL_INVALID_VALUE, GL_OUT_OF_MEMORY, GL_NO_ERROR});
  ClearGLErrors(&Scripted);
  EXPECT_EQ(gCalls, 3);
  Script(std::vector<unsigned>(20, GL_INVALID_OPERATION));
  ClearGLErrors(&Scripted);
  EXPECT_EQ(gCalls, 7);
}

}  // namespace
}  // namespace homara::test
