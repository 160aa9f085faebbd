/*
 * Tests that TextField holds a single line: tabs and line breaks each turn into one space, whether
 * the text is set in code, typed or pasted, while spaces are kept and long text is not cut. In the
 * typing test, ControlRig places the field and gives it focus before keys reach its widget.
 */
#include "platform/TextField.h"

#include "ControlRig.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::TextField;

// Each control character becomes its own space, so a CR LF pair gives two spaces, and leading or
// trailing ones stay.
TEST(TextField, TabsAndLineBreaksBecomeOneSpaceEach) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"権兵衛", "権兵衛"},
        {"a\tb", "a b"},
        {"a\r\nb", "a  b"},
        {"\n花子\r", " 花子 "},
        {"", ""},
        {"  spaces stay  ", "  spaces stay  "},
    };
    // One field serves every case, which shows that each SetText replaces the whole text.
    TextField field;
    for (const auto& [assigned, expected] : cases) {
        field.SetText(assigned);
        EXPECT_EQ(field.Text(), expected);
    }
}

TEST(TextField, HasNoLengthLimit) {
    TextField field;
    const std::string longName(100000, 'x');
    field.SetText(longName);
    EXPECT_EQ(field.Text(), longName);
}

TEST(TextField, TypedTextAndPastedLinesReadAsShown) {
    ControlRig rig;
    auto field = rig.Place<TextField>(215, 19, 150, 22);
    field->SetFocus();
    QTest::keyClicks(field->Widget(), "Taro");
    EXPECT_EQ(field->Text(), "Taro");

    // Pasted text goes through the same replacement: the tab gives one space and the CR LF two,
    // added after what was typed.
    QGuiApplication::clipboard()->setText(QString::fromUtf8(" 花\t子\r\n"));
    QTest::keyClick(field->Widget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->Text(), "Taro 花 子  ");
    // The cursor stays after the pasted text: typing goes on at the end.
    QTest::keyClicks(field->Widget(), "!");
    EXPECT_EQ(field->Text(), "Taro 花 子  !");
}
