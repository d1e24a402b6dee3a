// See FileUtils.h.
#include "foundation/FileUtils.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "foundation/FoundationConstants.h"

namespace homara {
namespace fs = std::filesystem;

namespace {

// Cuts stored and typed paths into folder, name and extension, and looks up files and folders on
// disk. Separators of both kinds count throughout, since paths may come from Windows. The
// filesystem queries take an error_code, so a failed lookup reads as false or an empty string
// instead of throwing. IsValidImage gets the type from LowerExtension, which relies on
// StoredFileName, and then checks only the leading bytes that ReadHead returns.
bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// The folder part including its final separator, as the search cuts it ("" when none).
std::string FolderPart(const std::string& path) {
  // The base of the reverse iterator lies just past the separator found: "/a/b.txt" gives "/a/".
  // Without a separator it equals begin(), which gives "".
  const auto end = std::find_if(path.rbegin(), path.rend(), IsSeparator);
  return std::string(path.begin(), end.base());
}

bool FolderExists(const std::string& folder) {
  if (folder.empty()) return false;
  std::error_code error;
  return fs::is_directory(folder, error);
}

// Touches ASCII letters only, so the result does not depend on the locale and bytes of multi-byte
// characters stay intact.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

// The first n bytes of the file; fewer when it is shorter.
std::string ReadHead(const std::string& path, std::size_t n) {
  std::string head(n, '\0');
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return {};
  head.resize(std::fread(head.data(), 1, n, file));
  std::fclose(file);
  return head;
}

}  // namespace

std::string FileVersionText() {
  return std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." +
         std::to_string(kVersionRelease) + "." + std::to_string(kVersionBuild);
}

std::string ShortPath(const std::string& path) { return path; }

// With only "/a" existing, "/a/b/c.txt" is tried as "/a/b/", then as "/a/", and the answer is
// "/a".
std::string NearestExistingFolder(const std::string& path) {
  std::string rest = FolderPart(path);
  int cuts = 0;
  while (!rest.empty()) {
    // A Windows-style "\" in the remaining text is read as the Linux separator as well.
    std::string slashed = rest;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    // The text is tried as written first, because a Linux folder name may itself contain a
    // backslash.
    if (!FolderExists(rest) && FolderExists(slashed)) rest = slashed;
    if (FolderExists(rest)) {
      // "/a/b/" reads as "/a/b"; the root stays "/".
      if (rest.size() > 1 && IsSeparator(rest.back())) rest.pop_back();
      return rest;
    }
    // The text ends in a separator here; without dropping it, FolderPart would return the same
    // text again and the loop would not end.
    rest.pop_back();
    rest = FolderPart(rest);
    ++cuts;
    if (cuts % kFolderSearchCutsPerCheck == 0 && std::none_of(rest.begin(), rest.end(), IsSeparator))
      return {};
  }
  return {};
}

bool FileReadable(const std::string& path) {
  struct stat info {};
  // A successful stat is enough: a folder passes too, and permission to open is not tested.
  return !path.empty() && stat(path.c_str(), &info) == 0;
}

std::string LowerExtension(std::string_view path) {
  // Only the name is searched, so the dot in "/a.b/c" does not count as an extension.
  const std::string name = StoredFileName(path);
  const auto dot = name.rfind('.');
  if (dot == std::string::npos) return {};
  std::string extension = name.substr(dot);
  std::transform(extension.begin(), extension.end(), extension.begin(), LowerAscii);
  return extension;
}

bool IsValidImage(const std::string& path) {
  std::error_code error;
  if (path.empty() || !fs::is_regular_file(path, error)) return false;
  const std::string extension = LowerExtension(path);
  // For these types one readable byte is enough, which rules out empty files.
  if (extension == ".jpg" || extension == ".jpeg" || extension == ".png")
    return ReadHead(path, 1).size() == 1;
  if (extension == ".bmp") return ReadHead(path, 2) == "BM";
  if (extension == ".tga") {
    constexpr std::size_t kTgaHeaderSize = 18;
    const std::string header = ReadHead(path, kTgaHeaderSize);
    // Must come before the header bytes are indexed, as a shorter file gives a shorter string.
    if (header.size() < kTgaHeaderSize) return false;
    const auto colourMapType = static_cast<unsigned char>(header[1]);
    const auto pixelDepth = static_cast<unsigned char>(header[16]);
    return colourMapType == 0 && (pixelDepth == 24 || pixelDepth == 32);
  }
  return false;
}

// "D:\tex\wood.jpg" gives "wood.jpg" and "C:wood.jpg" gives the same. The two leading characters
// are dropped only if no separator was found, so "/tex/a:b" keeps "a:b".
std::string StoredFileName(std::string_view storedPath) {
  const auto end = std::find_if(storedPath.rbegin(), storedPath.rend(), IsSeparator);
  std::string name(end.base(), storedPath.end());
  // "C:name" (a drive-relative path) keeps only the name.
  if (name.size() >= 2 && name[1] == ':' && end == storedPath.rend()) name.erase(0, 2);
  return name;
}

std::string FindFileIgnoringCase(const std::string& folder, const std::string& name) {
  // These would match the folder itself or its parent rather than an entry in it.
  if (name.empty() || name == "." || name == "..") return {};
  std::error_code error;
  const fs::path exact = fs::path(folder) / name;
  // The exact spelling wins when the folder holds both "A.jpg" and "a.jpg"; the scan below takes
  // whichever match the directory lists first.
  if (fs::exists(exact, error)) return exact.string();
  // A missing or unreadable folder sets error, which ends the loop and gives an empty result.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string candidate = it->path().filename().string();
    if (EqualIgnoringCase(candidate, name)) return it->path().string();
  }
  return {};
}

}  // namespace homara
