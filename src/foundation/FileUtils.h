// File and path helpers: the program's version text, folder search for file dialogs, image
// checks for the texture library, and finding files named in Windows-era stored paths.
#pragma once

#include <string>
#include <string_view>

namespace homara {

// "major.minor.release.build" of the program.
std::string FileVersionText();
// Linux has no short (8.3) names: the path itself.
std::string ShortPath(const std::string& path);

// From the folder part of path, cut the last character and take the folder part again until an
// existing folder is found; empty when nothing exists. Both "/" and "\" separate folders.
std::string NearestExistingFolder(const std::string& path);

// The file exists (the system gives its attributes).
bool FileReadable(const std::string& path);

// A readable regular file of an extension the picture readers take (".bmp" starting "BM", ".jpg",
// ".jpeg", ".png", ".tga" with colour-map type 0 and 24 or 32 bits per pixel).
bool IsValidImage(const std::string& path);
// The lower-cased extension with its dot ("" when none).
std::string LowerExtension(std::string_view path);

// The file name of a stored path, split at both "\" and "/" (drive letters fall away too).
std::string StoredFileName(std::string_view storedPath);
// folder/name when it exists; else the folder's entry whose name equals name ignoring ASCII case;
// else empty.
std::string FindFileIgnoringCase(const std::string& folder, const std::string& name);

}  // namespace homara
