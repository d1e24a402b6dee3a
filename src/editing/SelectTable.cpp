// See SelectTable.h.
#include "editing/SelectTable.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <typeinfo>
#include <unordered_set>

#include "render/CameraGL.h"
#include "render/ViewportLink.h"
#include "scene/BaseObject.h"
#include "scene/LineGL.h"
#include "scene/LinesGL.h"
#include "scene/MeshsGL.h"
#include "scene/PointsGl.h"
#include "scene/SolidsGL.h"
#include "scene/VertexGL.h"

namespace homara {

namespace {

constexpr int kSegmentReach = 3;  // pixels either side of a fence segment
// Filled polygons pushed back so that lines and points on a face's edge win the depth test.
constexpr float kPolygonOffsetFactor = 1.0f;
constexpr float kPolygonOffsetUnits = 2.0f;
constexpr int kHitRecordWords = 4;  // name count, minimum depth, maximum depth, one name

bool Pickable(const TPickAbleObject* o) { return o != nullptr && o->IsShown(); }

void Gather(const TbaseColl& container, TPickList& out) {
  if (!container.Visible()) return;
  for (int i = 0; i < container.Count(); ++i)
    if (TPickAbleObject* o = container.Items(i); Pickable(o)) out.push_back(o);
}

void RemoveRepeats(TPickList& list) {
  std::unordered_set<const TPickAbleObject*> seen;
  std::erase_if(list, [&](const TPickAbleObject* o) { return !seen.insert(o).second; });
}

int ReadBits(GLenum which) {
  GLint bits = 8;
  glGetIntegerv(which, &bits);
  return std::clamp(static_cast<int>(bits), 1, 8);
}

void SetCodeColour(std::size_t index, const TPickBits& bits) {
  const TPickColour c = EncodePickCode(static_cast<std::uint32_t>(index + 1), bits);
  glColor3ub(c.R, c.G, c.B);
}

void LoadCameraMatrices(TCameraGL& camera, double dpi) {
  camera.ApplyProjection(dpi);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  camera.ApplyLookAt();
}

// Software GL carries out line stipple by cutting every line into one-pixel dashes, each a
// primitive of its own: with the pick pattern that made the rebuild several full paints long.
// Here each line stays one primitive carrying a counter of window pixels along its major axis,
// as the stipple counter runs, and the pattern keeps or drops each fragment by that counter: in a
// small shader where the context has one, else through a 16-texel alpha texture of the pattern
// and the alpha test. Lines this cannot follow (another class's pick drawing, a vertex behind the
// eye or beyond the near or far plane) get real stipple, in turn.
constexpr const char* kStippleVertexShader = R"(#version 130
noperspective out float counter;
flat out vec4 code;
void main() {
  gl_Position = ftransform();
  counter = gl_MultiTexCoord0.x;
  code = gl_Color;
}
)";
constexpr const char* kStippleFragmentShader = R"(#version 130
noperspective in float counter;
flat in vec4 code;
void main() {
  if (((0x8490u >> (uint(counter) & 15u)) & 1u) == 0u) discard;
  gl_FragColor = code;
}
)";
static_assert(kPickStipple == 0x8490, "the fragment shader spells the pattern out");

class TPatternStipple {
 public:
  TPatternStipple(TOffscreenTarget& target, const TPickBits& bits) : target_(target), bits_(bits) {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    halfWidth_ = viewport[2] * 0.5;
    halfHeight_ = viewport[3] * 0.5;
    GLdouble modelView[16], projection[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) {
        double sum = 0;
        for (int k = 0; k < 4; ++k) sum += projection[k * 4 + r] * modelView[c * 4 + k];
        clip_[c * 4 + r] = sum;
      }
    orthographic_ = clip_[3] == 0 && clip_[7] == 0 && clip_[11] == 0 && clip_[15] == 1;
  }
  ~TPatternStipple() {
    Suspend();
    if (texture_ != 0) glDeleteTextures(1, &texture_);
  }
  TPatternStipple(const TPatternStipple&) = delete;
  TPatternStipple& operator=(const TPatternStipple&) = delete;

