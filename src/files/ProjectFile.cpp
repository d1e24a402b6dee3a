// See ProjectFile.h.
#include "files/ProjectFile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>

#include "editing/EditingConstants.h"
#include "editing/EditingState.h"
#include "editing/RecycleManager.h"
#include "editing/RemoveDegenerate.h"
#include "editing/RootGL.h"
#include "files/LitFormat.h"
#include "files/LitReader.h"
#include "files/LitWriter.h"
#include "foundation/AppState.h"
#include "foundation/FileUtils.h"
#include "foundation/RunLog.h"
#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"
#include "scene/CircleGL.h"
#include "scene/ImageBytes.h"
#include "scene/LineGL.h"
#include "scene/LoftGL.h"
#include "scene/MeshGL.h"
#include "scene/MeshsGL.h"
#include "scene/RectGL.h"
#include "scene/VertexGL.h"

namespace homara {

using namespace lit;

namespace {

// Saves the scene to a project file and reads it back, for opening or for merging into the current
// document. Reading has two stages: TProjectReading fills a TLitContents that owns the new
// objects, and only after it succeeds does an Apply function move them into the root's containers,
// so a broken file leaves the document alone. Objects refer to each other by ids that follow file
// order, which is why WriteDocument writes vertices, then lines, then faces. A file save goes to a
// temporary file that then replaces the old one. The trailer can be read without parsing the
// records.
constexpr std::uint8_t kSaveOperation = 2;  // the diagnostic stamp's operation code

// A completed save (format number 2) names its trailer; a file cut anywhere no longer matches
// it. A save that never completed has no such promise and reads to the end of its records.
bool CompleteOrUnfinished(TStream& in) {
  // CheckHeader must have passed before this: it guarantees 32 bytes, so the six at 25 to 30 can
  // be read. The stream position is left wherever the checks end.
  const std::int64_t size = in.Size();
  std::array<std::uint8_t, 6> tail{};
  in.SetPosition(static_cast<std::int64_t>(kFormatAt));
  in.ReadBuffer(tail.data(), tail.size());
  if (image::GetU16(tail, 0) != kFormatComplete) return true;
  const std::int64_t trailer = image::GetU32(tail, 2);
  // The smallest valid offset is 33, since at least the end tag must stand between the records'
  // start at 32 and the trailer.
  if (trailer <= static_cast<std::int64_t>(kRecordsAt) || trailer > size) return false;
  std::uint8_t last = 0;
  // FinishHeader recorded the offset right after the end tag, so the byte before the trailer has
  // to be that tag.
  in.SetPosition(trailer - 1);
  in.ReadBuffer(&last, 1);
  if ((last & tag::Mask) != tag::End) return false;
  std::int64_t at = trailer;
  int sections = 0;
  bool note = false;
  while (at < size) {
    if (size - at < static_cast<std::int64_t>(kTrailerSectionHead)) return false;
    std::array<std::uint8_t, kTrailerSectionHead> head{};
    in.SetPosition(at);
    in.ReadBuffer(head.data(), head.size());
    at += static_cast<std::int64_t>(kTrailerSectionHead);
    const std::int64_t length = image::GetU32(head, 1);
    // With the note "abc" the trailer is 5 + 8 = 13 bytes. If the last byte is cut off, 3 bytes
    // are claimed and 2 remain, so the file is refused.
    if (length > size - at) return false;
    // The note must be the second section. A file cut right behind the empty first one passes the
    // length tests, but ends the loop with note still false.
    if (sections == 1 && head[0] == kTrailerNoteKind) note = true;
    at += length;
    ++sections;
  }
  return note;
}

class TProjectReading {
 public:
  TProjectReading(TStream& in, TLitPurpose purpose, TLitContents& out)
      : reader_(in), purpose_(purpose), out_(out) {}

  // Returns false for a file that fails the header or trailer test, and throws when a record is
  // broken. Stopping early in a merge still counts as success.
  bool Run() {
    if (!reader_.CheckHeader(out_.Flags)) return false;
    if (!CompleteOrUnfinished(reader_.Stream())) return false;
    TStream& in = reader_.Stream();
    // CompleteOrUnfinished has moved the position, so it is set back to the first record.
    in.SetPosition(static_cast<std::int64_t>(kRecordsAt));
    // Starts at -1 so that 0 percent is reported too; after that a request goes out only when the
    // whole number changes, not for each record.
    int shown = -1;
    while (!reader_.AtEnd()) {
      const int percent = static_cast<int>(in.Position() * 100 / std::max<std::int64_t>(1, in.Size()));
      if (percent != shown) {
        shown = percent;
        std::uint8_t value = static_cast<std::uint8_t>(percent);
        UIRequest(kRequestProgress, &value);
      }
      if (!Record(reader_.ReadTag() & tag::Mask)) break;
    }
    return true;
  }

