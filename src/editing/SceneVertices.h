// What the drawing shows, as points: the view fits them (zoom extents) and keeps their apparent
// size when the projection changes.
#pragma once

namespace homara {

class TAffineVectorList;
class TRootGL;

// Appends, once each, the position of every vertex on screen: the vertices of the shown lines of
// a shown line container, the shown vertices of a shown vertex container, and the corners of the
// shown faces of a shown face container (a loft's own points). Hidden objects and hidden
// containers add nothing. True when any point was added.
bool GatherSceneVertices(TRootGL& root, TAffineVectorList& out);

}  // namespace homara
