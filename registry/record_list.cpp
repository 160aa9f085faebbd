// The registry window's record list: the rows of the selected player's match records, which the
// registry chooses and orders, and the columns' look.
#include "registry/GamePlayerEntryWindow.h"

#include "platform/ListBox.h"

void GamePlayerEntryWindow::GameRecordBox_Open() {
    using Alignment = platform::ListBox::Alignment;
    struct Look {
        Alignment Align;
        int Offset;
    };
    // "No.", "対戦相手", "ゲーム", "手番", "勝", "負", "引分": numbers to the right, names to the
    // left, each a little away from the column's edge; the side in the middle.
    const Look looks[] = {{Alignment::Right, -3}, {Alignment::Default, 3}, {Alignment::Default, 3},
                          {Alignment::Center, 0}, {Alignment::Right, -3},  {Alignment::Right, -3},
                          {Alignment::Right, -3}};
    platform::ListBox* records = GameRecordBox();
    for (int column = 0; column < 7; ++column) {
        records->SetColumnAlignment(column, looks[column].Align);
        records->SetColumnAlignmentOffset(column, looks[column].Offset);
    }
}

// The rows keep the registry's order whatever heading is clicked.
bool GamePlayerEntryWindow::GameRecordBox_SortColumn(int) {
    return true;
}

void GamePlayerEntryWindow::ShowGameRecordRows() {
    platform::ListBox* records = GameRecordBox();
    records->DeleteAllRows();
    for (const GameRecordRow& row : Registry.RefGameRecordRows()) {
        records->AddRow(row[0]);
        const int last = records->LastIndex();
        for (int column = 1; column < 7; ++column)
            records->SetCell(last, column, row[static_cast<std::size_t>(column)]);
    }
}
