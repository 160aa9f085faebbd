/*
 * Tests PopupMenu's selection over its QComboBox. The index is -1 until something is chosen, and
 * an index outside the rows clears the selection. Change fires synchronously, inside SetListIndex
 * or a user's pick, and only when the index really moves.
 */
#include "platform/PopupMenu.h"

#include "ControlRig.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::PopupMenu;

namespace {

void AddLevels(PopupMenu& menu) {
    for (const char* item : {"常", "出", "欠"}) menu.AddRow(item);
}

} // namespace

TEST(PopupMenu, AddingItemsSelectsNone) {
    PopupMenu menu;
    int changes = 0;
    menu.Change = [&] { ++changes; };
    AddLevels(menu);
    EXPECT_EQ(menu.ListCount(), 3);
    EXPECT_EQ(menu.ListIndex(), -1);
    EXPECT_EQ(menu.Text(), "");
    EXPECT_EQ(changes, 0);
    // Nothing shows as chosen, and choosing the first item is a change.
    EXPECT_EQ(static_cast<QComboBox&>(*menu.Widget()).currentText(), "");
    menu.SetListIndex(0);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(menu.Text(), "常");
    // Items added later keep the selection where it is.
    menu.SetListIndex(2);
    menu.AddRow("他");
    EXPECT_EQ(menu.ListIndex(), 2);
    EXPECT_EQ(menu.Text(), "欠");
}

TEST(PopupMenu, IndexOutsideTheItemsSelectsNoneAndOnlyRealChangesRaiseChange) {
    struct Step {
        int assign;
        int index;
        std::string text;
        int changesAfter;
    };
    // Each step assigns, then expects the index, text and running count of changes. Assigning 1
    // twice counts once. Assigning 3 is past the last row (2), so it clears to -1 and counts.
    // Assigning -1 again leaves it at -1 and does not count. Assigning -5 from 2 counts, but 99
    // from -1 does not.
    const std::vector<Step> steps = {
        {1, 1, "出", 1},  {1, 1, "出", 1}, {0, 0, "常", 2},  {3, -1, "", 3},
        {-1, -1, "", 3}, {2, 2, "欠", 4}, {-5, -1, "", 5}, {99, -1, "", 5},
    };
    PopupMenu menu;
    AddLevels(menu);
    int changes = 0;
    menu.Change = [&] { ++changes; };
    for (const Step& step : steps) {
        menu.SetListIndex(step.assign);
        EXPECT_EQ(menu.ListIndex(), step.index) << "after assigning " << step.assign;
        EXPECT_EQ(menu.Text(), step.text) << "after assigning " << step.assign;
        EXPECT_EQ(changes, step.changesAfter) << "after assigning " << step.assign;
    }
}

TEST(PopupMenu, ChangeRaisedByCodeRunsInsideTheAssignmentWithTheNewItem) {
    PopupMenu menu;
    AddLevels(menu);
    std::vector<std::string> log;
    menu.Change = [&] { log.push_back("change " + menu.Text()); };
    menu.SetListIndex(1);
    log.push_back("returned");
    EXPECT_EQ(log, (std::vector<std::string>{"change 出", "returned"}));
}

TEST(PopupMenu, PickingAnItemRaisesChange) {
    ControlRig rig;
    auto menu = rig.Place<PopupMenu>(215, 50, 50, 20);
    AddLevels(*menu);
    // The first row is chosen before Change is set, so this assignment stays out of `picked`.
    menu->SetListIndex(0);
    std::vector<std::string> picked;
    menu->Change = [&] { picked.push_back(menu->Text()); };

    // From the keyboard.
    menu->SetFocus();
    // Down moves the closed combo from row 0 to row 1 and records "出".
    QTest::keyClick(menu->Widget(), Qt::Key_Down);
    // From the open list: down to the last item, and Return.
    auto& combo = static_cast<QComboBox&>(*menu->Widget());
    combo.showPopup();
    QAbstractItemView& list = *combo.view();
    ASSERT_TRUE(list.isVisible());
    // In the open list, Down goes from row 1 to row 2, and Return commits "欠" and closes the list.
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(picked, (std::vector<std::string>{"出", "欠"}));
    EXPECT_EQ(menu->ListIndex(), 2);
}
