// The player-entry window driven as a person drives it: rows clicked in the player and record
// lists, buttons and check boxes clicked, names typed, levels picked from the popup. Each test
// checks what the registry holds afterwards and the state every control is left in.
#include "registry/GamePlayerEntryWindow.h"

#include "platform/Application.h"
#include "platform/CheckBox.h"
#include "platform/FolderItem.h"
#include "platform/ListBox.h"
#include "platform/MenuItem.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/Rectangle.h"
#include "platform/TextField.h"

#include "common/TempFolder.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

using platform::CheckBox;
using platform::ListBox;
using platform::PushButton;
using platform::WidgetControl;

namespace {

using Rows = std::vector<std::vector<std::string>>;

class EntryWindow : public GamePlayerEntryWindow {
public:
    using GamePlayerEntryWindow::Registry;
};

// The main player and three registered players, "常", "出" and "欠"; "Mac"; the two game types.
// Records, by line: the main player against 太郎 (both sides, both types), against Mac, against
// 花子, against himself, against a player who is gone (9), and 太郎 against 花子.
const std::string Players = "0\t1\t4\r"
                            "1\t0\t権兵衛\t0\r"
                            "1\t1\t太郎\t1\r"
                            "1\t2\t花子\t2\r"
                            "1\t4\t八兵衛\t3\r";
const std::string Records = "2\t0\t1\t0\t3\t1\t0\r"  // 0: main first, 太郎, 標準
                            "2\t1\t0\t0\t2\t5\t1\r"  // 1: 太郎 first, main, 標準
                            "2\t0\t-1\t1\t4\t4\t2\r" // 2: main first, Mac, 千鳥足
                            "2\t2\t0\t1\t1\t0\t0\r"  // 3: 花子 first, main, 千鳥足
                            "2\t0\t0\t0\t9\t9\t9\r"  // 4: main against himself
                            "2\t0\t9\t0\t1\t1\t1\r"  // 5: main against a player who is gone
                            "2\t1\t2\t0\t6\t0\t0\r"  // 6: 太郎 first, 花子, 標準
                            "2\t0\t1\t1\t0\t2\t0\r"; // 7: main first, 太郎, 千鳥足

class EntryWindowTest : public ::testing::Test {
protected:
    // The window as the main window sets it up, then shown.
    void Start(const std::string& text = Players + Records) {
        window = std::make_unique<EntryWindow>();
        window->Open();
        window->DefineMacPlayer("Mac");
        window->DefineGameType("標準\r千鳥足");
        window->Registry.SetupRecords(text);
        window->Show();
        QCoreApplication::processEvents();
    }
    PlayerRegistry& Registry() { return window->Registry; }

    static void Press(PushButton* button) { QTest::mouseClick(button->Widget(), Qt::LeftButton); }
    static void Click(CheckBox* box) {
        QTest::mouseClick(box->Widget(), Qt::LeftButton, {}, QPoint(8, 10));
    }
    static QTreeWidget& Tree(ListBox* list) { return static_cast<QTreeWidget&>(*list->Widget()); }
    // A click on the row, as a person selects it.
    static void ClickRow(ListBox* list, int row) {
        ASSERT_LT(row, list->ListCount());
        QTreeWidget& tree = Tree(list);
        tree.scrollToItem(tree.topLevelItem(row));
        const QRect rect = tree.visualItemRect(tree.topLevelItem(row));
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, rect.center());
        ASSERT_EQ(list->ListIndex(), row);
    }
    void SelectPlayer(int row) { ClickRow(window->PlayerEntryBox(), row); }
    void SelectRecord(int row) { ClickRow(window->GameRecordBox(), row); }
    // The name field's text replaced by typing.
    void Type(const std::string& text) {
        QWidget* field = window->EntryNameField()->Widget();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        // One key event per character, as an input method delivers Japanese text.
        for (const QChar ch : QString::fromStdString(text)) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(field, &press);
        }
    }
    // The level popup moved to the item with the arrow keys.
    void PickLevel(int item) {
        platform::PopupMenu* popup = window->EntryLevelPopup();
        popup->SetFocus();
        while (popup->ListIndex() < item)
            QTest::keyClick(popup->Widget(), Qt::Key_Down);
        while (popup->ListIndex() > item)
            QTest::keyClick(popup->Widget(), Qt::Key_Up);
    }

    static Rows Cells(const ListBox* list) {
        Rows rows;
        for (int row = 0; row < list->ListCount(); ++row) {
            rows.emplace_back();
            for (int column = 0; column < list->ColumnCount(); ++column)
                rows.back().push_back(list->Cell(row, column));
        }
        return rows;
    }
    Rows PlayerRows() const { return Cells(window->PlayerEntryBox()); }
    Rows RecordRows() const { return Cells(window->GameRecordBox()); }
    std::vector<std::tuple<int, int, int>> RecordTriples() {
        std::vector<std::tuple<int, int, int>> triples;
        for (const GamePlayerEntryRecord& record : Registry().RefGameRecordArrey())
            triples.emplace_back(record.RefID0(), record.RefID1(), record.RefType());
        return triples;
    }
    std::vector<std::string> PlayerNames() {
        std::vector<std::string> names;
        for (const GamePlayerEntryObjectPtr& player : Registry().ItsHumanPlayerArrey)
            names.push_back(player->RefName());
        return names;
    }

    // The player-side and record-side controls' states as one line, for comparing with a table.
    struct Controls {
        std::string name;
        bool nameEnabled;
        bool update;
        int level;
        bool levelEnabled;
        bool newEntry;
        bool up;
        bool down;
        bool delEntry;
        bool allowDelete;
        bool delRecord;
        bool delAllRecords;
        friend bool operator==(const Controls&, const Controls&) = default;
        friend std::ostream& operator<<(std::ostream& out, const Controls& c) {
            return out << "name '" << c.name << "' " << c.nameEnabled << " update " << c.update
                       << " level " << c.level << " " << c.levelEnabled << " new " << c.newEntry
                       << " up " << c.up << " down " << c.down << " del " << c.delEntry << " allow "
                       << c.allowDelete << " delRecord " << c.delRecord << " delAll "
                       << c.delAllRecords;
        }
    };
    Controls State() const {
        const GamePlayerEntryWindow& w = *window;
        return {w.EntryNameField()->Text(),      w.EntryNameField()->Enabled(),
                w.UpdateNameButton()->Enabled(), w.EntryLevelPopup()->ListIndex(),
                w.EntryLevelPopup()->Enabled(),  w.NewEntryButton()->Enabled(),
                w.EntryUpButton()->Enabled(),    w.EntryDnButton()->Enabled(),
                w.DelEntryButton()->Enabled(),   w.AllowDeleteCheck()->Value(),
                w.DelRecordButton()->Enabled(),  w.DelAllRecordButton()->Enabled()};
    }

    // Side menus for the window to fill; they outlive it, also when a test stops early.
    platform::MenuItem menu0;
    platform::MenuItem menu1;
    std::unique_ptr<EntryWindow> window;
};

