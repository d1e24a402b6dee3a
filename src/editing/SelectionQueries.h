// What the selection lets the document commands do: the can-do queries behind the dynamic enabling
// of the main window's commands, and the vertex sets the commands work on. Each query is one scan
// of a range of the selection list; none changes anything.
#pragma once

#include <vector>

namespace homara {

class TLineGL;
class TModeGLList;
class TVertexGL;

// The vertex range of the selection: vertices the user picked and those that selected lines
// brought along, each once, in list order.
std::vector<TVertexGL*> SelectedVertices(const TModeGLList& list);
// Only the vertices the user picked (primary-selected), in list order.
std::vector<TVertexGL*> PrimaryVertices(const TModeGLList& list);
// The line range of the selection (picked, complete, member or only touched), in list order.
std::vector<TLineGL*> SelectedLines(const TModeGLList& list);

// 焊接选择: two or more picked vertices.
bool CanWeld(const TModeGLList& list);
// 打散: a vertex of the selection that more than one line holds.
bool CanBreakApart(const TModeGLList& list);
// 打断: a picked vertex where an open or closed line of the selection can be cut (anywhere on a
// closed line, inside an open one).
bool CanBreakLines(const TModeGLList& list);
// 首节点: a line of the selection whose first picked vertex after its start can lead it.
bool CanMakeFirst(const TModeGLList& list);
// 反转线条: a picked line, rectangle or circle.
bool CanReverse(const TModeGLList& list);
// 共面: three or more vertices.
bool CanMakeCoplanar(const TModeGLList& list);
// 分解: a selected rectangle, circle or symbol.
bool CanExplode(const TModeGLList& list);
// 对齐视图: two or more vertices at different places.
bool CanAlignView(const TModeGLList& list);

}  // namespace homara