 private:
  // False when the records of interest end here.
  bool Record(std::uint8_t t) {
    switch (t) {
      case tag::Separator:
        return true;
      case tag::Camera:
        out_.Camera = reader_.ReadCameraBytes();
        out_.HasCamera = purpose_ == TLitPurpose::Open;
        return true;
      case tag::Vertex: {
        auto vertex = std::make_unique<TVertexGL>();
        reader_.ReadVertex(*vertex);
        entries_.push_back(vertex.get());
        out_.Vertices.push_back(std::move(vertex));
        return true;
      }
      case tag::Line:
      case tag::Rect:
      case tag::Circle: {
        std::unique_ptr<TLineGL> line;
        if (t == tag::Rect) {
          line = std::make_unique<TRectGL>();
        } else if (t == tag::Circle) {
          line = std::make_unique<TCircleGL>();
        } else {
          line = std::make_unique<TLineGL>();
        }
        for (std::int32_t id : reader_.ReadLine(*line)) line->AddVertex(VertexById(id));
        line->ClearChangeFlags();
        entries_.push_back(line.get());
        out_.Lines.push_back(std::move(line));
        return true;
      }
      case tag::Contour: {
        auto face = std::make_unique<TContourGL>();
        ReadFaceData(*face, reader_.ReadFace(*face));
        entries_.push_back(face.get());
        out_.Faces.push_back(std::move(face));
        return true;
      }
      case tag::Loft: {
        auto face = std::make_unique<TLoftGL>();
        ReadLoftData(*face, reader_.ReadFace(*face));
        entries_.push_back(face.get());
        out_.Faces.push_back(std::move(face));
        return true;
      }
      case tag::EndOfObjects:
        if (purpose_ == TLitPurpose::Merge) return false;
        reader_.ReadOptions(out_.Options);
        out_.HasOptions = true;
        return true;
      case tag::View: {
        TSavedView view = reader_.ReadView();
        if (purpose_ == TLitPurpose::Open) out_.Views.push_back(std::move(view));
        return true;
      }
      case tag::Hidden: {
        std::vector<TPickAbleObject*> hidden;
        for (std::int32_t id : reader_.ReadIdList()) hidden.push_back(ObjectById(id));
        if (purpose_ == TLitPurpose::Open) out_.Hidden = std::move(hidden);
        return true;
      }
      case tag::Picture:
        reader_.SkipPicture();
        return true;
      default:
        // Unknown tags, and objects this program cannot rebuild yet: reading on would misplace
        // every later record.
        throw ELitError("Project file: a record that cannot be read");
    }
  }

  // Open: the id-th vertex read so far. Merge: entry id of the file, which must be a vertex.
  TVertexGL* VertexById(std::int32_t id) const {
    if (purpose_ == TLitPurpose::Open) {
      if (id < 0 || id >= static_cast<std::int32_t>(out_.Vertices.size()))
        throw ELitError("Project file: vertex id out of range");
      return out_.Vertices[static_cast<std::size_t>(id)].get();
    }
    // The range is tested first, so the entry is looked up only with a valid index, and the kind
    // is tested before the cast below relies on it.
    if (id < 0 || id >= static_cast<std::int32_t>(entries_.size()) ||
        entries_[id]->Kind() != TObjectKind::Vertex)
      throw ELitError("Project file: vertex id out of range");
    return static_cast<TVertexGL*>(entries_[static_cast<std::size_t>(id)]);
  }

  // Open: the line with the id (lines count on from the vertices). Merge: entry id, a line.
  TLineGL* LineById(std::int32_t id) const {
    if (purpose_ == TLitPurpose::Open) {
      const auto vertices = static_cast<std::int64_t>(out_.Vertices.size());
      // With 4 vertices read, id 5 gives 5 - 4 = 1, the second line. An id that belongs to a
      // vertex turns negative and throws.
      const std::int64_t at = static_cast<std::int64_t>(id) - vertices;
      if (at < 0 || at >= static_cast<std::int64_t>(out_.Lines.size()))
        throw ELitError("Project file: line id out of range");
      return out_.Lines[static_cast<std::size_t>(at)].get();
    }
    if (id < 0 || id >= static_cast<std::int32_t>(entries_.size()) || !IsLineKind(entries_[id]->Kind()))
      throw ELitError("Project file: line id out of range");
    return static_cast<TLineGL*>(entries_[static_cast<std::size_t>(id)]);
  }