const Rows MainPlayersRecords = {{"1", "太郎", "標準", "先＿", "3", "1", "0"},
                                 {"2", "太郎", "標準", "＿後", "5", "2", "1"},
                                 {"3", "太郎", "千鳥足", "先＿", "0", "2", "0"},
                                 {"4", "花子", "千鳥足", "＿後", "0", "1", "0"},
                                 {"5", "Mac", "千鳥足", "先＿", "4", "4", "2"}};

} // namespace

TEST_F(EntryWindowTest, TheSixteenControlsInTheirOrderPlaceAndLook) {
    struct Expected {
        const char* name;
        int left, top, width, height;
        std::string caption;
        bool enabled;
        bool tabStop;
    };
    const std::vector<Expected> table = {
        {"Rectangle2", 210, 120, 280, 41, "", true, false},
        {"DelRecordButton", 360, 130, 55, 20, "削除", false, false},
        {"DelAllRecordButton", 428, 130, 55, 20, "全削除", false, false},
        {"Rectangle1", 199, 10, 221, 100, "", true, false},
        {"EntryDnButton", 258, 80, 25, 20, "↓", true, false},
        {"EntryUpButton", 220, 80, 25, 20, "↑", true, false},
        {"NewEntryButton", 310, 80, 40, 20, "新規", true, false},
        {"DelEntryButton", 363, 80, 40, 20, "削除", true, false},
        {"UpdateNameButton", 372, 20, 38, 20, "変更", true, false},
        {"EntryLevelPopup", 215, 50, 50, 20, "常", true, false},
        {"EntryNameField", 215, 19, 150, 22, "", true, true},
        {"CloseButton", 430, 15, 60, 20, "閉じる", true, true},
        {"EntryEnableCheck", 430, 45, 50, 20, "有効", true, true},
        {"PlayerEntryBox", 10, 10, 190, 140, "", true, false},
        {"AllowDeleteCheck", 430, 75, 60, 20, "削除可", true, true},
        {"GameRecordBox", 10, 160, 480, 150, "", true, false},
    };
    // A fresh window, before the records file fills it: the states it is created with.
    EntryWindow fresh;
    fresh.Open();
    ASSERT_EQ(fresh.Controls().size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Expected& e = table[i];
        SCOPED_TRACE(e.name);
        const auto* control = dynamic_cast<const WidgetControl*>(fresh.Controls()[i].get());
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->Name(), e.name);
        EXPECT_EQ(
            std::make_tuple(control->Left(), control->Top(), control->Width(), control->Height()),
            std::make_tuple(e.left, e.top, e.width, e.height));
        EXPECT_EQ(control->Enabled(), e.enabled);
        EXPECT_EQ(control->TabStop(), e.tabStop);
        const bool rectangle = dynamic_cast<const platform::Rectangle*>(control) != nullptr;
        EXPECT_EQ(control->TextSize(), rectangle ? 0 : 12);
        const std::string name = e.name;
        EXPECT_EQ(control->Bold(), name == "EntryDnButton" || name == "EntryUpButton");
        if (const auto* button = dynamic_cast<const PushButton*>(control)) {
            EXPECT_EQ(button->Caption(), e.caption);
        }
        if (const auto* box = dynamic_cast<const CheckBox*>(control)) {
            EXPECT_EQ(box->Caption(), e.caption);
            EXPECT_FALSE(box->Value());
        }
        if (const auto* popup = dynamic_cast<const platform::PopupMenu*>(control)) {
            EXPECT_EQ(popup->Text(), e.caption);
        }
    }
    EXPECT_EQ(fresh.EntryLevelPopup()->ListCount(), 3);
    const platform::Rectangle& panel = *fresh.Rectangle1();
    EXPECT_EQ(panel.FillColor(), platform::RGB(0xEE, 0xEE, 0xEE));
    EXPECT_EQ(panel.TopLeftColor(), platform::RGB(0xBB, 0xBB, 0xBB));
    EXPECT_EQ(panel.BorderWidth(), 1);
    EXPECT_EQ(fresh.Rectangle2()->BottomRightColor(), platform::RGB(0xBB, 0xBB, 0xBB));

    const ListBox& players = *fresh.PlayerEntryBox();
    EXPECT_EQ(players.ColumnCount(), 2);
    EXPECT_EQ(players.ColumnWidths(), "150");
    EXPECT_FALSE(players.HasHeading());
    EXPECT_EQ(players.ListCount(), 0);
    const ListBox& records = *fresh.GameRecordBox();
    EXPECT_EQ(records.ColumnCount(), 7);
    EXPECT_EQ(records.ColumnWidths(), "40,155,80,40,55,55");
    ASSERT_TRUE(records.HasHeading());
    std::vector<std::string> headings;
    std::vector<std::pair<ListBox::Alignment, int>> looks;
    for (int column = 0; column < 7; ++column) {
        headings.push_back(records.Heading(column));
        looks.emplace_back(records.ColumnAlignment(column), records.ColumnAlignmentOffset(column));
    }
    EXPECT_EQ(headings,
              (std::vector<std::string>{"No.", "対戦相手", "ゲーム", "手番", "勝", "負", "引分"}));
    using A = ListBox::Alignment;
    EXPECT_EQ(looks, (std::vector<std::pair<A, int>>{{A::Right, -3},
                                                     {A::Default, 3},
                                                     {A::Default, 3},
                                                     {A::Center, 0},
                                                     {A::Right, -3},
                                                     {A::Right, -3},
                                                     {A::Right, -3}}));
    EXPECT_EQ(fresh.Title(), "対戦設定");
    EXPECT_FALSE(fresh.Visible());
}

