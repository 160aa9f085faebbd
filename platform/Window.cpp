#include "platform/Window.h"

#include "platform/Application.h"
#include "platform/MenuBar.h"
#include "platform/ProgramFault.h"
#include "platform/WindowWidget.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPalette>
#include <QScreen>
#include <QString>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace platform {

namespace {

// The open windows, frontmost first. The list is never destroyed: a window held by a static
// object of the program is destroyed among the static objects when the process ends through
// exit(), and may come after the list's own turn.
std::vector<Window*>& OpenWindows() {
    static auto* windows = new std::vector<Window*>;
    return *windows;
}

Window::ModalWait& InstalledModalWait() {
    static Window::ModalWait wait;
    return wait;
}

// Keys that only change what other keys mean; pressed on their own they are no key press.
bool IsModifierKey(int key) {
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
        return true;
    default:
        return false;
    }
}

// The key as the window's KeyDown sees it: the text typed, or a control character.
std::string KeyText(const QKeyEvent& event) {
    if (!event.text().isEmpty()) return event.text().toStdString();
    switch (event.key()) {
    case Qt::Key_Home: return "\x01";
    case Qt::Key_Enter: return "\x03";
    case Qt::Key_End: return "\x04";
    case Qt::Key_Help: return "\x05";
    case Qt::Key_Backspace: return "\x08";
    case Qt::Key_Tab: return "\x09";
    case Qt::Key_PageUp: return "\x0B";
    case Qt::Key_PageDown: return "\x0C";
    case Qt::Key_Return: return "\x0D";
    case Qt::Key_Escape: return "\x1B";
    case Qt::Key_Left: return "\x1C";
    case Qt::Key_Right: return "\x1D";
    case Qt::Key_Up: return "\x1E";
    case Qt::Key_Down: return "\x1F";
    case Qt::Key_Delete: return "\x7F";
    default: return "\x10"; // function keys and the rest
    }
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
    } else if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        owner_.DeliverMinimize();
    }
    QWidget::changeEvent(event);
}

void WindowWidget::keyPressEvent(QKeyEvent* event) {
    if (IsModifierKey(event->key()) || !owner_.DeliverKeyDown(KeyText(*event))) event->ignore();
}

// In the content's coordinates, below the menu bar.
void WindowWidget::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint() - owner_.ContentWidget()->pos();
    if (!owner_.DeliverMouseDown(at.x(), at.y())) event->ignore();
}

void WindowWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    owner_.Arrange();
}

Window::Window()
    : widget_(std::make_unique<WindowWidget>(*this)), content_(new QWidget(widget_.get())) {
    Arrange();
    OpenWindows().push_back(this);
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

int Window::Width() const { return content_->width(); }
int Window::Height() const { return content_->height(); }

void Window::SetFixedSize(int width, int height) {
    fixedWidth_ = width;
    fixedHeight_ = height;
    Arrange();
}

void Window::SetFrameButtons(bool closeButton, bool minimizeButton, bool maximizeButton) {
    closeButton_ = closeButton;
    minimizeButton_ = minimizeButton;
    maximizeButton_ = maximizeButton && fixedWidth_ < 0;
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeButton_) flags |= Qt::WindowCloseButtonHint;
    if (minimizeButton_) flags |= Qt::WindowMinimizeButtonHint;
    if (maximizeButton_) flags |= Qt::WindowMaximizeButtonHint;
    widget_->setWindowFlags(flags);
    HintFrameButtons();
}

void Window::SetDialogFrame() {
    closeButton_ = minimizeButton_ = maximizeButton_ = false;
    widget_->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    HintFrameButtons();
}

// Qt's own Motif hints allow every function to a window without buttons (an empty list of
// functions reads as "all"), and a window manager then offers a close and a minimise box. The
// hints written here name the functions and the decorations exactly.
void Window::HintFrameButtons() {
    if (!widget_->testAttribute(Qt::WA_WState_Created)) return;
    // Only the X11 platform has a window manager to tell (the offscreen one answers with an
    // interface of its own but no connection to an X server).
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    enum : std::uint32_t {
        FlagFunctions = 1, FlagDecorations = 2,
        FuncResize = 2, FuncMove = 4, FuncMinimize = 8, FuncMaximize = 16, FuncClose = 32,
        DecorBorder = 2, DecorResizeHandle = 4, DecorTitle = 8, DecorMenu = 16,
        DecorMinimize = 32, DecorMaximize = 64,
    };
    std::uint32_t functions = FuncMove;
    std::uint32_t decorations = DecorBorder | DecorTitle;
    if (fixedWidth_ < 0) {
        functions |= FuncResize;
        decorations |= DecorResizeHandle;
    }
    if (closeButton_) {
        functions |= FuncClose;
        decorations |= DecorMenu;
    }
    if (minimizeButton_) {
        functions |= FuncMinimize;
        decorations |= DecorMinimize;
    }
    if (maximizeButton_) {
        functions |= FuncMaximize;
        decorations |= DecorMaximize;
    }
    const std::uint32_t hints[5] = {FlagFunctions | FlagDecorations, functions, decorations, 0, 0};
    xcb_connection_t* const connection = x11->connection();
    static const char name[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name),
                              nullptr);
    if (!atom) return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(widget_->winId()), atom->atom, atom->atom, 32,
                        5, hints);
    xcb_flush(connection);
    std::free(atom);
}

