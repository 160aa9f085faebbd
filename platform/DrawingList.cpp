/*
 * Records the drawing steps that Graphics hands over and replays them on a Picture. It repaints
 * only where this list differs from the list last carried out there. Each step keeps the picture
 * it draws, together with that picture's version and transparency at the time it was recorded, so
 * later changes to those pixels count as a difference. CarryOut compares the two lists step by
 * step, merges the destinations of the steps that differ or are extra, and then redraws every step
 * clipped to the bounding rectangle of that area. It remembers the target and the version it left,
 * so the next list trusts the target only if nothing else drew on it in between.
 */
#include "platform/DrawingList.h"

#include "platform/Picture.h"

#include <QPainter>
#include <QRegion>

#include <algorithm>

namespace platform {

struct DrawingList::Step {
    enum Kind { PictureStep, FillStep, TextStep };
    Kind kind = PictureStep;
    QRect dest;
    // A picture's step: the picture, kept, and what made its pixels what they are.
    std::shared_ptr<const Picture> picture;
    // Taken when the step is added, so a picture that is repainted or re-keyed later makes this
    // step differ from an earlier one.
    std::uint64_t version = 0;
    int transparent = 0;
    QRect source;
    // A fill's or a string's colour; a string's text, font and baseline.
    Color color;
    std::string text;
    QFont font;
    QPoint at;
    bool oldRenderer = false;

    // Every field is compared, including fields this kind of step does not use; those keep their
    // defaults on both sides and so compare equal.
    bool operator==(const Step& other) const {
        return kind == other.kind && dest == other.dest && picture == other.picture &&
               version == other.version && transparent == other.transparent &&
               source == other.source && color.Red == other.color.Red &&
               color.Green == other.color.Green && color.Blue == other.color.Blue &&
               text == other.text && font == other.font && at == other.at &&
               oldRenderer == other.oldRenderer;
    }
};

DrawingList::DrawingList(int width, int height)
    : width_(width), height_(height), graphics_(std::make_unique<Graphics>(*this, width, height)) {}

DrawingList::~DrawingList() = default;
DrawingList::DrawingList(DrawingList&&) noexcept = default;
DrawingList& DrawingList::operator=(DrawingList&&) noexcept = default;

void DrawingList::AddPicture(const Picture& picture, const QRect& dest, const QRect& source,
                             bool oldRenderer) {
    Step step;
    step.kind = Step::PictureStep;
    step.dest = dest;
    // Requires the picture to be owned by a shared_ptr; the step then keeps it alive for as long
    // as the list exists.
    step.picture = picture.shared_from_this();
    step.version = picture.Version();
    step.transparent = picture.Transparent();
    step.source = source;
    step.oldRenderer = oldRenderer;
    steps_.push_back(std::move(step));
}

void DrawingList::AddFill(const QRect& dest, Color color) {
    Step step;
    step.kind = Step::FillStep;
    step.dest = dest;
    step.color = color;
    steps_.push_back(std::move(step));
}

void DrawingList::AddText(const std::string& text, const QFont& font, Color color, int x, int y,
                          bool oldRenderer) {
    Step step;
    step.kind = Step::TextStep;
    step.dest = QRect(0, 0, width_, height_);
    step.text = text;
    step.font = font;
    step.color = color;
    step.at = QPoint(x, y);
    step.oldRenderer = oldRenderer;
    steps_.push_back(std::move(step));
}

void DrawingList::Draw(QPainter& p, const Step& step) {
    // Render hints are set for each step because one painter may draw many steps; the old renderer
    // turns off antialiasing and smooth scaling, while text antialiasing stays on.
    p.setRenderHint(QPainter::Antialiasing, !step.oldRenderer);
    p.setRenderHint(QPainter::SmoothPixmapTransform, !step.oldRenderer);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const QColor color(step.color.Red, step.color.Green, step.color.Blue);
    switch (step.kind) {
    case Step::PictureStep:
        // Equal sizes draw the source unscaled at the destination's corner; otherwise the source
        // is scaled into the destination.
        if (step.dest.size() == step.source.size()) {
            p.drawImage(step.dest.topLeft(), step.picture->SourceImage(), step.source);
        } else {
            p.drawImage(step.dest, step.picture->SourceImage(), step.source);
        }
        break;
    case Step::FillStep:
        p.fillRect(step.dest, color);
        break;
    case Step::TextStep:
        p.setFont(step.font);
        p.setPen(color);
        p.drawText(step.at,
                   QString::fromUtf8(step.text.data(), static_cast<qsizetype>(step.text.size())));
        break;
    }
}

DrawnArea DrawingList::CarryOut(Picture& target, const DrawingList& last) {
    const QRect whole(0, 0, target.Width(), target.Height());
    QRegion changed;
    // A last list that was never carried out, or whose target is gone or is another picture, or a
    // target drawn on since then, forces a full repaint; a fresh empty list as last therefore
    // always repaints everything.
    if (last.carriedOn_.lock().get() != &target || last.carriedVersion_ != target.Version()) {
        changed = whole;
    } else {
        // Steps are paired by index, so one step inserted at the front makes every later pair
        // differ.
        const std::size_t common = std::min(steps_.size(), last.steps_.size());
        for (std::size_t i = 0; i < common; ++i) {
            if (steps_[i] == last.steps_[i]) continue;
            changed += steps_[i].dest;
            changed += last.steps_[i].dest;
        }
        // Example: with 3 earlier steps and 5 new ones, the destinations of new steps 3 and 4 are
        // added here.
        for (std::size_t i = common; i < steps_.size(); ++i)
            changed += steps_[i].dest;
        // Steps that only the earlier list had must be painted over, so their areas count as
        // changed too.
        for (std::size_t i = common; i < last.steps_.size(); ++i)
            changed += last.steps_[i].dest;
        // Destinations that reach past the picture are cut to its bounds.
        changed &= whole;
    }
    // The target is recorded even when nothing changed, so the next comparison is made against
    // this list.
    carriedOn_ = target.shared_from_this();
    // Example: changes at (0,0,10,10) and (90,90,10,10) give bounds (0,0,100,100). An empty region
    // gives an empty rectangle, which is returned as an empty area.
    const QRect bounds = changed.boundingRect();
    if (!changed.isEmpty()) {
        // What Graphics does step by step, here through one painter, clipped to the rectangle: a
        // clip of several rectangles would cost Qt's drawing more than the pixels it spares. A 1-bit picture is made black
        // and white after every step there, so it gets a painter and that treatment per step.
        if (target.Depth() == 1) {
            for (const Step& step : steps_) {
                {
                    QPainter p(&target.MutableImage());
                    p.setClipRect(bounds);
                    Draw(p, step);
                }
                // The painter is closed before Changed is called, so its drawing is finished when
                // the picture is told.
                target.Changed(step.dest);
            }
        } else {
            {
                QPainter p(&target.MutableImage());
                p.setClipRect(bounds);
                for (const Step& step : steps_)
                    Draw(p, step);
            }
            target.Changed(bounds);
        }
    }
    // The version is read after the Changed calls, so whatever they did to it is what the next
    // CarryOut compares against, and this list's own drawing is not taken for someone else's.
    carriedVersion_ = target.Version();
    return DrawnArea{bounds.x(), bounds.y(), bounds.width(), bounds.height()};
}

} // namespace platform