TEST_F(EntryWindowTest, SetupShowsTheSwitchAndEveryPlayerWithHisLevelNoneSelected) {
    Start();
    EXPECT_TRUE(window->EntryEnableCheck()->Value());
    EXPECT_EQ(PlayerRows(),
              (Rows{{"権兵衛", ""}, {"太郎", "常"}, {"花子", "出"}, {"八兵衛", "欠"}}));
    EXPECT_EQ(window->PlayerEntryBox()->ListIndex(), -1);
    EXPECT_EQ(Registry().SelectedPlayerRow, -1);
    EXPECT_TRUE(RecordRows().empty());

    // Read again (only the file's first read does this in the game): the rows are made anew.
    SelectPlayer(2);
    Registry().IsEntryEnable = false;
    Registry().SetupRecords(std::nullopt);
    EXPECT_FALSE(window->EntryEnableCheck()->Value());
    EXPECT_EQ(PlayerRows().size(), 4u);
    EXPECT_EQ(window->PlayerEntryBox()->ListIndex(), -1);
    EXPECT_TRUE(RecordRows().empty());
}

// The window's first showing, and every later reading of the records: nothing is selected, so
// the name field, the popup, the arrows and the player's deletion are all withdrawn, and only
// "新規" is offered. On the first reading the list's index was already none: no change is raised.
TEST_F(EntryWindowTest, EveryReadingOfTheRecordsLeavesTheNoSelectionStates) {
    const Controls none{"", false, false, -1, false, true, false, false, false, false, false, false};
    for (const std::string& text : {Players + Records, std::string()}) {
        SCOPED_TRACE(text.empty() ? "no records file" : "players and records");
        Start(text);
        EXPECT_EQ(State(), none);
        // Read again with a player selected, his name edited and the tick given.
        SelectPlayer(0);
        Type("途中");
        Click(window->AllowDeleteCheck());
        Registry().SetupRecords(std::nullopt);
        EXPECT_EQ(State(), none);
    }
}

// The way back to "新規" that the help gives: a click on the list below its last player takes
// the selection off.
TEST_F(EntryWindowTest, AClickBelowThePlayersClearsTheSelectionAndOffersNew) {
    Start();
    SelectPlayer(1);
    EXPECT_FALSE(window->NewEntryButton()->Enabled());
    QTreeWidget& tree = Tree(window->PlayerEntryBox());
    const QRect last = tree.visualItemRect(tree.topLevelItem(3));
    ASSERT_LT(last.bottom() + 10, tree.viewport()->height());
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, QPoint(20, last.bottom() + 10));
    EXPECT_EQ(window->PlayerEntryBox()->ListIndex(), -1);
    EXPECT_TRUE(window->NewEntryButton()->Enabled());
    EXPECT_FALSE(window->EntryNameField()->Enabled());
}

