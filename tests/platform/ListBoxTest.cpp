/*
 * Tests ListBox: rows and cells, the index of the row added last, the selected index and when its
 * Change handler runs, removing rows, selecting by mouse and keys, heading clicks reported through
 * SortColumn, column widths given as a string, alignment checked by scanning painted pixels, and
 * the order in which Open runs. Tests that need painting or input use the ShownList fixture, which
 * places a list through a ControlRig on a shown window. The helpers reach the list's Qt widget
 * through Widget() and treat it as a QTreeWidget whose top-level items are the rows.
 */
#include "platform/ListBox.h"

#include "ControlRig.h"

#include <QAbstractScrollArea>
#include <QHeaderView>
#include <QImage>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::ListBox;

namespace {

void AddRows(ListBox& list, const std::vector<std::string>& texts) {
    // Rows are appended in order, so row i holds texts[i].
    for (const std::string& text : texts) list.AddRow(text);
}

// Reads each row's cell through Cell up to ListCount, so an empty list gives an empty vector.
std::vector<std::string> Column(const ListBox& list, int column) {
    std::vector<std::string> texts;
    for (int row = 0; row < list.ListCount(); ++row) texts.push_back(list.Cell(row, column));
    return texts;
}

// The static cast relies on the list's widget being a QTreeWidget; RowRect and InkSpan depend on
// it.
QTreeWidget& Tree(const ListBox& list) { return static_cast<QTreeWidget&>(*list.Widget()); }

// Where a row shows, in the coordinates of the list's viewport.
QRect RowRect(const ListBox& list, int row) {
    return Tree(list).visualItemRect(Tree(list).topLevelItem(row));
}

// The leftmost and rightmost dark pixel of a row between two x positions of the viewport.
std::pair<int, int> InkSpan(const ListBox& list, int row, int from, int to) {
    // The viewport is grabbed on every call, so a call made after changing an offset sees the new
    // painting.
    const QImage image = Tree(list).viewport()->grab().toImage();
    const QRect rect = RowRect(list, row);
    int first = -1;
    int last = -1;
    // Scans x from left to right and stops each column at its first dark pixel (gray below 128)
    // within the row's height; the scan is also clipped to the image width.
    for (int x = from; x < to && x < image.width(); ++x) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            if (qGray(image.pixel(x, y)) < 128) {
                if (first < 0) first = x;
                last = x;
                break;
            }
        }
    }
    // Gives {-1, -1} when no dark pixel lies in the range, which the alignment test rejects with
    // ASSERT_GE.
    return {first, last};
}

// A list on a shown window, laid out like the record list.
class ShownList : public ::testing::Test {
protected:
    ControlRig rig;
    // Placed when the fixture is built, so every ShownList test starts with an empty list already
    // on the window.
    std::shared_ptr<ListBox> list = rig.Place<ListBox>(10, 160, 480, 150);
    std::vector<std::string> log;

    // Installed only after a test's setup, so setup selections are not logged; each entry records
    // the index and row count at the moment Change runs, which shows whether a removed row is
    // already gone.
    void LogChanges() {
        list->Change = [this] {
            log.push_back("change " + std::to_string(list->ListIndex()) + " of " +
                          std::to_string(list->ListCount()));
        };
    }
};

} // namespace

TEST(ListBox, RowsAndCells) {
    ListBox list;
    list.SetColumnCount(2);
    // A list with no rows has no last index.
    EXPECT_EQ(list.LastIndex(), -1);
    AddRows(list, {"権兵衛", "花子", "太郎"});
    EXPECT_EQ(list.ListCount(), 3);
    EXPECT_EQ(list.LastIndex(), 2);
    list.SetCell(1, 1, "出");
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"権兵衛", "花子", "太郎"}));
    // Cells never written read empty.
    EXPECT_EQ(Column(list, 1), (std::vector<std::string>{"", "出", ""}));
    // Cells outside the rows or columns read empty and cannot be written.
    for (const auto& [row, column] :
         std::vector<std::pair<int, int>>{{3, 0}, {-1, 0}, {0, 2}, {0, -1}}) {
        // Writes outside the rows or columns are dropped without adding rows, which ListCount
        // confirms after the loop.
        list.SetCell(row, column, "x");
        EXPECT_EQ(list.Cell(row, column), "") << row << "," << column;
    }
    EXPECT_EQ(list.ListCount(), 3);
}

