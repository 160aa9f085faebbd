#include "platform/MouseCursor.h"

#include "platform/FolderItem.h"
#include "platform/Picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace platform {

namespace {

// The largest cursor file read: a cursor of MaxSize pixels each way, stored without compression,
// with room to spare.
constexpr std::size_t MaxFileBytes = 4u * 1024 * 1024;

// "X,Y" with two whole numbers; anything else is no hot spot at all.
std::optional<QPoint> ParseHotSpot(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2) return std::nullopt;
    bool okX = false;
    bool okY = false;
    const int x = parts[0].trimmed().toInt(&okX);
    const int y = parts[1].trimmed().toInt(&okY);
    if (!okX || !okY) return std::nullopt;
    return QPoint(x, y);
}

} // namespace

std::shared_ptr<MouseCursor> MouseCursor::FromPicture(const Picture& picture, int hotX, int hotY) {
    QCursor cursor(QPixmap::fromImage(picture.SourceImage()), hotX, hotY);
    return std::shared_ptr<MouseCursor>(new MouseCursor(std::move(cursor), hotX, hotY));
}

std::shared_ptr<MouseCursor> MouseCursor::Open(const std::filesystem::path& file) {
    // Read only from a regular file: a pipe or a device in the file's place would block the
    // reader for ever, and counts as missing.
    const std::optional<std::string> bytes = FolderItem::At(file)->ReadBytes(MaxFileBytes + 1);
    if (!bytes || bytes->size() > MaxFileBytes) return nullptr;
    QByteArray data = QByteArray::fromRawData(bytes->data(), static_cast<qsizetype>(bytes->size()));
    QBuffer buffer(&data);
    // The size is read from the file's header first, so that an oversized picture is never
    // decoded, let alone sent to the window system, which fails on a cursor of that size.
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > MaxSize || size.height() > MaxSize) return nullptr;
    QImage image;
    if (!reader.read(&image) || image.isNull()) return nullptr;
    if (image.width() > MaxSize || image.height() > MaxSize) return nullptr;
    QPoint hot(image.width() / 2, image.height() / 2);
    if (const auto written = ParseHotSpot(image.text(QStringLiteral("hotspot")))) {
        hot.setX(std::clamp(written->x(), 0, image.width() - 1));
        hot.setY(std::clamp(written->y(), 0, image.height() - 1));
    }
    QCursor cursor(QPixmap::fromImage(image), hot.x(), hot.y());
    return std::shared_ptr<MouseCursor>(new MouseCursor(std::move(cursor), hot.x(), hot.y()));
}

int MouseCursor::Width() const {
    return cursor_.pixmap().width();
}
int MouseCursor::Height() const {
    return cursor_.pixmap().height();
}

} // namespace platform