// The states of the player controls after each kind of selection, as the window's table gives
// them: with four players in the list, and with the main player and one other only.
TEST_F(EntryWindowTest, PlayerSelectionSetsEveryPlayerControl) {
    struct Case {
        std::string text;
        int row;
        Controls expected;
    };
    const std::string two = "0\t1\t1\r1\t0\t権兵衛\t0\r1\t1\t太郎\t1\r";
    const std::vector<Case> cases = {
        {Players,
         0,
         {"権兵衛", true, true, 0, false, false, false, false, false, false, false, false}},
        {Players, 1, {"太郎", true, true, 0, true, false, false, true, false, false, false, false}},
        {Players, 2, {"花子", true, true, 1, true, false, true, true, false, false, false, false}},
        {Players,
         3,
         {"八兵衛", true, true, 2, true, false, true, false, false, false, false, false}},
        {two, 1, {"太郎", true, true, 0, true, false, false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row));
        Start(c.text);
        SelectPlayer(c.row);
        EXPECT_EQ(State(), c.expected);
        EXPECT_EQ(Registry().SelectedPlayerRow, c.row);
        // No player selected again: the tick given meanwhile is taken back.
        Click(window->AllowDeleteCheck());
        EXPECT_EQ(window->DelEntryButton()->Enabled(), c.row > 0);
        window->PlayerEntryBox()->SetListIndex(-1);
        EXPECT_EQ(State(), (Controls{"", false, false, -1, false, true, false, false, false, false,
                                     false, false}));
        EXPECT_TRUE(RecordRows().empty());
    }
}

TEST_F(EntryWindowTest, NewPlayerIsAppendedAbsentAndSelectedAndIdsAreNeverGivenTwice) {
    Start("0\t0\t7\r1\t0\t権兵衛\t0\r1\t3\t太郎\t1\r");
    Registry().IsEntryChanged = false;
    Press(window->NewEntryButton());
    EXPECT_EQ(PlayerRows(), (Rows{{"権兵衛", ""}, {"太郎", "常"}, {"8", "欠"}}));
    EXPECT_EQ(window->PlayerEntryBox()->ListIndex(), 2);
    EXPECT_EQ(State().name, "8");
    EXPECT_EQ(State().level, 2);
    EXPECT_TRUE(Registry().IsEntryChanged);
    ASSERT_EQ(Registry().ItsHumanPlayerArrey.size(), 3u);
    EXPECT_EQ(Registry().ItsHumanPlayerArrey[2]->RefID(), 8);
    EXPECT_EQ(Registry().ItsHumanPlayerArrey[2]->RefLevel(), 3);
    // "新規" waits for no selection; the new player deleted, the next one is 9.
    Press(window->NewEntryButton());
    EXPECT_EQ(PlayerRows().size(), 3u) << "the button is disabled while a player is selected";
    Click(window->AllowDeleteCheck());
    Press(window->DelEntryButton());
    Press(window->NewEntryButton());
    EXPECT_EQ(PlayerRows(), (Rows{{"権兵衛", ""}, {"太郎", "常"}, {"9", "欠"}}));
    EXPECT_EQ(Registry().ItsLastID, 9);
}

TEST_F(EntryWindowTest, NewPlayerDoesNothingOnceEveryIdIsGiven) {
    Start("0\t1\t" + std::to_string(INT_MAX) + "\r1\t0\t権兵衛\t0\r");
    Registry().IsEntryChanged = false;
    Press(window->NewEntryButton());
    EXPECT_EQ(PlayerRows(), (Rows{{"権兵衛", ""}}));
    EXPECT_EQ(window->PlayerEntryBox()->ListIndex(), -1);
    EXPECT_EQ(Registry().ItsLastID, INT_MAX);
    EXPECT_FALSE(Registry().IsEntryChanged);
    EXPECT_TRUE(window->NewEntryButton()->Enabled());
}

TEST_F(EntryWindowTest, RenameStoresTheTypedTextAsItIs) {
    struct Case {
        int row;
        std::string typed;
        std::string stored;
    };
    for (const Case& c : {Case{0, "Boss", "Boss"}, Case{2, "Hana", "Hana"}, Case{3, "", ""},
                          Case{1, "花子", "花子"}}) {
        Start(Players);
        SelectPlayer(c.row);
        Registry().IsEntryChanged = false;
        Type(c.typed);
        Press(window->UpdateNameButton());
        ASSERT_GT(Registry().ItsHumanPlayerArrey.size(), static_cast<std::size_t>(c.row));
        EXPECT_EQ(Registry().ItsHumanPlayerArrey[static_cast<std::size_t>(c.row)]->RefName(),
                  c.stored);
        EXPECT_EQ(window->PlayerEntryBox()->Cell(c.row, 0), c.stored);
        EXPECT_TRUE(Registry().IsEntryChanged);
        EXPECT_EQ(window->PlayerEntryBox()->ListIndex(), c.row);
    }
}

TEST_F(EntryWindowTest, TabsAndLineBreaksInANameBecomeSpaces) {
    Start(Players);
    SelectPlayer(1);
    // Pasted or assigned: the field keeps no TAB, CR or LF, and neither does the name.
    window->EntryNameField()->SetText("Ta\tro\r\nX");
    Press(window->UpdateNameButton());
    EXPECT_EQ(PlayerNames()[1], "Ta ro  X");
    EXPECT_EQ(window->PlayerEntryBox()->Cell(1, 0), "Ta ro  X");
    EXPECT_NE(Registry().MakeRecordsText().find("1\t1\tTa ro  X\t1\r"), std::string::npos);
}

