// Fakes for tool tests: a tracer with a settable reference point and direction, a clipboard that
// records its calls, a main window that returns to selection when a tool finishes, a document
// with a fixed 800 x 600 camera, and a top-view document with the real tracer and undo over a
// pick buffer coded by hand.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "FakeUI.h"
#include "editing/ClipboardLink.h"
#include "editing/EditingState.h"
#include "editing/RecycleManager.h"
#include "editing/RootGL.h"
#include "editing/SelectTable.h"
#include "editing/TracerLink.h"
#include "foundation/AppState.h"
#include "foundation/FakePlatform.h"
#include "foundation/IniRecord.h"
#include "foundation/OptionsRecord.h"
#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"
#include "render/ViewportLink.h"
#include "scene/EditAbleObject.h"
#include "scene/LineGL.h"
#include "scene/MeshGL.h"
#include "scene/MeshsGL.h"
#include "scene/VertexGL.h"
#include "tools/ToolRegistry.h"

namespace homara::test {

// Modes of the drawing tools that the document's own constants do not name.
inline constexpr int kCircleMode = 2;
inline constexpr int kRectMode = 3;
inline constexpr int kSketchMode = 16;

inline TInputEvent Event(std::uint8_t kind, int x = 0, int y = 0, std::uint32_t shift = 0,
                         std::string text = {}) {
  TInputEvent e;
  e.Event = kind;
  e.X = x;
  e.Y = y;
  e.Shift = shift;
  e.Text = std::move(text);
  return e;
}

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

// Plays the main window: a finished tool returns to selection (mode 25); quickLine, when set, is
// the quick command of the line tool.
struct TWindowStandIn : TFakeUI {
  explicit TWindowStandIn(TRootGL& root) {
    OnNotify = [&root](int code) {
      if (code == kNotifyToolDone) root.Work().SetMode(25);
    };
    Answer(kRequestQuickCommand, [this, &root](void* data) {
      if (quickLine.empty() || *static_cast<const std::string*>(data) != quickLine) return false;
      root.Work().SetMode(1);
      return true;
    });
  }
  std::string quickLine;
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

// Codes the document's pick buffer as if each line were drawn along its segments, one pixel
// wide, with its vertices over it.
inline void PaintLines(TRootGL& root, int width, int height,
                       const std::function<std::pair<int, int>(const TVec3f&)>& toPixel) {
  TSelectTable& table = root.SelectManager().Table();
  table.GatherCandidates();
  std::unordered_map<const TPickAbleObject*, std::uint32_t> codes;
  for (std::size_t i = 0; i < table.Objects().size(); ++i)
    codes[table.Objects()[i]] = static_cast<std::uint32_t>(i + 1);
  const int stride = (width * 3 + 3) / 4 * 4;
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(stride * height));
  const auto put = [&](const TVec3f& at, const TPickAbleObject* object) {
    const auto [x, y] = toPixel(at);
    if (x < 0 || x >= width || y < 0 || y >= height) return;
    const auto code = codes.find(object);
    ASSERT_NE(code, codes.end());
    const TPickColour c = EncodePickCode(code->second, {});
    std::uint8_t* p = &rows[static_cast<std::size_t>((height - 1 - y) * stride + x * 3)];
    p[0] = c.R;
    p[1] = c.G;
    p[2] = c.B;
  };
  TLinesGL& lines = root.Lines();
  for (int i = 0; i < lines.Count(); ++i) {
    const TLineGL* line = lines.Line(i);
    for (int k = 0; k + 1 < line->VertexCount(); ++k) {
      const TVec3f a = line->Vertex(k)->Position(), b = line->Vertex(k + 1)->Position();
      for (int s = 0; s <= 100; ++s) put(a + (b - a) * (s / 100.0f), line);
    }
  }
  // Vertices over the lines.
  for (int i = 0; i < lines.Count(); ++i)
    for (int k = 0; k < lines.Line(i)->VertexCount(); ++k)
      put(lines.Line(i)->Vertex(k)->Position(), lines.Line(i)->Vertex(k));
  table.LoadPixels(width, height, {}, std::move(rows));
}

// The divergence sum over every triangle of the faces as they face: the enclosed volume of a
// closed mesh, positive when its faces face out.
inline double EnclosedVolume(const TMeshsGL& meshes) {
  double sum = 0;
  for (int i = 0; i < meshes.Count(); ++i) {
    const TMeshGL& face = *meshes.Face(i);
    for (int t = 0; t < face.TriangleCount(); ++t)
      sum += Dot(face.Corner(3 * t), Cross(face.Corner(3 * t + 1), face.Corner(3 * t + 2)));
  }
  return sum / 6;
}

// The document's own tracer, undo and selection over a top view 4 m across 800 x 600 pixels: 5 mm
// a pixel, the origin under pixel (400, 300). Snapping is off, so points follow the ground plane.
struct TTopViewDocument {
  static constexpr int kWidth = 800, kHeight = 600;
  static constexpr float kMetresPerPixel = 0.005f;

