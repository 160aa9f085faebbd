// A mouse cursor: an image with its hot spot.
#pragma once

#include <QCursor>

#include <filesystem>
#include <memory>

namespace platform {

class Picture;

class MouseCursor {
public:
    // A cursor showing the picture, with its hot spot at (hotX, hotY) of the picture.
    // Transparency mode 1 of the picture makes its white pixels clear.
    static std::shared_ptr<MouseCursor> FromPicture(const Picture& picture, int hotX, int hotY);
    // The cursor stored in a PNG file: its pixels, transparency included, and the hot spot
    // written in the file's text entry "hotspot" as "X,Y". A missing or malformed hot spot
    // is the picture's centre, and one outside the picture is moved to its nearest edge.
    // nullptr when the file is missing, is not a regular file, is not a picture, or is wider or
    // higher than MaxSize.
    static std::shared_ptr<MouseCursor> Open(const std::filesystem::path& file);

    // The largest cursor picture, in pixels each way.
    static constexpr int MaxSize = 256;

    int Width() const;
    int Height() const;

    int HotX() const { return hotX_; }
    int HotY() const { return hotY_; }
    const QCursor& Cursor() const { return cursor_; }

private:
    MouseCursor(QCursor cursor, int hotX, int hotY)
        : cursor_(std::move(cursor)), hotX_(hotX), hotY_(hotY) {}

    QCursor cursor_;
    int hotX_;
    int hotY_;
};

using MouseCursorPtr = std::shared_ptr<MouseCursor>;

} // namespace platform