TEST_F(EntryWindowTest, LevelPickedInThePopupIsStoredAndShown) {
    Start();
    SelectPlayer(3);
    Registry().IsEntryChanged = false;
    PickLevel(1);
    ASSERT_EQ(Registry().ItsHumanPlayerArrey.size(), 4u);
    EXPECT_EQ(Registry().ItsHumanPlayerArrey[3]->RefLevel(), 2);
    EXPECT_EQ(window->PlayerEntryBox()->Cell(3, 1), "出");
    EXPECT_TRUE(Registry().IsEntryChanged);
    PickLevel(0);
    EXPECT_EQ(Registry().ItsHumanPlayerArrey[3]->RefLevel(), 1);
    EXPECT_EQ(window->PlayerEntryBox()->Cell(3, 1), "常");

    // The main player's popup shows "常" and does not take the keys; his level stays 0.
    SelectPlayer(0);
    EXPECT_EQ(window->EntryLevelPopup()->Text(), "常");
    EXPECT_FALSE(window->EntryLevelPopup()->Enabled());
    QTest::keyClick(window->EntryLevelPopup()->Widget(), Qt::Key_Down);
    EXPECT_EQ(Registry().ItsHumanPlayerArrey[0]->RefLevel(), 0);
    EXPECT_EQ(window->PlayerEntryBox()->Cell(0, 1), "");
}

// Only a real change of the popup counts: selecting a player of the level the popup already
// shows stores nothing and leaves the registry unmarked; another level marks it.
TEST_F(EntryWindowTest, SelectingAPlayerStoresHisLevelOnlyWhenThePopupMoves) {
    Start(Players + "1\t5\t五郎\t3\r");
    SelectPlayer(3);
    Registry().IsEntryChanged = false;
    SelectPlayer(4);
    EXPECT_FALSE(Registry().IsEntryChanged) << "八兵衛 and 五郎 are both absent";
    SelectPlayer(1);
    EXPECT_TRUE(Registry().IsEntryChanged);
    ASSERT_EQ(Registry().ItsHumanPlayerArrey.size(), 5u);
    EXPECT_EQ(Registry().ItsHumanPlayerArrey[1]->RefLevel(), 1);
}

// A hand-edited file can give a level the popup has no item for: the popup shows none and the
// level is left as read, also in the file written at the end.
TEST_F(EntryWindowTest, ALevelOutsideThePopupIsShownAsNoneAndKept) {
    for (int level : {0, 4, 7, -5, INT_MIN}) {
        SCOPED_TRACE(level);
        Start(Players + "1\t5\t五郎\t" + std::to_string(level) + "\r");
        SelectPlayer(1);
        Registry().IsEntryChanged = false;
        SelectPlayer(4);
        EXPECT_EQ(window->EntryLevelPopup()->ListIndex(), -1);
        EXPECT_TRUE(window->EntryLevelPopup()->Enabled());
        ASSERT_EQ(Registry().ItsHumanPlayerArrey.size(), 5u);
        EXPECT_EQ(Registry().ItsHumanPlayerArrey[4]->RefLevel(), level);
        EXPECT_EQ(window->PlayerEntryBox()->Cell(4, 1), "");
        EXPECT_FALSE(Registry().IsEntryChanged);
        EXPECT_NE(Registry().MakeRecordsText().find("五郎\t" + std::to_string(level) + "\r"),
                  std::string::npos);
        // A level picked then is stored.
        PickLevel(2);
        EXPECT_EQ(Registry().ItsHumanPlayerArrey[4]->RefLevel(), 3);
    }
}

TEST_F(EntryWindowTest, UpAndDownMoveThePlayerWithHisRowAndKeepHimSelected) {
    Start();
    SelectPlayer(2);
    Registry().IsEntryChanged = false;
    Press(window->EntryUpButton());
    EXPECT_EQ(PlayerNames(), (std::vector<std::string>{"権兵衛", "花子", "太郎", "八兵衛"}));
    EXPECT_EQ(PlayerRows(),
              (Rows{{"権兵衛", ""}, {"花子", "出"}, {"太郎", "常"}, {"八兵衛", "欠"}}));
    EXPECT_EQ(window->PlayerEntryBox()->ListIndex(), 1);
    EXPECT_EQ(State().name, "花子");
    EXPECT_FALSE(window->EntryUpButton()->Enabled()) << "nothing moves above the main player";
    Press(window->EntryUpButton());
    EXPECT_EQ(PlayerNames()[1], "花子");

    Press(window->EntryDnButton());
    Press(window->EntryDnButton());
    EXPECT_EQ(PlayerNames(), (std::vector<std::string>{"権兵衛", "太郎", "八兵衛", "花子"}));
    EXPECT_EQ(PlayerRows().back(), (std::vector<std::string>{"花子", "出"}));
    EXPECT_EQ(window->PlayerEntryBox()->ListIndex(), 3);
    EXPECT_FALSE(window->EntryDnButton()->Enabled());
    EXPECT_FALSE(Registry().IsEntryChanged) << "the side menus keep their order until a change";
    // The records file takes the new order.
    const std::string text = Registry().MakeRecordsText();
    EXPECT_LT(text.find("八兵衛"), text.find("花子"));

    // The handlers themselves refuse rows that cannot move.
    SelectPlayer(1);
    window->EntryUpButton_Action();
    SelectPlayer(0);
    window->EntryDnButton_Action();
    window->EntryUpButton_Action();
    EXPECT_EQ(PlayerNames(), (std::vector<std::string>{"権兵衛", "太郎", "八兵衛", "花子"}));
}

