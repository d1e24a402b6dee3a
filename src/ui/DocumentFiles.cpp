// See DocumentFiles.h.
#include "ui/DocumentFiles.h"

#include <QImage>
#include <QString>
#include <fstream>

#include "editing/RootGL.h"
#include "files/ProjectFile.h"
#include "foundation/FileUtils.h"
#include "foundation/OptionsRecord.h"
#include "foundation/Streams.h"

namespace homara {

namespace {

// Reads the whole project; false when the file cannot be opened or read as one.
bool ReadProjectFile(const std::string& path, TLitPurpose purpose, TLitContents& contents) {
  // Only a stream error becomes false; other exceptions pass to the caller. After false, contents
  // may be partly filled, and the callers return without using it.
  try {
    std::unique_ptr<TStream> in = CreateFileStream(ShortPath(path), TFileMode::OpenRead);
    return ReadProject(*in, purpose, contents);
  } catch (const EStreamError&) {
    return false;
  }
}

}  // namespace

bool TDocumentFiles::OpenProject(TRootGL& root, const std::string& path,
                                 const std::function<void()>& prepare) {
  // Lends the caller's function to LoadProject for this one call. LoadProject is virtual: the one
  // below sets preparedByLoader_ and calls prepare between reading and applying, while an override
  // that leaves the flag alone gets prepare run after it.
  prepare_ = &prepare;
  preparedByLoader_ = false;
  bool loaded = false;
  try {
    loaded = LoadProject(root, path);
  } catch (...) {
    // The pointer refers to the caller's object, so it must not outlast this call, even on an
    // exception; a later direct LoadProject would call through it.
    prepare_ = nullptr;
    throw;
  }
  prepare_ = nullptr;
  if (!preparedByLoader_) prepare();
  return loaded;
}

bool TDocumentFiles::LoadProject(TRootGL& root, const std::string& path) {
  // Set before the read, so that a failed read also keeps OpenProject from emptying the document.
  preparedByLoader_ = true;
  TLitContents contents;
  if (!ReadProjectFile(path, TLitPurpose::Open, contents)) return false;
  // Null when LoadProject is called directly; the caller has then emptied the document itself.
  if (prepare_ != nullptr) (*prepare_)();
  ApplyOpenedProject(root, contents);
  return true;
}

bool TDocumentFiles::MergeProject(TRootGL& root, const std::string& path) {
  TLitContents contents;
  if (!ReadProjectFile(path, TLitPurpose::Merge, contents)) return false;
  ApplyMergedProject(root, contents);
  return true;
}

bool TDocumentFiles::SaveProject(TRootGL& root, const std::string& path, const std::string& note) {
  // The file replaced stays beside it as "<name>.bak": a save of the wrong document can be undone.
  return SaveProjectFile(root, path, &note, TBackup::Keep);
}

bool TDocumentFiles::LoadNote(const std::string& path, std::string& note) {
  std::uint8_t kind = 0;
  const std::unique_ptr<TMemoryStream> section = ReadTrailerSection(path, 1, kind);
  // note is assigned only on success, so the caller's text survives a false answer.
  if (section == nullptr || kind != 2) return false;
  note = section->Bytes();
  return true;
}
bool TDocumentFiles::Import(TRootGL&, const std::string&) { return false; }

bool ExportFormatBuilt(const std::string& path) {
  const std::string ext = LowerExtension(path);
  return ext == ".bmp" || ext == ".png" || ext == ".jpg" || ext == ".tga";
}

bool TDocumentFiles::Export(TRootGL& root, const std::string& path) {
  if (!ExportFormatBuilt(path)) return false;
  const std::string ext = LowerExtension(path);
  TPicture picture;
  if (!root.RenderToPicture(OptionsRecord().ExportWidth(), OptionsRecord().ExportHeight(), picture))
    return false;
  // A render can succeed and still give an empty picture, which is not written.
  if (picture.Width <= 0 || picture.Height <= 0) return false;
  if (ext == ".tga") return WriteTga(path, picture.Width, picture.Height, picture.Rgb.data());
  // QImage uses the picture's bytes without copying them, so picture must outlive image. The row
  // length is passed because the rows are packed: at width 101 they take 303 bytes, where QImage
  // would otherwise assume 304.
  const QImage image(picture.Rgb.data(), picture.Width, picture.Height, picture.Width * 3,
                     QImage::Format_RGB888);
  const char* format = ext == ".bmp" ? "BMP" : ext == ".png" ? "PNG" : "JPG";
  // JPEG is saved at quality 90; -1 leaves the other formats at Qt's default.
  return image.save(QString::fromStdString(path), format, ext == ".jpg" ? 90 : -1);
}

bool WriteTga(const std::string& path, int width, int height, const unsigned char* rgb) {
  // The header holds each dimension in two bytes, so 65535 is the largest that fits.
  if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  unsigned char header[18] = {};
  header[2] = 2;  // uncompressed true colour
  // Low byte first: a width of 640 (0x0280) is stored as 0x80, 0x02.
  header[12] = static_cast<unsigned char>(width & 0xFF);
  header[13] = static_cast<unsigned char>(width >> 8);
  header[14] = static_cast<unsigned char>(height & 0xFF);
  header[15] = static_cast<unsigned char>(height >> 8);
  header[16] = 24;
  header[17] = 0x20;  // rows from the top
  out.write(reinterpret_cast<const char*>(header), sizeof header);
  std::string row(static_cast<std::size_t>(width) * 3, '\0');
  for (int y = 0; y < height; ++y) {
    // The cast comes first so that the whole product is computed in size_t; a large picture would
    // overflow int.
    const unsigned char* src = rgb + static_cast<std::size_t>(y) * width * 3;
    for (int x = 0; x < width; ++x) {  // TGA stores blue, green, red
      row[x * 3] = static_cast<char>(src[x * 3 + 2]);
      row[x * 3 + 1] = static_cast<char>(src[x * 3 + 1]);
      row[x * 3 + 2] = static_cast<char>(src[x * 3]);
    }
    out.write(row.data(), static_cast<std::streamsize>(row.size()));
  }
  return static_cast<bool>(out);
}

}  // namespace homara
