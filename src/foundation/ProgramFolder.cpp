// See ProgramFolder.h.
#include "foundation/ProgramFolder.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "foundation/FoundationConstants.h"

namespace homara {
namespace fs = std::filesystem;

namespace {

// Decides where the program keeps its files and looks for its resources, from environment
// variables, the executable's location and the user's data folder. Nothing is cached, so each call
// reads the environment and file system afresh. Paths are only computed here; EnsureFolder is the
// one function that creates anything.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// A lone "/" is kept, since stripping it would leave an empty path.
std::string WithoutTrailingSeparator(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

bool IsFolder(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::is_directory(path, error);
}

}  // namespace

std::string ExecutableFolder() {
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  // If the current folder cannot be read either, the result is empty, which callers test for.
  if (error) return fs::current_path(error).string();
  return WithoutTrailingSeparator(exe.parent_path().string());
}

std::string DataFolder() {
  std::string base = Environment("XDG_DATA_HOME");
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (base.empty() || base.front() != '/') {
    const std::string home = Environment("HOME");
    base = (home.empty() ? std::string("/tmp") : home) + "/.local/share";
  }
  return WithoutTrailingSeparator(base) + "/" + kDataFolderName;
}

std::string ProgramFolder() {
  // HOMARA_HOME wins without any check that it exists or is writable. The executable's folder is
  // taken only if this process may write there.
  const std::string home = Environment("HOMARA_HOME");
  if (!home.empty()) return WithoutTrailingSeparator(home);
  const std::string exeFolder = ExecutableFolder();
  if (!exeFolder.empty() && access(exeFolder.c_str(), W_OK) == 0) return exeFolder;
  return DataFolder();
}

std::string ProgramFilePath(const std::string& fileName) {
  const std::string folder = ProgramFolder();
  return folder == "/" ? folder + fileName : folder + "/" + fileName;
}

bool EnsureFolder(const std::string& folder) {
  if (folder.empty()) return false;
  std::error_code error;
  fs::create_directories(folder, error);
  // Asks the file system again because create_directories also returns false for a folder that
  // already exists.
  return IsFolder(folder);
}

std::vector<std::string> ResourceSearchFolders() {
  std::vector<std::string> folders;
  // Without HOMARA_HOME, ProgramFolder repeats one of the other two, so duplicates are dropped
  // while the order of preference stays.
  for (const std::string& folder : {ProgramFolder(), ExecutableFolder(), DataFolder()})
    if (!folder.empty() && std::find(folders.begin(), folders.end(), folder) == folders.end())
      folders.push_back(folder);
  return folders;
}

std::string FindResourceFolder(const std::string& name) {
  // The first match wins; an empty string means no folder had it.
  for (const std::string& folder : ResourceSearchFolders()) {
    const std::string candidate = folder + "/" + name;
    if (IsFolder(candidate)) return candidate;
  }
  return {};
}

}  // namespace homara