TEST_F(EntryWindowTest, DeletingAPlayerNeedsAFreshTickAndNeverTakesTheMainPlayer) {
    Start();
    SelectPlayer(3);
    EXPECT_FALSE(window->DelEntryButton()->Enabled());
    window->DelEntryButton_Action();
    EXPECT_EQ(PlayerRows().size(), 4u) << "without the tick nothing goes";

    SelectPlayer(0);
    Click(window->AllowDeleteCheck());
    EXPECT_FALSE(window->DelEntryButton()->Enabled());
    window->DelEntryButton_Action();
    EXPECT_FALSE(window->AllowDeleteCheck()->Value());
    EXPECT_EQ(PlayerRows().size(), 4u);
    EXPECT_EQ(window->PlayerEntryBox()->ListIndex(), 0);

    SelectPlayer(2);
    Registry().IsEntryChanged = false;
    Click(window->AllowDeleteCheck());
    EXPECT_TRUE(window->DelEntryButton()->Enabled());
    Click(window->AllowDeleteCheck());
    EXPECT_FALSE(window->DelEntryButton()->Enabled());
    Click(window->AllowDeleteCheck());
    Press(window->DelEntryButton());
    EXPECT_EQ(PlayerNames(), (std::vector<std::string>{"権兵衛", "太郎", "八兵衛"}));
    EXPECT_EQ(PlayerRows(), (Rows{{"権兵衛", ""}, {"太郎", "常"}, {"八兵衛", "欠"}}));
    EXPECT_EQ(window->PlayerEntryBox()->ListIndex(), -1);
    EXPECT_EQ(State(), (Controls{"", false, false, -1, false, true, false, false, false, false,
                                 false, false}));
    EXPECT_TRUE(Registry().IsEntryChanged);
    // 花子's records stay in memory but are listed no more.
    EXPECT_EQ(Registry().RefGameRecordArrey().size(), 8u);
    SelectPlayer(0);
    ASSERT_EQ(RecordRows().size(), 4u);
    EXPECT_EQ(RecordRows()[3][1], "Mac");
}

TEST_F(EntryWindowTest, TheEnableBoxSwitchesTheRegistry) {
    Start(Players);
    Registry().IsEntryChanged = false;
    Click(window->EntryEnableCheck());
    EXPECT_FALSE(Registry().IsEntryEnable);
    EXPECT_TRUE(Registry().IsEntryChanged);
    Click(window->EntryEnableCheck());
    EXPECT_TRUE(Registry().IsEntryEnable);
}

TEST_F(EntryWindowTest, RecordListOfEachPlayerInOrderWithHisSideOfTheCounts) {
    Start();
    SelectPlayer(0);
    EXPECT_EQ(RecordRows(), MainPlayersRecords);
    EXPECT_EQ(Registry().RefGameRecordSelection(), (std::vector<int>{0, 1, 7, 3, 2}));
    SelectPlayer(1);
    EXPECT_EQ(RecordRows(), (Rows{{"1", "権兵衛", "標準", "先＿", "2", "5", "1"},
                                  {"2", "権兵衛", "標準", "＿後", "1", "3", "0"},
                                  {"3", "権兵衛", "千鳥足", "＿後", "2", "0", "0"},
                                  {"4", "花子", "標準", "先＿", "6", "0", "0"}}));
    SelectPlayer(3);
    EXPECT_TRUE(RecordRows().empty());
}

TEST_F(EntryWindowTest, HeadingClicksNeverReorderTheRecords) {
    Start();
    SelectPlayer(0);
    QHeaderView& header = *Tree(window->GameRecordBox()).header();
    for (int column : {1, 4, 0, 6, 1}) {
        const QPoint middle(header.sectionViewportPosition(column) + header.sectionSize(column) / 2,
                            header.height() / 2);
        QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, middle);
        EXPECT_EQ(RecordRows(), MainPlayersRecords) << "after a click on column " << column;
    }
    for (int column = 0; column < 7; ++column)
        EXPECT_TRUE(window->GameRecordBox_SortColumn(column));
}

