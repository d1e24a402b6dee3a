// How far along the view the object drawn under the pointer lies, read from the pick buffer: the
// orbit's pivot over lines and vertices, which leave nothing in the depth buffer.
#pragma once

#include <optional>

namespace homara {

class TCameraGL;
class TSelectTable;

// The distance along the camera's direction from the eye to the point of the picked object
// nearest the pointer's ray (a vertex beats a line, a line a face). None when the pick buffer has
// nothing within the snapping square of (x, y), or the point is not in front of the eye.
std::optional<double> PickedDistance(const TSelectTable& table, const TCameraGL& camera, int x, int y);

}  // namespace homara
