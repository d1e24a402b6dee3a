// The file-open dialog with a picture preview beside the file list: project and block-model
// files show their stored preview, other files are shown as pictures.
#pragma once

#include <QFileDialog>
#include <QImage>
#include <QString>
#include <functional>

class QLabel;

namespace homara {

class TPreviewOpenDialog : public QFileDialog {
  Q_OBJECT
 public:
  // Gives the preview picture of a ".lit" or ".lim" file, or a null image when it has none.
  using TPreviewProvider = std::function<QImage(const QString& path)>;

  struct TPreview {
    QImage image;     // null when there is nothing to show
    QString message;  // "(None)" or "Invalid image" in place of a picture
  };

  explicit TPreviewOpenDialog(QWidget* parent = nullptr);

  // Consulted first for ".lit" and ".lim" files; a null answer falls back to the built-in reader.
  void SetPreviewProvider(TPreviewProvider provider) { provider_ = std::move(provider); }
  TPreview PreviewFor(const QString& path) const;
  void ShowPreview(const QString& path);
  QLabel* PreviewLabel() const { return preview_; }

  // The picture block of a project file: bytes 0-1 0x25 0xD6, byte 32 the picture tag 18, then
  // a 32-bit length and a BMP file of that length. `found` is false when the header is not there.
  static QImage ReadLitPreview(const QString& path, bool* found);

 private:
  QLabel* preview_;
  TPreviewProvider provider_;
};

}  // namespace homara