// A game of a player against himself is counted like any other, and never listed.
TEST_F(EntryWindowTest, GamesAgainstHimselfAreNeverListed) {
    Start(Players);
    SelectPlayer(1);
    ASSERT_TRUE(Registry().MakePlayerSet());
    ASSERT_EQ(Registry().RefPlayerName(1), "太郎");
    // 太郎 on both sides.
    Registry().CurrentPlayerIndex = {1, 1};
    Registry().GameStart();
    Registry().GameEnd(0);
    EXPECT_EQ(Registry().SarchRecord(1, 1, 0), 0);
    EXPECT_TRUE(RecordRows().empty());
    // Against the main player it is listed at once.
    Registry().CurrentPlayerIndex = {1, 0};
    Registry().GameStart();
    Registry().GameEnd(1);
    EXPECT_EQ(RecordRows(), (Rows{{"1", "権兵衛", "標準", "先＿", "0", "1", "0"}}));
}

// The first, a middle and the last row of the main player's records.
TEST_F(EntryWindowTest, ChoosingARecordAndThenTheTickOffersItsDeletion) {
    for (int row : {0, 2, 4}) {
        SCOPED_TRACE("row " + std::to_string(row));
        Start();
        SelectPlayer(0);
        Click(window->AllowDeleteCheck());
        EXPECT_TRUE(window->DelAllRecordButton()->Enabled());
        EXPECT_FALSE(window->DelRecordButton()->Enabled()) << "no record row is selected";
        SelectRecord(row);
        EXPECT_FALSE(window->DelRecordButton()->Enabled());
        EXPECT_FALSE(window->DelAllRecordButton()->Enabled());
        EXPECT_FALSE(window->AllowDeleteCheck()->Value());
        Click(window->AllowDeleteCheck());
        EXPECT_TRUE(window->DelRecordButton()->Enabled());
        EXPECT_TRUE(window->DelAllRecordButton()->Enabled());

        ASSERT_EQ(Registry().RefGameRecordSelection().size(), MainPlayersRecords.size());
        std::vector<std::tuple<int, int, int>> kept = RecordTriples();
        kept.erase(kept.begin() + Registry().RefGameRecordSelection()[row]);
        Press(window->DelRecordButton());
        EXPECT_EQ(RecordTriples(), kept) << "exactly the record of the row is gone";
        Rows expected = MainPlayersRecords;
        expected.erase(expected.begin() + row);
        for (std::size_t k = 0; k < expected.size(); ++k) expected[k][0] = std::to_string(k + 1);
        EXPECT_EQ(RecordRows(), expected);
        EXPECT_EQ(window->GameRecordBox()->ListIndex(), -1);
        EXPECT_FALSE(window->AllowDeleteCheck()->Value());
        EXPECT_FALSE(window->DelRecordButton()->Enabled());
        EXPECT_FALSE(window->DelAllRecordButton()->Enabled());
        // Without a selected record row the handler deletes nothing.
        window->DelRecordButton_Action();
        EXPECT_EQ(RecordTriples().size(), 7u);
    }
}

TEST_F(EntryWindowTest, DeleteAllTakesExactlyTheListedRecords) {
    Start();
    SelectPlayer(0);
    Click(window->AllowDeleteCheck());
    Press(window->DelAllRecordButton());
    EXPECT_EQ(RecordTriples(),
              (std::vector<std::tuple<int, int, int>>{{0, 0, 0}, {0, 9, 0}, {1, 2, 0}}))
        << "against himself, against a player who is gone, and the others' records stay";
    EXPECT_TRUE(RecordRows().empty());
    EXPECT_TRUE(Registry().RefGameRecordSelection().empty());
    // Pressed without a selected record row, the button and the tick stay as they were; the
    // empty list gives the box nothing to change.
    EXPECT_TRUE(window->AllowDeleteCheck()->Value());
    EXPECT_TRUE(window->DelAllRecordButton()->Enabled());
    Click(window->AllowDeleteCheck());
    EXPECT_TRUE(window->DelAllRecordButton()->Enabled());
    SelectPlayer(1);
    EXPECT_EQ(RecordRows(), (Rows{{"1", "花子", "標準", "先＿", "6", "0", "0"}}));
    EXPECT_TRUE(window->DelAllRecordButton()->Enabled());
    // The remaining records are found by their triples.
    EXPECT_EQ(Registry().SarchRecord(1, 2, 0), 2);
    EXPECT_EQ(Registry().SarchRecord(0, 1, 0), -1);
    Press(window->DelAllRecordButton());
    EXPECT_EQ(RecordTriples(), (std::vector<std::tuple<int, int, int>>{{0, 0, 0}, {0, 9, 0}}));
}

// The list rebuilt under a selected record row (a game ended meanwhile) drops the selection, and
// with it the offer to delete.
TEST_F(EntryWindowTest, RebuildingTheRecordListUnderASelectedRowWithdrawsTheDeletion) {
    Start();
    SelectPlayer(0);
    SelectRecord(4);
    Click(window->AllowDeleteCheck());
    ASSERT_TRUE(window->DelRecordButton()->Enabled());
    Registry().MakeGameRecordSelection();
    EXPECT_EQ(window->GameRecordBox()->ListIndex(), -1);
    EXPECT_EQ(RecordRows(), MainPlayersRecords);
    EXPECT_FALSE(window->DelRecordButton()->Enabled());
    EXPECT_FALSE(window->DelAllRecordButton()->Enabled());
    EXPECT_FALSE(window->AllowDeleteCheck()->Value());
}

