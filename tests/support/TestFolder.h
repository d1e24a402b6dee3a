// Gives each test process a private, empty folder as current directory, home and program-data
// folder, so that no test reads another's (or the user's) settings.
#pragma once
#include <string>

namespace homara::test {

// Creates the folder and points cwd, HOME, XDG_* and HOMARA_HOME at it. Called by the test mains.
void EnterPrivateFolder();
// Removes the folder again (at exit).
void LeavePrivateFolder();
// The folder made by EnterPrivateFolder.
const std::string& PrivateFolder();
// The folder of test fixtures checked into the repository (tests/).
std::string FixturePath(const std::string& relative);

}  // namespace homara::test
