#include "platform/MouseCursor.h"

#include "platform/Picture.h"

#include <QPixmap>

namespace platform {

std::shared_ptr<MouseCursor> MouseCursor::FromPicture(const Picture& picture, int hotX, int hotY) {
    QCursor cursor(QPixmap::fromImage(picture.SourceImage()), hotX, hotY);
    return std::shared_ptr<MouseCursor>(new MouseCursor(std::move(cursor), hotX, hotY));
}

} // namespace platform
