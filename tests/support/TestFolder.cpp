// Private per-process test folder; see TestFolder.h.
#include "TestFolder.h"

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace homara::test {
namespace {
// Moves the process into a unique temporary folder and removes it again. The path is kept here
// from entering to leaving; while it is empty, leaving does nothing. The environment variables are
// set for the whole process and are not restored.
std::string g_folder;
}

void EnterPrivateFolder() {
  // mkdtemp writes the final name over the X's, so it needs a modifiable string.
  std::string tmpl = (std::filesystem::temp_directory_path() / "homara-test-XXXXXX").string();
  if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("cannot create a test folder");
  g_folder = tmpl;
  const std::filesystem::path f(g_folder);
  for (const char* sub : {"home", "data", "config", "cache", "runtime", "work", "homara"})
    std::filesystem::create_directories(f / sub);
  // The XDG rules require a runtime directory that its owner alone can access.
  std::filesystem::permissions(f / "runtime", std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace);
  setenv("HOME", (f / "home").c_str(), 1);
  setenv("XDG_DATA_HOME", (f / "data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (f / "config").c_str(), 1);
  setenv("XDG_CACHE_HOME", (f / "cache").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (f / "runtime").c_str(), 1);
  setenv("HOMARA_HOME", (f / "homara").c_str(), 1);
  std::filesystem::current_path(f / "work");
}

void LeavePrivateFolder() {
  if (g_folder.empty()) return;
  std::error_code ec;
  // Steps out first, because the working directory lies inside the folder being deleted.
  std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
  std::filesystem::remove_all(g_folder, ec);
  g_folder.clear();
}

const std::string& PrivateFolder() { return g_folder; }

std::string FixturePath(const std::string& relative) {
  return std::string(HOMARA_TESTS_DIR) + "/" + relative;
}

}  // namespace homara::test
