// TSketchTool: freehand strokes (ASketch). A click puts the pen down or lifts it; while it is
// down every step of pointer travel adds a vertex. Points snap to faces only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/LineTool.h"

namespace homara {

// Drops every vertex that lies on the line through its two neighbours, walking from the last to
// the first. Only a closed stroke wraps around (the first vertex's neighbour is the last); an
// open stroke keeps both of its ends. Strokes of fewer than 3 vertices stay as they are.
void SimplifyStroke(std::vector<TVec3f>& points, bool closed);

class TSketchTool : public TConnectDrawTool {
 public:
  explicit TSketchTool(TRootGL& root);

  // Settings kept in the options record: step bytes 50-51, operation 52, connect 53.
  void SetOperation(int operation) override;
  int GetOperation() const override;
  bool GetConnect() const override;
  void SetConnect(bool connect) override;
  // The stroke is not a document line until it is finished: the line it extends, if any.
  TPickAbleObject* CurrentLine() const override;
  bool LastPoint(TVec3f& point) const override;

  // 1 "连接", 2 "运算", 3 "平面", 4 "步长"; 5 "点数" and 6 "坐标" are display items of the
  // status prompt (not counted).
  int PropertyCount() override { return 4; }
  void GetProperty(int index, TPropertyInfo& info) override;
  void SetProperty(int index, const TPropertyInfo& info) override;
  void GetChoices(int index, std::string& text) override;
  void GetStatus(std::string& text) override;

  // Pen down or up.
  void LeftPress(int x, int y, std::uint32_t shift) override;
  void MouseMove(int x, int y) override;
  // A stroke extending a line that the history took away (or changed at that end) goes on as a
  // line of its own.
  void AfterUndo() override;
  void AfterRedo() override;
  // The same when the extended line, its end or the connect target leaves the document.
  void ObjectLeft(TPickAbleObject& object) override;
  void DrawOverlay() override;
  bool TracerQuery(int code, TTracerAnswer& answer) override;

  bool PenDown() const { return !stroke_.empty(); }
  const std::vector<TVec3f>& Stroke() const { return stroke_; }

 protected:
  bool InGesture() const override { return PenDown(); }
  void EndGesture() override { FinishStroke(); }

 private:
  void PenDownAt(const TVec3f& point);
  // The stroke goes into the document as it is (pen up, Esc).
  void FinishStroke();
  // Back near its first vertex: closed on its own.
  void CloseStroke();
  // Reached the connect target's end: continued through it, or closing the extended line.
  void JoinTarget(bool dropLast);
  // A new line in `Lines` through the stroke's points, starting at the extended end when there is one.
  TLineGL* MakeLine(const std::vector<TVec3f>& points);
  // Adds points[1..] to the extended line at its drawing end.
  void ExtendLine(const std::vector<TVec3f>& points);
  bool ExtendedInDocument() const;
  void Resynchronise();
  void Reset();
  float Step() const;

  std::vector<TVec3f> stroke_;
  TLineGL* extended_ = nullptr;
  TVertexGL* startVertex_ = nullptr;
  bool extendAtStart_ = false;
  TConnectTarget target_;
};

}  // namespace homara
