// The document's project-file operations: save, open and merge, and the trailer sections (the
// project note). A file is read whole into a scratch set of objects first; only a file that read
// cleanly reaches the document, so a broken file never leaves half a drawing behind.
//
// Vertices, lines, rectangles, circles and contour faces are read. Records of objects that do not
// exist yet in this program (door and window symbols, loft faces, groups, components, proxies,
// bands, texture and furniture resources) make a file unreadable rather than half read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/AtomicFile.h"
#include "foundation/OptionsRecord.h"
#include "foundation/Streams.h"
#include "render/CameraState.h"
#include "render/SavedViews.h"

namespace homara {

class TLineGL;
class TMeshGL;
class TPickAbleObject;
class TRootGL;
class TVertexGL;

// What a project file holds, read but not yet in any document. Owns its objects until they are
// attached.
struct TLitContents {
  TLitContents();
  ~TLitContents();
  TLitContents(const TLitContents&) = delete;
  TLitContents& operator=(const TLitContents&) = delete;

  std::uint16_t Flags = 0;  // the layer-flag byte
  bool HasCamera = false;
  TCameraStateBytes Camera{};
  bool HasOptions = false;
  TOptionsRecord::TBytes Options{};
  std::vector<std::unique_ptr<TVertexGL>> Vertices;
  std::vector<std::unique_ptr<TLineGL>> Lines;  // declared after the vertices: freed first
  std::vector<std::unique_ptr<TMeshGL>> Faces;  // and these before the lines they name
  std::vector<TSavedView> Views;
  std::vector<TPickAbleObject*> Hidden;  // objects of this set
};

enum class TLitPurpose {
  Open,   // everything: objects, options, views, hidden list
  Merge,  // the objects up to the end-of-objects record; object ids name entries of the file
};

// Reads a whole project file into contents. False (contents partly filled, nothing else touched)
// when the header is refused, a record does not fit, a value is out of range, a tag is unknown
// or names an object this program cannot read yet, or a completed file was cut short.
bool ReadProject(TStream& in, TLitPurpose purpose, TLitContents& contents);

// Puts what was read into an emptied document as the open command does: layer switches (notices
// 61, 62-65), camera, objects, options, saved views (request 71), hidden list (request 70); undo
// is not recorded and the document counts as unmodified.
void ApplyOpenedProject(TRootGL& root, TLitContents& contents);
// Adds what was read to the document as ordinary (undoable) additions.
void ApplyMergedProject(TRootGL& root, TLitContents& contents);

// The document operations on streams. LoadProject expects the document emptied already; both
// leave the document as it was and answer false for a file that cannot be read.
bool LoadProject(TRootGL& root, TStream& in);
bool MergeProject(TRootGL& root, TStream& in);

// Writes the whole document. The note is taken from the main window (request 41) when none is
// given. Throws on a stream failure.
void SaveProject(TRootGL& root, TStream& out, const std::string* note = nullptr);
// Writes into a temporary file in the target's folder and renames it over the target; the old
// file stays as it was when anything fails. With TBackup::Keep the file replaced is kept as
// "<name>.bak". False on failure.
bool SaveProjectFile(TRootGL& root, const std::string& path, const std::string* note = nullptr,
                     TBackup backup = TBackup::None);

// A recovery copy of the document, in memory: the project as a save writes it but without the
// preview picture (no rendering on the way, which a program in trouble may not survive), and with
// the path of the project it stands for (empty when untitled) as a trailer section after the note.
// The diagnostics' last command stays as it was. Throws on a stream failure.
std::vector<std::uint8_t> EncodeRecoveryCopy(TRootGL& root, const std::string& note,
                                             const std::string& originalPath);
// The project path a recovery copy stands for; empty when it names none.
std::string ReadRecoveryOrigin(const std::string& path);
// Whether the file reads as one whole project; no document is touched.
bool ProjectFileReadable(const std::string& path);

// The data of trailer section index (0-based) of a project file, and its kind; null when the file
// is missing, not a ".lit" file, or has no such section.
std::unique_ptr<TMemoryStream> ReadTrailerSection(const std::string& fileName, int index, std::uint8_t& kind);

// A 24-bit bottom-up Windows BMP of a top-down RGB picture.
std::vector<std::uint8_t> EncodeBmp(int width, int height, const std::vector<std::uint8_t>& rgbTopDown);

}  // namespace homara
