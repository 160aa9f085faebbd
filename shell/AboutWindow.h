// The About window: a small fixed dialog with the application's icon, the product's name and
// version, the rights notice and the target-system badge. While the pointer is over the icon,
// the icon shows the maker's logo. Any key (a modifier on its own is no key) or mouse press in the
// window closes it, and so does minimising it.
//
// The window is shown modally by the application's About command; the game's main loop goes on
// behind it.
#pragma once

#include <string>

#include "platform/Window.h"

namespace platform {
class Canvas;
class Label;
} // namespace platform

class TargetSystemDisplay;

class AboutWindow : public platform::Window {
public:
    AboutWindow();

    // The controls, found by name.
    platform::Label& AppName() const;
    platform::Label& AppCopy() const;
    platform::Canvas& AppIcon() const;
    ::TargetSystemDisplay& TheTargetSystemDisplay() const;

    void AppIcon_MouseExit(platform::Canvas& icon);
    void AppIcon_MouseEnter(platform::Canvas& icon);
    bool Event_KeyDown(const std::string& key) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_Minimize() override;

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
};

// The About window that is open, or else a new one, made and opened but not yet shown (the About
// command shows it modally). At most one exists.
class AboutWindow& AboutWindow();
// Drops the accessor's hold on the window at the end of the process.
void ReleaseAboutWindow();
