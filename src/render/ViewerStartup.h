// What the program entry point does about OpenGL before any window exists: choose the renderer,
// describe the surface the viewport needs, and check that such a context can be made at all.
#pragma once

#include <QSurfaceFormat>

namespace homara {

// The viewport's surface: compatibility profile (fixed-function GL 1.1, display lists, GL_SELECT),
// 24-bit depth, a stencil buffer, double-buffered RGBA.
QSurfaceFormat ViewerSurfaceFormat();

// Applies the HardwareAcceleration setting. Off selects Mesa's software renderer, which is only
// read when the first GL connection is made: call this before the QApplication exists.
void PrepareOpenGLEnvironment(bool hardwareAcceleration);

// Tries to make a compatibility-profile context current on an offscreen surface. False means the
// program cannot draw and must not build its main window. Needs a QGuiApplication.
bool CheckOpenGLAvailable();

}  // namespace homara
