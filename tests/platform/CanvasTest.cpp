/*
 * Tests for Canvas mouse capture and for how a Window opens its controls. ClickCanvas records
 * mouse and open events in its own list and, when given openLog, also in a shared log; OpenWindow
 * writes its own open into that same log, so the order across controls and window can be checked.
 */
#include "platform/Canvas.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ClickCanvas : public platform::Canvas {
public:
    bool takePress = true;
    std::vector<std::string> events;

    // The return value decides whether the press is taken; a taken press captures the mouse so the
    // matching release is delivered.
    bool Event_MouseDown(int x, int y) override {
        events.push_back("down " + std::to_string(x) + "," + std::to_string(y));
        return takePress;
    }
    void Event_MouseUp(int x, int y) override {
        events.push_back("up " + std::to_string(x) + "," + std::to_string(y));
    }
    // Shared log, null unless a test sets it; only then does Event_Open write the control's name
    // there.
    std::vector<std::string>* openLog = nullptr;
    void Event_Open() override {
        events.push_back("open");
        if (openLog) openLog->push_back("open " + Name());
    }
};

class OpenWindow : public platform::Window {
public:
    std::vector<std::string>* log = nullptr;
    void Event_Open() override { log->push_back("window open"); }
};

} // namespace

TEST(Canvas, MouseUpFollowsOnlyATakenMouseDown) {
    ClickCanvas canvas;
    canvas.DeliverMouseDown(3, 4);
    EXPECT_TRUE(canvas.IsMouseCaptured());
    canvas.DeliverMouseUp(5, 6);
    canvas.takePress = false;
    // This press is refused, so the release at 9,10 is never delivered and is missing from the
    // expected list.
    canvas.DeliverMouseDown(7, 8);
    canvas.DeliverMouseUp(9, 10);
    EXPECT_EQ(canvas.events,
              (std::vector<std::string>{"down 3,4", "up 5,6", "down 7,8"}));
}

TEST(Window, OpensControlsInOrderThenItselfOnce) {
    std::vector<std::string> log;
    OpenWindow window;
    window.log = &log;
    auto first = std::make_shared<ClickCanvas>();
    auto second = std::make_shared<ClickCanvas>();
    first->SetName("First");
    second->SetName("Second");
    // Only the first two values are checked, as Left 10 and Top 20.
    first->SetBounds(10, 20, 30, 40);
    first->openLog = second->openLog = &log;
    window.AddControl(first);
    window.AddControl(second);
    // Opened twice: controls open in the order they were added and before the window, and the
    // second Open adds nothing.
    window.Open();
    window.Open();
    EXPECT_EQ(log, (std::vector<std::string>{"open First", "open Second", "window open"}));
    // Lookup by name yields the raw pointer of the shared control, and null for a name no control
    // has.
    EXPECT_EQ(window.ControlByName("Second"), second.get());
    EXPECT_EQ(window.ControlByName("Third"), nullptr);
    EXPECT_EQ(first->GetWindow(), &window);
    EXPECT_EQ(first->Left(), 10);
    EXPECT_EQ(first->Top(), 20);
}