  TTopViewDocument() {
    AppState() = {};
    EditingState() = {};
    OptionsRecord().SetDefaultOptions();
    IniRecord().UndoLevels = 10;
    RegisterTools();
    TCameraGL& camera = root.Camera();
    camera.SetViewWidth(kWidth);
    camera.SetViewHeight(kHeight);
    camera.SetDepthReader([](int, int) { return 1.0f; });
    camera.TopView();
    camera.UpdateProjection(96);
  }
  virtual ~TTopViewDocument() {
    root.Work().SetMode(0);
    OptionsRecord().SetDefaultOptions();
    IniRecord().UndoLevels = 10;
    EditingState().Orthogonal = false;
  }

  static TVec3f Ground(int x, int y) { return {(x - 400) * kMetresPerPixel, (300 - y) * kMetresPerPixel, 0}; }
  // Far-off points land just outside the picture instead of overflowing an int.
  static std::pair<int, int> Pixel(const TVec3f& p) {
    const auto clamp = [](double v, int size) { return static_cast<int>(std::clamp(v, -1.0, size + 1.0)); };
    return {clamp(std::nearbyint(p.x / kMetresPerPixel + 400), kWidth),
            clamp(std::nearbyint(300 - p.y / kMetresPerPixel), kHeight)};
  }
  // What the idle repaint after an event leaves for picking.
  void PaintPickBuffer() { PaintLines(root, kWidth, kHeight, Pixel); }
  // Events as the work manager gets them, each followed by the repaint after it.
  void Feed(std::uint8_t kind, int x, int y, std::uint32_t shift = 0, std::string text = {}) {
    root.Work().Dispatch(Event(kind, x, y, shift, std::move(text)));
    Repaint();
  }
  void MoveTo(int x, int y) { Feed(input::Move, x, y); }
  void Click(int x, int y) {
    MoveTo(x, y);
    Feed(input::Press, x, y, input::LeftButton);
  }
  void Type(const std::string& text) { Feed(input::Value, 0, 0, 0, text); }
  // The idle repaint after an event: its undo step closes and picking is rebuilt.
  virtual void Repaint() {
    root.Recycle().CloseStep();
    PaintPickBuffer();
  }
  // The idle repaint's upkeep: faces rebuilt after what changed, the undo step closed, the
  // frame's change flags cleared.
  void Settle() {
    root.CommitChanges();
    root.Recycle().CloseStep();
    for (TbaseColl* c : std::initializer_list<TbaseColl*>{&root.Points(), &root.Lines(), &root.Meshes()})
      for (int i = 0; i < c->Count(); ++i) c->Items(i)->ClearChangeFlags();
  }

  TFakePlatform platform;
  TNullViewport viewport;
  TRootGL root{&viewport};
  TWindowStandIn window{root};
};

}  // namespace homara::test
