// The label, text area, rectangle and tab panel controls, and the canvas's backdrop picture.
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/Label.h"
#include "platform/Picture.h"
#include "platform/Rectangle.h"
#include "platform/TabPanel.h"
#include "platform/TextArea.h"
#include "platform/Window.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Renders the control's widget into an image, so its pixels can be checked without a shown window.
QImage Grab(const platform::WidgetControl& control) { return control.Widget()->grab().toImage(); }

// Sends only a key press, with no release, straight to the widget; for Ctrl combinations the text
// holds the control character the press makes, such as \x03 for Ctrl+C.
void Type(QWidget* widget, int key, const QString& text,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
}

// The cast relies on a text area's widget being a QPlainTextEdit.
QPlainTextEdit& Editor(platform::TextArea& area) {
    return static_cast<QPlainTextEdit&>(*area.Widget());
}

} // namespace

TEST(Label, ShowsItsTextInItsColour) {
    platform::Label label;
    label.SetBounds(0, 0, 120, 20);
    label.SetTextSize(12);
    label.SetText("ヌポラン 10.1.0");
    EXPECT_EQ(label.Text(), "ヌポラン 10.1.0");
    label.SetTextColor(platform::RGB(255, 0, 0));
    const QImage image = Grab(label);
    int reddish = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Counts strongly red pixels; more than 20 of them is taken as text drawn in the
            // label's red.
            if (c.red() > 150 && c.green() < 100 && c.blue() < 100) ++reddish;
        }
    }
    EXPECT_GT(reddish, 20);
    EXPECT_FALSE(label.TabStop());
}

TEST(TextArea, CarriageReturnBreaksLines) {
    struct Case {
        const char* given;
        int lines;
        const char* readBack;
    };
    const Case cases[] = {
        {"一行", 1, "一行"},
        {"一\r二\r三", 3, "一\r二\r三"},
        {"一\r\n二", 2, "一\r二"},
        {"一\n二", 2, "一\r二"},
        {"\u3000段落\r\r次", 3, "\u3000段落\r\r次"},
    };
    for (const Case& c : cases) {
        platform::TextArea area;
        area.SetText(c.given);
        EXPECT_EQ(Editor(area).document()->blockCount(), c.lines) << c.given;
        EXPECT_EQ(area.Text(), c.readBack) << c.given;
    }
}

// Typing, deleting, pasting and cutting change an editable area, and leave a read-only one as
// it was; copying works in both.
TEST(TextArea, ReadOnlyTextCannotBeChanged) {
    for (const bool readOnly : {false, true}) {
        platform::TextArea area;
        area.SetText("元の文");
        area.SetReadOnly(readOnly);
        EXPECT_EQ(area.ReadOnly(), readOnly);
        QPlainTextEdit& editor = Editor(area);
        editor.selectAll();
        // Ctrl+C with everything selected copies the whole text in both modes.
        Type(&editor, Qt::Key_C, "\x03", Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "元の文");
        QApplication::clipboard()->setText("貼");
        editor.moveCursor(QTextCursor::End);
        // On an editable area this trace ends as follows: x is typed at the end, two backspaces
        // remove x and 文 to leave 元の, the paste makes 元の貼, and selecting all and cutting empties
        // the area and puts 元の貼 on the clipboard.
        Type(&editor, Qt::Key_X, "x");
        Type(&editor, Qt::Key_Backspace, "\b");
        Type(&editor, Qt::Key_Backspace, "\b");
        Type(&editor, Qt::Key_V, "\x16", Qt::ControlModifier);
        editor.selectAll();
        Type(&editor, Qt::Key_X, "\x18", Qt::ControlModifier);
        // A read-only area ignores the typing, backspaces, paste and cut, and keeps its text.
        if (readOnly) {
            EXPECT_EQ(area.Text(), "元の文");
        } else {
            EXPECT_EQ(area.Text(), "");
            EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "元の貼");
        }
    }
}

// After a click into it an editable area shows its blinking text cursor and a read-only one
// shows none. Both start empty, so any dark pixel in the box's inside is the cursor.
TEST(TextArea, ClickedReadOnlyAreaShowsNoTextCursor) {
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only" : "editable");
        platform::Window window;
        window.SetFixedSize(200, 120);
        auto area = std::make_shared<platform::TextArea>();
        area->SetBounds(0, 0, 200, 120);
        area->SetReadOnly(readOnly);
        window.AddControl(area);
        window.Show();
        // Activates the window so that the click below can give the editor keyboard focus, which
        // the assertion after it requires.
        QApplication::setActiveWindow(window.Widget());
        // The click goes to the viewport, the part of the editor that takes the mouse and paints
        // the text, not its frame.
        QWidget* inside = Editor(*area).viewport();
        QTest::mouseClick(inside, Qt::LeftButton, {}, QPoint(20, 10));
        QApplication::processEvents();
        ASSERT_TRUE(Editor(*area).hasFocus());
        const QImage image = inside->grab().toImage();
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) ++dark;
        if (readOnly) {
            EXPECT_EQ(dark, 0);
        } else {
            EXPECT_GT(dark, 5);
        }
        window.Close();
    }
}