// With a player and a record selected, and with no player selected at all: the tick goes either
// way.
TEST_F(EntryWindowTest, DeactivationClearsTheSelectionsAndTheTick) {
    for (int row : {1, -1}) {
        SCOPED_TRACE("player row " + std::to_string(row));
        Start();
        if (row >= 0) {
            SelectPlayer(row);
            SelectRecord(1);
        }
        Click(window->AllowDeleteCheck());
        ASSERT_TRUE(window->AllowDeleteCheck()->Value());
        EXPECT_EQ(window->DelRecordButton()->Enabled(), row >= 0);
        window->DeliverDeactivate();
        EXPECT_EQ(window->PlayerEntryBox()->ListIndex(), -1);
        EXPECT_EQ(window->GameRecordBox()->ListIndex(), -1);
        EXPECT_TRUE(RecordRows().empty());
        EXPECT_FALSE(window->AllowDeleteCheck()->Value());
        if (row >= 0) {
            EXPECT_EQ(State(), (Controls{"", false, false, -1, false, true, false, false, false,
                                         false, false, false}));
        }
        EXPECT_EQ(Registry().SelectedPlayerRow, -1);
    }
}

TEST_F(EntryWindowTest, ActivatedDuringAGameTheWindowHidesItself) {
    Start();
    window->DeliverActivate();
    EXPECT_TRUE(window->Visible());
    Registry().GameStart();
    window->DeliverActivate();
    EXPECT_FALSE(window->Visible());
}

TEST_F(EntryWindowTest, CloseButtonHidesTheWindowWithItsContents) {
    Start();
    Press(window->CloseButton());
    EXPECT_FALSE(window->Visible());
    EXPECT_FALSE(window->IsClosed());
    EXPECT_EQ(PlayerRows().size(), 4u);
}

// The side menus take the edits when the window is closed with its button, before it hides.
TEST_F(EntryWindowTest, CloseButtonBringsTheSideMenusUpToDate) {
    Start();
    window->SetupMenus(menu0, menu1, 0, 0);
    auto texts = [](const platform::MenuItem& menu) {
        std::vector<std::string> items;
        for (int i = 0; i < menu.Count(); ++i)
            items.push_back(menu.Item(i)->Text());
        return items;
    };
    ASSERT_EQ(texts(menu0), (std::vector<std::string>{"権兵衛", "太郎", "花子", "Mac"}));
    SelectPlayer(3);
    PickLevel(0);
    EXPECT_EQ(texts(menu1), (std::vector<std::string>{"権兵衛", "太郎", "花子", "Mac"}));
    Press(window->CloseButton());
    EXPECT_EQ(texts(menu0), (std::vector<std::string>{"権兵衛", "太郎", "花子", "八兵衛", "Mac"}));
    EXPECT_EQ(texts(menu1), texts(menu0));
    EXPECT_FALSE(window->Visible());
}

namespace {

// A preferences folder of the test's own, where the records file is read and written.
class EntryWindowFile : public EntryWindowTest {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) oldConfig_ = old;
        setenv("XDG_CONFIG_HOME", (temp_.Path() / "config").c_str(), 1);
        std::filesystem::create_directories(temp_.Path() / "config");
    }
    void TearDown() override {
        window.reset();
        if (oldConfig_)
            setenv("XDG_CONFIG_HOME", oldConfig_->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }
    std::filesystem::path File() const { return temp_.Path() / "config" / "ヌポランの記録"; }

    testutil::TempFolder temp_;
    std::optional<std::string> oldConfig_;
};

} // namespace

// The window has no close box: the window system's close request only hides it and leaves the
// file untouched, and quitting closes it, which writes what was entered.
TEST_F(EntryWindowFile, OnlyQuittingClosesTheWindowAndWritesTheRecords) {
    testutil::WriteFile(File(), "00" + Players);
    auto item = platform::FolderItem::At(File());
    ASSERT_TRUE(item->SetMacType("PREF"));
    ASSERT_TRUE(item->SetMacCreator("Nupo"));
    window = std::make_unique<EntryWindow>();
    window->Open();
    window->DefineMacPlayer("Mac");
    window->DefineGameType("標準\r千鳥足");
    window->SetupData("ヌポランの記録", "Nupo");
    window->Show();
    ASSERT_EQ(PlayerRows().size(), 4u);
    Press(window->NewEntryButton());
    Type("Jiro");
    Press(window->UpdateNameButton());

    // A window manager's close box, which some draw whatever the window asks for, does what
    // "閉じる" does: the window hides but stays open, and nothing is written yet.
    window->Widget()->close();
    EXPECT_FALSE(window->IsClosed());
    EXPECT_FALSE(window->Visible());
    window->Show();
    window->DeliverCloseRequest();
    EXPECT_FALSE(window->IsClosed());
    EXPECT_FALSE(window->Visible());
    EXPECT_EQ(testutil::ReadFile(File()), "00" + Players);

    platform::Application app;
    app.Quit();
    EXPECT_TRUE(window->IsClosed());
    EXPECT_EQ(testutil::ReadFile(File()), "000\t1\t5\r1\t0\t権兵衛\t0\r1\t1\t太郎\t1\r"
                                          "1\t2\t花子\t3\r1\t4\t八兵衛\t3\r1\t5\tJiro\t3\r");
}
