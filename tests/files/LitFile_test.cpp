// The project file without a GL context: the bytes of a saved document checked against the
// layout written out by hand, round trips, merge, and files that must be refused without the
// open document changing.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "ProjectWindow.h"
#include "editing/EditingState.h"
#include "editing/RecycleManager.h"
#include "editing/RootGL.h"
#include "files/LitFormat.h"
#include "files/ProjectFile.h"
#include "foundation/AppState.h"
#include "foundation/OptionsRecord.h"
#include "foundation/Persistence.h"
#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"
#include "render/SavedViews.h"
#include "scene/CircleGL.h"
#include "scene/LineGL.h"
#include "scene/RectGL.h"
#include "scene/VertexGL.h"

using namespace homara;

namespace {

using TBytes = std::vector<std::uint8_t>;

struct TCleanState {
  TCleanState() {
    AppState() = {};
    EditingState() = {};
    OptionsRecord().SetDefaultOptions();
  }
};

TVertexGL* NewVertex(const TVec3f& p, const char* name) {
  auto* v = new TVertexGL(p, nullptr);
  v->SetName(name);
  return v;
}

// A line through new vertices at the points, attached to the document.
TLineGL* AddLine(TRootGL& root, std::initializer_list<TVec3f> points, TObjectKind k, const char* name) {
  auto* line = new TLineGL(nullptr);
  line->SetName(name);
  int i = 0;
  for (const TVec3f& p : points) {
    const std::string vertexName = std::string(name) + std::to_string(i++);
    line->AddVertex(NewVertex(p, vertexName.c_str()));
  }
  line->SetKind(k);
  root.Lines().Attach(line);
  return line;
}

TBytes Save(TRootGL& root, const std::string* note = nullptr) {
  TMemoryStream out;
  SaveProject(root, out, note);
  return out.Data();
}

TBytes Unmask(TBytes bytes) {
  for (std::uint8_t& b : bytes) b ^= lit::kMask;
  return bytes;
}

TBytes Slice(const TBytes& bytes, std::size_t at, std::size_t n) {
  return TBytes(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
}

std::uint32_t U32(const TBytes& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

TBytes Le32(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
          static_cast<std::uint8_t>(v >> 24)};
}

bool Load(TRootGL& root, const TBytes& bytes) {
  TMemoryStream in(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return LoadProject(root, in);
}

bool Merge(TRootGL& root, const TBytes& bytes) {
  TMemoryStream in(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return MergeProject(root, in);
}

// What a document holds, for "nothing changed" checks.
std::string Describe(TRootGL& root) {
  std::string s;
  for (int i = 0; i < root.Points().Count(); ++i) {
    const auto* v = static_cast<TVertexGL*>(root.Points().Items(i));
    s += "v " + v->Name() + " " + std::to_string(v->X()) + "," + std::to_string(v->Y()) + "," +
         std::to_string(v->Z()) + " u" + std::to_string(v->UseCount()) + " s" +
         std::to_string(v->StateBits()) + ";";
  }
  for (int i = 0; i < root.Lines().Count(); ++i) {
    const TLineGL* l = root.Lines().Line(i);
    s += "l " + l->Name() + " k" + std::to_string(KindByte(l->Kind())) + " s" +
         std::to_string(l->StateBits()) + " w" + std::to_string(l->Width()) + " p" +
         std::to_string(l->StipplePattern()) + " c" + std::to_string(l->Color().r) + "." +
         std::to_string(l->Color().g) + "." + std::to_string(l->Color().b);
    if (const auto* c = dynamic_cast<const TCircleGL*>(l)) {
      s += " seg" + std::to_string(c->Segments()) + " at" + std::to_string(c->Center().x) + "," +
           std::to_string(c->Center().y) + "," + std::to_string(c->Center().z);
    }
    if (dynamic_cast<const TRectGL*>(l) != nullptr) s += " rect";
    for (int j = 0; j < l->VertexCount(); ++j) s += " " + l->Vertex(j)->Name();
    s += ";";
  }
  return s;
}

TRectGL* AddRect(TRootGL& root) {
  auto* rect = new TRectGL(nullptr);
  rect->MakeCorners({{{0, 0, 0}, {0, 2, 0}, {4, 2, 0}, {4, 0, 0}}}, &root.Points());
  root.Lines().Attach(rect);
  return rect;
}

TCircleGL* AddCircle(TRootGL& root, int segments) {
  auto* circle = new TCircleGL(nullptr);
  EXPECT_TRUE(circle->MakePolygon({5, 5, 0}, {0, 0, 1}, {6, 5, 0}, segments, &root.Points()));
  root.Lines().Attach(circle);
  return circle;
}

class LitFileTest : public ::testing::Test {
 protected:
  TCleanState clean;
  TProjectWindow window;
  TRootGL root{nullptr};
};

// Offsets of the empty document's file, from the layout: header 31, flags 1, separator, camera
// tag and 81 bytes, end-of-objects tag and 204 option bytes, end tag.
constexpr std::size_t kCameraTagAt = 33, kCameraAt = 34, kEndOfObjectsAt = 115, kOptionsAt = 116,
                      kEndAt = 320, kTrailerAt = 321;

TEST_F(LitFileTest, AnEmptyDocumentSavesAsHeaderCameraOptionsEndAndTrailer) {
  const std::string note = "ab";
  const TBytes file = Save(root, &note);
  ASSERT_EQ(file.size(), kTrailerAt + 5 + 5 + 2);

  EXPECT_EQ(file[0], 0x25);
  EXPECT_EQ(file[1], 0xD6);
  for (const lit::THeaderMark& mark : lit::kHeaderMarks)
    EXPECT_EQ((file[mark.offset] & mark.bit) != 0, mark.set) << "mark at " << mark.offset;
  EXPECT_NE(U32(file, 20), lit::kReservedWord);
  EXPECT_EQ(file[24], 0);
  EXPECT_EQ(file[25], 2);
  EXPECT_EQ(file[26], 0);
  EXPECT_EQ(U32(file, 27), kTrailerAt);
  EXPECT_EQ(file[31], 0x0F);  // all four containers shown
  EXPECT_EQ(file[32], 0);     // separator
  EXPECT_EQ(file[kCameraTagAt], 1);
  const TCameraStateBytes camera = EncodeCameraState(root.Camera().State());
  EXPECT_EQ(Unmask(Slice(file, kCameraAt, 81)), TBytes(camera.begin(), camera.end()));
  EXPECT_EQ(file[kEndOfObjectsAt], 6);
  const auto& options = OptionsRecord().Bytes();
  EXPECT_EQ(Unmask(Slice(file, kOptionsAt, 204)), TBytes(options.begin(), options.end()));
  EXPECT_EQ(file[kEndAt], 7);
  const TBytes trailer = {0x01, 0, 0, 0, 0, 0x02, 0x02, 0, 0, 0, 'a', 'b'};
  EXPECT_EQ(Slice(file, kTrailerAt, trailer.size()), trailer);

  // Opens back to an empty document with the same camera and options.
  TRootGL other(nullptr);
  OptionsRecord().SetCircleSegments(5);
  other.Camera().TopView();
  ASSERT_TRUE(Load(other, file));
  EXPECT_EQ(other.Points().Count(), 0);
  EXPECT_EQ(other.Lines().Count(), 0);
  EXPECT_EQ(EncodeCameraState(other.Camera().State()), camera);
  EXPECT_EQ(OptionsRecord().Bytes(), options);
}

TEST_F(LitFileTest, HeaderWordNeverTakesTheReservedValueAndTheStampGoesToOffsetSix) {
  AppState().FatalError = true;
  AppState().FatalCode = 9;
  const TBytes file = Save(root);
  // Mode (no answer: 0), the save's operation code 2, the fatal code (no answer: 0), 0.
  EXPECT_EQ(Slice(file, 6, 4), (TBytes{0, 2, 0, 0}));
  EXPECT_EQ(AppState().LastCommand, 2);
}

TEST_F(LitFileTest, ALineIsWrittenAsTwoVertexRecordsAndALineRecordWithIds) {
  TLineGL* line = AddLine(root, {{0, 0, 0}, {1, 0, 0}}, TObjectKind::OpenLine, "L");
  line->SetColor({10, 20, 30});
  line->SetWidth(3);
  line->SetStippleFactor(2);
  line->SetStipple(0x0F0F);
  // What the undo history and the renderer leave in an object's bytes is theirs; start from clean.
  for (TPickAbleObject* o :
       {static_cast<TPickAbleObject*>(line), static_cast<TPickAbleObject*>(line->Vertex(0)),
        static_cast<TPickAbleObject*>(line->Vertex(1))}) {
    o->SetUndoState(0);
    o->ClearChangeFlags();
  }
  const TBytes file = Save(root);
  std::size_t at = kEndOfObjectsAt;  // the objects start where the empty file's end-of-objects was

  const auto vertexRecord = [&](const char* name, float x) {
    TBytes image(36, 0);
    image[0] = 12;  // kind
    image[10] = 1;  // use count: one line
    image[12] = static_cast<std::uint8_t>(std::strlen(name));
    std::memcpy(&image[13], name, std::strlen(name));
    std::memcpy(&image[24], &x, 4);
    return image;
  };
  EXPECT_EQ(file[at], 2);
  EXPECT_EQ(Unmask(Slice(file, at + 1, 36)), vertexRecord("L0", 0.0f));
  at += 37;
  EXPECT_EQ(file[at], 2);
  EXPECT_EQ(Unmask(Slice(file, at + 1, 36)), vertexRecord("L1", 1.0f));
  at += 37;

  TBytes lineImage(36, 0);
  lineImage[0] = 13;
  lineImage[12] = 1;
  lineImage[13] = 'L';
  lineImage[24] = 3;     // width
  lineImage[25] = 2;     // stipple factor
  lineImage[26] = 0x0F;  // pattern
  lineImage[27] = 0x0F;
  lineImage[28] = 10;  // colour
  lineImage[29] = 20;
  lineImage[30] = 30;
  EXPECT_EQ(file[at], 3);
  EXPECT_EQ(Unmask(Slice(file, at + 1, 36)), lineImage);
  at += 37;
  TBytes tail = Le32(2);
  for (std::uint32_t id : {0u, 1u}) {
    const TBytes b = Le32(id);
    tail.insert(tail.end(), b.begin(), b.end());
  }
  EXPECT_EQ(Unmask(Slice(file, at, 12)), tail);
  at += 12;
  EXPECT_EQ(file[at], 6);
  // The save's numbering is gone again.
  EXPECT_EQ(line->Tag(), 0);
  EXPECT_EQ(line->Vertex(1)->Tag(), 0);
}

// The stored kind byte of a line record, as an older writer or another tool may have left it.
TEST_F(LitFileTest, AClosedLineStoredAsKindFourOrFourteenReadsBackClosed) {
  AddLine(root, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, TObjectKind::ClosedLine, "T");
  const TBytes file = Save(root);
  const std::size_t lineAt = kEndOfObjectsAt + 3 * 37;
  ASSERT_EQ(file[lineAt], 3);
  struct TCase {
    std::uint8_t stored;
    std::uint8_t read;
  };
  for (const TCase c : {TCase{14, 14}, TCase{4, 14}, TCase{13, 13}, TCase{15, 13}, TCase{99, 13}}) {
    TBytes patched = file;
    patched[lineAt + 1] = c.stored ^ lit::kMask;
    TRootGL other(nullptr);
    ASSERT_TRUE(Load(other, patched));
    ASSERT_EQ(other.Lines().Count(), 1);
    EXPECT_EQ(KindByte(other.Lines().Line(0)->Kind()), c.read) << "stored " << int(c.stored);
  }
}

TEST_F(LitFileTest, ADocumentRoundTripsWithViewsHiddenObjectsAndNote) {
  TLineGL* open = AddLine(root, {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}}, TObjectKind::OpenLine, "open");
  TLineGL* closed =
      AddLine(root, {{0, 0, 1}, {2, 0, 1}, {2, 2, 1}, {0, 2, 1}}, TObjectKind::ClosedLine, "closed");
  AddRect(root)->SetColor({1, 2, 3});
  AddCircle(root, 6)->SetName("c6");
  closed->SetColor({200, 100, 50});
  closed->SetWidth(4);
  closed->SetVisible(false);
  open->Vertex(2)->SetVisible(false);
  root.Lines().SetVisible(false);
  root.Camera().FrontView();
  TCameraState viewState = root.Camera().State();
  window.Views.Add("front", viewState);
  window.Views.Add("\xC7\xB0", viewState);  // a GBK name
  window.Hidden = {closed, open->Vertex(2)};
  window.Note = "note";
  OptionsRecord().SetCircleSegments(7);
  const std::string before = Describe(root);
  const TBytes file = Save(root);

  TProjectWindow second;  // the loading side's window
  OptionsRecord().SetDefaultOptions();
  TRootGL other(nullptr);
  ASSERT_TRUE(Load(other, file));
  EXPECT_EQ(Describe(other), before);
  // The window toggles the line container's switch (and its menu check).
  EXPECT_EQ(second.Count(kNotifyToggleLines), 1);
  EXPECT_EQ(second.Count(kNotifyToggleVertices), 0);
  EXPECT_EQ(other.Camera().State(), root.Camera().State());
  EXPECT_EQ(OptionsRecord().CircleSegments(), 7);
  ASSERT_EQ(second.Views.Count(), 2);
  EXPECT_EQ(second.Views.At(1).name, "\xC7\xB0");
  EXPECT_EQ(second.Views.At(0).state, viewState);
  ASSERT_EQ(second.Hidden.size(), 2u);
  EXPECT_EQ(second.Hidden[0], other.Lines().Line(1));
  EXPECT_EQ(second.Hidden[1], other.Lines().Line(0)->Vertex(2));
  EXPECT_EQ(typeid(*other.Lines().Line(2)), typeid(TRectGL));
  EXPECT_EQ(typeid(*other.Lines().Line(3)), typeid(TCircleGL));
  EXPECT_EQ(second.Count(kNotifyLoadEnd), 1);
  EXPECT_FALSE(AppState().Modified);
  // Every object starts clean: no selection marks, no scratch numbers.
  for (int i = 0; i < other.Lines().Count(); ++i) {
    EXPECT_EQ(other.Lines().Line(i)->EditState(), 0);
    EXPECT_EQ(other.Lines().Line(i)->Tag(), 0);
  }
}

TEST_F(LitFileTest, TheHiddenListOnlyNamesObjectsStillInTheDocument) {
  TLineGL* kept = AddLine(root, {{0, 0, 0}, {1, 0, 0}}, TObjectKind::OpenLine, "kept");
  TLineGL gone(nullptr);  // never in the document
  window.Hidden = {&gone, nullptr, kept};
  const TBytes file = Save(root);
  TProjectWindow second;
  TRootGL other(nullptr);
  ASSERT_TRUE(Load(other, file));
  ASSERT_EQ(second.Hidden.size(), 1u);
  EXPECT_EQ(second.Hidden[0], other.Lines().Line(0));
}

TEST_F(LitFileTest, MergingTwiceAddsTheObjectsTwiceAndKeepsTheDocumentsOwnState) {
  AddLine(root, {{0, 0, 0}, {1, 0, 0}}, TObjectKind::OpenLine, "a");
  AddLine(root, {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}}, TObjectKind::ClosedLine, "b");
  window.Views.Add("v", root.Camera().State());
  const TBytes file = Save(root);

  TProjectWindow second;
  TRootGL other(nullptr);
  AddLine(other, {{5, 5, 5}, {6, 5, 5}}, TObjectKind::OpenLine, "own");
  other.Camera().TopView();
  const TCameraState camera = other.Camera().State();
  AppState().Modified = false;
  ASSERT_TRUE(Merge(other, file));
  ASSERT_TRUE(Merge(other, file));
  EXPECT_EQ(other.Lines().Count(), 5);
  EXPECT_EQ(other.Points().Count(), 2 + 2 * 5);
  EXPECT_EQ(other.Lines().Line(3)->Name(), "a");
  EXPECT_EQ(other.Lines().Line(4)->Kind(), TObjectKind::ClosedLine);
  EXPECT_EQ(other.Camera().State(), camera);
  EXPECT_EQ(second.Views.Count(), 0);
  EXPECT_TRUE(AppState().Modified);  // a merge is an edit
}

// The empty document's end-of-objects tag position plus the records of one line of two vertices.
class LitRefusalTest : public LitFileTest {
 protected:
  void SetUp() override {
    AddLine(root, {{0, 0, 0}, {1, 0, 0}}, TObjectKind::OpenLine, "L");
    window.Hidden = {root.Lines().Line(0)};
    window.Views.Add("v", root.Camera().State());
    window.Note = "n";
    sample = Save(root);
    // The newest document receives the scene's reports, so the target comes after the sample.
    targetDocument = std::make_unique<TRootGL>(nullptr);
    AddLine(target(), {{3, 3, 3}, {4, 4, 4}}, TObjectKind::OpenLine, "mine");
    target().Camera().LeftView();
    before = Describe(target());
    camera = target().Camera().State();
  }
  TRootGL& target() { return *targetDocument; }
  // Neither open nor merge takes the file, and the document stays exactly as it was. Merge reads
  // only up to the end of the objects, so what follows them concerns open alone.
  void ExpectRefused(const TBytes& bytes, const std::string& what, bool afterObjects = false) {
    EXPECT_FALSE(Load(target(), bytes)) << what;
    if (!afterObjects) {
      EXPECT_FALSE(Merge(target(), bytes)) << what;
    }
    EXPECT_EQ(Describe(target()), before) << what;
    EXPECT_EQ(target().Camera().State(), camera) << what;
  }
  static constexpr std::size_t kLineAt = kEndOfObjectsAt + 2 * 37;
  static constexpr std::size_t kTailAt = kLineAt + 37;
  TBytes sample;
  std::unique_ptr<TRootGL> targetDocument;
  std::string before;
  TCameraState camera;
};

TEST_F(LitRefusalTest, AFileCutAtAnyLengthIsRefused) {
  for (std::size_t n = 0; n < sample.size(); ++n)
    ExpectRefused(Slice(sample, 0, n), "cut at " + std::to_string(n));
  EXPECT_TRUE(Load(target(), sample));
}

TEST_F(LitRefusalTest, OutOfRangeValuesAndUnknownTagsAreRefused) {
  const auto masked = [](std::uint32_t v) { return Unmask(Le32(v)); };
  const auto patch = [&](std::size_t at, const TBytes& bytes) {
    TBytes file = sample;
    std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(at));
    return file;
  };
  // The hidden-list record follows the options: tag, masked length 4, one masked id.
  const std::size_t hiddenAt = kTailAt + 12 + 1 + 204;
  ASSERT_EQ(sample[hiddenAt], 15);
  struct TCase {
    const char* what;
    TBytes file;
    bool afterObjects = false;
  };
  const TCase cases[] = {
      {"vertex id past the vertices", patch(kTailAt + 8, masked(2))},
      {"vertex id of the line itself", patch(kTailAt + 8, masked(7))},
      {"negative vertex id", patch(kTailAt + 4, masked(0xFFFFFFFF))},
      {"vertex count beyond the file", patch(kTailAt, masked(0x10000000))},
      {"negative vertex count", patch(kTailAt, masked(0x80000000))},
      {"hidden id past the objects", patch(hiddenAt + 5, masked(3)), true},
      {"hidden list not whole ids", patch(hiddenAt + 1, masked(3)), true},
      {"hidden list longer than the file", patch(hiddenAt + 1, masked(0x7FFFFFFF)), true},
      {"unknown tag", patch(kLineAt, {0x55})},
      {"loft face record (not readable yet)", patch(kLineAt, {10})},
      {"texture record (not readable yet)", patch(kLineAt, {16})},
      {"vertex coordinate not a number", patch(kEndOfObjectsAt + 1 + 24, Unmask({0, 0, 0xC0, 0x7F}))},
      {"bad magic", patch(0, {0x26})},
      {"trailer offset beyond the file", patch(27, Le32(static_cast<std::uint32_t>(sample.size() + 1)))},
      {"trailer offset not after an end tag", patch(27, Le32(40))},
  };
  for (const TCase& c : cases) ExpectRefused(c.file, c.what, c.afterObjects);
  for (const lit::THeaderMark& mark : lit::kHeaderMarks) {
    TBytes file = sample;
    file[mark.offset] ^= mark.bit;
    ExpectRefused(file, "header mark at " + std::to_string(mark.offset));
  }
  TBytes reserved = patch(20, Le32(lit::kReservedWord));
  ExpectRefused(reserved, "reserved word");
}

// A stream that fails as the archive layer would inside a record, once reading reaches a place.
class TFaultingStream : public TMemoryStream {
 public:
  TFaultingStream(const TBytes& bytes, std::int64_t faultAt, std::function<void()> fault)
      : TMemoryStream(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())),
        faultAt_(faultAt),
        fault_(std::move(fault)) {}
  std::size_t Read(void* buffer, std::size_t count) override {
    if (Position() == faultAt_) fault_();
    return TMemoryStream::Read(buffer, count);
  }