void Window::CenterOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    widget_->move(area.center() - QPoint(widget_->width() / 2, widget_->height() / 2));
}

void Window::CenterOverParent() {
    for (int i = 0; Window* other = WindowAt(i); ++i) {
        if (other == this || !other->Visible()) continue;
        QRect place(QPoint(0, 0), widget_->size());
        place.moveCenter(other->widget_->geometry().center());
        widget_->move(place.topLeft());
        return;
    }
    CenterOnScreen();
}

void Window::SetBackColor(Color color) {
    hasBackColor_ = true;
    backColor_ = color;
    // The content's background; the menu bar keeps the system's look.
    QPalette palette = content_->palette();
    palette.setColor(QPalette::Window, QColor(color.Red, color.Green, color.Blue));
    content_->setPalette(palette);
    content_->setAutoFillBackground(true);
}

void Window::AddControl(std::shared_ptr<Control> control) {
    control->window_ = this;
    if (QWidget* w = control->Widget()) {
        const QRect geometry = w->geometry();
        w->setParent(content_);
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

void Window::NoControlNamed(const std::string& name) const {
    ProgramFault("no control named \"" + name + "\"" +
                 (ControlByName(name) ? " of the class asked for" : "") + " on the window \"" +
                 Title() + "\"");
}

void Window::Open() {
    if (opened_) return;
    opened_ = true;
    for (const auto& control : controls_) control->Event_Open();
    Event_Open();
}

void Window::Show() {
    // The native window made first, so that the window manager finds the hints when it maps it.
    widget_->winId();
    HintFrameButtons();
    // Showing, raising and activating leave a minimised window where it is: it is asked back
    // first (a hidden window then shows in the normal state).
    widget_->setWindowState(widget_->windowState() & ~Qt::WindowMinimized);
    widget_->show();
    widget_->raise();
    widget_->activateWindow();
}

void Window::ShowModal() {
    if (closed_) return;
    widget_->setWindowModality(Qt::ApplicationModal);
    Show();
    if (const ModalWait& wait = InstalledModalWait()) {
        wait(*this);
        return;
    }
    if (closed_) return;
    QEventLoop loop;
    modalLoop_ = &loop;
    loop.exec();
    modalLoop_ = nullptr;
}

void Window::SetModalWait(ModalWait wait) { InstalledModalWait() = std::move(wait); }

bool Window::IsModal() const { return widget_->windowModality() != Qt::NonModal; }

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
        if (modalLoop_) modalLoop_->quit();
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

// Some window managers offer to close a window that shows no close button (a window menu, a
// keyboard shortcut, or a close box they draw whatever the window asks for); such a window stays
// open and decides itself what the request means.
void Window::DeliverCloseRequest() {
    if (closeButton_) {
        Close(false);
    } else if (!closed_) {
        Event_CloseRequest();
    }
}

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

// A modal window minimised would leave every window of the application deaf to the person, with
// nothing on the screen that answers.
void Window::DeliverMinimize() {
    if (closed_) return;
    Event_Minimize();
    if (!closed_ && IsModal() && widget_->isMinimized()) Show();
}

bool Window::DeliverKeyDown(const std::string& key) { return !closed_ && Event_KeyDown(key); }

bool Window::DeliverMouseDown(int x, int y) { return !closed_ && Event_MouseDown(x, y); }

void Window::SetMenuBar(std::shared_ptr<MenuBar> bar) {
    delete barWidget_;
    barWidget_ = nullptr;
    menuBar_ = std::move(bar);
    if (menuBar_) {
        barWidget_ = new QMenuBar(widget_.get());
        menuBar_->ShowIn(barWidget_);
        barWidget_->show();
    }
    Arrange();
}

void Window::Arrange() {
    const int barHeight = barWidget_ ? barWidget_->sizeHint().height() : 0;
    if (fixedWidth_ >= 0) widget_->setFixedSize(fixedWidth_, fixedHeight_ + barHeight);
    const QSize size = widget_->size();
    if (barWidget_) barWidget_->setGeometry(0, 0, size.width(), barHeight);
    content_->setGeometry(0, barHeight, size.width(), std::max(0, size.height() - barHeight));
}

void Window::AddMenuHandler(const std::string& name, std::function<bool()> handler) {
    menuHandlers_.Add(name, std::move(handler));
}

void Window::AddMenuHandler(const std::string& name, std::function<bool(int index)> handler) {
    menuHandlers_.Add(name, std::move(handler));
}

bool Window::HandleMenuItem(const MenuItem& item) const { return menuHandlers_.Handle(item); }

Window* Window::Frontmost() {
    for (Window* window : OpenWindows()) {
        if (window->Visible()) return window;
    }
    return nullptr;
}

} // namespace platform
