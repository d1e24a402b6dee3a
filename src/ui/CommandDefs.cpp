// The rows of the command table, in the order the menus, quick commands and the option box
// rely on (quick-command lookup takes the first row that holds a text).
#include "ui/CommandDefs.h"

namespace homara {

namespace {

using C = TCommandCategory;

// Name, caption, tag, category, image, shortcut, group, check box, ticked, cursor, quick, last command.
// clang-format off
const std::array<TCommandDef, kCommandCount> kCommands = {{
  {"Aorthogonal", "平行投影", 1280, C::AboutView, 0, "", TCommandGroup::Projection, false, true, kCursorDefault, "", 0},
  {"Aperspective", "透视投影", 1280, C::AboutView, 1, "", TCommandGroup::Projection, false, false, kCursorDefault, "", 0},
  {"Aextendshow", "全部显示", 5376, C::AboutView, 2, "", TCommandGroup::None, false, false, kCursorDefault, "VA", 0},
  {"Aareazoom", "区域放大", 7439, C::AboutView, 3, "", TCommandGroup::Tool, false, false, kCursorAreaZoom, "VE", 0},
  {"Azoom", "实时缩放", 5389, C::AboutView, 4, "", TCommandGroup::Tool, false, false, kCursorAreaZoom, "VT", 0},
  {"Apan", "平移视图", 5390, C::AboutView, 5, "", TCommandGroup::Tool, false, false, kCursorPan, "VP", 0},
  {"Aupdown", "推拉视点", 1292, C::AboutView, 6, "", TCommandGroup::Tool, false, false, kCursorUpDown, "VM", 0},
  {"Arotaview", "旋转视图", 1291, C::AboutView, 7, "", TCommandGroup::Tool, false, false, kCursorRoll, "VC", 0},
  {"Aorbit", "三维环绕", 1290, C::AboutView, 8, "", TCommandGroup::Tool, false, false, kCursorOrbit, "VO", 0},
  {"Aalignview", "对齐视图", 0, C::AboutView, 9, "", TCommandGroup::None, false, false, kCursorDefault, "VS", 0},
  {"AResetview", "复位视图", 1280, C::AboutView, -1, "", TCommandGroup::None, false, false, kCursorDefault, "VR", 0},
  {"AWander", "漫游", 3871, C::AboutView, 10, "", TCommandGroup::Tool, false, false, kCursorDefault, "WA", 0},
  {"Atopview", "俯视", 1280, C::AboutView, 11, "", TCommandGroup::None, false, false, kCursorDefault, "DT", 0},
  {"Abottomview", "仰视", 1280, C::AboutView, 12, "", TCommandGroup::None, false, false, kCursorDefault, "DB", 0},
  {"Afrontview", "前视", 1280, C::AboutView, 13, "", TCommandGroup::None, false, false, kCursorDefault, "DF", 0},
  {"Abackview", "后视", 1280, C::AboutView, 14, "", TCommandGroup::None, false, false, kCursorDefault, "DK", 0},
  {"Aleftview", "左视", 1280, C::AboutView, 15, "", TCommandGroup::None, false, false, kCursorDefault, "DL", 0},
  {"Arightview", "右视", 1280, C::AboutView, 16, "", TCommandGroup::None, false, false, kCursorDefault, "DR", 0},
  {"ASnap", "捕捉", 256, C::Helper, 17, "F3", TCommandGroup::None, true, false, kCursorDefault, "", 0},
  {"Aorth", "正交", 256, C::Helper, 18, "F8", TCommandGroup::None, true, false, kCursorDefault, "", 0},
  {"AOpen", "打开", 1280, C::Standard, 19, "Ctrl+O", TCommandGroup::None, false, false, kCursorDefault, "", 0},
  {"ASave", "保存", 0, C::Standard, 20, "Ctrl+S", TCommandGroup::None, false, false, kCursorDefault, "", 0},
  {"ACut", "剪切", 0, C::AboutEdit, 21, "", TCommandGroup::None, false, false, kCursorDefault, "CU", 11},
  {"ACopy", "复制", 0, C::AboutEdit, 22, "", TCommandGroup::None, false, false, kCursorDefault, "CO", 12},
  {"APaste", "粘贴", 277, C::AboutEdit, 23, "", TCommandGroup::Tool, false, false, kCursorDefault, "PA", 0},
  {"AUndo", "撤销", 0, C::AboutEdit, 24, "Ctrl+Z", TCommandGroup::None, false, false, kCursorDefault, "", 9},
  {"ARedo", "重做", 0, C::AboutEdit, 25, "Ctrl+Y", TCommandGroup::None, false, false, kCursorDefault, "", 10},
  {"ASelection", "选择", 4889, C::AboutEdit, 26, "", TCommandGroup::Tool, false, false, kCursorDefault, "", 0},
  {"ADelete", "删除", 0, C::AboutEdit, 27, "Del", TCommandGroup::None, false, false, kCursorDefault, "", 13},
  {"ADrawLine", "线", 257, C::Drawer, 28, "", TCommandGroup::Tool, false, false, kCursorDraw, "L", 0},
  {"ADrawRect", "矩形", 259, C::Drawer, 29, "", TCommandGroup::Tool, false, false, kCursorDraw, "R", 0},
  {"ADrawCircle", "圆", 258, C::Drawer, 30, "", TCommandGroup::Tool, false, false, kCursorDraw, "C", 0},
  {"ASketch", "手绘", 272, C::Drawer, 31, "", TCommandGroup::Tool, false, false, kCursorDraw, "S", 0},
  {"AMove", "移动", 273, C::AboutModify, 32, "", TCommandGroup::Tool, false, false, kCursorMove, "M", 0},
  {"ARotate", "旋转", 274, C::AboutModify, 33, "", TCommandGroup::Tool, false, false, kCursorRotate, "RO", 0},
  {"Ascale", "缩放", 275, C::AboutModify, 34, "", TCommandGroup::Tool, false, false, kCursorScale, "SC", 0},
  {"AMirror", "镜像", 283, C::AboutModify, 35, "", TCommandGroup::Tool, false, false, kCursorMirror, "MI", 0},
  {"ABevel", "倒角", 280, C::AboutModify, 36, "", TCommandGroup::Tool, false, false, kCursorDefault, "FI", 0},
  {"ATrim", "修剪", 264, C::AboutModify, 37, "", TCommandGroup::Tool, false, false, kCursorSelect, "TR", 0},
  {"AExtend", "延伸", 265, C::AboutModify, 38, "", TCommandGroup::Tool, false, false, kCursorSelect, "EX", 0},
  {"ADefine", "插入", 260, C::AboutModify, 39, "", TCommandGroup::Tool, false, false, kCursorSelect, "I", 0},
  {"ABreakL", "打断", 0, C::AboutModify, 40, "", TCommandGroup::None, false, false, kCursorDefault, "BR", 15},
  {"ABreakP", "打散", 0, C::AboutModify, 41, "", TCommandGroup::None, false, false, kCursorDefault, "BU", 16},
  {"AWeld", "焊接选择", 0, C::AboutModify, 42, "", TCommandGroup::None, false, false, kCursorDefault, "WS", 20},
  {"AWeldAuto", "自动焊接", 256, C::AboutModify, -1, "", TCommandGroup::None, false, false, kCursorDefault, "WA", 0},
  {"ACoplanar", "共面", 0, C::AboutModify, 43, "", TCommandGroup::None, false, false, kCursorDefault, "CP", 17},
  {"AOutLine", "扩边", 279, C::AboutModify, 44, "", TCommandGroup::Tool, false, false, kCursorDefault, "O", 0},
  {"ABool", "集合运算", 261, C::AboutModify, 45, "", TCommandGroup::Tool, false, false, kCursorSelect, "BO", 0},
  {"AExplord", "分解", 0, C::AboutModify, 46, "", TCommandGroup::None, false, false, kCursorDefault, "X", 23},
  {"AMeasure", "查询", 263, C::Helper, 47, "", TCommandGroup::Tool, false, false, kCursorMeasure, "DI", 0},
  {"AMakeFirst", "首节点", 0, C::AboutModify, 48, "", TCommandGroup::None, false, false, kCursorDefault, "MF", 18},
  {"AReverse", "反转线条", 0, C::AboutModify, 49, "", TCommandGroup::None, false, false, kCursorDefault, "RL", 19},
  {"Acolor", "着色", 284, C::Helper, 50, "", TCommandGroup::Tool, false, false, kCursorDefault, "CL", 0},
  {"ARegion", "面域", 0, C::Drawer, 51, "", TCommandGroup::None, false, false, kCursorDefault, "F", 14},
  {"ARegionMulti", "嵌套面域", 0, C::Drawer, 52, "", TCommandGroup::None, false, false, kCursorDefault, "FF", 14},
  {"ALoft", "导边", 276, C::Drawer, 53, "", TCommandGroup::Tool, false, false, kCursorSelect, "LF", 0},
  {"AExtrude", "拉伸", 262, C::Drawer, 54, "", TCommandGroup::Tool, false, false, kCursorDefault, "E", 0},
  {"ASmooth", "光滑", 0, C::AboutModify, 55, "", TCommandGroup::None, false, false, kCursorDefault, "SM", 22},
  {"AEditMesh", "修补", 278, C::AboutModify, 56, "", TCommandGroup::Tool, false, false, kCursorSelect, "TE", 0},
  {"AColorV", "顶点着色", 282, C::Helper, 57, "", TCommandGroup::Tool, false, false, kCursorDefault, "V", 0},
  {"ATexture", "贴图", 285, C::Helper, 58, "", TCommandGroup::Tool, false, false, kCursorDefault, "T", 0},
  {"APerfab", "图例", 0, C::AboutDesign, 59, "", TCommandGroup::None, false, false, kCursorDefault, "LE", 24},
  {"AModel", "块模型", 286, C::Helper, 60, "", TCommandGroup::Tool, false, false, kCursorDefault, "B", 0},
  {"ATrans", "平面图三维化", 0, C::AboutDesign, 61, "", TCommandGroup::None, false, false, kCursorDefault, "3D", 25},
  {"AHidePoints", "隐藏点", 256, C::AboutHide, 62, "", TCommandGroup::None, true, false, kCursorDefault, "", 0},
  {"AHideLines", "隐藏线", 256, C::AboutHide, 63, "", TCommandGroup::None, true, false, kCursorDefault, "", 0},
  {"AHideMeshs", "隐藏面", 256, C::AboutHide, 64, "", TCommandGroup::None, true, false, kCursorDefault, "", 0},
  {"AHideSolids", "隐藏组合", 256, C::AboutHide, 65, "", TCommandGroup::None, true, false, kCursorDefault, "", 0},
  {"AHideSel", "隐藏选择", 0, C::AboutHide, 66, "", TCommandGroup::None, false, false, kCursorDefault, "", 26},
  {"AHideUnSel", "隐藏其余", 0, C::AboutHide, 67, "", TCommandGroup::None, false, false, kCursorDefault, "", 27},
  {"AHideShow", "全部可见", 0, C::AboutHide, 68, "", TCommandGroup::None, false, false, kCursorDefault, "", 28},
  {"AWizard", "智能建房", 256, C::AboutDesign, 69, "", TCommandGroup::None, false, false, kCursorDefault, "", 0},
  {"ASaveAs", "另存为", 256, C::Standard, -1, "", TCommandGroup::None, false, false, kCursorDefault, "", 0},
  {"AMerge", "合并", 256, C::Standard, -1, "", TCommandGroup::None, false, false, kCursorDefault, "", 0},
  {"AReset", "重置", 256, C::Standard, -1, "", TCommandGroup::None, false, false, kCursorDefault, "", 0},
  {"AImport", "导入", 256, C::Standard, -1, "", TCommandGroup::None, false, false, kCursorDefault, "", 0},
  {"AOption", "选项", 1280, C::Helper, -1, "", TCommandGroup::None, false, false, kCursorDefault, "", 0},
  {"AStat", "统计", 1792, C::Helper, -1, "", TCommandGroup::None, false, false, kCursorDefault, "", 0},
  {"AExport", "导出", 768, C::Standard, -1, "", TCommandGroup::None, false, false, kCursorDefault, "", 0},
  {"ANote", "便笺", 1280, C::Helper, -1, "", TCommandGroup::None, false, false, kCursorDefault, "", 0},
  {"AWallLine", "墙体", 4128, C::AboutDesign, 70, "", TCommandGroup::Tool, false, false, kCursorDraw, "", 0},
  {"AIpPlan", "输入底图", 4096, C::AboutDesign, 71, "", TCommandGroup::None, false, false, kCursorDefault, "", 0},
  {"AScalePlan", "校正比例", 4129, C::AboutDesign, 72, "", TCommandGroup::Tool, false, false, kCursorDefault, "", 0},
  {"AWinDoor", "门窗", 4130, C::AboutDesign, 73, "", TCommandGroup::Tool, false, false, kCursorDefault, "", 0},
}};
// clang-format on

}  // namespace

// Hands out the table itself, not a copy, so a position in it is the same index that CommandIndex
// and CommandOfImage return. Row order carries meaning: the quick text WA stands both at AWander
// (row 11) and at AWeldAuto (row 44), and a lookup that takes the first match finds AWander. Nor
// does the last-command number identify a row, since ARegion and ARegionMulti both hold 14. Of the
// two Projection rows only Aorthogonal is ticked, which a change to that pair should preserve.
const std::array<TCommandDef, kCommandCount>& CommandDefs() { return kCommands; }

// Turns a command's internal name into its row number by walking the table from the top. The name
// is the steadier key: a row inserted in the middle shifts the index of every row after it, while
// names stay as they are. Callers should therefore look an index up and not write it down as a
// number.
int CommandIndex(std::string_view name) {
  for (int i = 0; i < kCommandCount; ++i) {
    // The whole name is compared, with case. That matters because some names begin with others:
    // Aorth is row 19 and Aorthogonal row 0, AReset is row 74 and AResetview row 10. The spelling
    // is not uniform either, so Ascale is found but AScale is not.
    if (name == kCommands[i].Name) return i;
  }
  // An unknown name gives -1, which is not a valid position; check it before indexing the array
  // from CommandDefs.
  return -1;
}

// The reverse of the image column: from an image number to the row that shows it. Image and row
// number are not interchangeable, because rows without an image take no number. They agree up to
// Aalignview (9), then drift apart: image 10 is row 11 (AWander), image 43 is row 45 (ACoplanar)
// and image 70 is row 80 (AWallLine).
int CommandOfImage(int image) {
  // Rows without an image hold -1, so a search for -1 would succeed and return the first of them,
  // AResetview in row 10. Turning negative numbers away first keeps "no image" from being taken
  // for a command.
  if (image < 0) return -1;
  for (int i = 0; i < kCommandCount; ++i) {
    // The image numbers 0 to 73 stand in the table once each, so the first match is the only one.
    // If a new row reused a number, the earlier row would win and the later one could not be
    // reached through its image.
    if (kCommands[i].Image == image) return i;
  }
  // Reached for a number above the last image in use. The answer is the same -1 as for a negative
  // image, so a caller cannot tell the two cases apart.
  return -1;
}

// Gives the category as plain ASCII text, unlike the captions in the table, which are Chinese. The
// result points to a string literal: it stays valid for the whole run and must not be freed or
// written to. Rows of one category are not all adjacent (Helper covers rows 18 and 19 and then
// returns at 49), so collecting a category means walking the whole table.
const char* CategoryName(TCommandCategory category) {
  // There is no default case, so a compiler that checks switches over enumerations can report an
  // enumerator added without a name here. The texts are separate literals: renaming an enumerator
  // does not change what callers receive.
  switch (category) {
    case TCommandCategory::AboutView:
      return "AboutView";
    case TCommandCategory::Helper:
      return "Helper";
    case TCommandCategory::AboutEdit:
      return "AboutEdit";
    case TCommandCategory::Standard:
      return "Standard";
    case TCommandCategory::Drawer:
      return "Drawer";
    case TCommandCategory::AboutModify:
      return "AboutModify";
    case TCommandCategory::AboutDesign:
      return "AboutDesign";
    case TCommandCategory::AboutHide:
      return "AboutHide";
  }
  // Reached only by a value that matches none of the cases, such as an integer cast to the
  // enumeration. The caller then gets an empty text and never a null pointer, so the result can be
  // compared or copied without a test.
  return "";
}

}  // namespace homara