  // Queues the line when the pattern can draw it: the n-th line's pattern is the first rotated
  // right by 2n bits, so its counter starts 2n pixels in.
  bool Draw(const TPickAbleObject& object, std::size_t index, std::uint32_t n) {
    if (typeid(object) != typeid(TLineGL)) return false;
    const auto& line = static_cast<const TLineGL&>(object);
    const int count = line.VertexCount();
    if (count < 2) return true;  // its strip draws nothing
    ends_.clear();
    for (int i = 0; i < count; ++i)
      if (!Project(line.Vertex(i)->Position())) return false;
    if (line.IsClosed() && !Project(line.Vertex(0)->Position())) return false;
    const TPickColour code = EncodePickCode(static_cast<std::uint32_t>(index + 1), bits_);
    // The counter counts fragments along the major axis, as GL's stipple does: the pixel holding
    // a segment's start takes the running count, each pixel further on one more, and the next
    // segment of a strip takes up the count at the pixel holding its start. At a vertex the
    // counter is set so that every pixel centre reads its whole count plus a half, clear of
    // rounding. It never goes below 16, the pattern's period, so that it stays positive.
    auto running = static_cast<std::int64_t>(16 + 2 * (n % 8));
    for (std::size_t i = 0; i + 1 < ends_.size(); ++i) {
      const TEnd& a = ends_[i];
      const TEnd& b = ends_[i + 1];
      const bool xMajor = std::abs(b.x - a.x) >= std::abs(b.y - a.y);
      const double from = xMajor ? a.x : a.y, to = xMajor ? b.x : b.y;
      const double cell = std::floor(from);
      // Distance from the start to the centre of the pixel holding it, against the direction.
      const double back = to >= from ? from - cell : cell + 1 - from;
      const double counter = static_cast<double>(running) + back;
      Queue(a, counter, code);
      Queue(b, counter + std::abs(to - from), code);
      running = 16 + (running + static_cast<std::int64_t>(std::abs(std::floor(to) - cell))) % 16;
    }
    if (counters_.size() >= kBatchEnds) Suspend();
    return true;
  }
  // Draws what is queued and leaves GL as it was (real stipple may follow).
  void Suspend() {
    if (positions_.empty()) return;
    const bool shader = target_.UseProgram(kStippleVertexShader, kStippleFragmentShader);
    // Both ways read the counter linearly in window space: the shader's in pixels as it is, the
    // texture's in pattern repeats, multiplied by w with q = w under perspective.
    texCoords_.clear();
    for (const TCounter& c : counters_) {
      if (shader)
        texCoords_.insert(texCoords_.end(), {static_cast<float>(c.pixels), 0.0f, 0.0f, 1.0f});
      else if (orthographic_)
        texCoords_.insert(texCoords_.end(), {static_cast<float>(c.pixels / 16), 0.0f, 0.0f, 1.0f});
      else
        texCoords_.insert(texCoords_.end(),
                          {static_cast<float>(c.pixels / 16 * c.w), 0.0f, 0.0f, static_cast<float>(c.w)});
    }
    if (!shader) BindTexture();
    glDisable(GL_LINE_STIPPLE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, positions_.data());
    glColorPointer(3, GL_UNSIGNED_BYTE, 0, colours_.data());
    glTexCoordPointer(4, GL_FLOAT, 0, texCoords_.data());
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(counters_.size()));
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    if (shader) {
      target_.ReleaseProgram();
    } else {
      glDisable(GL_ALPHA_TEST);
      glDisable(GL_TEXTURE_1D);
    }
    glEnable(GL_LINE_STIPPLE);
    positions_.clear();
    colours_.clear();
    counters_.clear();
  }

 private:
  struct TEnd {
    TVec3f at;
    double x, y, w;  // window position and clip w
  };
  struct TCounter {
    double pixels, w;
  };
  bool Project(const TVec3f& p) {
    const double* m = clip_;
    const double x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    const double y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    const double z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
    const double w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    // Clipped at the near or far plane the counter would start elsewhere.
    if (!(w > 0) || z < -w || z > w) return false;
    const double wx = (x / w + 1) * halfWidth_, wy = (y / w + 1) * halfHeight_;
    // So far off screen a float counter would lose the pixel.
    if (!(std::abs(wx) < kFarPixels && std::abs(wy) < kFarPixels)) return false;
    ends_.push_back({p, wx, wy, w});
    return true;
  }
  void Queue(const TEnd& end, double counter, const TPickColour& code) {
    positions_.insert(positions_.end(), {end.at.x, end.at.y, end.at.z});
    colours_.insert(colours_.end(), {code.R, code.G, code.B});
    counters_.push_back({counter, orthographic_ ? 1.0 : end.w});
  }
  void BindTexture() {
    if (texture_ == 0) {
      std::array<GLubyte, 16> texels{};
      for (int bit = 0; bit < 16; ++bit) texels[bit] = (kPickStipple >> bit) & 1 ? 255 : 0;
      glGenTextures(1, &texture_);
      glBindTexture(GL_TEXTURE_1D, texture_);
      glTexImage1D(GL_TEXTURE_1D, 0, GL_ALPHA, 16, 0, GL_ALPHA, GL_UNSIGNED_BYTE, texels.data());
      glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    }
    glBindTexture(GL_TEXTURE_1D, texture_);
    // The code colour passes untouched; only the alpha comes from the pattern.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glAlphaFunc(GL_GREATER, 0.5f);
    glEnable(GL_TEXTURE_1D);
    glEnable(GL_ALPHA_TEST);
  }

  // Drawn in batches of this many line ends: a whole scene's arrays at once would double its size.
  static constexpr std::size_t kBatchEnds = 1 << 16;
  static constexpr double kFarPixels = 1 << 20;
  TOffscreenTarget& target_;
  const TPickBits bits_;
  double clip_[16] = {};
  double halfWidth_ = 0, halfHeight_ = 0;
  GLuint texture_ = 0;
  bool orthographic_ = false;  // w is 1 everywhere
  std::vector<TEnd> ends_;
  // The queued lines, two ends each.
  std::vector<float> positions_;
  std::vector<GLubyte> colours_;
  std::vector<TCounter> counters_;
  std::vector<float> texCoords_;
};

}  // namespace

