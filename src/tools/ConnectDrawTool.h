// TConnectDrawTool: drawing tools that can continue an existing line ("连接"). While connect is on,
// vertices are shown even if the user hid them.
#pragma once

#include "tools/DrawTool.h"

namespace homara {

class TPickAbleObject;

class TConnectDrawTool : public TDrawTool {
 public:
  using TDrawTool::TDrawTool;

  virtual bool GetConnect() const = 0;
  virtual void SetConnect(bool connect) = 0;
  // The line being drawn (null when none) and the last placed point.
  virtual TPickAbleObject* CurrentLine() const = 0;
  virtual bool LastPoint(TVec3f& point) const = 0;

  // UINotify 33 when connect is on at the start, 34 at the end.
  void Started() override;
  void Stopping() override;

  // 1 "连接" (yes/no), 2 to 5 the drawing-tool properties 1 to 4.
  int PropertyCount() override { return 5; }
  void GetProperty(int index, TPropertyInfo& info) override;
  void SetProperty(int index, const TPropertyInfo& info) override;
  void GetChoices(int index, std::string& text) override;

 protected:
  std::optional<TVec3f> LastPlaced() const override;
};

}  // namespace homara