 private:
  std::int64_t faultAt_;
  std::function<void()> fault_;
};

// The archive's own errors (version, signature, class, broken list) did not derive from the
// stream error the project reader catches: met inside a record they escaped the read and ended
// the program instead of refusing the file.
TEST_F(LitRefusalTest, ArchiveErrorsInsideARecordRefuseTheFile) {
  struct TCase {
    const char* what;
    std::function<void()> fault;
  };
  const TCase cases[] = {
      {"unknown archive version", [] { TPersistentObject().RaiseVersionError(3); }},
      {"class nobody registered", [] { GetPersistentClass("TNoSuchClass"); }},
      {"wrong signature", [] { throw EInvalidFileSignature("Invalid file signature"); }},
      {"broken list archive", [] { throw EBrokenArchive("Broken ObjectList archive"); }},
      {"read type error", [] { throw EReadError("TBinaryReader, read type error"); }},
  };
  for (const TCase& c : cases) {
    for (const bool merge : {false, true}) {
      TFaultingStream in(sample, kLineAt, c.fault);
      bool read = true;
      EXPECT_NO_THROW(read = merge ? MergeProject(target(), in) : LoadProject(target(), in)) << c.what;
      EXPECT_FALSE(read) << c.what;
      EXPECT_EQ(Describe(target()), before) << c.what;
    }
  }
}