void TSelectTable::GatherCandidates() {
  objects_.clear();
  Gather(scene_.Points, objects_);
  lineStart_ = static_cast<int>(objects_.size());
  Gather(scene_.Lines, objects_);
  faceStart_ = static_cast<int>(objects_.size());
  Gather(scene_.Meshes, objects_);
  Gather(scene_.Solids, objects_);
}

void TSelectTable::Clear() {
  objects_.clear();
  pixels_.clear();
  width_ = height_ = stride_ = 0;
  lineStart_ = faceStart_ = 0;
}

void TSelectTable::Forget(const TPickAbleObject* object) {
  // The pixels keep the object's code: the entry stays so that later codes keep their meaning,
  // but it no longer names anything.
  for (TPickAbleObject*& o : objects_)
    if (o == object) o = nullptr;
}

void TSelectTable::LoadPixels(int width, int height, const TPickBits& bits, std::vector<std::uint8_t> rows) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  stride_ = (width_ * 3 + 3) / 4 * 4;
  bits_ = bits;
  pixels_ = std::move(rows);
  pixels_.resize(static_cast<std::size_t>(stride_) * static_cast<std::size_t>(height_));
}

void TSelectTable::RebuildPickBuffer() {
  GatherCandidates();
  const int width = scene_.Camera.ViewWidth();
  const int height = scene_.Camera.ViewHeight();
  TOffscreenTarget* target = scene_.Viewer != nullptr ? scene_.Viewer->OffscreenTarget() : nullptr;
  if (objects_.empty() || width <= 0 || height <= 0 || target == nullptr || !target->Begin(width, height)) {
    LoadPixels(0, 0, bits_, {});
    return;
  }
  try {
    bits_ = {ReadBits(GL_RED_BITS), ReadBits(GL_GREEN_BITS), ReadBits(GL_BLUE_BITS)};
    DrawCodes(*target);
    // Into the table's own memory: a fresh buffer each pass cost its page faults. Until it is
    // loaded the table is empty, so that a failure leaves no stale size over missing pixels.
    std::vector<std::uint8_t> rows;
    rows.swap(pixels_);
    width_ = height_ = stride_ = 0;
    rows.resize(static_cast<std::size_t>((width * 3 + 3) / 4 * 4) * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    LoadPixels(width, height, bits_, std::move(rows));
  } catch (...) {
    target->End();
    throw;
  }
  target->End();
}

void TSelectTable::DrawCodes(TOffscreenTarget& target) {
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  for (GLenum off : {GL_LIGHTING, GL_DITHER, GL_BLEND, GL_TEXTURE_2D, GL_LINE_SMOOTH, GL_POINT_SMOOTH,
                     GL_POLYGON_SMOOTH, GL_FOG, GL_POLYGON_STIPPLE, GL_ALPHA_TEST, GL_CULL_FACE})
    glDisable(off);
  glShadeModel(GL_FLAT);
  glClearColor(0, 0, 0, 0);
  glClearDepth(1.0);
  glDepthMask(GL_TRUE);
  // With nothing filled the depth buffer would hold only the clear value, which every line and
  // point passes: clearing and testing it would cost time and change no pixel.
  if (faceStart_ < static_cast<int>(objects_.size())) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
  } else {
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
  }
  LoadCameraMatrices(scene_.Camera, scene_.Viewer != nullptr ? scene_.Viewer->ScreenDpi() : 96.0);
  glLineWidth(1.0f);
  glPointSize(1.0f);

  const std::size_t count = objects_.size();
  const auto lineStart = static_cast<std::size_t>(lineStart_);
  const auto faceStart = static_cast<std::size_t>(faceStart_);
  if (static_cast<std::int64_t>(count) <= bits_.Capacity()) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kPolygonOffsetFactor, kPolygonOffsetUnits);
    glDisable(GL_LINE_STIPPLE);
    for (std::size_t i = faceStart; i < count; ++i) {
      SetCodeColour(i, bits_);
      objects_[i]->RenderPick();
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_FALSE);
    glEnable(GL_LINE_STIPPLE);
    {
      TPatternStipple pattern(target, bits_);
      for (std::size_t i = lineStart; i < faceStart; ++i) {
        const auto n = static_cast<std::uint32_t>(i - lineStart);
        if (pattern.Draw(*objects_[i], i, n)) continue;
        pattern.Suspend();
        SetCodeColour(i, bits_);
        glLineStipple(1, PickStipple(n));
        objects_[i]->RenderPick();
      }
    }
    glDisable(GL_LINE_STIPPLE);
    DrawVertexCodes(lineStart);
  } else {
    // More objects than codes: the ones nearest the eye keep theirs, the rest are not pickable.
    const TVec3f eye = scene_.Camera.Eye();
    std::vector<std::pair<float, std::size_t>> order;
    order.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      TVec3f centre = eye;
      float radius = 0;
      objects_[i]->GetCenter(centre, radius);
      const TVec3f d{centre.x - eye.x, centre.y - eye.y, centre.z - eye.z};
      order.emplace_back(d.x * d.x + d.y * d.y + d.z * d.z, i);
    }
    const auto drawn = static_cast<std::size_t>(bits_.Capacity());
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(drawn), order.end());
    TPickList kept;
    kept.reserve(drawn);
    for (std::size_t k = 0; k < drawn; ++k) kept.push_back(objects_[order[k].second]);
    objects_ = std::move(kept);
    lineStart_ = faceStart_ = static_cast<int>(objects_.size());
    glEnable(GL_LINE_STIPPLE);
    for (std::size_t i = 0; i < objects_.size(); ++i) {
      glLineStipple(1, PickStipple(static_cast<std::uint32_t>(i)));
      SetCodeColour(i, bits_);
      objects_[i]->RenderPick();
    }
  }
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glPopAttrib();
}

