// Minimised windows: brought back by Show, and never left minimised while modal. The window
// system's minimising reaches a window as a change of its state, as the test makes it here.
#include "platform/Window.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

class MinimizeWindow : public platform::Window {
public:
    int minimizes = 0;
    bool closeOnMinimize = false;
    void Event_Minimize() override {
        ++minimizes;
        if (closeOnMinimize) Close();
    }
};

void Minimize(platform::Window& window) {
    window.Widget()->setWindowState(window.Widget()->windowState() | Qt::WindowMinimized);
}

// The window's own wait for the test's while it shows modally.
class ModalWait {
public:
    explicit ModalWait(std::function<void(platform::Window&)> wait) {
        platform::Window::SetModalWait(std::move(wait));
    }
    ~ModalWait() { platform::Window::SetModalWait({}); }
    ModalWait(const ModalWait&) = delete;
    ModalWait& operator=(const ModalWait&) = delete;
};

} // namespace

// Whether the window was left minimised where it showed or was hidden afterwards, Show brings it
// back in front of the others, with the focus.
TEST(WindowMinimize, ShowBringsAMinimisedWindowBackInFrontWithTheFocus) {
    for (const bool hiddenToo : {false, true}) {
        MinimizeWindow window;
        window.SetFixedSize(200, 100);
        window.Show();
        Minimize(window);
        ASSERT_TRUE(window.Widget()->isMinimized()) << hiddenToo;
        EXPECT_EQ(window.minimizes, 1) << hiddenToo;
        if (hiddenToo) window.Hide();

        platform::Window other;
        other.SetFixedSize(100, 100);
        other.Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(other.Widget())) << hiddenToo;

        window.Show();
        EXPECT_FALSE(window.Widget()->isMinimized()) << hiddenToo;
        EXPECT_TRUE(window.Visible()) << hiddenToo;
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.Widget())) << hiddenToo;
        EXPECT_EQ(platform::Window::Frontmost(), &window) << hiddenToo;
    }
}

// An ordinary window may stay minimised as long as the person likes.
TEST(WindowMinimize, AnOrdinaryWindowStaysMinimised) {
    MinimizeWindow window;
    window.Show();
    Minimize(window);
    EXPECT_TRUE(window.Widget()->isMinimized());
    EXPECT_EQ(window.minimizes, 1);
    EXPECT_FALSE(window.IsClosed());
}

// A modal window keeps every other window from input: minimised, it is back at once, unless its
// Minimize event closed it, which ends the modal showing as any other close does.
TEST(WindowMinimize, AModalWindowIsNeverLeftMinimised) {
    for (const bool closeOnMinimize : {false, true}) {
        MinimizeWindow dialog;
        dialog.SetDialogFrame();
        dialog.closeOnMinimize = closeOnMinimize;
        int waits = 0;
        {
            ModalWait wait([&](platform::Window& shown) {
                ++waits;
                ASSERT_EQ(&shown, &dialog);
                Minimize(dialog);
                EXPECT_EQ(dialog.minimizes, 1) << closeOnMinimize;
                EXPECT_EQ(dialog.IsClosed(), closeOnMinimize);
                EXPECT_EQ(dialog.Visible(), !closeOnMinimize);
                if (closeOnMinimize) return;
                EXPECT_FALSE(dialog.Widget()->isMinimized());
                // Minimised again, it comes back again.
                Minimize(dialog);
                EXPECT_FALSE(dialog.Widget()->isMinimized());
                EXPECT_TRUE(dialog.Visible());
                dialog.Close();
            });
            dialog.ShowModal();
        }
        EXPECT_EQ(waits, 1);
        EXPECT_TRUE(dialog.IsClosed());
        EXPECT_EQ(dialog.minimizes, closeOnMinimize ? 1 : 2);
    }
}