TEST_F(LitRefusalTest, AnyTagWhoseLowSevenBitsAreSevenEndsTheRecords) {
  const std::size_t endAt = U32(sample, 27) - 1;
  ASSERT_EQ(sample[endAt], 7);
  TBytes file = sample;
  file[endAt] = 0x87;
  target().Clear();
  EXPECT_TRUE(Load(target(), file));
  EXPECT_EQ(target().Lines().Count(), 1);
  // High bits of other tags are ignored too.
  file[kLineAt] = 0x83;
  target().Clear();
  EXPECT_TRUE(Load(target(), file));
  EXPECT_EQ(target().Lines().Count(), 1);
}

TEST_F(LitRefusalTest, AnUnfinishedSaveReadsToTheEndOfItsRecords) {
  // Format number not yet 2, no end tag, no trailer: what there is counts.
  TBytes file = Slice(sample, 0, kTailAt + 12 + 1 + 204);
  file[25] = 0;
  target().Clear();
  ASSERT_TRUE(Load(target(), file));
  EXPECT_EQ(target().Lines().Count(), 1);
}

TEST_F(LitFileTest, DegenerateLinesAndUnusedVerticesStayOutOfTheDocument) {
  AddLine(root, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, TObjectKind::ClosedLine, "c");
  const TBytes file = Save(root);
  // Cut the closed line to its first two vertices: it comes back open; the third vertex, now
  // unused, does not come back at all.
  TBytes patched = file;
  const std::size_t tailAt = kEndOfObjectsAt + 3 * 37 + 37;
  const TBytes two = Unmask(Le32(2));
  std::copy(two.begin(), two.end(), patched.begin() + static_cast<std::ptrdiff_t>(tailAt));
  patched.erase(patched.begin() + static_cast<std::ptrdiff_t>(tailAt + 12),
                patched.begin() + static_cast<std::ptrdiff_t>(tailAt + 16));
  const std::uint32_t trailer = U32(patched, 27) - 4;
  const TBytes t = Le32(trailer);
  std::copy(t.begin(), t.end(), patched.begin() + 27);
  TRootGL other(nullptr);
  ASSERT_TRUE(Load(other, patched));
  ASSERT_EQ(other.Lines().Count(), 1);
  EXPECT_EQ(other.Lines().Line(0)->Kind(), TObjectKind::OpenLine);
  EXPECT_EQ(other.Points().Count(), 2);
}