void TSelectTable::DrawVertexCodes(std::size_t end) {
  // One batch of points with a colour each: a glBegin per vertex costs more than the points.
  bool open = false;
  for (std::size_t i = 0; i < end; ++i) {
    TPickAbleObject* object = objects_[i];
    if (typeid(*object) == typeid(TVertexGL)) {
      if (!open) glBegin(GL_POINTS);
      open = true;
      SetCodeColour(i, bits_);
      const TVec3f& p = static_cast<const TVertexGL*>(object)->Position();
      glVertex3f(p.x, p.y, p.z);
      continue;
    }
    if (open) glEnd();
    open = false;
    SetCodeColour(i, bits_);
    object->RenderPick();
  }
  if (open) glEnd();
}

TPickAbleObject* TSelectTable::Decode(int x, int row) const {
  const std::size_t at =
      static_cast<std::size_t>(row) * static_cast<std::size_t>(stride_) + static_cast<std::size_t>(x) * 3;
  const std::uint32_t n = DecodePickCode({pixels_[at], pixels_[at + 1], pixels_[at + 2]}, bits_);
  if (n == 0 || n > objects_.size()) return nullptr;
  return objects_[n - 1];
}

TPickAbleObject* TSelectTable::ObjectAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return nullptr;
  // Window rows run downwards, the read-back rows upwards.
  return Decode(x, height_ - 1 - y);
}

void TSelectTable::ObjectsInRect(int left, int top, int right, int bottom, TPickList& out) const {
  out.clear();
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, width_ - 1);
  bottom = std::min(bottom, height_ - 1);
  TPickAbleObject* last = nullptr;
  for (int x = left; x <= right; ++x) {
    for (int y = top; y <= bottom; ++y) {
      TPickAbleObject* o = Decode(x, height_ - 1 - y);
      if (o != nullptr && o != last) {
        out.push_back(o);
        last = o;
      }
    }
  }
  RemoveRepeats(out);
}