TEST(ListBox, LastIndexFollowsTheRowAddedLast) {
    ListBox list;
    AddRows(list, {"a", "b", "c"});
    // After removing row 0, "c" moves from index 2 to 1, and LastIndex moves with it.
    list.RemoveRow(0);
    EXPECT_EQ(list.LastIndex(), 1);
    EXPECT_EQ(list.Cell(list.LastIndex(), 0), "c");
    // Removing "c", the row added last, gives -1 even though "b" remains, so LastIndex follows
    // that row rather than the final row.
    list.RemoveRow(1);
    EXPECT_EQ(list.LastIndex(), -1);
    list.AddRow("d");
    EXPECT_EQ(list.LastIndex(), 1);
    list.DeleteAllRows();
    EXPECT_EQ(list.LastIndex(), -1);
    EXPECT_EQ(list.ListCount(), 0);
}

TEST(ListBox, IndexOutsideTheRowsSelectsNoneAndOnlyRealChangesRaiseChange) {
    struct Step {
        int assign;
        int index;
        int changesAfter;
    };
    // Traced: -1 with nothing selected raises nothing; 2 raises the first Change; 2 again raises
    // none; 0 raises the second; 3 and 7 are outside the three rows and give -1, so only the first
    // of them raises; 1 raises the fourth; -2 clears the selection and raises the fifth.
    const std::vector<Step> steps = {{-1, -1, 0}, {2, 2, 1}, {2, 2, 1},  {0, 0, 2},
                                     {3, -1, 3},  {7, -1, 3}, {1, 1, 4}, {-2, -1, 5}};
    ListBox list;
    AddRows(list, {"a", "b", "c"});
    int changes = 0;
    list.Change = [&] { ++changes; };
    for (const Step& step : steps) {
        list.SetListIndex(step.assign);
        EXPECT_EQ(list.ListIndex(), step.index) << "after assigning " << step.assign;
        EXPECT_EQ(changes, step.changesAfter) << "after assigning " << step.assign;
    }
}

TEST(ListBox, ChangeRaisedByCodeRunsInsideTheAssignmentAndNests) {
    ListBox players;
    ListBox records;
    AddRows(players, {"a", "b"});
    AddRows(records, {"r0", "r1"});
    // The records list needs a selection here, so that the handler's SetListIndex(-1) is a real
    // change and raises records' Change.
    records.SetListIndex(1);
    std::vector<std::string> log;
    // As a player list does: a new player clears the record selection before going on.
    players.Change = [&] {
        log.push_back("players " + std::to_string(players.ListIndex()));
        records.SetListIndex(-1);
        log.push_back("players done");
    };
    records.Change = [&] { log.push_back("records " + std::to_string(records.ListIndex())); };
    players.SetListIndex(1);
    log.push_back("returned");
    // The log shows that Change runs synchronously inside SetListIndex, and that the nested
    // records Change finishes before the players handler goes on.
    EXPECT_EQ(log, (std::vector<std::string>{"players 1", "records -1", "players done",
                                             "returned"}));
}

