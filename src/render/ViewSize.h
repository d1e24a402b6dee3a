// The viewport's size in pixels, shared process-wide: the camera keeps it up to date, the 2D
// overlay and the picking code read it.
#pragma once

namespace homara {

int ViewWidth();
int ViewHeight();
// Negative sizes count as 0.
void SetViewWidth(int width);
void SetViewHeight(int height);

}  // namespace homara
