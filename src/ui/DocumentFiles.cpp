// See DocumentFiles.h.
#include "ui/DocumentFiles.h"

#include <QImage>
#include <QString>
#include <fstream>

#include "editing/RootGL.h"
#include "foundation/FileUtils.h"
#include "foundation/OptionsRecord.h"

namespace homara {

bool TDocumentFiles::LoadProject(TRootGL&, const std::string&) { return false; }
bool TDocumentFiles::MergeProject(TRootGL&, const std::string&) { return false; }
bool TDocumentFiles::SaveProject(TRootGL&, const std::string&, const std::string&) { return false; }
bool TDocumentFiles::LoadNote(const std::string&, std::string&) { return false; }
bool TDocumentFiles::Import(TRootGL&, const std::string&) { return false; }

bool TDocumentFiles::Export(TRootGL& root, const std::string& path) {
  const std::string ext = LowerExtension(path);
  if (ext != ".bmp" && ext != ".png" && ext != ".jpg" && ext != ".tga") return false;
  TPicture picture;
  if (!root.RenderToPicture(OptionsRecord().ExportWidth(), OptionsRecord().ExportHeight(), picture))
    return false;
  if (picture.Width <= 0 || picture.Height <= 0) return false;
  if (ext == ".tga") return WriteTga(path, picture.Width, picture.Height, picture.Rgb.data());
  const QImage image(picture.Rgb.data(), picture.Width, picture.Height, picture.Width * 3,
                     QImage::Format_RGB888);
  const char* format = ext == ".bmp" ? "BMP" : ext == ".png" ? "PNG" : "JPG";
  return image.save(QString::fromStdString(path), format, ext == ".jpg" ? 90 : -1);
}

bool WriteTga(const std::string& path, int width, int height, const unsigned char* rgb) {
  if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  unsigned char header[18] = {};
  header[2] = 2;  // uncompressed true colour
  header[12] = static_cast<unsigned char>(width & 0xFF);
  header[13] = static_cast<unsigned char>(width >> 8);
  header[14] = static_cast<unsigned char>(height & 0xFF);
  header[15] = static_cast<unsigned char>(height >> 8);
  header[16] = 24;
  header[17] = 0x20;  // rows from the top
  out.write(reinterpret_cast<const char*>(header), sizeof header);
  std::string row(static_cast<std::size_t>(width) * 3, '\0');
  for (int y = 0; y < height; ++y) {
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
