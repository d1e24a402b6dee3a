// The one length tolerance of all "near" tests. The camera recomputes it from the view volume,
// so what counts as the same point follows the zoom; tests may set it directly.
#pragma once

namespace homara {

float ViewTolerance();
void SetViewTolerance(float tolerance);

}  // namespace homara
