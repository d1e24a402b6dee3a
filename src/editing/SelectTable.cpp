// See SelectTable.h.
#include "editing/SelectTable.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "render/CameraGL.h"
#include "render/ViewportLink.h"
#include "scene/BaseObject.h"
#include "scene/LinesGL.h"
#include "scene/MeshsGL.h"
#include "scene/PointsGl.h"
#include "scene/SolidsGL.h"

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
    DrawCodes();
    std::vector<std::uint8_t> rows(static_cast<std::size_t>((width * 3 + 3) / 4 * 4) *
                                   static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    LoadPixels(width, height, bits_, std::move(rows));
  } catch (...) {
    target->End();
    throw;
  }
  target->End();
}

void TSelectTable::DrawCodes() {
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
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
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
    for (std::size_t i = lineStart; i < faceStart; ++i) {
      glLineStipple(1, PickStipple(static_cast<std::uint32_t>(i - lineStart)));
      SetCodeColour(i, bits_);
      objects_[i]->RenderPick();
    }
    glDisable(GL_LINE_STIPPLE);
    for (std::size_t i = 0; i < lineStart; ++i) {
      SetCodeColour(i, bits_);
      objects_[i]->RenderPick();
    }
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
