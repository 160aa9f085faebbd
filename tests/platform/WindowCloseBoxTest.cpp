#include "platform/Application.h"
#include "platform/Window.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

class CountingWindow : public platform::Window {
public:
    int closes = 0;
    void Event_Close() override { ++closes; }
};

} // namespace

TEST(WindowCloseBox, WithoutCloseBoxTheWindowSystemCannotCloseIt) {
    CountingWindow window;
    window.SetFrameButtons(false, false);
    window.Show();
    window.DeliverCloseRequest();
    // The toolkit's own close, as a window manager's request arrives.
    window.Widget()->close();
    EXPECT_FALSE(window.IsClosed());
    EXPECT_EQ(window.closes, 0);
    EXPECT_TRUE(window.Visible());
}

// A modal dialog's frame has no buttons at all: a key or a click of its own is the way out.
TEST(WindowCloseBox, TheDialogFrameIgnoresTheWindowSystemsCloseRequests) {
    CountingWindow dialog;
    dialog.SetDialogFrame();
    dialog.Show();
    dialog.Widget()->close();
    EXPECT_FALSE(dialog.IsClosed());
    EXPECT_EQ(dialog.closes, 0);
    EXPECT_TRUE(dialog.Visible());
    EXPECT_TRUE(dialog.Close());
}

TEST(WindowCloseBox, WithoutCloseBoxItStillClosesWhenTheApplicationQuits) {
    platform::Application app;
    CountingWindow window;
    window.SetFrameButtons(false, false);
    app.Quit();
    EXPECT_TRUE(window.IsClosed());
    EXPECT_EQ(window.closes, 1);
}

TEST(WindowCloseBox, WithCloseBoxTheRequestClosesIt) {
    CountingWindow window;
    window.SetFrameButtons(true, false);
    window.Show();
    window.Widget()->close();
    EXPECT_TRUE(window.IsClosed());
    EXPECT_EQ(window.closes, 1);
}
