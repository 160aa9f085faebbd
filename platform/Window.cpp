#include "platform/Window.h"

#include "platform/Application.h"
#include "platform/WindowWidget.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QString>

#include <algorithm>

namespace platform {

namespace {

// The open windows, frontmost first. The list is never destroyed: a window held by a static
// object of the program is destroyed among the static objects when the process ends through
// exit(), and may come after the list's own turn.
std::vector<Window*>& OpenWindows() {
    static auto* windows = new std::vector<Window*>;
    return *windows;
}

void Forget(Window* window) {
    auto& windows = OpenWindows();
    windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
}

} // namespace

// Tracking the mouse without a button keeps the pointer followed over the whole window.
WindowWidget::WindowWidget(Window& owner) : owner_(owner) { setMouseTracking(true); }

// The window decides; the widget is hidden by Close when the window really closes.
void WindowWidget::closeEvent(QCloseEvent* event) {
    event->ignore();
    owner_.DeliverCloseRequest();
}

void WindowWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            owner_.DeliverActivate();
        } else {
            owner_.DeliverDeactivate();
        }
    }
    QWidget::changeEvent(event);
}

Window::Window() : widget_(std::make_unique<WindowWidget>(*this)) {
    OpenWindows().push_back(this);
    // The static object that holds this window, if any, is made by now.
    Application::HookProcessExit();
}

Window::~Window() {
    Forget(this);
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

void Window::SetFrameButtons(bool closeButton, bool minimizeButton) {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeButton) flags |= Qt::WindowCloseButtonHint;
    if (minimizeButton) flags |= Qt::WindowMinimizeButtonHint;
    widget_->setWindowFlags(flags);
}

void Window::CenterOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    widget_->move(area.center() - QPoint(widget_->width() / 2, widget_->height() / 2));
}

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

void Window::Show() {
    widget_->show();
    widget_->raise();
    widget_->activateWindow();
}

void Window::Hide() { widget_->hide(); }
bool Window::Visible() const { return widget_->isVisible(); }

void Window::UpdateNow() {
    QCoreApplication::sendPostedEvents(widget_.get(), QEvent::UpdateRequest);
}

bool Window::Close(bool appQuitting) {
    if (closed_ || closing_) return closed_;
    closing_ = true;
    const bool refused = Event_CancelClose(appQuitting);
    if (!refused && !closed_) {
        Event_Close();
        closed_ = true;
        Forget(this);
        widget_->hide();
    }
    closing_ = false;
    // The last open window gone: an application that quits on its last window ends now.
    Application* app = Application::Current();
    if (closed_ && !appQuitting && app && app->AutoQuit() && OpenWindows().empty()) app->Quit();
    return closed_;
}

int Window::WindowCount() { return static_cast<int>(OpenWindows().size()); }

Window* Window::WindowAt(int index) {
    const auto& windows = OpenWindows();
    if (index < 0 || index >= static_cast<int>(windows.size())) return nullptr;
    return windows[static_cast<std::size_t>(index)];
}

QWidget* Window::Widget() const { return widget_.get(); }

void Window::DeliverCloseRequest() { Close(false); }

void Window::DeliverActivate() {
    if (closed_) return;
    auto& windows = OpenWindows();
    Forget(this);
    windows.insert(windows.begin(), this);
    Event_Activate();
}

void Window::DeliverDeactivate() {
    if (!closed_) Event_Deactivate();
}

} // namespace platform
