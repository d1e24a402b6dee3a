// What rectangles and circles share: the line properties they show first, and the rubber band
// drawn through their own corner-drag matrix.
#pragma once

#include "foundation/Vectors.h"
#include "scene/PropertyInfo.h"

namespace homara {

class TLineGL;

// The shapes show the line's name, colour, line type, pattern scale and width as their
// properties 1..5; the line's index for each (0 beyond 5).
int LinePropertyOfShape(int shapeIndex);
inline constexpr int kShapeLineProperties = 5;

// Draws the closed strip of the shape through matrix (row-major, applied before the view),
// replacing the tool matrix the caller pushed, and leaves the model-view stack as it found it.
void RenderThroughMatrix(const TLineGL& shape, const TMat4f& matrix);
// The tool matrix the caller pushed onto the model-view stack (identity when nothing was pushed
// or the view cannot be inverted).
TMat4f PushedToolMatrix();

}  // namespace homara
