// The document's commands on the selection and on the whole drawing, as the main window's actions
// call them. Every edit goes through the scene hooks, and each command closes the undo step still
// open before it starts, so that one command is one undo step of its own. Each answers whether it
// changed anything.
#pragma once

namespace homara {

class TRootGL;

// 删除: every picked object leaves the document; vertices leave the lines that hold them (a line
// left with fewer than two goes too), and vertices no line holds any more go with their lines.
// The selection is cleared.
bool DeleteSelection(TRootGL& root);

// 隐藏选择: the selected lines (faces, solids) are hidden, with the vertices that no shown line
// holds any more; the selection is cleared.
bool HideSelection(TRootGL& root);
// 隐藏其余: everything outside the selection is hidden the same way; the selection stays.
bool HideUnselected(TRootGL& root);
// 全部可见: every hidden object is shown again.
bool ShowAllHidden(TRootGL& root);

// 打散: each vertex of the selection that several lines hold is split: every line after the first
// (in container order) takes a fresh vertex at the same place. The selection is cleared.
bool BreakApart(TRootGL& root);
// 打断: each open or closed line of the selection is cut at every picked vertex it holds: a closed
// line opens there (ending at a fresh vertex at the same place), an open line splits in two at an
// inner vertex (the second part starts at a fresh vertex). The selection is cleared.
bool BreakLines(TRootGL& root);

// 焊接选择: the picked vertices (at least two) merge into the first, which moves to their average;
// lines follow (see WeldCommands.cpp) and open lines meeting at it are joined. The selection is
// cleared.
bool WeldSelection(TRootGL& root);
// 自动焊接: over the whole document every cluster of vertices closer than the threshold (model
// units, > 0) merges into its first vertex, and open lines that meet end to end are joined.
// Progress goes to the main window in percent (request 44) while the vertices are scanned. The
// selection is cleared. The answer counts the vertices merged away and the joins made.
int WeldAuto(TRootGL& root, float threshold);

// 首节点: in each line of the selection, the first picked vertex after its start leads the line.
bool MakeFirst(TRootGL& root);
// 反转线条: each picked line, rectangle or circle runs the other way.
bool ReverseLines(TRootGL& root);
// 共面: the vertices of the selection move onto one plane: with Ctrl held while a modify tool is
// current, the plane through the first of them parallel to the working plane; otherwise the
// plane of the largest triangle three of them form. Nothing when every triangle is flat.
bool MakeCoplanar(TRootGL& root);
// 分解: selected rectangles, circles and symbols become plain closed lines with the same
// vertices and style. The selection is cleared.
bool ExplodeSelection(TRootGL& root);
// 对齐视图: the camera looks square at the plane (or along the normal of the line) of the
// selection's vertices and fits them; without a plane, along its own direction. No edit.
bool AlignViewToSelection(TRootGL& root);

}  // namespace homara
