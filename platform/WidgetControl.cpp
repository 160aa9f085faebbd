#include "platform/WidgetControl.h"

#include "platform/Window.h"

#include <QWidget>

namespace platform {

namespace {

// Where the widget's parent lies in its window's content: a control on a tab panel's page sits
// in the page's widget, not in the content itself.
QPoint ParentOrigin(const QWidget& widget, const Window* window) {
    const QWidget* content = window ? window->ContentWidget() : nullptr;
    QPoint origin;
    for (const QWidget* p = widget.parentWidget(); p && p != content && !p->isWindow();
         p = p->parentWidget()) {
        origin += p->pos();
    }
    return origin;
}

} // namespace

WidgetControl::WidgetControl(std::unique_ptr<QWidget> widget) : widget_(std::move(widget)) {}

WidgetControl::~WidgetControl() = default;

int WidgetControl::Left() const { return widget_->x() + ParentOrigin(*widget_, GetWindow()).x(); }
int WidgetControl::Top() const { return widget_->y() + ParentOrigin(*widget_, GetWindow()).y(); }
int WidgetControl::Width() const { return widget_->width(); }
int WidgetControl::Height() const { return widget_->height(); }

void WidgetControl::SetBounds(int left, int top, int width, int height) {
    const QPoint origin = ParentOrigin(*widget_, GetWindow());
    widget_->setGeometry(left - origin.x(), top - origin.y(), width, height);
}

bool WidgetControl::Enabled() const { return widget_->isEnabled(); }
void WidgetControl::SetEnabled(bool enabled) { widget_->setEnabled(enabled); }

// isHidden, not isVisible: a control of a hidden window is still meant to show.
bool WidgetControl::Visible() const { return !widget_->isHidden(); }
void WidgetControl::SetVisible(bool visible) { widget_->setVisible(visible); }

void WidgetControl::SetTextSize(int points) {
    textSize_ = points > 0 ? points : 0;
    ApplyFont();
}

void WidgetControl::SetBold(bool bold) {
    bold_ = bold;
    ApplyFont();
}

void WidgetControl::ApplyFont() {
    QFont font = widget_->font();
    if (textSize_ > 0) font.setPixelSize(textSize_);
    font.setBold(bold_);
    widget_->setFont(font);
}

bool WidgetControl::TabStop() const { return (widget_->focusPolicy() & Qt::TabFocus) != 0; }

void WidgetControl::SetTabStop(bool on) {
    widget_->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

void WidgetControl::SetFocus() { widget_->setFocus(Qt::OtherFocusReason); }
bool WidgetControl::HasFocus() const { return widget_->hasFocus(); }

} // namespace platform