TEST_F(LitFileTest, TheNoteIsTheSecondTrailerSection) {
  const std::string path = "house.lit";
  const std::string note = "\xB1\xE3\xBC\xE3 text";
  ASSERT_TRUE(SaveProjectFile(root, path, &note));
  std::uint8_t kind = 0;
  std::unique_ptr<TMemoryStream> section = ReadTrailerSection(path, 1, kind);
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(section->Bytes(), note);
  EXPECT_EQ(ReadTrailerSection(path, 0, kind), nullptr);  // kind 1, empty
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(ReadTrailerSection(path, 2, kind), nullptr);
  EXPECT_EQ(ReadTrailerSection(path, -1, kind), nullptr);
  std::filesystem::copy_file(path, "house.txt");
  EXPECT_EQ(ReadTrailerSection("house.txt", 1, kind), nullptr);
  EXPECT_EQ(ReadTrailerSection("missing.lit", 1, kind), nullptr);
}

// A stream that takes a few bytes and then fails, as a full disk would.
class TFailingStream : public TMemoryStream {
 public:
  std::size_t Write(const void* buffer, std::size_t count) override {
    if (Size() + static_cast<std::int64_t>(count) > 100) return 0;
    return TMemoryStream::Write(buffer, count);
  }
};

std::unique_ptr<TStream> FailingFiles(const std::string&, TFileMode) {
  return std::make_unique<TFailingStream>();
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(LitFileTest, AFailedSaveKeepsTheOldFileAndLeavesNoTemporaryBehind) {
  namespace fs = std::filesystem;
  fs::create_directory("work");
  const std::string path = "work/house.lit";
  { std::ofstream(path, std::ios::binary) << "old contents"; }

  SetFileStreamFunction(FailingFiles);
  EXPECT_FALSE(SaveProjectFile(root, path));
  SetFileStreamFunction(nullptr);
  EXPECT_EQ(FileText(path), "old contents");
  EXPECT_EQ(std::distance(fs::directory_iterator("work"), fs::directory_iterator()), 1);

  // A folder nobody may write to (root may write anywhere, so only checked for others).
  if (::geteuid() != 0) {
    ::chmod("work", 0555);
    EXPECT_FALSE(SaveProjectFile(root, path));
    ::chmod("work", 0755);
    EXPECT_EQ(FileText(path), "old contents");
  }
  EXPECT_FALSE(SaveProjectFile(root, "no such folder/house.lit"));
  EXPECT_FALSE(SaveProjectFile(root, "work"));  // a folder is never replaced by a file
  EXPECT_TRUE(fs::is_directory("work"));

  ASSERT_TRUE(SaveProjectFile(root, path));
  EXPECT_NE(FileText(path), "old contents");
  EXPECT_EQ(std::distance(fs::directory_iterator("work"), fs::directory_iterator()), 1);
}

TEST(LitBmp, ThePreviewIsABottomUpTwentyFourBitBitmapWithPaddedRows) {
  // 2 x 2: top row red, green; bottom row blue, white.
  const std::vector<std::uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
  const std::vector<std::uint8_t> bmp = EncodeBmp(2, 2, rgb);
  ASSERT_EQ(bmp.size(), 54u + 2 * 8);
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[1], 'M');
  EXPECT_EQ(U32(bmp, 2), bmp.size());
  EXPECT_EQ(U32(bmp, 10), 54u);
  EXPECT_EQ(U32(bmp, 18), 2u);
  EXPECT_EQ(U32(bmp, 22), 2u);
  EXPECT_EQ(bmp[28], 24);
  const std::vector<std::uint8_t> rows = {255, 0, 0,   255, 255, 255, 0, 0,   // bottom: blue, white (BGR)
                                          0,   0, 255, 0,   255, 0,   0, 0};  // top: red, green
  EXPECT_EQ(std::vector<std::uint8_t>(bmp.begin() + 54, bmp.end()), rows);
}

}  // namespace