TEST(TextArea, ScrollsUpAndDownOnly) {
    platform::Window window;
    window.SetFixedSize(200, 120);
    auto area = std::make_shared<platform::TextArea>();
    area->SetBounds(0, 0, 200, 120);
    window.AddControl(area);
    // The 400 w's have no space and make one word far wider than 200 pixels; the 40 lines after it
    // are more than 120 pixels can hold.
    std::string text(400, 'w');
    for (int i = 0; i < 40; ++i) text += "\r行";
    area->SetText(text);
    window.Show();
    QApplication::processEvents();
    // A horizontal range of 0 shows that nothing scrolls sideways, while the vertical range is
    // above 0.
    EXPECT_EQ(Editor(*area).horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(Editor(*area).verticalScrollBar()->maximum(), 0);
    window.Close();
}

TEST(Rectangle, FillAndTwoBorderColours) {
    platform::Rectangle rect;
    rect.SetBounds(0, 0, 20, 10);
    rect.SetFillColor(platform::RGB(0xEE, 0xEE, 0xEE));
    // With a 2-pixel border on a 20 x 10 rectangle, the two top rows and two left columns are red
    // and the bottom and right ones are blue, so (1, 1) is red, (18, 8) is blue, and the fill runs
    // from (2, 2) to (17, 7).
    rect.SetBorderWidth(2);
    rect.SetTopLeftColor(platform::RGB(255, 0, 0));
    rect.SetBottomRightColor(platform::RGB(0, 0, 255));
    const QImage image = Grab(rect);
    EXPECT_EQ(image.pixelColor(1, 1), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(10, 0), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(0, 5), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(18, 8), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(10, 9), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(19, 5), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(2, 2), QColor(0xEE, 0xEE, 0xEE));
    EXPECT_EQ(image.pixelColor(17, 7), QColor(0xEE, 0xEE, 0xEE));

    // With no border, the fill reaches the rectangle's corner.
    rect.SetBorderWidth(0);
    EXPECT_EQ(Grab(rect).pixelColor(0, 0), QColor(0xEE, 0xEE, 0xEE));
}

class TabPanelTest : public ::testing::Test {
protected:
    platform::Window window;
    std::shared_ptr<platform::TabPanel> panel = std::make_shared<platform::TabPanel>();
    std::shared_ptr<platform::Rectangle> frame = std::make_shared<platform::Rectangle>();
    std::shared_ptr<platform::Canvas> picture = std::make_shared<platform::Canvas>();
    std::shared_ptr<platform::Label> second = std::make_shared<platform::Label>();
    std::shared_ptr<platform::Label> onWindow = std::make_shared<platform::Label>();

    void SetUp() override {
        window.SetFixedSize(400, 370);
        // The panel covers the whole window except its top row, so the frame, the picture and the
        // labels all lie over it.
        panel->SetBounds(0, 1, 400, 369);
        for (const char* caption : {"一", "二", "三"}) panel->AppendTab(caption);
        frame->SetBounds(6, 305, 388, 60);
        picture->SetBounds(20, 310, 115, 50);
        second->SetBounds(6, 23, 388, 40);
        onWindow->SetBounds(300, 340, 50, 16);
        // Every control is added to the window before Place assigns some of them to a page by
        // index.
        for (auto control : std::initializer_list<std::shared_ptr<platform::WidgetControl>>{
                 panel, frame, picture, second, onWindow}) {
            window.AddControl(control);
        }
        // The picture gets its page through PageOf, so it takes the frame's page, page 0.
        panel->Place(*frame, 0);
        panel->Place(*picture, panel->PageOf(*frame));
        panel->Place(*second, 1);
        window.Show();
    }

    // isVisibleTo checks whether the widget would show along with the window, taking any hidden
    // parent into account; the control's own Visible flag does not do this.
    bool Shows(const platform::WidgetControl& control) const {
        return control.Widget()->isVisibleTo(window.Widget());
    }
};

TEST_F(TabPanelTest, ControlsShowOnlyWithTheirPage) {
    EXPECT_EQ(panel->TabCount(), 3);
    EXPECT_EQ(panel->Caption(2), "三");
    EXPECT_EQ(panel->PageOf(*picture), 0);
    EXPECT_EQ(panel->PageOf(*onWindow), -1);
    struct Step {
        int page;
        int value;
        bool frame, picture, second;
    };
    // Each step picks a page, with -1 keeping the starting one, then states what Value reads and
    // which placed controls show. Page 7 is beyond the three tabs, and Value stays 2.
    for (const Step& s : {Step{-1, 0, true, true, false}, Step{1, 1, false, false, true},
                          Step{2, 2, false, false, false}, Step{7, 2, false, false, false},
                          Step{0, 0, true, true, false}}) {
        if (s.page != -1) panel->SetValue(s.page);
        EXPECT_EQ(panel->Value(), s.value) << s.page;
        EXPECT_EQ(Shows(*frame), s.frame) << s.page;
        EXPECT_EQ(Shows(*picture), s.picture) << s.page;
        EXPECT_EQ(Shows(*second), s.second) << s.page;
        // onWindow is placed on no page, so it shows whichever page is chosen.
        EXPECT_TRUE(Shows(*onWindow)) << s.page;
        // Hidden with its page, a control is still meant to show.
        EXPECT_TRUE(second->Visible());
    }
}

TEST_F(TabPanelTest, PlacedControlsKeepTheirPlaceInTheWindow) {
    EXPECT_EQ(picture->Left(), 20);
    EXPECT_EQ(picture->Top(), 310);
    EXPECT_EQ(second->Top(), 23);
    // mapTo gives the widget's top-left in window coordinates, whatever parent the widget has.
    EXPECT_EQ(picture->Widget()->mapTo(window.Widget(), QPoint(0, 0)), QPoint(20, 310));
    // The picture lies over its frame, not under it.
    EXPECT_EQ(window.Widget()->childAt(30, 320), picture->Widget());
    // Bounds set after placing are also taken as window coordinates.
    second->SetBounds(10, 30, 100, 20);
    EXPECT_EQ(second->Widget()->mapTo(window.Widget(), QPoint(0, 0)), QPoint(10, 30));
}

TEST_F(TabPanelTest, AControlHiddenOnItsPageStaysHidden) {
    // The label is hidden while its own page shows. Leaving that page and coming back to it does
    // not show the label again.
    panel->SetValue(1);
    second->SetVisible(false);
    panel->SetValue(0);
    panel->SetValue(1);
    EXPECT_FALSE(Shows(*second));
    EXPECT_FALSE(second->Visible());
}

TEST(CanvasBackdrop, DrawnUnderThePaintAndGoneWhenCleared) {
    // A canvas that paints a 2 x 2 blue square at its own top-left on every paint.
    struct Painting : platform::Canvas {
        void Event_Paint(platform::Graphics& g) override {
            g.SetForeColor(platform::RGB(0, 0, 255));
            g.FillRect(0, 0, 2, 2);
        }
    };
    platform::Window window;
    window.SetFixedSize(50, 50);
    window.SetBackColor(platform::RGB(0, 255, 0));
    auto canvas = std::make_shared<Painting>();
    canvas->SetBounds(10, 10, 8, 8);
    canvas->SetEraseBackground(true);
    window.AddControl(canvas);
    // A 4 x 4 red picture covers half of each side of the 8 x 8 canvas, so paint, backdrop and
    // window each show at separate pixels.
    const platform::PicturePtr backdrop = platform::Picture::Create(4, 4, 32);
    backdrop->GetGraphics().SetForeColor(platform::RGB(255, 0, 0));
    backdrop->GetGraphics().FillRect(0, 0, 4, 4);

    canvas->SetBackdrop(backdrop);
    EXPECT_EQ(canvas->Backdrop(), backdrop);
    QImage image = window.Widget()->grab().toImage();
    EXPECT_EQ(image.pixelColor(10, 10), QColor(0, 0, 255)); // the paint over the backdrop
    EXPECT_EQ(image.pixelColor(13, 13), QColor(255, 0, 0)); // the backdrop
    EXPECT_EQ(image.pixelColor(16, 16), QColor(0, 255, 0)); // beyond it, the window

    // Once the backdrop is cleared, its place shows the window's green, and the paint is still
    // drawn.
    canvas->SetBackdrop(nullptr);
    image = window.Widget()->grab().toImage();
    EXPECT_EQ(image.pixelColor(13, 13), QColor(0, 255, 0));
    EXPECT_EQ(image.pixelColor(10, 10), QColor(0, 0, 255));
}
