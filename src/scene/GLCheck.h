// Turning a pending OpenGL error into an exception, and draining stale errors.
#pragma once

#include <stdexcept>

namespace homara {

class EGLError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The error query; glGetError when none is given (tests hand in a fake).
using TGLErrorQuery = unsigned (*)();

// Queries until no error is reported, at most 7 times in all.
void ClearGLErrors(TGLErrorQuery query = nullptr);
// When an error is pending: drains up to 7 more, then throws EGLError with the GLU text of the
// first one.
void CheckGL(TGLErrorQuery query = nullptr);

}  // namespace homara