  // The data tail of a face: every id names an object read before it, every section fits the
  // words read, and the face as a whole must hold together.
  void ReadFaceData(TMeshGL& face, const TLitReader::TFaceWords& data) {
    // No bounds test is needed while walking: ReadFace has already refused negative sizes and sums
    // larger than the word count. With sizes 4, 4, 6, 1 and 1 and 18 words, the sections take 16
    // and the last 2 become extra vertices.
    const std::int32_t* word = data.Words.data();
    const std::int32_t* end = word + data.Words.size();
    std::vector<TLineGL*> lines;
    for (std::int32_t i = 0; i < data.Sizes[0]; ++i) lines.push_back(LineById(*word++));
    std::vector<TVertexGL*> vertices;
    for (std::int32_t i = 0; i < data.Sizes[1]; ++i) vertices.push_back(VertexById(*word++));
    std::vector<std::int32_t> indices(word, word + data.Sizes[2]);
    word += data.Sizes[2];
    std::vector<std::uint32_t> normals(word, word + data.Sizes[3]);
    word += data.Sizes[3];
    std::vector<std::uint32_t> material(word, word + data.Sizes[4]);
    word += data.Sizes[4];
    std::vector<TVertexGL*> extra;
    while (word < end) extra.push_back(VertexById(*word++));
    // Textures come with the texture library; until it exists a textured face cannot be shown.
    if (face.MaterialMode() == TMaterialMode::Texture) throw ELitError("Project file: a textured face");
    // The face refers to the lines and vertices by plain pointers; they stay owned by the
    // contents. A refusal by LoadData rejects the whole file, not just this face.
    if (!face.LoadData(std::move(lines), std::move(vertices), std::move(indices), std::move(normals),
                       std::move(material), nullptr, std::move(extra)))
      throw ELitError("Project file: a face that does not hold together");
  }

  // A loft's tail: its two lines, its points inline, quads, normals, colours and, with vertex
  // colours, the vertices of its two lines.
  void ReadLoftData(TLoftGL& loft, const TLitReader::TFaceWords& data) {
    const std::int32_t* word = data.Words.data();
    const std::int32_t* end = word + data.Words.size();
    std::vector<TLineGL*> lines;
    for (std::int32_t i = 0; i < data.Sizes[0]; ++i) lines.push_back(LineById(*word++));
    std::vector<TVec3f> points(static_cast<std::size_t>(data.Sizes[1]));
    for (TVec3f& p : points)
      for (int c = 0; c < 3; ++c) p[c] = std::bit_cast<float>(*word++);
    std::vector<std::int32_t> indices(word, word + data.Sizes[2]);
    word += data.Sizes[2];
    std::vector<std::uint32_t> normals(word, word + data.Sizes[3]);
    word += data.Sizes[3];
    // With vertex colours the material section ends with vertex ids, one per line vertex.
    std::int64_t references = 0;
    if (loft.MaterialMode() == TMaterialMode::VertexColors)
      for (const TLineGL* line : lines) references += line->VertexCount();
    const std::int64_t colorWords = data.Sizes[4] - references;
    if (colorWords < 0) throw ELitError("Project file: a loft that does not hold together");
    std::vector<std::uint32_t> colors(word, word + colorWords);
    word += colorWords;
    std::vector<TVertexGL*> colorVertices;
    for (std::int64_t i = 0; i < references; ++i) colorVertices.push_back(VertexById(*word++));
    if (word != end) throw ELitError("Project file: a loft that does not hold together");
    if (loft.MaterialMode() == TMaterialMode::Texture) throw ELitError("Project file: a textured face");
    loft.SetStoredRelativeAngle(data.RelativeAngle);
    if (!loft.LoadLoftData(std::move(lines), std::move(points), std::move(indices), std::move(normals),
                           std::move(colors), std::move(colorVertices)))
      throw ELitError("Project file: a loft that does not hold together");
  }