TEST_F(ShownList, RemovingTheSelectedRowRaisesChangeOnceTheRowIsGone) {
    AddRows(*list, {"a", "b", "c", "d"});
    list->SetListIndex(1);
    LogChanges();
    list->RemoveRow(1);
    // No neighbour is selected in its place.
    EXPECT_EQ(log, (std::vector<std::string>{"change -1 of 3"}));
    EXPECT_EQ(Column(*list, 0), (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_TRUE(Tree(*list).selectedItems().isEmpty());
}

TEST_F(ShownList, RemovingOtherRowsKeepsTheSelectedRow) {
    AddRows(*list, {"a", "b", "c", "d"});
    // Row 2 holds "c", which the rest of the test follows.
    list->SetListIndex(2);
    LogChanges();
    // A row below: the index stays, nothing is raised.
    list->RemoveRow(3);
    EXPECT_TRUE(log.empty());
    // A row above: the same row stays selected, and its index changes with a Change.
    list->RemoveRow(0);
    // Removing row 0 shifts "c" from index 2 to 1.
    EXPECT_EQ(log, (std::vector<std::string>{"change 1 of 2"}));
    EXPECT_EQ(list->Cell(list->ListIndex(), 0), "c");
    // A row number outside the rows is ignored.
    list->RemoveRow(5);
    list->RemoveRow(-1);
    EXPECT_EQ(list->ListCount(), 2);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(ShownList, DeletingAllRowsRaisesChangeOnlyWhenARowWasSelected) {
    AddRows(*list, {"a", "b"});
    LogChanges();
    list->DeleteAllRows();
    EXPECT_TRUE(log.empty());
    AddRows(*list, {"c", "d"});
    list->SetListIndex(0);
    list->DeleteAllRows();
    // The first entry comes from SetListIndex(0), since logging was installed before it; the
    // second comes from the delete, with no rows left.
    EXPECT_EQ(log, (std::vector<std::string>{"change 0 of 2", "change -1 of 0"}));
}

TEST_F(ShownList, ClickingAndArrowKeysSelectOneRowAtATime) {
    list->SetColumnCount(2);
    AddRows(*list, {"a", "b", "c"});
    LogChanges();
    QWidget* viewport = Tree(*list).viewport();
    // Clicks use row centres in viewport coordinates, which is where RowRect measures.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, RowRect(*list, 1).center());
    EXPECT_EQ(list->ListIndex(), 1);
    // The same row again changes nothing; another row replaces the selection.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, RowRect(*list, 1).center());
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, RowRect(*list, 2).center());
    // Even with Shift, single selection leaves one row selected.
    EXPECT_EQ(Tree(*list).selectedItems().size(), 1);
    QTest::keyClick(&Tree(*list), Qt::Key_Up);
    // Expected: the first click selects row 1, the repeated click adds nothing, the Shift click
    // moves to row 2, and Up moves back to row 1.
    EXPECT_EQ(log, (std::vector<std::string>{"change 1 of 3", "change 2 of 3", "change 1 of 3"}));
}

TEST_F(ShownList, HeadingClickIsReportedAndNeverSorts) {
    list->SetColumnCount(3);
    list->SetHasHeading(true);
    const std::vector<std::string> headings = {"No.", "対戦相手", "ゲーム"};
    for (int column = 0; column < 3; ++column) list->SetHeading(column, headings[column]);
    AddRows(*list, {"2", "3", "1"});
    // Column 1 gets "c", "b", "a" for rows 0, 1, 2.
    for (int row = 0; row < 3; ++row) list->SetCell(row, 1, std::string(1, char('c' - row)));
    std::vector<int> clicked;
    // The handler's answer alternates true, false, true across the clicks; the rows stay in order
    // whatever it returns.
    bool answer = true;
    list->SortColumn = [&](int column) {
        clicked.push_back(column);
        return answer;
    };
    QHeaderView& header = *Tree(*list).header();
    for (int column : {0, 1, 0}) {
        // The middle of a section, in the header viewport's coordinates.
        const QPoint middle(header.sectionViewportPosition(column) + header.sectionSize(column) / 2,
                            header.height() / 2);
        QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, middle);
        answer = !answer;
    }
    EXPECT_EQ(clicked, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(Column(*list, 0), (std::vector<std::string>{"2", "3", "1"}));
    EXPECT_EQ(Column(*list, 1), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(list->Heading(1), "対戦相手");
    // A heading beyond the three columns reads empty.
    EXPECT_EQ(list->Heading(3), "");
}

TEST_F(ShownList, HeadingRowShowsOnlyWhenAsked) {
    list->SetColumnCount(2);
    EXPECT_FALSE(list->HasHeading());
    EXPECT_TRUE(Tree(*list).header()->isHidden());
    list->SetHasHeading(true);
    EXPECT_TRUE(list->HasHeading());
    EXPECT_FALSE(Tree(*list).header()->isHidden());
    // A new column is headed with nothing until a heading is given.
    EXPECT_EQ(list->Heading(1), "");
}

TEST_F(ShownList, ColumnWidthsFixTheGivenColumnsAndTheRestShareTheRemainder) {
    struct Case {
        int columns;
        std::string widths;
        std::vector<int> fixed; // -1: shares the rest
    };
    // A blank entry leaves its column sharing, entries beyond the column count are ignored, and a
    // non-numeric entry leaves every column sharing, even the valid 30 after it; ColumnWidths
    // still returns the string as given.
    const std::vector<Case> cases = {
        {2, "150", {150, -1}},
        {7, "40,155,80,40,55,55", {40, 155, 80, 40, 55, 55, -1}},
        {4, "40, ,60", {40, -1, 60, -1}},
        {3, "50,60,70,80", {50, 60, -1}},
        {2, "abc,30", {-1, -1}},
    };
    // The viewport's width, inside the vertical scroll bar that is always shown.
    const int room = Tree(*list).viewport()->width();
    for (const Case& c : cases) {
        list->SetColumnCount(c.columns);
        list->SetColumnWidths(c.widths);
        // Lets the new widths take effect before they are read.
        QCoreApplication::processEvents();
        EXPECT_EQ(list->ColumnWidths(), c.widths);
        int fixedTotal = 0;
        int sharing = 0;
        for (int width : c.fixed) {
            if (width < 0) {
                ++sharing;
            } else {
                fixedTotal += width;
            }
        }
        int total = 0;
        for (int column = 0; column < c.columns; ++column) {
            const int expected = c.fixed[static_cast<std::size_t>(column)];
            const int width = list->ColumnWidth(column);
            total += width;
            if (expected >= 0) {
                EXPECT_EQ(width, expected) << c.widths << " column " << column;
            } else {
                // Integer division leaves up to one pixel to spread among the sharing columns,
                // hence the tolerance of 1; the sum checked below catches any pixel lost overall.
                EXPECT_NEAR(width, (room - fixedTotal) / sharing, 1)
                    << c.widths << " column " << column;
            }
        }
        // The last column reaches exactly to the right edge.
        EXPECT_EQ(total, room) << c.widths;
    }
}

TEST_F(ShownList, VerticalScrollBarOnlyAndSingleSelection) {
    const QAbstractScrollArea& area = Tree(*list);
    EXPECT_EQ(area.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(area.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(Tree(*list).selectionMode(), QAbstractItemView::SingleSelection);
}

TEST_F(ShownList, AlignmentPlacesTheTextInItsColumnAndTheOffsetMovesItByPixels) {
    list->SetColumnCount(3);
    // Columns 0 and 1 are fixed at 100 pixels each, and column 2 takes the rest, so the scans use
    // x ranges 0–100, 100–200 and 200 to the right edge.
    list->SetColumnWidths("100,100");
    QCoreApplication::processEvents();
    AddRows(*list, {"8"});
    list->SetCell(0, 1, "8");
    list->SetCell(0, 2, "8");
    list->SetColumnAlignment(1, ListBox::Alignment::Center);
    list->SetColumnAlignment(2, ListBox::Alignment::Right);
    EXPECT_EQ(list->ColumnAlignment(0), ListBox::Alignment::Default);
    EXPECT_EQ(list->ColumnAlignment(2), ListBox::Alignment::Right);
    const int right = Tree(*list).viewport()->width();

    const auto left0 = InkSpan(*list, 0, 0, 100);
    const auto center0 = InkSpan(*list, 0, 100, 200);
    const auto right0 = InkSpan(*list, 0, 200, right);
    ASSERT_GE(left0.first, 0);
    ASSERT_GE(center0.first, 0);
    ASSERT_GE(right0.first, 0);
    // Left near the column's left edge, centred around its middle, right near its right edge.
    EXPECT_LT(left0.first, 10);
    // The centred text's midpoint should sit near 150, the middle of the 100–200 column.
    EXPECT_NEAR((center0.first + center0.second) / 2.0, 150, 2.5);
    EXPECT_GT(right0.second, right - 10);

    // Offsets are pixels added to the text's x: +3 moves the left-aligned text right, and -3 moves
    // the centred and right-aligned text left.
    const std::vector<int> offsets = {3, -3, -3};
    for (int column = 0; column < 3; ++column)
        list->SetColumnAlignmentOffset(column, offsets[static_cast<std::size_t>(column)]);
    EXPECT_EQ(list->ColumnAlignmentOffset(0), 3);
    // A column that does not exist reads an offset of 0.
    EXPECT_EQ(list->ColumnAlignmentOffset(5), 0);
    EXPECT_EQ(InkSpan(*list, 0, 0, 100).first, left0.first + 3);
    EXPECT_EQ(InkSpan(*list, 0, 100, 200).first, center0.first - 3);
    EXPECT_EQ(InkSpan(*list, 0, 200, right).second, right0.second - 3);
}

TEST(ListBox, OpenIsRaisedWithTheWindowBeforeTheWindowsOwnOpen) {
    struct LoggingWindow : platform::Window {
        std::vector<std::string>* log = nullptr;
        void Event_Open() override { log->push_back("window"); }
    };
    std::vector<std::string> log;
    LoggingWindow window;
    // The pointer is set before Open, because Event_Open writes through it.
    window.log = &log;
    auto list = std::make_shared<ListBox>();
    list->Open = [&] { log.push_back("list"); };
    window.AddControl(list);
    window.Open();
    // The control's Open runs before the window's own Event_Open.
    EXPECT_EQ(log, (std::vector<std::string>{"list", "window"}));
}
