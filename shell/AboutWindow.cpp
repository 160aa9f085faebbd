#include "shell/AboutWindow.h"

#include "platform/Canvas.h"
#include "platform/Label.h"
#include "support/TargetSystemDisplay.h"
#include "support/assets/Assets.h"

#include <memory>

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 80;
constexpr int kTextSize = 12;

// The product's name and version, and whose it is.
constexpr const char* kAppName = "ヌポラン 10.1.0";
constexpr const char* kAppCopy = "© 2026 ヌポラン開発チーム";

// Never destroyed: the process may end through exit() from inside the event loop, whose handler
// closes the application after the static objects made later than it are gone.
std::shared_ptr<class AboutWindow>& Instance() {
    static auto* window = new std::shared_ptr<class AboutWindow>;
    return *window;
}

// The icon canvas: hands the pointer's coming and going to its window.
class AboutIcon : public platform::Canvas {
public:
    explicit AboutIcon(class AboutWindow& window) : window_(window) {}
    void Event_MouseEnter() override { window_.AppIcon_MouseEnter(*this); }
    void Event_MouseExit() override { window_.AppIcon_MouseExit(*this); }

private:
    class AboutWindow& window_;
};

std::shared_ptr<platform::Label> MakeLabel(const char* name, int left, int top, int width,
                                           const std::string& text) {
    auto label = std::make_shared<platform::Label>();
    label->SetName(name);
    label->SetBounds(left, top, width, 16);
    label->SetTextSize(kTextSize);
    label->SetTextColor(platform::RGB(0, 0, 0));
    label->SetText(text);
    return label;
}

} // namespace

AboutWindow::AboutWindow() {
    Layout();
    CreateControls();
}

void AboutWindow::Layout() {
    SetTitle("ヌポランについて");
    SetFixedSize(kWidth, kHeight);
    SetDialogFrame();
    SetBackColor(platform::RGB(255, 255, 255));
    CenterOverParent();
}

void AboutWindow::CreateControls() { _CreateControls0(); }

void AboutWindow::_CreateControls0() {
    AddControl(MakeLabel("AppName", 64, 24, 100, kAppName));
    AddControl(MakeLabel("AppCopy", 16, 56, 180, kAppCopy));

    auto icon = std::make_shared<AboutIcon>(*this);
    icon->SetName("AppIcon");
    icon->SetBounds(16, 16, 32, 32);
    icon->SetEraseBackground(true);
    icon->SetBackdrop(IconPict());
    AddControl(icon);

    auto badge = std::make_shared<::TargetSystemDisplay>();
    badge->SetName("TheTargetSystemDisplay");
    badge->SetBounds(180, 3, 16, 8);
    badge->SetEraseBackground(true);
    AddControl(badge);
}

platform::Label& AboutWindow::AppName() const {
    return ControlNamed<platform::Label>("AppName");
}

platform::Label& AboutWindow::AppCopy() const {
    return ControlNamed<platform::Label>("AppCopy");
}

platform::Canvas& AboutWindow::AppIcon() const {
    return ControlNamed<platform::Canvas>("AppIcon");
}

::TargetSystemDisplay& AboutWindow::TheTargetSystemDisplay() const {
    return ControlNamed<::TargetSystemDisplay>("TheTargetSystemDisplay");
}

// The icon only ever shows the logo while the pointer is on it; a new window starts on the icon.
void AboutWindow::AppIcon_MouseEnter(platform::Canvas& icon) { icon.SetBackdrop(ZentorikPict()); }

void AboutWindow::AppIcon_MouseExit(platform::Canvas& icon) { icon.SetBackdrop(IconPict()); }

bool AboutWindow::Event_KeyDown(const std::string&) {
    Close();
    return false;
}

bool AboutWindow::Event_MouseDown(int, int) {
    Close();
    return false;
}

// A window manager may draw a minimise box on it all the same; its click closes the window as any
// other click does.
void AboutWindow::Event_Minimize() { Close(); }

class AboutWindow& AboutWindow() {
    auto& window = Instance();
    if (!window || window->IsClosed()) {
        window = std::make_shared<class AboutWindow>();
        window->Open();
    }
    return *window;
}

void ReleaseAboutWindow() { Instance().reset(); }