namespace {

TEST_F(LitFileTest, WithoutAWindowTheLayerFlagsSetTheSwitchesDirectly) {
  root.Lines().SetVisible(false);
  root.Solids().SetVisible(false);
  const TBytes file = Save(root);
  EXPECT_EQ(file[31], 0x05);
  InstallUIBridge(nullptr);
  TRootGL other(nullptr);
  ASSERT_TRUE(Load(other, file));
  EXPECT_TRUE(other.Points().Visible());
  EXPECT_FALSE(other.Lines().Visible());
  EXPECT_TRUE(other.Meshes().Visible());
  EXPECT_FALSE(other.Solids().Visible());
}

}  // namespace

namespace {

TEST_F(LitFileTest, RectanglesAndCirclesHaveTheirOwnTagsAndACircleMustMatchItsSegments) {
  AddRect(root);
  AddCircle(root, 6);
  const TBytes file = Save(root);
  // Four corners, six circle vertices, then the rectangle and the circle records.
  const std::size_t rectAt = kEndOfObjectsAt + 10 * 37;
  ASSERT_EQ(file[rectAt], 4);
  EXPECT_EQ(file[rectAt + 1], 15 ^ lit::kMask);
  const std::size_t circleAt = rectAt + 1 + 36 + 4 + 4 * 4;
  ASSERT_EQ(file[circleAt], 5);
  EXPECT_EQ(file[circleAt + 1], 16 ^ lit::kMask);
  EXPECT_EQ(file[circleAt + 1 + 36], 6 ^ lit::kMask);  // segments
  EXPECT_EQ(Unmask(Slice(file, circleAt + 1 + 52, 4)), Le32(6));

  TBytes patched = file;
  patched[circleAt + 1 + 36] = 5 ^ lit::kMask;
  TRootGL other(nullptr);
  ASSERT_TRUE(Load(other, patched));
  ASSERT_EQ(other.Lines().Count(), 1);  // the circle no longer matches its vertices: dropped
  EXPECT_EQ(other.Lines().Line(0)->Kind(), TObjectKind::Rect);
  EXPECT_EQ(other.Points().Count(), 4);
}

TEST_F(LitFileTest, OpeningRecordsNoUndoStepsAndMergingIsOneUndoableEdit) {
  AddLine(root, {{0, 0, 0}, {1, 0, 0}}, TObjectKind::OpenLine, "a");
  const TBytes file = Save(root);
  TRootGL other(nullptr);
  other.Recycle().CloseStep();
  ASSERT_TRUE(Load(other, file));
  other.Recycle().CloseStep();
  EXPECT_EQ(other.Recycle().StepCount(), 0);
  ASSERT_TRUE(Merge(other, file));
  other.Recycle().CloseStep();
  EXPECT_EQ(other.Recycle().StepCount(), 1);
  other.Recycle().Undo();
  EXPECT_EQ(other.Lines().Count(), 1);
  EXPECT_EQ(other.Points().Count(), 2);
}

}  // namespace

