// What the viewport tells the document's camera: the surface size in device pixels. No Qt here, so
// the camera side can implement it without knowing the widget.
#pragma once

namespace homara {

class TViewerClient {
 public:
  virtual ~TViewerClient() = default;
  // Called width first, then height, as the camera expects.
  virtual void SetViewWidth(int width) = 0;
  virtual void SetViewHeight(int height) = 0;
};

}  // namespace homara
