// The program's pictures, all drawn in code: the command images (16 x 16), the twelve viewport
// cursors, the splash picture, the application icon and the ".lit" / ".lim" document icons.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QString>

namespace homara {

// Image `index` of the command image list (0..75, see CommandDefs.h) drawn at size x size pixels
// on a transparent background; a null image for an index outside the list.
QImage ToolImage(int index, int size = 16);
// The command's image at 16 and 32 pixels; an empty icon when the command has none.
QIcon ToolIcon(const QString& commandName);

// The viewport cursor with that number (1 "move" .. 12 "orbit"); anything else is the arrow.
QCursor ToolCursor(int id);
// The 32 x 32 picture of cursor `id` (1..12) and its hot spot.
QImage CursorImage(int id);
QPoint CursorHotSpot(int id);
// The name the cursor is registered under ("move", "rotate", ...).
QString CursorName(int id);

// The start-up picture, 420 x 80.
QImage SplashPicture();

// The application icon and the document icons, drawn at the requested size.
QImage AppIconImage(int size);
QIcon AppIcon();
enum class TDocumentKind { Project, BlockModel };  // ".lit", ".lim"
QImage DocumentIconImage(TDocumentKind kind, int size);
QIcon DocumentIcon(TDocumentKind kind);

}  // namespace homara
