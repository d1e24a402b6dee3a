// TDataFile: the light base of file-backed data objects (mesh file formats derive from it); it
// remembers the name of the last file it loaded or saved.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/Persistence.h"
#include "foundation/Streams.h"

namespace homara {

class TDataFile {
 public:
  enum : std::uint32_t {
    kCapabilityRead = 1u << 0,
    kCapabilityWrite = 1u << 1,
  };

  explicit TDataFile(TPersistentObject* owner = nullptr) : owner_(owner) {}
  TDataFile(const TDataFile&) = delete;
  TDataFile& operator=(const TDataFile&) = delete;
  virtual ~TDataFile() = default;

  // Virtual constructor: a new object of this class with the given owner.
  virtual std::unique_ptr<TDataFile> Create(TPersistentObject* owner) const = 0;
  // What the class can do; the base reports reading only.
  virtual std::uint32_t Capabilities() const { return kCapabilityRead; }

  virtual std::unique_ptr<TDataFile> CreateCopy(TPersistentObject* owner) const { return Create(owner); }
  // Null for a null source.
  static std::unique_ptr<TDataFile> CreateCopyOf(const TDataFile* source, TPersistentObject* owner) {
    return source ? source->CreateCopy(owner) : nullptr;
  }

  virtual void LoadFromFile(const std::string& fileName);
  virtual void SaveToFile(const std::string& fileName);
  virtual void LoadFromStream(TStream& stream) = 0;
  virtual void SaveToStream(TStream& stream);

  TPersistentObject* Owner() const { return owner_; }
  // The file name without its folder, of the last file loaded or saved.
  const std::string& ResourceName() const { return resourceName_; }
  void SetResourceName(const std::string& name) { resourceName_ = name; }

 private:
  TPersistentObject* owner_;  // not owned
  std::string resourceName_;
};

// The name after the last '/' or '\' (files written on Windows carry backslashes).
std::string FileNameWithoutFolder(const std::string& path);

}  // namespace homara
