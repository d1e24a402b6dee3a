// TLineTool: lines and polylines (ADrawLine). Clicks and typed points place vertices; with
// "连接" on, a gesture can start on or end at the free end of an open line and continue it.
// Also the connect target and the boolean-operation slot that the freehand tool shares.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "tools/ConnectDrawTool.h"

namespace homara {

class TLineGL;
class TVertexGL;

// Diagnostic operation codes of the drawing tools (run log).
inline constexpr std::uint8_t kDrawOperationCode = 47;
// The square around the pointer in which an open line's end counts as the connect target.
inline constexpr int kConnectSquareHalf = 5;
// Marker size of the connect target's end, pixels.
inline constexpr float kConnectMarkerSize = 5.0f;
// Dash pattern of the rubber segment from the last point to the pointer.
inline constexpr std::uint16_t kRubberSegmentPattern = 0xCCCC;
// The choices of "运算": none, union, difference, intersection, cut.
inline constexpr int kBuiltOperations = 5;
// Whether a stored or offered "运算" value is one of those; anything else reads as "无".
inline constexpr bool IsBuiltOperation(int operation) {
  return operation >= 0 && operation < kBuiltOperations;
}

// An open line whose end vertex is under the pointer.
struct TConnectTarget {
  TLineGL* line = nullptr;
  bool atStart = false;  // the end is the line's first vertex
  TVertexGL* End() const;
  TVertexGL* OtherEnd() const;
  explicit operator bool() const { return line != nullptr; }
};

// Scans the objects in the 11 x 11 pixel square around (x, y) from the highest kind down: the
// first open line with an end vertex among the hits, other than the vertices at `exclude` and
// `excludeVertex`, is the target; a hit vertex ends the scan.
TConnectTarget FindConnectTarget(TRootGL& root, int x, int y, const std::optional<TVec3f>& exclude,
                                 const TVertexGL* excludeVertex = nullptr);
// The target's end as a 5-pixel point in the snapped colour (model-view of the scene current).
void DrawConnectTarget(const TConnectTarget& target);

// Whether the document's `Lines` holds the line (compared by address only: a line that left may
// already be freed by the undo history).
bool InLines(TRootGL& root, const TLineGL* line);
// The target's line is still an open line of the document.
bool TargetInDocument(TRootGL& root, const TConnectTarget& target);
// Joins the target's line onto `line` at its drawing end (before the first vertex when
// `atStart`), continuing through the touched end, and removes the target's line.
void AppendTarget(TRootGL& root, TLineGL& line, bool atStart, const TConnectTarget& target);

// The boolean-operation step run when a drawing tool finishes a shape that is in `Lines`: every
// primary-selected closed line outside solids is replaced by the result of the operation with the
// shape (DrawToolBoolean.cpp). True when the operation consumed the shape (a line was replaced);
// the new lines join the selection.
bool RunShapeOperation(TRootGL& root, int operation, TLineGL& shape);

// "切割" when no selected line was cut: a closed shape lying on a selected face becomes a hole of
// that face and a face of its own (DrawToolCut.cpp). True when a face was cut.
bool CutFacesByShape(TRootGL& root, TLineGL& shape);

class TLineTool : public TConnectDrawTool {
 public:
  explicit TLineTool(TRootGL& root);

  // Settings kept in the options record: method byte 47, operation 48, connect 49.
  void SetOperation(int operation) override;
  int GetOperation() const override;
  bool GetConnect() const override;
  void SetConnect(bool connect) override;
  TPickAbleObject* CurrentLine() const override;
  bool LastPoint(TVec3f& point) const override;

  // 1 "方法", 2 to 6 the connect-draw properties, 7 "上一点" and 8 "坐标" (display items of the
  // status prompt, not counted).
  int PropertyCount() override { return 6; }
  void GetProperty(int index, TPropertyInfo& info) override;
  void SetProperty(int index, const TPropertyInfo& info) override;
  void GetChoices(int index, std::string& text) override;
  void GetStatus(std::string& text) override;

  void LeftPress(int x, int y, std::uint32_t shift) override;
  void MouseMove(int x, int y) override;
  // Point entry; the empty text closes a line of more than 2 points and finishes the line.
  void TypedValue(std::string_view text) override;
  void AfterUndo() override;
  void AfterRedo() override;
  // The line being drawn left the document: the gesture ends. A vertex of it left: the gesture
  // follows the line's new end.
  void ObjectLeft(TPickAbleObject& object) override;
  void DrawOverlay() override;
  bool TracerQuery(int code, TTracerAnswer& answer) override;
  // The tool's end finishes the line being drawn.
  void Stopping() override;

  int PointCount() const { return count_; }
  const TConnectTarget& Target() const { return target_; }

 protected:
  bool InGesture() const override { return count_ > 0; }
  void EndGesture() override { FinishLine(false); }

 private:
  // Places a point (a click at the tracer's point or a typed point). `joinable` lets a click
  // end on the connect target.
  void AddPoint(const TVec3f& point, bool joinable);
  bool TryJoin();
  // Adds a new vertex at the drawing end of the line.
  void ExtendLine(const TVec3f& point);
  void PlaceReference(const TVec3f& point);
  void FinishLine(bool close);
  // Ends the gesture without touching its line: count, line, target and flags cleared, the
  // tracer's reference and dwelling reset.
  void DropGesture();
  // After undo or redo: the gesture follows the line again, or is dropped.
  void Resynchronise();
  bool LineInDocument() const;

  int count_ = 0;
  TVec3f last_{};
  TLineGL* line_ = nullptr;
  bool continuing_ = false;
  bool extendAtStart_ = false;
  TConnectTarget target_;
};

}  // namespace homara
