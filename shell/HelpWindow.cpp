#include "shell/HelpWindow.h"

#include "platform/Canvas.h"
#include "platform/MenuItem.h"
#include "platform/Rectangle.h"
#include "platform/TabPanel.h"
#include "platform/TextArea.h"
#include "shell/HelpTexts.h"
#include "shell/Menu.h"
#include "support/assets/Assets.h"

#include <memory>
#include <string>

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 370;

// Never destroyed: the process may end through exit() from inside the event loop, whose handler
// closes the application after the static objects made later than it are gone.
std::shared_ptr<class HelpWindow>& Instance() {
    static auto* window = new std::shared_ptr<class HelpWindow>;
    return *window;
}

} // namespace

HelpWindow::HelpWindow() {
    Layout();
    CreateControls();
    AddMenuHandlers(*this);
}

void HelpWindow::Layout() {
    SetTitle("ヌポランの説明");
    SetFixedSize(kWidth, kHeight);
    SetFrameButtons(true, true, false);
    SetMenuBar(Menu());
    SetBackColor(platform::RGB(255, 255, 255));
    CenterOverParent();
}

void HelpWindow::CreateControls() { _CreateControls0(); }

void HelpWindow::_CreateControls0() {
    auto panel = std::make_shared<platform::TabPanel>();
    panel->SetName("TabPanel1");
    panel->SetBounds(0, 1, kWidth, kHeight - 1);
    // Small tabs; their captions a little larger than the smallest size, at which kanji blur.
    panel->SetTextSize(11);
    for (const std::string& caption : HelpTexts::Captions()) panel->AppendTab(caption);
    AddControl(panel);

    // The first tab's picture, in a black frame under its text.
    auto frame = std::make_shared<platform::Rectangle>();
    frame->SetName("Rectangle1");
    frame->SetBounds(6, 305, 388, 60);
    frame->SetFillColor(platform::RGB(255, 255, 255));
    frame->SetBorderWidth(1);
    frame->SetTopLeftColor(platform::RGB(0, 0, 0));
    frame->SetBottomRightColor(platform::RGB(0, 0, 0));
    AddControl(frame);
    panel->Place(*frame, 0);

    auto picture = std::make_shared<platform::Canvas>();
    picture->SetName("Canvas1");
    picture->SetBounds(20, 310, 115, 50);
    picture->SetEraseBackground(true);
    picture->SetBackdrop(HelpPict());
    AddControl(picture);
    panel->Place(*picture, panel->PageOf(*frame));

    // The first tab's text stops above the picture; the others reach down to the panel's foot.
    for (int tab = 0; tab < HelpTexts::kTabCount; ++tab) {
        auto text = std::make_shared<platform::TextArea>();
        text->SetName("EditField" + std::to_string(tab + 1));
        text->SetBounds(6, 23, 388, tab == 0 ? 280 : 342);
        text->SetTextSize(12);
        text->SetReadOnly(true);
        text->SetText(HelpTexts::Texts()[static_cast<std::size_t>(tab)]);
        AddControl(text);
        panel->Place(*text, tab);
    }
}

platform::TabPanel& HelpWindow::TabPanel1() const {
    return ControlNamed<platform::TabPanel>("TabPanel1");
}

platform::Rectangle& HelpWindow::Rectangle1() const {
    return ControlNamed<platform::Rectangle>("Rectangle1");
}

platform::Canvas& HelpWindow::Canvas1() const {
    return ControlNamed<platform::Canvas>("Canvas1");
}

platform::TextArea& HelpWindow::EditField(int tab) const {
    return ControlNamed<platform::TextArea>("EditField" + std::to_string(tab));
}

platform::TextArea& HelpWindow::EditField1() const { return EditField(1); }
platform::TextArea& HelpWindow::EditField2() const { return EditField(2); }
platform::TextArea& HelpWindow::EditField3() const { return EditField(3); }
platform::TextArea& HelpWindow::EditField4() const { return EditField(4); }
platform::TextArea& HelpWindow::EditField5() const { return EditField(5); }
platform::TextArea& HelpWindow::EditField6() const { return EditField(6); }
platform::TextArea& HelpWindow::EditField7() const { return EditField(7); }

void HelpWindow::AddMenuHandlers(platform::Window& window) {
    auto& help = static_cast<class HelpWindow&>(window);
    help.AddMenuHandler("FileClose", [&help] { return help._FileClose_Action(); });
}

void HelpWindow::Event_EnableMenuItems() {
    if (platform::MenuItem* close = FileClose()) close->SetEnabled(true);
}

// Answers "not handled", which leaves the command to the application; it has no handler for it.
bool HelpWindow::_FileClose_Action() {
    Close();
    return false;
}

class HelpWindow& HelpWindow() {
    auto& window = Instance();
    if (!window || window->IsClosed()) {
        window = std::make_shared<class HelpWindow>();
        window->Open();
        window->Show();
    }
    return *window;
}

void ReleaseHelpWindow() { Instance().reset(); }
