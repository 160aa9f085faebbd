// A picture: a block of pixels of a given width, height and depth with its own drawing context.
//
// Every depth is drawn in 32 bits inside; a 1-bit picture is kept pure black and white after each
// drawing operation, so reading it back gives exactly black or white. Transparency mode 1 leaves
// the picture's white pixels out whenever it is drawn into another context.
#pragma once

#include <QImage>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/Color.h"

namespace platform {

class Graphics;

// Always held by a shared pointer (Create and Open make no other), so that a drawing that kept
// one step of it can keep the picture too.
class Picture : public std::enable_shared_from_this<Picture> {
public:
    // A new picture filled white, or nullptr when the size or depth cannot be made.
    // Depths other than 1, 8, 16, 24 and 32 are refused.
    static std::shared_ptr<Picture> Create(int width, int height, int depth);
    // Reads a PNG (or any image file Qt reads); nullptr when it is missing, unreadable or not a
    // regular file.
    static std::shared_ptr<Picture> Open(const std::filesystem::path& file);

    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    int Depth() const { return depth_; }

    // The picture's drawing context; it lives as long as the picture.
    Graphics& GetGraphics();

    // 0: every pixel is drawn; 1: white pixels are not drawn.
    int Transparent() const { return transparent_; }
    void SetTransparent(int mode) { transparent_ = mode; }

    // The colour at (x, y); white outside the picture.
    Color Pixel(int x, int y) const;

    // Platform-internal access for drawing and saving.
    const QImage& Image() const { return image_; }
    QImage& MutableImage() { return image_; }
    // The image to draw as a source, honouring the transparency mode.
    const QImage& SourceImage() const;
    // Called after the pixels changed through the drawing context.
    void Changed(const QRect& area);
    // Goes up at every change of the pixels.
    std::uint64_t Version() const { return version_; }

private:
    Picture(QImage image, int depth);

    QImage image_;
    int depth_;
    int transparent_ = 0;
    std::unique_ptr<Graphics> graphics_;
    std::uint64_t version_ = 0;
    mutable QImage maskedImage_;
    mutable std::uint64_t maskedVersion_ = UINT64_MAX;
};

using PicturePtr = std::shared_ptr<Picture>;

} // namespace platform
