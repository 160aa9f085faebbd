#include "platform/Picture.h"

#include "platform/FolderItem.h"
#include "platform/Graphics.h"

#include <QPainter>
#include <QString>

namespace platform {

namespace {

// The largest picture file read; anything larger is no picture of this program's.
constexpr std::size_t MaxFileBytes = 64u * 1024 * 1024;

bool IsDepth(int depth) {
    return depth == 1 || depth == 8 || depth == 16 || depth == 24 || depth == 32;
}

// Pixels that are not pure black become white: a 1-bit picture holds nothing else.
void MakeBlackAndWhite(QImage& image, const QRect& area) {
    const QRect rect = area.intersected(image.rect());
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb p = line[x];
            const int value = std::max({qRed(p), qGreen(p), qBlue(p)});
            line[x] = value < 128 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        }
    }
}

} // namespace

Picture::Picture(QImage image, int depth) : image_(std::move(image)), depth_(depth) {}

Picture::~Picture() = default;

std::shared_ptr<Picture> Picture::Create(int width, int height, int depth) {
    if (width <= 0 || height <= 0 || !IsDepth(depth)) return nullptr;
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) return nullptr;
    image.fill(Qt::white);
    return std::shared_ptr<Picture>(new Picture(std::move(image), depth));
}

std::shared_ptr<Picture> Picture::Open(const std::filesystem::path& file) {
    // Read only from a regular file: a pipe or a device in the file's place would block the
    // reader for ever, and counts as missing.
    const std::optional<std::string> bytes = FolderItem::At(file)->ReadBytes(MaxFileBytes + 1);
    if (!bytes || bytes->size() > MaxFileBytes) return nullptr;
    QImage loaded;
    if (!loaded.loadFromData(reinterpret_cast<const uchar*>(bytes->data()),
                             static_cast<int>(bytes->size())))
        return nullptr;
    // Transparent pixels of a file read as white, the colour that transparency mode 1 leaves out.
    QImage image(loaded.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.drawImage(0, 0, loaded);
    }
    return std::shared_ptr<Picture>(new Picture(std::move(image), 32));
}

Graphics& Picture::GetGraphics() {
    if (!graphics_) graphics_ = std::make_unique<Graphics>(*this);
    return *graphics_;
}

Color Picture::Pixel(int x, int y) const {
    if (!image_.valid(x, y)) return Color{255, 255, 255};
    const QRgb p = image_.pixel(x, y);
    return Color{qRed(p), qGreen(p), qBlue(p)};
}

const QImage& Picture::SourceImage() const {
    if (transparent_ != 1) return image_;
    if (maskedVersion_ != version_) {
        maskedImage_ = image_.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < maskedImage_.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(maskedImage_.scanLine(y));
            for (int x = 0; x < maskedImage_.width(); ++x) {
                if ((line[x] & 0x00FFFFFFu) == 0x00FFFFFFu) line[x] = 0;
            }
        }
        maskedVersion_ = version_;
    }
    return maskedImage_;
}

void Picture::Changed(const QRect& area) {
    ++version_;
    if (depth_ == 1) MakeBlackAndWhite(image_, area);
}

} // namespace platform
