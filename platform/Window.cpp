#include "platform/Window.h"

#include "platform/WindowWidget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QString>

namespace platform {

WindowWidget::WindowWidget(Window& owner) : owner_(owner) {}

Window::Window() : widget_(std::make_unique<WindowWidget>(*this)) {}

Window::~Window() {
    // Controls may outlive the window; their widgets are theirs to delete.
    for (const auto& control : controls_) {
        if (QWidget* w = control->Widget()) w->setParent(nullptr);
        control->window_ = nullptr;
    }
}

std::string Window::Title() const { return widget_->windowTitle().toStdString(); }

void Window::SetTitle(const std::string& title) {
    widget_->setWindowTitle(QString::fromStdString(title));
}

int Window::Width() const { return widget_->width(); }
int Window::Height() const { return widget_->height(); }

void Window::SetFixedSize(int width, int height) { widget_->setFixedSize(width, height); }

void Window::AddControl(std::shared_ptr<Control> control) {
    control->window_ = this;
    if (QWidget* w = control->Widget()) {
        const QRect geometry = w->geometry();
        w->setParent(widget_.get());
        w->setGeometry(geometry);
        w->show();
    }
    controls_.push_back(std::move(control));
}

Control* Window::ControlByName(const std::string& name) const {
    for (const auto& control : controls_) {
        if (control->Name() == name) return control.get();
    }
    return nullptr;
}

void Window::Open() {
    if (opened_) return;
    opened_ = true;
    for (const auto& control : controls_) control->Event_Open();
    Event_Open();
}

void Window::Show() { widget_->show(); }
void Window::Hide() { widget_->hide(); }
bool Window::Visible() const { return widget_->isVisible(); }

void Window::UpdateNow() {
    QCoreApplication::sendPostedEvents(widget_.get(), QEvent::UpdateRequest);
}

QWidget* Window::Widget() const { return widget_.get(); }

} // namespace platform
