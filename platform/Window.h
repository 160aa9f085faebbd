// A window: built from stored values, holding named controls, with the framework's events.
//
// A subclass places its controls (AddControl) in its constructor, then the framework's Open runs
// the controls' Open events in the order they were placed and then the window's own Open.
//
// A window is open from its construction until it is closed, whether it is shown or hidden; the
// framework keeps the list of open windows, frontmost first. Closing asks CancelClose first, then
// raises Close. When the application quits on its last window (AutoQuit), closing the last open
// window, hidden windows counting as open, ends the application.
//
// A window with a menu bar shows it above its content; the content keeps its size and the window
// grows by the bar's height. Sizes, control bounds and pointer positions are the content's.
//
// A modal dialog (ShowModal) keeps every other window from input until it closes, and so never
// stays minimised; the event loop goes on meanwhile, so timers keep firing. Key and mouse presses
// that no control takes reach the window's KeyDown and MouseDown.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Control.h"
#include "platform/MenuHandlers.h"

class QEventLoop;
class QMenuBar;
class QWidget;

namespace platform {

class MenuBar;
class MenuItem;
class WindowWidget;

class Window {
public:
    Window();
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    std::string Title() const;
    void SetTitle(const std::string& title);
    int Width() const;
    int Height() const;
    // A window of a fixed size: the user cannot resize it.
    void SetFixedSize(int width, int height);
    // The title bar's buttons; a fixed-size window never has a maximise button. The window
    // manager is told which boxes to offer (and which functions to allow in its window menu),
    // so that it shows only the ones that work. A window without a close button ignores the
    // window system's requests to close it; it closes only through Close (the application's
    // Quit closes it too).
    void SetFrameButtons(bool closeButton, bool minimizeButton, bool maximizeButton = false);
    // The frame of a modal dialog: a title bar without buttons.
    void SetDialogFrame();
    // Places the window in the middle of the screen.
    void CenterOnScreen();
    // Places the window in the middle of its parent, the frontmost other open window that
    // shows; in the middle of the screen when there is none.
    void CenterOverParent();

    // A background of the window's own colour; without one the system's window colour shows.
    bool HasBackColor() const { return hasBackColor_; }
    Color BackColor() const { return backColor_; }
    void SetBackColor(Color color);

    // Places a control on the window; the window keeps it for its whole life.
    void AddControl(std::shared_ptr<Control> control);
    // The first control of that name, or nullptr.
    Control* ControlByName(const std::string& name) const;
    // The first control of that name, which must be there and of that class: a name that finds
    // none is a fault of the program, which ends with a report that names it.
    template <typename T = Control> T& ControlNamed(const std::string& name) const {
        T* found = dynamic_cast<T*>(ControlByName(name));
        if (!found) NoControlNamed(name);
        return *found;
    }
    const std::vector<std::shared_ptr<Control>>& Controls() const { return controls_; }

    // Runs the controls' Open events, then the window's; once per window.
    void Open();

    // Shows the window in front with the focus: a hidden window shows, a minimised one comes
    // back from minimised.
    void Show();
    // Shows the window as a modal dialog and returns once it has closed.
    void ShowModal();
    // How ShowModal waits for the window to close: by default in a nested event loop. A program
    // that drives the windows itself (the tests) installs its own wait, which ShowModal calls
    // once, after showing the window, and returns after; an empty wait restores the default.
    using ModalWait = std::function<void(Window& window)>;
    static void SetModalWait(ModalWait wait);
    bool IsModal() const;
    void Hide();
    bool Visible() const;
    // Redraws every part of the window that asked for it, now.
    void UpdateNow();

    // Closes the window unless its CancelClose refuses; returns whether it closed. appQuitting is
    // what CancelClose is told.
    bool Close(bool appQuitting = false);
    bool IsClosed() const { return closed_; }

    // The open windows, frontmost first.
    static int WindowCount();
    static Window* WindowAt(int index);

    virtual void Event_Open() {}
    // Asked before the window closes; true keeps it open.
    virtual bool Event_CancelClose(bool appQuitting) { (void)appQuitting; return false; }
    virtual void Event_Close() {}
    // The window manager asked a window without a close button to close; the window stays open.
    virtual void Event_CloseRequest() {}
    // The window became the active window.
    virtual void Event_Activate() {}
    virtual void Event_Deactivate() {}
    // The window system minimised the window. A modal window is never left minimised while it
    // keeps the others from input: unless this event closes it, it is shown again at once.
    virtual void Event_Minimize() {}
    // A key pressed while the window is active and no control took it. key is the character
    // typed, or for keys without one a control character (arrows 28 to 31, Escape 27, Return 13,
    // function keys 16, ...). A modifier key pressed on its own (Shift, Control, Alt, ...) is
    // not a key press. Returns whether the key was handled.
    virtual bool Event_KeyDown(const std::string& key) { (void)key; return false; }
    // The mouse button pressed on the window where no control took the press; window coordinates.
    virtual bool Event_MouseDown(int x, int y) { (void)x, (void)y; return false; }

    // The menu bar shown above the content; nullptr for none.
    const std::shared_ptr<MenuBar>& GetMenuBar() const { return menuBar_; }
    void SetMenuBar(std::shared_ptr<MenuBar> bar);
    // The menu-enabling pass while this window is in front: enables the items it offers.
    virtual void Event_EnableMenuItems() {}
    // Attaches a handler to every menu item of that name while this window is in front; the
    // second form is told the chosen item's Index. True from a handler means handled.
    void AddMenuHandler(const std::string& name, std::function<bool()> handler);
    void AddMenuHandler(const std::string& name, std::function<bool(int index)> handler);
    // Runs the handler attached to the item's name; false when none handled it.
    bool HandleMenuItem(const MenuItem& item) const;
    // The window in front: the frontmost visible open window, or nullptr.
    static Window* Frontmost();

    // The toolkit's window, and the widget its controls sit in (below the menu bar).
    QWidget* Widget() const;
    QWidget* ContentWidget() const { return content_; }

    // How the window system's events reach the window.
    void DeliverCloseRequest();
    void DeliverActivate();
    void DeliverDeactivate();
    void DeliverMinimize();
    bool DeliverKeyDown(const std::string& key);
    bool DeliverMouseDown(int x, int y);

    // Lays the menu bar and the content out in the window; the window widget calls it on resize.
    void Arrange();

private:
    [[noreturn]] void NoControlNamed(const std::string& name) const;

    std::unique_ptr<WindowWidget> widget_;
    QWidget* content_ = nullptr;   // a child of widget_
    QMenuBar* barWidget_ = nullptr; // a child of widget_, while there is a menu bar
    std::shared_ptr<MenuBar> menuBar_;
    MenuHandlers menuHandlers_;
    int fixedWidth_ = -1;          // the content's fixed size, when the window has one
    int fixedHeight_ = -1;
    std::vector<std::shared_ptr<Control>> controls_;
    bool opened_ = false;
    bool closed_ = false;
    bool closing_ = false;
    bool hasBackColor_ = false;
    Color backColor_{255, 255, 255};
    // The nested event loop of ShowModal while it waits; not owned.
    QEventLoop* modalLoop_ = nullptr;
    bool closeButton_ = true;
    bool minimizeButton_ = true;
    bool maximizeButton_ = false;
    // Tells the window manager the frame's buttons, on the native window once it exists.
    void HintFrameButtons();
};

} // namespace platform
