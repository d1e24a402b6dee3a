// See PreviewOpenDialog.h.
#include "ui/PreviewOpenDialog.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>

#include "ui/ControlGuard.h"

namespace homara {
namespace {

// Shows a small picture of the file highlighted in a file-open dialog drawn by Qt. The constructor
// adds a label to the dialog's grid and ties currentChanged to ShowPreview, which puts the image
// or message from PreviewFor into that label. PreviewFor picks its source by suffix: the provider
// and then ReadLitPreview for "lit", the provider alone for "lim", and QImageReader for other
// files.
constexpr int kPreviewSize = 160;
constexpr int kLitPictureTagOffset = 32;
constexpr unsigned char kLitPictureTag = 18;
// A preview is a thumbnail; anything larger is not one (and not worth reading into memory).
constexpr quint32 kMaxPreviewBytes = 16u << 20;

const QString kNone = QStringLiteral("(None)");
const QString kInvalid = QStringLiteral("Invalid image");

}  // namespace

TPreviewOpenDialog::TPreviewOpenDialog(QWidget* parent) : QFileDialog(parent), preview_(new QLabel(this)) {
  // Must come before layout() is used below: a native dialog has no Qt grid that could take the
  // label.
  setOption(QFileDialog::DontUseNativeDialog, true);
  setFileMode(QFileDialog::ExistingFile);
  preview_->setObjectName(QStringLiteral("preview"));
  preview_->setFixedSize(kPreviewSize, kPreviewSize);
  preview_->setAlignment(Qt::AlignCenter);
  preview_->setFrameShape(QFrame::StyledPanel);
  preview_->setFrameShadow(QFrame::Sunken);
  preview_->setText(kNone);
  if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
    // Columns count from 0, so columnCount() is the first free one. With 4 rows the label spans
    // rows 1 to 3; max keeps the span at 1 or more.
    grid->addWidget(preview_, 1, grid->columnCount(), std::max(1, grid->rowCount() - 1), 1, Qt::AlignTop);
  }
  connect(this, &QFileDialog::currentChanged, this,
          [this](const QString& path) { GuardQtEntry([&] { ShowPreview(path); }); });
}

QImage TPreviewOpenDialog::ReadLitPreview(const QString& path, bool* found) {
  *found = false;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  // Reads 37 bytes: up to the tag at 32, then the length in 33 to 36. The file then stands at the
  // first BMP byte.
  const QByteArray head = file.read(kLitPictureTagOffset + 5);
  if (head.size() < kLitPictureTagOffset + 5) return {};
  const auto byte = [&](int k) { return static_cast<unsigned char>(head[k]); };
  if (byte(0) != 0x25 || byte(1) != 0xD6 || byte(kLitPictureTagOffset) != kLitPictureTag) return {};
  // Low byte first: 36 10 00 00 (hex) gives 0x1036, or 4150. The top byte is widened before the
  // shift, as 0x80 << 24 would overflow an int.
  const quint32 length =
      byte(33) | (byte(34) << 8) | (byte(35) << 16) | (static_cast<quint32>(byte(36)) << 24);
  if (length == 0 || length > kMaxPreviewBytes || length > file.size() - head.size()) return {};
  *found = true;
  // `found` is already true here, so a block that fails to decode shows as "Invalid image" rather
  // than "(None)".
  return QImage::fromData(file.read(length), "BMP");
}

TPreviewOpenDialog::TPreview TPreviewOpenDialog::PreviewFor(const QString& path) const {
  const QFileInfo info(path);
  if (path.isEmpty() || !info.isFile()) return {{}, kNone};
  const QString suffix = info.suffix().toLower();
  if (suffix == QLatin1String("lit") || suffix == QLatin1String("lim")) {
    if (provider_) {
      QImage image = provider_(path);
      if (!image.isNull()) return {image, {}};
    }
    if (suffix == QLatin1String("lim")) return {{}, kNone};
    bool found = false;
    QImage image = ReadLitPreview(path, &found);
    if (!found) return {{}, kNone};
    if (image.isNull()) return {{}, kInvalid};
    return {image, {}};
  }
  QImageReader reader(path);
  if (!reader.canRead()) return {{}, kNone};
  QImage image = reader.read();
  if (image.isNull()) return {{}, kInvalid};
  return {image, {}};
}

void TPreviewOpenDialog::ShowPreview(const QString& path) {
  const TPreview preview = PreviewFor(path);
  if (preview.image.isNull()) {
    preview_->setPixmap(QPixmap());
    preview_->setText(preview.message);
    return;
  }
  const QSize room = preview_->contentsRect().size();
  QImage image = preview.image;
  // Only shrinks; a smaller picture keeps its own size.
  if (image.width() > room.width() || image.height() > room.height())
    image = image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  preview_->setPixmap(QPixmap::fromImage(image));
}

}  // namespace homara