  // Vertices first, then lines, then faces, by the counts read so far.
  TPickAbleObject* ObjectById(std::int32_t id) const {
    // With 4 vertices, 3 lines and 1 face, ids 0 to 3 are vertices, 4 to 6 lines, and 7 gives 7 -
    // 4 - 3 = 0, the first face. Negative ids and those from 8 on throw.
    const auto vertices = static_cast<std::int64_t>(out_.Vertices.size());
    const auto lines = static_cast<std::int64_t>(out_.Lines.size());
    const auto faces = static_cast<std::int64_t>(out_.Faces.size());
    if (id >= 0 && id < vertices) return out_.Vertices[static_cast<std::size_t>(id)].get();
    if (id >= vertices && id < vertices + lines)
      return out_.Lines[static_cast<std::size_t>(id - vertices)].get();
    if (id >= vertices + lines && id < vertices + lines + faces)
      return out_.Faces[static_cast<std::size_t>(id - vertices - lines)].get();
    throw ELitError("Project file: object id out of range");
  }

  TLitReader reader_;
  TLitPurpose purpose_;
  TLitContents& out_;
  std::vector<TPickAbleObject*> entries_;  // objects in file order
};

std::vector<TVertexGL*> ColorVerticesOf(const TMeshGL& face) {
  const auto* loft = dynamic_cast<const TLoftGL*>(&face);
  return loft != nullptr ? loft->ColorVertices() : std::vector<TVertexGL*>{};
}

// Lines that cannot stand and vertices no line uses never enter the document; a closed line of
// two vertices becomes open. The hidden list forgets what is dropped.
void DropDegenerate(TLitContents& c) {
  std::unordered_set<const TPickAbleObject*> dropped;
  std::unordered_set<const TVertexGL*> used;
  for (auto& line : c.Lines) {
    const int n = line->VertexCount();
    if (!LineCanStand(*line)) {
      dropped.insert(line.get());
      continue;
    }
    if (line->Kind() == TObjectKind::ClosedLine && n == 2) line->SetKind(TObjectKind::OpenLine);
    for (int i = 0; i < n; ++i) used.insert(line->Vertex(i));
  }
  for (auto& vertex : c.Vertices) {
    if (!used.contains(vertex.get())) dropped.insert(vertex.get());
  }
  // A face standing on anything dropped would keep a pointer to an object that is freed.
  for (auto& face : c.Faces) {
    const bool lost =
        std::ranges::any_of(face->Lines(), [&](const TLineGL* l) { return dropped.contains(l); }) ||
        std::ranges::any_of(face->Vertices(), [&](const TVertexGL* v) { return dropped.contains(v); }) ||
        std::ranges::any_of(face->ExtraInput(), [&](const TVertexGL* v) { return dropped.contains(v); }) ||
        std::ranges::any_of(ColorVerticesOf(*face), [&](const TVertexGL* v) { return dropped.contains(v); });
    if (lost) dropped.insert(face.get());
  }
  if (dropped.empty()) return;
  std::erase_if(c.Faces, [&](const auto& face) { return dropped.contains(face.get()); });
  std::erase_if(c.Hidden, [&](const TPickAbleObject* o) { return dropped.contains(o); });
  std::erase_if(c.Lines, [&](const auto& line) { return dropped.contains(line.get()); });
  std::erase_if(c.Vertices, [&](const auto& vertex) { return dropped.contains(vertex.get()); });
}

// Moves the objects from the contents into the root's containers. The clean-up comes first, while
// the contents still own everything and can simply erase what must go.
void AttachObjects(TRootGL& root, TLitContents& c, bool silent) {
  DropDegenerate(c);
  const auto attach = [silent](TbaseColl& container, TPickAbleObject* object) {
    if (silent) {
      container.AttachSilent(object);
    } else {
      container.Attach(object);
    }
  };
  // release() gives up ownership as each object is handed over; the clear() that follows only
  // discards the empty pointers. Vertices go in before the lines and faces that refer to them.
  for (auto& vertex : c.Vertices) attach(root.Points(), vertex.release());
  c.Vertices.clear();
  for (auto& line : c.Lines) attach(root.Lines(), line.release());
  c.Lines.clear();
  for (auto& face : c.Faces) attach(root.Meshes(), face.release());
  c.Faces.clear();
  EditingState().TopologyDirty = true;
  root.Invalidate(dirty::Scene);
}

// The four display switches as the file has them.
void ApplyLayerFlags(TRootGL& root, std::uint16_t flags) {
  // Both arrays use the same order, and the notification below adds i to the first code, so the
  // four toggle codes must be consecutive in this order as well.
  TbaseColl* containers[4] = {&root.Points(), &root.Lines(), &root.Meshes(), &root.Solids()};
  const std::uint8_t bits[4] = {kShowVertices, kShowLines, kShowFaces, kShowSolids};
  for (int i = 0; i < 4; ++i) {
    // The notification toggles instead of setting a value, so a container that is already right
    // must be skipped. With flags 0x07 and all four shown, only the solids are switched.
    if (((flags & bits[i]) != 0) == containers[i]->Visible()) continue;
    // The main window toggles the switch together with its menu check.
    if (InstalledUIBridge() != nullptr) {
      UINotify(kNotifyToggleVertices + i);
    } else {
      containers[i]->SetVisible(!containers[i]->Visible());
    }
  }
}

// Picks the tag from the object's class before looking at its kind. This has to agree with
// WriteLine: the reader builds the object from the tag and takes its block size from that object.
std::uint8_t LineTag(const TLineGL& line) {
  if (dynamic_cast<const TCircleGL*>(&line) != nullptr) return tag::Circle;
  if (dynamic_cast<const TRectGL*>(&line) != nullptr) return tag::Rect;
  if (line.Kind() == TObjectKind::OpenLine || line.Kind() == TObjectKind::ClosedLine) return tag::Line;
  return tag::Symbol;
}

// Maps one object pass onto a quarter of the scale: item 500 of 1000 lines with base 25 gives 25 +
// 12 = 37. The caller keeps shown across the passes, so a value is not sent twice in a row. An
// empty pass counts as its base.
void Progress(int done, int count, int base, int& shown) {
  const int percent = base + (count > 0 ? static_cast<int>(static_cast<std::int64_t>(done) * 25 / count) : 0);
  if (percent == shown) return;
  shown = percent;
  std::uint8_t value = static_cast<std::uint8_t>(percent);
  UIRequest(kRequestProgress, &value);
}

// Scratch slots hold ids only while the save runs.
class TIdScope {
 public:
  explicit TIdScope(TRootGL& root) : root_(root) {}
  // Runs on every way out of the save, including an exception from the stream, so no ids stay
  // behind in the Tag fields.
  ~TIdScope() {
    for (TbaseColl* c :
         {static_cast<TbaseColl*>(&root_.Points()), static_cast<TbaseColl*>(&root_.Lines()),
          static_cast<TbaseColl*>(&root_.Meshes()), static_cast<TbaseColl*>(&root_.Solids())}) {
      for (int i = 0; i < c->Count(); ++i) c->Items(i)->SetTag(0);
    }
  }
  TIdScope(const TIdScope&) = delete;
  TIdScope& operator=(const TIdScope&) = delete;

