// The document's file entry points as the main window calls them: project open, load, merge and
// save, the project note, import and export by extension. Formats whose readers and writers are
// still to come answer false, which the window reports as "无效的文件!"; pictures of the view are
// exported already (BMP, PNG, JPEG, TGA).
#pragma once

#include <functional>
#include <string>

namespace homara {

class TRootGL;

class TDocumentFiles {
 public:
  virtual ~TDocumentFiles() = default;
  // Paths are UTF-8. False means the file could not be read or written.
  //
  // Open: the project is read whole first; prepare (which empties the document) runs only when
  // the file read cleanly, so a broken file leaves the open document as it was. A LoadProject
  // that does not read ahead gets the document emptied after it ran, whatever it answered.
  bool OpenProject(TRootGL& root, const std::string& path, const std::function<void()>& prepare);
  // Reads a project into the document (emptied by the caller, or by OpenProject's prepare).
  virtual bool LoadProject(TRootGL& root, const std::string& path);
  virtual bool MergeProject(TRootGL& root, const std::string& path);
  virtual bool SaveProject(TRootGL& root, const std::string& path, const std::string& note);
  // The note stored in a project file (GBK); false when the file has none or cannot be read.
  virtual bool LoadNote(const std::string& path, std::string& note);
  virtual bool Import(TRootGL& root, const std::string& path);
  virtual bool Export(TRootGL& root, const std::string& path);

 private:
  const std::function<void()>* prepare_ = nullptr;
  bool preparedByLoader_ = false;
};

// Whether the file's extension names an export format that is built (pictures of the view);
// DXF, block models and OBJ are still to come.
bool ExportFormatBuilt(const std::string& path);

// A 24-bit uncompressed TGA of RGB rows from the top; false when it cannot be written.
bool WriteTga(const std::string& path, int width, int height, const unsigned char* rgbTopDown);

}  // namespace homara
