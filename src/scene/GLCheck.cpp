// OpenGL error check.
#include "scene/GLCheck.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <string>

namespace homara {

namespace {

// Both functions read OpenGL errors through a replaceable query until it returns GL_NO_ERROR, and
// a fixed bound ends the loop if it never does. CheckGL keeps the first code before draining the
// rest, so the exception names the first failure reported.
unsigned QueryGL() { return glGetError(); }

constexpr int kClearExtraQueries = 6;
constexpr int kCheckExtraQueries = 7;

}  // namespace

void ClearGLErrors(TGLErrorQuery query) {
  if (query == nullptr) query = &QueryGL;
  if (query() == GL_NO_ERROR) return;
  for (int i = 0; i < kClearExtraQueries; ++i)
    if (query() == GL_NO_ERROR) return;
}

void CheckGL(TGLErrorQuery query) {
  if (query == nullptr) query = &QueryGL;
  const unsigned first = query();
  if (first == GL_NO_ERROR) return;
  for (int i = 0; i < kCheckExtraQueries; ++i)
    if (query() == GL_NO_ERROR) break;
  const GLubyte* text = gluErrorString(first);
  throw EGLError(text ? reinterpret_cast<const char*>(text) : "OpenGL error " + std::to_string(first));
}

}  // namespace homara
