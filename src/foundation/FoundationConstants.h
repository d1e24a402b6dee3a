// Fixed tolerances, limits and names of the foundation layer, in one place.
#pragma once

#include <cstddef>

namespace homara {

// Line-plane intersection: below this |normal . direction| the line runs parallel to the plane.
inline constexpr double kLinePlaneParallelLimit = 1e-30;
// Segment-segment closest points: below this determinant the segments count as parallel.
inline constexpr double kSegmentParallelLimit = 1e-9;

// The program's version as FileVersionText shows it; keep in step with project(VERSION) in CMake.
inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 0;
inline constexpr int kVersionRelease = 0;
inline constexpr int kVersionBuild = 0;

// NearestExistingFolder: after every this many cuts a text without separators gives up.
inline constexpr int kFolderSearchCutsPerCheck = 5;

// IsIntegerText: the most characters an integer text may have (fits a 32-bit integer).
inline constexpr std::size_t kMaxIntegerTextLength = 9;

// The options record.
inline constexpr std::size_t kOptionsRecordSize = 204;
inline constexpr int kMaxCustomColours = 8;
inline constexpr int kMaxCustomLinePatterns = 4;
// The exported picture's side is a u16 in the record; larger sizes than this would only ever be a
// corrupt file asking for gigabytes of pixels.
inline constexpr int kMaxExportPictureSide = 8192;

// File names of the program's own files (UTF-8; they are path components).
inline constexpr const char* kRunLogFileName = "Run.Log";
inline constexpr const char* kOptionsFileName = "App.opt";
inline constexpr const char* kDataFolderName = "Homara";
// The recovery copies of unsaved work, in the program folder, and the stamp of the last clean close
// kept with them.
inline constexpr const char* kRecoveryFolderName = "恢复";
inline constexpr const char* kCleanCloseStampName = "正常关闭";
// Names a program tries for its recovery copy before it gives up on keeping one.
inline constexpr int kRecoveryNameAttempts = 100;
// A recovery copy is written once the user has left the program alone this long after a change.
inline constexpr int kRecoveryIdleMs = 2000;

}  // namespace homara