TPickAbleObject* TSelectTable::PickNearest(int x, int y, int size) const {
  TPickList hits;
  ObjectsInRect(x - size / 2, y - size / 2, x + size / 2, y + size / 2, hits);
  if (hits.empty()) return nullptr;
  return *std::min_element(hits.begin(), hits.end(), [](const TPickAbleObject* a, const TPickAbleObject* b) {
    return a->Kind() < b->Kind();
  });
}

void TSelectTable::ObjectsAlongSegment(int x0, int y0, int x1, int y1, TPickList& out) const {
  out.clear();
  if (width_ <= 0 || height_ <= 0) return;
  const double dx = x1 - x0;
  const double dy = y1 - y0;
  TPickAbleObject* last = nullptr;
  const auto visit = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    TPickAbleObject* o = Decode(x, height_ - 1 - y);
    if (o != nullptr && o != last) {
      out.push_back(o);
      last = o;
    }
  };
  // A vertical segment is steep too: walking its single column would find nothing along it.
  if (dx == 0 ? dy != 0 : std::abs(dy / dx) > 1) {
    const int from = std::max(std::min(y0, y1) - 1, 0);
    const int to = std::min(std::max(y0, y1) + 1, height_ - 1);
    for (int y = from; y <= to; ++y) {
      const int x = static_cast<int>(std::nearbyint(x0 + (y - y0) * dx / dy));
      for (int k = -kSegmentReach; k <= kSegmentReach; ++k) visit(x + k, y);
    }
  } else {
    const int from = std::max(std::min(x0, x1) - 1, 0);
    const int to = std::min(std::max(x0, x1) + 1, width_ - 1);
    for (int x = from; x <= to; ++x) {
      const int y = dx == 0 ? y0 : static_cast<int>(std::nearbyint(y0 + (x - x0) * dy / dx));
      for (int k = -kSegmentReach; k <= kSegmentReach; ++k) visit(x, y + k);
    }
  }
}

bool TSelectTable::PickRect(const TPickList& objects, int left, int top, int right, int bottom,
                            TPickList& hits) {
  hits.clear();
  if (objects.empty()) return true;
  if (scene_.Viewer == nullptr) return false;
  return scene_.Viewer->WithContext([&] { PickRectCurrent(objects, left, top, right, bottom, hits); });
}

void TSelectTable::PickRectCurrent(const TPickList& objects, int left, int top, int right, int bottom,
                                   TPickList& hits) {
  hits.clear();
  const int width = scene_.Camera.ViewWidth();
  const int height = scene_.Camera.ViewHeight();
  if (objects.empty() || width <= 0 || height <= 0) return;
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  const double dpi = scene_.Viewer != nullptr ? scene_.Viewer->ScreenDpi() : 96.0;

  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  GLint viewport[4] = {0, 0, width, height};
  gluPickMatrix((left + right) / 2.0, height - (top + bottom) / 2.0, std::max(right - left, 1),
                std::max(bottom - top, 1), viewport);
  scene_.Camera.MultiplyProjection(dpi);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  scene_.Camera.ApplyLookAt();
  glDisable(GL_LINE_STIPPLE);
  glPointSize(1.0f);
  glLineWidth(1.0f);

  // Every object can make at most one record of four words (one name at a time on the stack):
  // sized for that worst case, the buffer never overflows; the loop only guards a driver that
  // reports otherwise.
  std::vector<GLuint> buffer(objects.size() * kHitRecordWords + kHitRecordWords);
  GLint count = -1;
  for (int attempt = 0; attempt < 8 && count < 0; ++attempt) {
    glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(0);
    for (std::size_t i = objects.size(); i-- > 0;) {
      if (objects[i] == nullptr) continue;
      glLoadName(static_cast<GLuint>(i));
      objects[i]->RenderPick();
    }
    glFlush();
    count = glRenderMode(GL_RENDER);
    if (count < 0) buffer.resize(buffer.size() * 2);
  }
  std::size_t at = 0;
  for (GLint h = 0; h < count && at + 3 <= buffer.size(); ++h) {
    const GLuint names = buffer[at];
    for (GLuint k = 0; k < names && at + 3 + k < buffer.size(); ++k) {
      const GLuint name = buffer[at + 3 + k];
      if (name < objects.size()) hits.push_back(objects[name]);
    }
    at += 3 + names;
  }
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glPopAttrib();
}

}  // namespace homara
