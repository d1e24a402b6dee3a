// Replacing a file without a moment in which it is missing or half written: the new bytes go to a
// temporary file beside the target, which is then renamed over it; the file it replaces may be kept
// as "<name>.bak", one generation.
#pragma once

#include <string>
#include <string_view>

namespace homara {

enum class TBackup { None, Keep };

// A temporary file name in the target's folder, unique among this process's and other processes'.
std::string TemporaryPathBeside(const std::string& target);
// target + ".bak".
std::string BackupPathOf(const std::string& target);

// Renames the (complete) temporary file over target. With TBackup::Keep an existing regular file
// at target is first kept as its backup, replacing an older backup; a backup that cannot be made
// does not stop the replacement, since the new bytes are what the user asked to keep. False when
// the rename fails: the temporary file is then removed and target is as it was.
bool ReplaceWithTemporary(const std::string& temporary, const std::string& target, TBackup backup);

// Writes bytes to a temporary file beside target, flushes them to the disk and renames the file
// over target. False on any failure; target is then as it was and no temporary file is left.
bool WriteFileReplacing(const std::string& target, std::string_view bytes);

}  // namespace homara