namespace {

// The recovery copy is the saved project with one trailer section more: the path of the project
// it stands for, kind 3, after the note.
TEST_F(LitFileTest, ARecoveryCopyCarriesItsProjectsPathAfterTheNoteAndReadsBackAsTheDocument) {
  AddLine(root, {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}}, TObjectKind::OpenLine, "a");
  AppState().LastCommand = 13;
  const std::string note = "note";
  const std::string origin = "/home/\xE5\xAE\xB6/house.lit";
  const TBytes bytes = EncodeRecoveryCopy(root, note, origin);
  EXPECT_EQ(AppState().LastCommand, 13);  // the diagnostics still name the user's last command
  const std::size_t trailer = U32(bytes, lit::kTrailerOffsetAt);
  TBytes expected = {1, 0, 0, 0, 0, 2};
  for (const TBytes& part : {Le32(4), TBytes(note.begin(), note.end()), TBytes{3}, Le32(origin.size()),
                             TBytes(origin.begin(), origin.end())})
    expected.insert(expected.end(), part.begin(), part.end());
  EXPECT_EQ(Slice(bytes, trailer, bytes.size() - trailer), expected);
  // No preview picture: the records start with the separator.
  EXPECT_EQ(bytes[lit::kRecordsAt], 0);

  {
    std::ofstream("copy.lit", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  EXPECT_EQ(ReadRecoveryOrigin("copy.lit"), origin);
  EXPECT_TRUE(ProjectFileReadable("copy.lit"));
  TRootGL other(nullptr);
  ASSERT_TRUE(Load(other, bytes));
  EXPECT_EQ(Describe(other), Describe(root));

  // An ordinary save names no project.
  ASSERT_TRUE(SaveProjectFile(root, "plain.lit", &note));
  EXPECT_EQ(ReadRecoveryOrigin("plain.lit"), "");
}

// A copy cut short by a crash in the middle of its write must not open as half a drawing.
TEST_F(LitFileTest, ARecoveryCopyCutShortAnywhereDoesNotRead) {
  AddLine(root, {{0, 0, 0}, {1, 0, 0}}, TObjectKind::OpenLine, "a");
  const TBytes bytes = EncodeRecoveryCopy(root, "note", "/p/house.lit");
  const std::string copy(bytes.begin(), bytes.end());
  for (const std::size_t cut : {std::size_t{1}, std::size_t{6}, copy.size() / 2, copy.size() - 40}) {
    { std::ofstream("cut.lit", std::ios::binary) << copy.substr(0, copy.size() - cut); }
    EXPECT_FALSE(ProjectFileReadable("cut.lit")) << cut;
  }
  EXPECT_FALSE(ProjectFileReadable("missing.lit"));
}

// Saving over a project keeps the file replaced as "<name>.bak"; a save that fails touches neither.
TEST_F(LitFileTest, SavingOverAProjectKeepsThePreviousBytesAsItsBackup) {
  namespace fs = std::filesystem;
  fs::create_directory("work");
  const std::string path = "work/house.lit";
  { std::ofstream(path, std::ios::binary) << "old contents"; }
  { std::ofstream(path + ".bak", std::ios::binary) << "older contents"; }
  SetFileStreamFunction(FailingFiles);
  EXPECT_FALSE(SaveProjectFile(root, path, nullptr, TBackup::Keep));
  SetFileStreamFunction(nullptr);
  EXPECT_EQ(FileText(path), "old contents");
  EXPECT_EQ(FileText(path + ".bak"), "older contents");

  AddLine(root, {{0, 0, 0}, {1, 0, 0}}, TObjectKind::OpenLine, "a");
  ASSERT_TRUE(SaveProjectFile(root, path, nullptr, TBackup::Keep));
  EXPECT_EQ(FileText(path + ".bak"), "old contents");
  const std::string saved = FileText(path);
  ASSERT_TRUE(SaveProjectFile(root, path, nullptr, TBackup::Keep));
  EXPECT_EQ(FileText(path + ".bak"), saved);
  EXPECT_EQ(std::distance(fs::directory_iterator("work"), fs::directory_iterator()), 2);
}

}  // namespace
