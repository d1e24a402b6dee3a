// Where the program keeps the files it writes next to itself (run.ini, Run.Log, the project
// folder) and where it finds its read-only resource folders ("纹理", "块模型").
#pragma once

#include <string>
#include <vector>

namespace homara {

// The folder of the running executable (UTF-8, no trailing separator).
std::string ExecutableFolder();
// $XDG_DATA_HOME/Homara, or ~/.local/share/Homara; not created here.
std::string DataFolder();
// HOMARA_HOME when set; else the executable's folder when writable; else DataFolder.
std::string ProgramFolder();
// ProgramFolder joined with a file name.
std::string ProgramFilePath(const std::string& fileName);
// Creates the folder (and its parents) if needed; false when that fails.
bool EnsureFolder(const std::string& folder);

// The folders searched, in order, for a read-only resource: the program folder, the executable's
// folder and the data folder, each once.
std::vector<std::string> ResourceSearchFolders();
// The first existing folder of that name in ResourceSearchFolders; empty when none exists.
std::string FindResourceFolder(const std::string& name);

}  // namespace homara
