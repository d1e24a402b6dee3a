// The document's face commands: 面域 and 嵌套面域 (faces from the selected closed lines), 光滑, the
// face part of 分解, and the can-do queries that enable them.
#pragma once

#include <vector>

namespace homara {

class TLineGL;
class TMeshGL;
class TMeshsGL;
class TModeGLList;
class TRootGL;

// The faces of the selection (picked or brought along), in list order.
std::vector<TMeshGL*> SelectedFaces(const TModeGLList& list);
// 面域: a selected closed line or a selected face.
bool CanRegion(const TModeGLList& list);
// 嵌套面域: two or more selected closed lines.
bool CanRegionNested(const TModeGLList& list);
// 光滑: a selected face.
bool CanSmooth(const TModeGLList& list);
// 分解 of faces: a selected face with inner edges.
bool CanExplodeFaces(const TModeGLList& list);

// 面域: every selected closed line that is not already the outline of a face becomes a face of its
// own; with no such line, the selected faces are rebuilt instead. Nested: the selected closed
// lines together, a loop inside another becoming its hole (and a loop inside a hole an outline
// again). The selection is cleared. True when a face was made or rebuilt.
bool MakeRegions(TRootGL& root, bool nested);
// 光滑: the selected faces are smoothed together (shading continues across shared edges).
bool SmoothSelection(TRootGL& root);
// The face part of 分解: each selected face is split along its inner edges. The number of faces
// made.
int ExplodeFaces(TRootGL& root, const std::vector<TMeshGL*>& faces);
// Faces that use the old line use the new one in its place (分解 of rectangles and circles).
void ReplaceLineInFaces(TMeshsGL& meshes, TLineGL* old, TLineGL* replacement);

}  // namespace homara
