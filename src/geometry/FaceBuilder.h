// Faces from lines: triangulating closed lines into a contour face, re-triangulating a face whose
// outline changed, and cutting a face into separate faces along its inner edges.
#pragma once

#include <vector>

namespace homara {

class TContourGL;
class TLoftGL;
class TLineGL;
class TLinesGL;
class TMeshGL;
class TMeshsGL;
class TVertexGL;

// The first line is the outer boundary, the others holes. Null when the triangulator cannot make
// the face as drawn (nothing is attached then). Otherwise a new contour, attached to the container
// unless detached.
TContourGL* CreateFaceFromLines(TMeshsGL& meshes, const std::vector<TLineGL*>& lines, bool detached,
                                float tolerance);
TContourGL* CreateFaceFromLine(TMeshsGL& meshes, TLineGL* line, bool detached, float tolerance);

// A closed line lying on the face becomes one more hole of it, keeping its material. False (and
// the face as it was) when the triangulator cannot make the face with that hole.
bool AddHoleToFace(TMeshsGL& meshes, TContourGL& face, TLineGL* hole, float tolerance);

// A loft is swept again from its lines; one whose path or profile left the document leaves too.
// Re-triangulates a contour from its closed boundary lines and its inner edges, keeping its
// material. A face without a closed line leaves its container; one the triangulator now refuses
// keeps its old triangles while they still stand on its lines' vertices, and leaves otherwise (a
// face must not keep vertices that may be freed). True when the face is still in its container.
bool RebuildFace(TMeshGL& face, float tolerance);

// Before a frame, after edits: every face whose outline, lines or vertices changed is rebuilt,
// last to first; a textured face whose texture left its library returns to its colour. This is
// what the transform tools call after moving vertices.
void RebuildChangedFaces(TMeshsGL& meshes, float tolerance);

// Splits a contour along its inner edges into one face per region; each region's loops become
// closed lines (reusing a boundary line a loop runs along, else new lines in the line container).
// The new faces carry the old face's settings and material. Returns the number of new faces (0:
// nothing changed).
// A loft becomes plain geometry instead: its points become vertices, lines run through them
// along the path, and each band between neighbouring profile points becomes a contour.
int ExplodeFace(TMeshsGL& meshes, TLinesGL& lines, TMeshGL& face, float tolerance);
int ExplodeLoft(TMeshsGL& meshes, TLinesGL& lines, TLoftGL& loft, float tolerance);

// Triangles of closed lines (first outer, rest holes) with vertex pairs as inner edges. False
// when the result is not the face as drawn.
bool TriangulateLoops(const std::vector<TLineGL*>& lines, const std::vector<TVertexGL*>& inner,
                      float tolerance, std::vector<TVertexGL*>& triangles);

// A copy of the face standing on other lines: each line of the face is mapped through its Link
// (copy and paste set it), each vertex through the Link of its vertex. Null when a line or vertex
// has no copy. The copy is detached; the caller attaches it after its lines.
TContourGL* CopyFaceOnto(const TMeshGL& face);

}  // namespace homara
