// Helpers of the project-file record tests: saving and loading through memory, masking bytes
// written out by hand, and a document settled so that its bytes hold nothing of undo or drawing.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "editing/EditingState.h"
#include "editing/RecycleManager.h"
#include "editing/RootGL.h"
#include "files/LitFormat.h"
#include "files/ProjectFile.h"
#include "foundation/AppState.h"
#include "foundation/OptionsRecord.h"
#include "foundation/Streams.h"
#include "scene/BaseColl.h"

namespace homara::test {

using TBytes = std::vector<std::uint8_t>;

struct TCleanState {
  TCleanState() {
    AppState() = {};
    EditingState() = {};
    OptionsRecord().SetDefaultOptions();
  }
};

inline TBytes Save(TRootGL& root) {
  TMemoryStream out;
  SaveProject(root, out);
  return out.Data();
}
inline bool Load(TRootGL& root, const TBytes& bytes) {
  TMemoryStream in(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return LoadProject(root, in);
}
inline bool Merge(TRootGL& root, const TBytes& bytes) {
  TMemoryStream in(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return MergeProject(root, in);
}
inline TBytes Masked(const TBytes& bytes) {
  TBytes out = bytes;
  for (std::uint8_t& b : out) b ^= lit::kMask;
  return out;
}
inline void Put32(TBytes& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
inline TBytes From(const TBytes& bytes, std::size_t at) {
  return TBytes(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end());
}

// What the undo history and the renderer leave in an object's bytes is theirs; start from clean.
inline void Settle(TRootGL& root) {
  root.Recycle().Clear();
  for (TbaseColl* c : std::initializer_list<TbaseColl*>{&root.Points(), &root.Lines(), &root.Meshes()})
    for (int i = 0; i < c->Count(); ++i) {
      c->Items(i)->SetUndoState(0);
      c->Items(i)->ClearChangeFlags();
    }
}

// The file with a masked little-endian word, or one masked byte, replaced.
inline TBytes Patched(TBytes file, std::size_t at, std::uint32_t value) {
  for (int b = 0; b < 4; ++b) file[at + b] = static_cast<std::uint8_t>(value >> (8 * b)) ^ lit::kMask;
  return file;
}
inline TBytes PatchedByte(TBytes file, std::size_t at, std::uint8_t value) {
  file[at] = value ^ lit::kMask;
  return file;
}

struct TBrokenFile {
  const char* what;
  TBytes file;
};

// Neither opening nor merging takes anything from a broken file.
inline void ExpectRefused(const TBrokenFile& c) {
  TRootGL target(nullptr);
  EXPECT_FALSE(Load(target, c.file)) << c.what;
  EXPECT_EQ(target.Meshes().Count(), 0) << c.what;
  EXPECT_EQ(target.Lines().Count(), 0) << c.what;
  EXPECT_FALSE(Merge(target, c.file)) << c.what;
  EXPECT_EQ(target.Meshes().Count(), 0) << c.what;
}

}  // namespace homara::test
