// Fakes for tool tests: a tracer with a settable reference point and direction, a clipboard that
// records its calls, a main window that returns to selection when a tool finishes, and a document
// with a fixed 800 x 600 camera.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "editing/ClipboardLink.h"
#include "editing/EditingState.h"
#include "editing/RootGL.h"
#include "editing/TracerLink.h"
#include "foundation/AppState.h"
#include "foundation/FakePlatform.h"
#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"
#include "render/ViewportLink.h"
#include "scene/EditAbleObject.h"

namespace homara::test {

class TFakeTracer : public TTracerLink {
 public:
  TEditAbleObject& Properties() override { return properties; }
  void Track(int x, int y) override { point = {static_cast<float>(x), static_cast<float>(y), 0}; }
  TVec3f Point() const override { return point; }
  void SetPoint(const TVec3f& p) override { point = p; }
  void InvalidatePoint() override {}
  std::optional<TVec3f> Reference() const override { return reference; }
  void SetReference(const TVec3f& p) override { reference = p; }
  void ClearReference() override { reference.reset(); }
  TVec3f Direction() const override { return direction; }
  void UnhighlightCandidates() override {}
  void DiscardCandidates() override { ++discards; }
  bool HasAxisOrLockedPlane() const override { return false; }
  bool PlaneLocked() const override { return false; }
  void AdoptPlane(const TVec4f&, const TVec3f&) override {}
  void RestoreOrthogonal() override {}
  bool Valid() const override { return valid; }
  TVec4f Plane() const override { return {0, 0, 1, 0}; }
  TVec3f Axis1() const override { return {1, 0, 0}; }
  TVec3f Axis2() const override { return {0, 1, 0}; }
  bool Ortho() const override { return ortho; }
  void SetOrtho(bool o) override { ortho = o; }
  void ResetDwell() override {}
  bool ResetReferenceToTool() override { return false; }
  void TrackFaceOnly(int x, int y) override { Track(x, y); }
  void DrawTrackLine() const override {}
  void DrawMarkers() override {}

  TEditAbleObject properties;
  bool valid = true;
  bool ortho = false;
  TVec3f point{};
  std::optional<TVec3f> reference;
  TVec3f direction{};
  int discards = 0;
};

class TRecordingClipboard : public TClipboardLink {
 public:
  void SetAside() override { log.push_back("aside"); }
  void CopySelection() override { log.push_back("copy"); }
  void Place(const TMat4f&, TTransformMode mode) override {
    log.push_back("place " + std::to_string(static_cast<int>(mode)));
  }
  void FreeTemporary() override { log.push_back("free"); }
  void RestoreAside() override { log.push_back("restore"); }
  std::vector<std::string> log;
};

class TNullViewport : public TViewportLink {
 public:
  void InvalidateWindow() override {}
  void SetCamera(TCameraGL*) override {}
  double ScreenDpi() const override { return 96; }
  void SetPaintHooks(std::function<void()>, std::function<void()>) override {}
  bool RenderPicture(int, int, TPicture&) override { return false; }
};

class TWindowStandIn : public TUIBridge {
 public:
  explicit TWindowStandIn(TRootGL& root) : root_(root) { InstallUIBridge(this); }
  ~TWindowStandIn() override { InstallUIBridge(nullptr); }
  void Notify(int code) override {
    notifies.push_back(code);
    if (code == kNotifyToolDone) root_.Work().SetMode(25);
  }
  bool Request(int code, void* data) override {
    if (code != kRequestQuickCommand || quickLine.empty()) return false;
    if (*static_cast<const std::string*>(data) != quickLine) return false;
    root_.Work().SetMode(1);
    return true;
  }
  std::vector<int> notifies;
  std::string quickLine;

 private:
  TRootGL& root_;
};

// Members in the order they must come to be.
struct TToolDocument {
  TToolDocument() {
    AppState() = {};
    EditingState() = {};
    TCameraGL& camera = root.Camera();
    camera.SetViewWidth(800);
    camera.SetViewHeight(600);
    camera.SetDepthReader([](int, int) { return 1.0f; });
    camera.UpdateProjection(96);
    root.SetTracer(&tracer);
    root.SetClipboard(&clipboard);
  }
  ~TToolDocument() {
    root.Work().SetMode(0);
    root.SetTracer(nullptr);
  }
  TFakePlatform platform;
  TFakeTracer tracer;
  TRecordingClipboard clipboard;
  TNullViewport viewport;
  TRootGL root{&viewport};
  TWindowStandIn window{root};
};

}  // namespace homara::test
