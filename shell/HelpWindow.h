// The help window: a fixed window of seven tabs of read-only text about the game (its rules, how
// to play it, a commentary, its history, its terms, and thanks), with a framed picture under the
// first tab's text. It is an ordinary window beside the main window, with the game's menu bar
// above its content; the File menu's close item (Ctrl+W) closes it while it is in front.
#pragma once

#include "platform/Window.h"

namespace platform {
class Canvas;
class Rectangle;
class TabPanel;
class TextArea;
} // namespace platform

class HelpWindow : public platform::Window {
public:
    HelpWindow();

    // The controls, found by name.
    platform::TabPanel& TabPanel1() const;
    platform::Rectangle& Rectangle1() const;
    platform::Canvas& Canvas1() const;
    platform::TextArea& EditField1() const;
    platform::TextArea& EditField2() const;
    platform::TextArea& EditField3() const;
    platform::TextArea& EditField4() const;
    platform::TextArea& EditField5() const;
    platform::TextArea& EditField6() const;
    platform::TextArea& EditField7() const;

    // Attaches the File menu's close command to this window.
    void AddMenuHandlers(platform::Window& window);
    // While this window is in front: "閉じる" is offered, and nothing of the Game menu.
    void Event_EnableMenuItems() override;
    bool _FileClose_Action();

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    platform::TextArea& EditField(int tab) const;
};

// The help window that is open, or else a new one, made, opened and shown on its first tab. At
// most one exists.
class HelpWindow& HelpWindow();
// Drops the accessor's hold on the window at the end of the process.
void ReleaseHelpWindow();
