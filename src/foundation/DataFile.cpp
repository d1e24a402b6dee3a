// TDataFile: loading and saving through CreateFileStream.
#include "foundation/DataFile.h"

namespace homara {

// Loading and saving by name first record the bare file name, then open a stream and hand it to
// the virtual stream method.
std::string FileNameWithoutFolder(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  // Without a separator the whole path is the name; a path ending in one gives an empty name.
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void TDataFile::LoadFromFile(const std::string& fileName) {
  resourceName_ = FileNameWithoutFolder(fileName);
  std::unique_ptr<TStream> stream = CreateFileStream(fileName, TFileMode::OpenRead);
  LoadFromStream(*stream);
}

void TDataFile::SaveToFile(const std::string& fileName) {
  resourceName_ = FileNameWithoutFolder(fileName);
  std::unique_ptr<TStream> stream = CreateFileStream(fileName, TFileMode::Create);
  SaveToStream(*stream);
}

void TDataFile::SaveToStream(TStream&) {}

}  // namespace homara
