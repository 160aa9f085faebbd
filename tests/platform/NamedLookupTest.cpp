// Controls and menu items found by name: a name that finds nothing, or finds something of another
// class, is a fault of the program, which ends with a report that names what was asked for.
#include "platform/Canvas.h"
#include "platform/MenuBar.h"
#include "platform/MenuItem.h"
#include "platform/PushButton.h"
#include "platform/QuitMenuItem.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using platform::MenuItem;

// Two controls are added under distinct names to a titled window; the lookups then hit by name, by
// name and class, by a misspelled name, and by a name whose control has another class.
TEST(NamedLookupDeathTest, AControlIsFoundByNameOrTheProgramEndsNamingIt) {
    // The threadsafe style runs each death statement in a freshly executed copy of the test binary
    // rather than a plain fork, so threads in the parent cannot leave the child stuck.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    platform::Window window;
    window.SetTitle("Lookups");
    auto canvas = std::make_shared<platform::Canvas>();
    canvas->SetName("Board");
    window.AddControl(canvas);
    auto button = std::make_shared<platform::PushButton>();
    button->SetName("Start");
    window.AddControl(button);

    EXPECT_EQ(&window.ControlNamed<platform::Canvas>("Board"), canvas.get());
    EXPECT_EQ(&window.ControlNamed("Start"), button.get());
    EXPECT_DEATH(window.ControlNamed<platform::Canvas>("Baord"),
                 "no control named \"Baord\" on the window \"Lookups\"");
    // "Start" exists but names the PushButton, so asking for a Canvas under it ends the program
    // with the class message rather than the missing-name one.
    EXPECT_DEATH(window.ControlNamed<platform::Canvas>("Start"),
                 "no control named \"Start\" of the class asked for");
}

TEST(NamedLookupDeathTest, AMenuItemIsFoundByNameOrTheProgramEndsNamingIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto bar = std::make_shared<platform::MenuBar>();
    auto title = std::make_shared<MenuItem>();
    title->SetName("FileMenu");
    bar->Append(title);
    auto quit = std::make_shared<platform::QuitMenuItem>();
    quit->SetName("FileQuit");
    title->Append(quit);
    // Two items share the name "Volume" and differ only by index. After the quit item they sit at
    // positions 1 and 2 of the title's items, which is why index 1 is expected to be Item(2).
    for (int i = 0; i < 2; ++i) {
        auto member = std::make_shared<MenuItem>();
        member->SetName("Volume");
        member->SetIndex(i);
        title->Append(member);
    }

    // The bar's lookup reaches the quit item even though it hangs under the title, not on the bar
    // itself.
    EXPECT_EQ(&bar->ItemNamed<platform::QuitMenuItem>("FileQuit"), quit.get());
    EXPECT_EQ(&bar->ItemNamed("FileMenu").ItemNamed("Volume", 1), title->Item(2));
    EXPECT_DEATH(bar->ItemNamed("FileQiut"), "no menu item named \"FileQiut\"");
    EXPECT_DEATH(bar->ItemNamed("Volume", 2), "no menu item named \"Volume\" with the index 2");
    EXPECT_DEATH(bar->ItemNamed<platform::QuitMenuItem>("Volume"),
                 "no menu item named \"Volume\" of the class asked for");
}

} // namespace
