/*
 * Graphics sends each drawing call to one of three targets, chosen by the constructor that was
 * used. With a DrawingList the step is only recorded. With a control's painter the step is drawn
 * at once, and the painter's state is saved and restored around it. With a picture, a painter is
 * opened on the picture's image, the step is drawn, and the picture is then told which rectangle
 * changed. The font is a QFont rebuilt from the family and size after each change, so measuring
 * and drawing always use the same font.
 */
#include "platform/Graphics.h"

#include "platform/DrawingList.h"
#include "platform/Picture.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

namespace platform {

namespace {

// The length is passed explicitly, so every byte of text is converted, a NUL byte included.
QString ToQString(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

Graphics::Graphics(Picture& target)
    : picture_(&target), width_(target.Width()), height_(target.Height()) {
    // Each constructor builds font_ at once, so the 12-pixel size applies before any text is
    // measured or drawn.
    UpdateFont();
}

Graphics::Graphics(QPainter& painter, int width, int height)
    : painter_(&painter), width_(width), height_(height) {
    UpdateFont();
}

Graphics::Graphics(DrawingList& list, int width, int height)
    : list_(&list), width_(width), height_(height) {
    UpdateFont();
}

void Graphics::SetTextSize(int size) {
    textSize_ = size;
    UpdateFont();
}

void Graphics::SetTextFont(const std::string& family) {
    textFont_ = family;
    UpdateFont();
}

void Graphics::UpdateFont() {
    // Starting from a fresh QFont drops the previous family, so setting "System" or an empty name
    // goes back to the default family instead of keeping the last one.
    font_ = QFont();
    if (!textFont_.empty() && textFont_ != "System") font_.setFamily(ToQString(textFont_));
    // Text sizes are in pixels, as the game's layouts count them; 0 is the platform's default.
    font_.setPixelSize(textSize_ > 0 ? textSize_ : 12);
}

// Runs one drawing step on the target: through the control's painter, or through a painter on
// the picture's pixels that ends with the step, after which the picture learns what changed.
template <typename Draw> void Graphics::Paint(const QRect& area, Draw&& draw) {
    auto setUp = [this](QPainter& p) {
        // UseOldRenderer is read at each step, so changing it affects the very next drawing call.
        p.setRenderHint(QPainter::Antialiasing, !UseOldRenderer);
        p.setRenderHint(QPainter::SmoothPixmapTransform, !UseOldRenderer);
        p.setRenderHint(QPainter::TextAntialiasing, true);
    };
    if (painter_) {
        // Saving and restoring keeps the hints, pen and font set by a step from carrying over into
        // the control's later painting.
        painter_->save();
        setUp(*painter_);
        draw(*painter_);
        painter_->restore();
        return;
    }
    {
        // The painter ends at the closing brace, so all of its drawing is in the image before the
        // picture hears of the area.
        QPainter p(&picture_->MutableImage());
        setUp(p);
        draw(p);
    }
    picture_->Changed(area);
}

void Graphics::DrawPicture(const Picture& picture, int x, int y) {
    DrawPicture(picture, x, y, picture.Width(), picture.Height(), 0, 0, picture.Width(),
                picture.Height());
}

void Graphics::DrawPicture(const Picture& picture, int x, int y, int destWidth, int destHeight,
                           int sourceX, int sourceY, int sourceWidth, int sourceHeight) {
    // A rectangle with any side zero or negative draws and records nothing.
    if (destWidth <= 0 || destHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return;
    const QRect dest(x, y, destWidth, destHeight);
    const QRect source(sourceX, sourceY, sourceWidth, sourceHeight);
    if (list_) {
        // The setting is recorded with the step, so a later replay uses the value in force when
        // the call was made.
        list_->AddPicture(picture, dest, source, UseOldRenderer);
        return;
    }
    const QImage& image = picture.SourceImage();
    Paint(dest, [&](QPainter& p) {
        // When the sizes match, the point form copies the source unscaled: 32x32 into 32x32 goes
        // pixel for pixel, while 32x32 into 64x64 spreads each source pixel over 2x2.
        if (destWidth == sourceWidth && destHeight == sourceHeight) {
            p.drawImage(QPoint(x, y), image, source);
        } else {
            p.drawImage(dest, image, source);
        }
    });
}

void Graphics::FillRect(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return;
    const QRect rect(x, y, width, height);
    if (list_) {
        list_->AddFill(rect, foreColor_);
        return;
    }
    const QColor color(foreColor_.Red, foreColor_.Green, foreColor_.Blue);
    Paint(rect, [&](QPainter& p) { p.fillRect(rect, color); });
}

void Graphics::DrawString(const std::string& text, int x, int y) {
    if (text.empty()) return;
    if (list_) {
        list_->AddText(text, font_, foreColor_, x, y, UseOldRenderer);
        return;
    }
    const QString s = ToQString(text);
    const QFontMetrics metrics(font_);
    // The changed area runs from the baseline minus the ascent, for one font height, two pixels
    // wider than the advance. For example, y 50 with ascent 10 gives a top edge of 40.
    const QRect area(x, y - metrics.ascent(), metrics.horizontalAdvance(s) + 2, metrics.height());
    const QColor color(foreColor_.Red, foreColor_.Green, foreColor_.Blue);
    Paint(area, [&](QPainter& p) {
        p.setFont(font_);
        p.setPen(color);
        p.drawText(QPoint(x, y), s);
    });
}

double Graphics::StringWidth(const std::string& text) const {
    // QFontMetricsF keeps the fractional advance that QFontMetrics would round away.
    return QFontMetricsF(font_).horizontalAdvance(ToQString(text));
}

int Graphics::TextAscent() const { return QFontMetrics(font_).ascent(); }

Color Graphics::Pixel(int x, int y) const {
    return picture_ ? picture_->Pixel(x, y) : Color{255, 255, 255};
}

} // namespace platform