 private:
  TRootGL& root_;
};

// Returns an empty vector when the view cannot be rendered or the pixel count does not fit the
// size; the save then goes on without a picture record. The exact size test matters because
// EncodeBmp reads width * height * 3 bytes unchecked.
std::vector<std::uint8_t> PreviewBmp(TRootGL& root) {
  TPicture picture;
  if (!root.RenderViewToPicture(kPreviewWidth, picture)) return {};
  if (picture.Width <= 0 || picture.Height <= 0 ||
      picture.Rgb.size() != static_cast<std::size_t>(picture.Width) * picture.Height * 3)
    return {};
  return EncodeBmp(picture.Width, picture.Height, picture.Rgb);
}

void WriteDocument(TRootGL& root, TStream& out, const std::string* note, bool withPreview,
                   const std::string* origin);

}  // namespace

TLitContents::TLitContents() = default;
TLitContents::~TLitContents() = default;

// Turns a stream error into false. The contents may be partly filled by then, so after false they
// must be thrown away and not applied.
bool ReadProject(TStream& in, TLitPurpose purpose, TLitContents& contents) {
  try {
    return TProjectReading(in, purpose, contents).Run();
  } catch (const EStreamError&) {
    return false;
  }
}

// Moves a fully read project into the root. Recording stays paused until the function returns, so
// that covers the clean-up and the modified flag as well.
void ApplyOpenedProject(TRootGL& root, TLitContents& c) {
  TRecordingPause pause(root.Recycle());
  UINotify(kNotifyLoadEnd);
  // Uses only the containers' own switches, so it does not need the objects to be attached yet.
  ApplyLayerFlags(root, c.Flags);
  if (c.HasCamera) root.Camera().RestoreState(c.Camera);
  AttachObjects(root, c, true);
  if (c.HasOptions) OptionsRecord().Assign(c.Options);
  for (TSavedView& view : c.Views) UIRequest(kRequestAddSavedView, &view);
  // The list first: whatever the clean-up takes out of the document leaves the list with it.
  if (!c.Hidden.empty()) UIRequest(kRequestSetHiddenList, &c.Hidden);
  // Emptied before the clean-up, which may remove objects these pointers name.
  c.Hidden.clear();
  root.RemoveDegenerate();
  // Comes last, so that a modified flag raised by the steps above does not stay on a project that
  // was just opened. The window is told only if the flag really changes.
  if (AppState().Modified) {
    AppState().Modified = false;
    UINotify(kNotifyModified);
  }
}

// Unlike opening, this attaches with Attach instead of AttachSilent and does not pause recording.
// Layer flags, camera and options of the merged file are ignored.
void ApplyMergedProject(TRootGL& root, TLitContents& c) {
  AttachObjects(root, c, false);
  root.RemoveDegenerate();
}

bool LoadProject(TRootGL& root, TStream& in) {
  TLitContents contents;
  if (!ReadProject(in, TLitPurpose::Open, contents)) return false;
  ApplyOpenedProject(root, contents);
  return true;
}

bool MergeProject(TRootGL& root, TStream& in) {
  TLitContents contents;
  if (!ReadProject(in, TLitPurpose::Merge, contents)) return false;
  ApplyMergedProject(root, contents);
  return true;
}

// The stream must be empty and at position 0, because the header is completed later at absolute
// offsets. With a null note the text is requested from the window.
void SaveProject(TRootGL& root, TStream& out, const std::string* note) {
  WriteDocument(root, out, note, true, nullptr);
}

namespace {

void WriteDocument(TRootGL& root, TStream& out, const std::string* note, bool withPreview,
                   const std::string* origin) {
  AppState().LastCommand = kSaveOperation;
  TIdScope ids(root);
  const std::vector<std::uint8_t> preview = withPreview ? PreviewBmp(root) : std::vector<std::uint8_t>();

  TLitWriter writer(out);
  writer.WriteHeader();
  if (AppState().FatalError) {
    TRunLogStamp stamp;
    UIRequest(kRequestDiagnosticStamp, &stamp);
    const std::array<std::uint8_t, 4> bytes = {stamp.mode, kSaveOperation, stamp.fatalCode, 0};
    writer.WriteStamp(bytes);
  }
  std::uint8_t layers = 0;
  if (root.Points().Visible()) layers |= kShowVertices;
  if (root.Lines().Visible()) layers |= kShowLines;
  if (root.Meshes().Visible()) layers |= kShowFaces;
  if (root.Solids().Visible()) layers |= kShowSolids;
  writer.WriteTag(layers);
  if (!preview.empty()) writer.WritePicture(preview);
  writer.WriteTag(tag::Separator);
  writer.WriteTag(tag::Camera);
  writer.WriteCamera(root.Camera().State());

  std::unordered_map<const TPickAbleObject*, std::int32_t> idOf;
  idOf.reserve(static_cast<std::size_t>(root.Points().Count() + root.Lines().Count()));
  std::int32_t next = 0;
  int shown = -1;
  TPointsGl& points = root.Points();
  for (int i = 0; i < points.Count(); ++i) {
    TVertexGL* vertex = points.Vertex(i);
    if (vertex == nullptr) continue;
    writer.WriteTag(tag::Vertex);
    writer.WriteVertex(*vertex);
    vertex->SetTag(next);
    idOf[vertex] = next++;
    Progress(i, points.Count(), 0, shown);
  }
  TLinesGL& lines = root.Lines();
  for (int i = 0; i < lines.Count(); ++i) {
    TLineGL* line = lines.Line(i);
    if (line == nullptr) continue;
    writer.WriteTag(LineTag(*line));
    writer.WriteLine(*line);
    line->SetTag(next);
    idOf[line] = next++;
    Progress(i, lines.Count(), 25, shown);
  }
  TMeshsGL& faces = root.Meshes();
  for (int i = 0; i < faces.Count(); ++i) {
    TMeshGL* face = faces.Face(i);
    if (face == nullptr || !IsFaceKind(face->Kind())) continue;
    writer.WriteTag(face->Kind() == TObjectKind::Loft ? tag::Loft : tag::Contour);
    writer.WriteFace(*face);
    face->SetTag(next);
    idOf[face] = next++;
    Progress(i, faces.Count(), 50, shown);
  }

  writer.WriteTag(tag::EndOfObjects);
  writer.WriteOptions(OptionsRecord());

  // The window's list may still name objects that left the document: only ids of objects that
  // were written go out, and the references themselves are never followed.
  std::vector<TPickAbleObject*> hidden;
  if (UIRequest(kRequestHiddenList, &hidden)) {
    std::vector<std::int32_t> hiddenIds;
    for (const TPickAbleObject* object : hidden) {
      const auto found = idOf.find(object);
      if (found != idOf.end()) hiddenIds.push_back(found->second);
    }
    if (!hiddenIds.empty()) {
      writer.WriteTag(tag::Hidden);
      writer.WriteIdList(hiddenIds);
    }
  }
  const TSavedViews* views = nullptr;
  if (UIRequest(kRequestSavedViews, &views) && views != nullptr) {
    for (int i = 0; i < views->Count(); ++i) {
      writer.WriteTag(tag::View);
      writer.WriteView(views->At(i).name, views->At(i).state);
    }
  }
  writer.WriteTag(tag::End);
  writer.FinishHeader();

  std::string text;
  if (note != nullptr) {
    text = *note;
  } else {
    UIRequest(kRequestNoteText, &text);
  }
  writer.WriteTrailer(text);
  if (origin != nullptr) writer.WriteTrailerSection(kTrailerOriginKind, *origin);
}

}  // namespace

bool SaveProjectFile(TRootGL& root, const std::string& path, const std::string* note, TBackup backup) {
  namespace fs = std::filesystem;
  // Refuses an empty path and one that ends in a separator, such as "plans/", since neither names
  // a file.
  if (fs::path(path).filename().empty()) return false;
  const std::string temporary = TemporaryPathBeside(path);
  try {
    {
      // The inner block closes the stream before ReplaceWithTemporary works with the file.
      std::unique_ptr<TStream> out = CreateFileStream(temporary, TFileMode::Create);
      SaveProject(root, *out, note);
    }
    return ReplaceWithTemporary(temporary, path, backup);
  } catch (const std::exception&) {
    // Whatever went wrong, the old file is untouched and the document stays modified.
  }
  std::error_code ignored;
  // The overload with an error code does not throw, so a temporary file that was never created
  // does no harm here.
  fs::remove(temporary, ignored);
  return false;
}

// Builds a project in memory, without a picture but with the original path as a third trailer
// section. WriteDocument overwrites LastCommand, so the earlier value is put back both on success
// and on an exception, which is passed on to the caller.
std::vector<std::uint8_t> EncodeRecoveryCopy(TRootGL& root, const std::string& note,
                                             const std::string& originalPath) {
  const std::uint8_t lastCommand = AppState().LastCommand;
  TMemoryStream out;
  // About the file's size, so the bytes are not moved again while they grow: a vertex record is
  // 37 bytes, a line's about 64 with two vertices.
  out.Reserve(static_cast<std::size_t>(root.Points().Count()) * 37 +
              static_cast<std::size_t>(root.Lines().Count()) * 64 + note.size() + originalPath.size() + 4096);
  try {
    WriteDocument(root, out, &note, false, &originalPath);
  } catch (...) {
    AppState().LastCommand = lastCommand;
    throw;
  }
  AppState().LastCommand = lastCommand;
  return out.TakeData();
}

// Gives an empty string when the file has no third section, when that section is empty or when it
// is of another kind, as for an ordinary save.
std::string ReadRecoveryOrigin(const std::string& path) {
  std::uint8_t kind = 0;
  const std::unique_ptr<TMemoryStream> section = ReadTrailerSection(path, 2, kind);
  if (section == nullptr || kind != kTrailerOriginKind) return {};
  return section->Bytes();
}

// Parses the whole file into contents that are then discarded, so the document is not touched.
// Progress requests are still sent while it reads.
bool ProjectFileReadable(const std::string& path) {
  try {
    std::unique_ptr<TStream> in = CreateFileStream(path, TFileMode::OpenRead);
    TLitContents contents;
    return ReadProject(*in, TLitPurpose::Open, contents);
  } catch (const EStreamError&) {
    return false;
  }
}

// Returns the data of the index-th trailer section, counted from 0, or null when it is missing,
// empty or cut off. For an empty section kind is already filled in although the result is null:
// index 0 of a saved file gives null with kind 1.
std::unique_ptr<TMemoryStream> ReadTrailerSection(const std::string& fileName, int index,
                                                  std::uint8_t& kind) {
  kind = 0;
  if (index < 0 || LowerExtension(fileName) != ".lit" || !FileReadable(fileName)) return nullptr;
  try {
    std::unique_ptr<TStream> in = CreateFileStream(fileName, TFileMode::OpenRead);
    const std::int64_t size = in->Size();
    // 31 bytes are just enough for the offset word at 27 to 30.
    if (size < static_cast<std::int64_t>(kHeaderSize)) return nullptr;
    std::array<std::uint8_t, 4> word{};
    in->SetPosition(static_cast<std::int64_t>(kTrailerOffsetAt));
    in->ReadBuffer(word.data(), word.size());
    const std::int64_t trailer = image::GetU32(word, 0);
    // Past the end, or inside the header (a save that never completed): no trailer.
    if (trailer <= static_cast<std::int64_t>(kRecordsAt) || trailer > size) return nullptr;
    in->SetPosition(trailer);
    std::array<std::uint8_t, kTrailerSectionHead> head{};
    // Sections have no directory, so the earlier ones are stepped over by their lengths. For the
    // note at index 1, one head with length 0 is read, and the next head is the note's.
    for (int i = 0; i < index; ++i) {
      if (in->Remaining() < static_cast<std::int64_t>(kTrailerSectionHead)) return nullptr;
      in->ReadBuffer(head.data(), head.size());
      const std::int64_t length = image::GetU32(head, 1);
      if (length > in->Remaining()) return nullptr;
      in->Seek(length, TSeekOrigin::Current);
    }
    if (in->Remaining() < static_cast<std::int64_t>(kTrailerSectionHead)) return nullptr;
    in->ReadBuffer(head.data(), head.size());
    kind = head[0];
    const std::int64_t length = image::GetU32(head, 1);
    if (length <= 0 || length > in->Remaining()) return nullptr;
    auto data = std::make_unique<TMemoryStream>();
    data->CopyFrom(*in, length);
    // Copying leaves the position at the end; the caller gets the stream ready to read from its
    // start.
    data->SetPosition(0);
    return data;
  } catch (const EStreamError&) {
    return nullptr;
  }
}

// Builds a 24-bit BMP from tightly packed RGB rows, top row first. The caller must supply width *
// height * 3 bytes; only the width and height are checked here.
std::vector<std::uint8_t> EncodeBmp(int width, int height, const std::vector<std::uint8_t>& rgb) {
  if (width <= 0 || height <= 0) return {};
  // BMP rows are padded to a multiple of 4 bytes. A width of 121 gives (363 + 3) & ~3 = 364, while
  // 120 gives 360 and needs no padding.
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
  const std::size_t pixels = stride * static_cast<std::size_t>(height);
  constexpr std::size_t kHeaders = 14 + 40;
  // Filled with zeros, so the padding and the header fields not set below are already right.
  std::vector<std::uint8_t> bmp(kHeaders + pixels, 0);
  bmp[0] = 'B';
  bmp[1] = 'M';
  image::PutU32(bmp, 2, static_cast<std::uint32_t>(bmp.size()));
  image::PutU32(bmp, 10, kHeaders);
  image::PutU32(bmp, 14, 40);
  image::PutU32(bmp, 18, static_cast<std::uint32_t>(width));
  image::PutU32(bmp, 22, static_cast<std::uint32_t>(height));  // positive: rows from the bottom
  image::PutU16(bmp, 26, 1);
  image::PutU16(bmp, 28, 24);
  image::PutU32(bmp, 34, static_cast<std::uint32_t>(pixels));
  for (int y = 0; y < height; ++y) {
    // The last source row goes first: with height 90, y = 0 reads row 89. The cast to size_t comes
    // before the multiplication, so large pictures do not overflow an int.
    const std::uint8_t* src = rgb.data() + static_cast<std::size_t>(height - 1 - y) * width * 3;
    std::uint8_t* dst = bmp.data() + kHeaders + static_cast<std::size_t>(y) * stride;
    for (int x = 0; x < width; ++x) {
      // BMP stores blue, green, red, so the first and third bytes change places.
      dst[x * 3] = src[x * 3 + 2];
      dst[x * 3 + 1] = src[x * 3 + 1];
      dst[x * 3 + 2] = src[x * 3];
    }
  }
  return bmp;
}

}  // namespace homara
