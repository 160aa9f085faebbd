#include "platform/CheckBox.h"
#include "platform/ListBox.h"
#include "platform/PushButton.h"

#include <QFont>
#include <QWidget>

#include <gtest/gtest.h>

#include <initializer_list>

// Controls are laid out in pixels, so their text sizes are pixels too, whatever the screen's
// resolution: a caption at size 12 fits a 20-pixel-high button on every screen.
TEST(TextSize, IsInPixelsAndKeptWithBoldAndForEveryKindOfControl) {
    platform::PushButton button;
    platform::CheckBox box;
    platform::ListBox list;
    for (platform::WidgetControl* control :
         std::initializer_list<platform::WidgetControl*>{&button, &box, &list}) {
        control->SetTextSize(12);
        control->SetBold(true);
        const QFont font = control->Widget()->font();
        EXPECT_EQ(font.pixelSize(), 12);
        EXPECT_TRUE(font.bold());
        EXPECT_EQ(control->TextSize(), 12);
    }
}
