// The registry window's controls: how they are placed, found, and answer the user. The handlers
// follow one pattern: a change of the player list's selection (PlayerEntryBox_Change) sets every
// player control, a change of the record list's selection (GameRecordBox_Change) sets the record
// buttons, and ticking "削除可" (AllowDeleteCheck_Action) offers the deletions that the two
// selections allow.
#include "registry/GamePlayerEntryWindow.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/CheckBox.h"
#include "platform/ListBox.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/Rectangle.h"
#include "platform/TextField.h"

namespace {

// The labels of the player list's level column, by level; the main player's fixed level and a
// level outside 1 to 3 show none.
std::string LevelLabel(int level) {
    switch (level) {
    case GamePlayerEntryObject::AlwaysLevel:
        return "常";
    case GamePlayerEntryObject::PresentLevel:
        return "出";
    case GamePlayerEntryObject::AbsentLevel:
        return "欠";
    default:
        return {};
    }
}

// The level popup's item for a level: its index is the level less 1; none for any other level.
int LevelItem(int level) {
    if (level < GamePlayerEntryObject::AlwaysLevel || level > GamePlayerEntryObject::AbsentLevel)
        return -1;
    return level - 1;
}

template <typename T>
std::shared_ptr<T> Make(const std::string& name, int left, int top, int width, int height) {
    auto control = std::make_shared<T>();
    control->SetName(name);
    control->SetBounds(left, top, width, height);
    return control;
}

// A control with text: the system font at the window's text size, not reached by Tab unless
// said so.
template <typename T>
std::shared_ptr<T> MakeText(const std::string& name, int left, int top, int width, int height,
                            bool tabStop = false) {
    auto control = Make<T>(name, left, top, width, height);
    control->SetTextSize(12);
    control->SetTabStop(tabStop);
    return control;
}

std::shared_ptr<platform::PushButton> MakeButton(const std::string& name,
                                                 const std::string& caption, int left, int top,
                                                 int width, bool tabStop = false) {
    auto button = MakeText<platform::PushButton>(name, left, top, width, 20, tabStop);
    button->SetCaption(caption);
    return button;
}

std::shared_ptr<platform::Rectangle> MakePanel(const std::string& name, int left, int top,
                                               int width, int height) {
    auto panel = Make<platform::Rectangle>(name, left, top, width, height);
    panel->SetFillColor(platform::RGB(0xEE, 0xEE, 0xEE));
    panel->SetBorderWidth(1);
    panel->SetTopLeftColor(platform::RGB(0xBB, 0xBB, 0xBB));
    panel->SetBottomRightColor(platform::RGB(0xBB, 0xBB, 0xBB));
    return panel;
}

template <typename T> T* Find(const platform::Window& window, const std::string& name) {
    return &window.ControlNamed<T>(name);
}

} // namespace

void GamePlayerEntryWindow::CreateControls() {
    _CreateControls0();
}

void GamePlayerEntryWindow::_CreateControls0() {
    AddControl(MakePanel("Rectangle2", 210, 120, 280, 41));

    auto delRecord = MakeButton("DelRecordButton", "削除", 360, 130, 55);
    delRecord->SetEnabled(false);
    delRecord->Action = [this] { DelRecordButton_Action(); };
    AddControl(delRecord);

    auto delAllRecord = MakeButton("DelAllRecordButton", "全削除", 428, 130, 55);
    delAllRecord->SetEnabled(false);
    delAllRecord->Action = [this] { DelAllRecordButton_Action(); };
    AddControl(delAllRecord);

    AddControl(MakePanel("Rectangle1", 199, 10, 221, 100));

    auto down = MakeButton("EntryDnButton", "↓", 258, 80, 25);
    down->SetBold(true);
    down->Action = [this] { EntryDnButton_Action(); };
    AddControl(down);

    auto up = MakeButton("EntryUpButton", "↑", 220, 80, 25);
    up->SetBold(true);
    up->Action = [this] { EntryUpButton_Action(); };
    AddControl(up);

    auto newEntry = MakeButton("NewEntryButton", "新規", 310, 80, 40);
    newEntry->Action = [this] { NewEntryButton_Action(); };
    AddControl(newEntry);

    auto delEntry = MakeButton("DelEntryButton", "削除", 363, 80, 40);
    delEntry->Action = [this] { DelEntryButton_Action(); };
    AddControl(delEntry);

    auto updateName = MakeButton("UpdateNameButton", "変更", 372, 20, 38);
    updateName->Action = [this] { UpdateNameButton_Action(); };
    AddControl(updateName);

    auto level = MakeText<platform::PopupMenu>("EntryLevelPopup", 215, 50, 50, 20);
    for (const char* item : {"常", "出", "欠"})
        level->AddRow(item);
    // The first item shows before any player is chosen; no handler is attached yet to hear it.
    level->SetListIndex(0);
    level->Change = [this] { EntryLevelPopup_Change(); };
    AddControl(level);

    AddControl(MakeText<platform::TextField>("EntryNameField", 215, 19, 150, 22, true));

    auto close = MakeButton("CloseButton", "閉じる", 430, 15, 60, true);
    close->Action = [this] { CloseButton_Action(); };
    AddControl(close);

    auto enable = MakeText<platform::CheckBox>("EntryEnableCheck", 430, 45, 50, 20, true);
    enable->SetCaption("有効");
    enable->Action = [this] { EntryEnableCheck_Action(); };
    AddControl(enable);

    auto players = MakeText<platform::ListBox>("PlayerEntryBox", 10, 10, 190, 140);
    players->SetColumnCount(2);
    players->SetColumnWidths("150");
    players->SetHasHeading(false);
    players->Change = [this] { PlayerEntryBox_Change(); };
    AddControl(players);

    auto allowDelete = MakeText<platform::CheckBox>("AllowDeleteCheck", 430, 75, 60, 20, true);
    allowDelete->SetCaption("削除可");
    allowDelete->Action = [this] { AllowDeleteCheck_Action(); };
    AddControl(allowDelete);

    auto records = MakeText<platform::ListBox>("GameRecordBox", 10, 160, 480, 150);
    records->SetColumnCount(7);
    records->SetColumnWidths("40,155,80,40,55,55");
    records->SetHasHeading(true);
    const char* headings[] = {"No.", "対戦相手", "ゲーム", "手番", "勝", "負", "引分"};
    for (int column = 0; column < 7; ++column)
        records->SetHeading(column, headings[column]);
    records->Open = [this] { GameRecordBox_Open(); };
    records->SortColumn = [this](int column) { return GameRecordBox_SortColumn(column); };
    records->Change = [this] { GameRecordBox_Change(); };
    AddControl(records);
}

void GamePlayerEntryWindow::DetachControls() {
    for (platform::PushButton* button :
         {DelRecordButton(), DelAllRecordButton(), EntryDnButton(), EntryUpButton(),
          NewEntryButton(), DelEntryButton(), UpdateNameButton(), CloseButton()})
        button->Action = nullptr;
    EntryLevelPopup()->Change = nullptr;
    EntryEnableCheck()->Action = nullptr;
    AllowDeleteCheck()->Action = nullptr;
    PlayerEntryBox()->Change = nullptr;
    GameRecordBox()->Open = nullptr;
    GameRecordBox()->SortColumn = nullptr;
    GameRecordBox()->Change = nullptr;
}

platform::Rectangle* GamePlayerEntryWindow::Rectangle2() const {
    return Find<platform::Rectangle>(*this, "Rectangle2");
}
platform::PushButton* GamePlayerEntryWindow::DelRecordButton() const {
    return Find<platform::PushButton>(*this, "DelRecordButton");
}
platform::PushButton* GamePlayerEntryWindow::DelAllRecordButton() const {
    return Find<platform::PushButton>(*this, "DelAllRecordButton");
}
platform::Rectangle* GamePlayerEntryWindow::Rectangle1() const {
    return Find<platform::Rectangle>(*this, "Rectangle1");
}
platform::PushButton* GamePlayerEntryWindow::EntryDnButton() const {
    return Find<platform::PushButton>(*this, "EntryDnButton");
}
platform::PushButton* GamePlayerEntryWindow::EntryUpButton() const {
    return Find<platform::PushButton>(*this, "EntryUpButton");
}
platform::PushButton* GamePlayerEntryWindow::NewEntryButton() const {
    return Find<platform::PushButton>(*this, "NewEntryButton");
}
platform::PushButton* GamePlayerEntryWindow::DelEntryButton() const {
    return Find<platform::PushButton>(*this, "DelEntryButton");
}
platform::PushButton* GamePlayerEntryWindow::UpdateNameButton() const {
    return Find<platform::PushButton>(*this, "UpdateNameButton");
}
platform::PopupMenu* GamePlayerEntryWindow::EntryLevelPopup() const {
    return Find<platform::PopupMenu>(*this, "EntryLevelPopup");
}
platform::TextField* GamePlayerEntryWindow::EntryNameField() const {
    return Find<platform::TextField>(*this, "EntryNameField");
}
platform::PushButton* GamePlayerEntryWindow::CloseButton() const {
    return Find<platform::PushButton>(*this, "CloseButton");
}
platform::CheckBox* GamePlayerEntryWindow::EntryEnableCheck() const {
    return Find<platform::CheckBox>(*this, "EntryEnableCheck");
}
platform::ListBox* GamePlayerEntryWindow::PlayerEntryBox() const {
    return Find<platform::ListBox>(*this, "PlayerEntryBox");
}
platform::CheckBox* GamePlayerEntryWindow::AllowDeleteCheck() const {
    return Find<platform::CheckBox>(*this, "AllowDeleteCheck");
}
platform::ListBox* GamePlayerEntryWindow::GameRecordBox() const {
    return Find<platform::ListBox>(*this, "GameRecordBox");
}

GamePlayerEntryObjectPtr GamePlayerEntryWindow::SelectedPlayer() const {
    const int row = PlayerEntryBox()->ListIndex();
    if (row < 0 || static_cast<std::size_t>(row) >= Registry.ItsHumanPlayerArrey.size())
        return nullptr;
    return Registry.ItsHumanPlayerArrey[static_cast<std::size_t>(row)];
}

void GamePlayerEntryWindow::SwapPlayerRows(int row0, int row1) {
    platform::ListBox* players = PlayerEntryBox();
    for (int column = 0; column < 2; ++column) {
        const std::string text = players->Cell(row0, column);
        players->SetCell(row0, column, players->Cell(row1, column));
        players->SetCell(row1, column, text);
    }
}

void GamePlayerEntryWindow::SetupControls() {
    EntryEnableCheck()->SetValue(Registry.IsEntryEnable);
    platform::ListBox* players = PlayerEntryBox();
    players->DeleteAllRows();
    for (const GamePlayerEntryObjectPtr& player : Registry.ItsHumanPlayerArrey) {
        players->AddRow(player->RefName());
        players->SetCell(players->LastIndex(), 1, LevelLabel(player->RefLevel()));
    }
    // None over none raises no change: the controls take the no-selection states all the same.
    const bool wasSelected = players->ListIndex() >= 0;
    players->SetListIndex(-1); // [PlayerEntryBox_Change]
    if (!wasSelected) PlayerEntryBox_Change();
}

void GamePlayerEntryWindow::PlayerEntryBox_Change() {
    const int row = PlayerEntryBox()->ListIndex();
    Registry.SelectedPlayerRow = row;
    const GamePlayerEntryObjectPtr player = SelectedPlayer();
    platform::TextField* name = EntryNameField();
    platform::PopupMenu* level = EntryLevelPopup();
    if (!player) {
        name->SetText("");
        name->SetEnabled(false);
        UpdateNameButton()->SetEnabled(false);
        level->SetListIndex(-1);
        level->SetEnabled(false);
        NewEntryButton()->SetEnabled(true);
        EntryUpButton()->SetEnabled(false);
        EntryDnButton()->SetEnabled(false);
    } else {
        name->SetText(player->RefName());
        name->SetEnabled(true);
        UpdateNameButton()->SetEnabled(true);
        if (row != 0) {
            // A level outside the popup's items (from a hand-edited records file) shows none.
            level->SetListIndex(LevelItem(player->RefLevel()));
            level->SetEnabled(true);
        } else {
            // The main player's fixed level shows as "常" and cannot be changed.
            level->SetListIndex(0);
            level->SetEnabled(false);
        }
        NewEntryButton()->SetEnabled(false);
        EntryUpButton()->SetEnabled(row > 1);
        EntryDnButton()->SetEnabled(row > 0 && row < PlayerEntryBox()->ListCount() - 1);
    }
    DelEntryButton()->SetEnabled(false);
    AllowDeleteCheck()->SetValue(false);
    MakeGameRecordSelection();
}

void GamePlayerEntryWindow::EntryLevelPopup_Change() {
    const int row = PlayerEntryBox()->ListIndex();
    const int item = EntryLevelPopup()->ListIndex();
    const GamePlayerEntryObjectPtr player = SelectedPlayer();
    // No item shown means no level chosen: the player keeps the level he has.
    if (row < 1 || item < 0 || !player) return;
    player->SetLevel(item + 1);
    PlayerEntryBox()->SetCell(row, 1, EntryLevelPopup()->Text());
    Registry.IsEntryChanged = true;
}

void GamePlayerEntryWindow::NewEntryButton_Action() {
    // nullptr once every id has been given out: an id is never given twice.
    const GamePlayerEntryObjectPtr player = Registry.NewPlayerEntry();
    if (!player) return;
    platform::ListBox* players = PlayerEntryBox();
    players->AddRow(player->RefName());
    players->SetCell(players->LastIndex(), 1, LevelLabel(player->RefLevel()));
    players->SetListIndex(players->LastIndex());
}

void GamePlayerEntryWindow::DelEntryButton_Action() {
    if (!AllowDeleteCheck()->Value()) return;
    // Every deletion needs a fresh tick.
    AllowDeleteCheck()->SetValue(false);
    platform::ListBox* players = PlayerEntryBox();
    const int row = players->ListIndex();
    if (row < 1 || !SelectedPlayer()) return;
    players->SetListIndex(-1);
    // His records stay; the record list no longer shows them, and the records file drops them.
    Registry.ItsHumanPlayerArrey.erase(Registry.ItsHumanPlayerArrey.begin() + row);
    players->RemoveRow(row);
    Registry.IsEntryChanged = true;
}

void GamePlayerEntryWindow::UpdateNameButton_Action() {
    const GamePlayerEntryObjectPtr player = SelectedPlayer();
    if (!player) return;
    // Any text, empty or another player's name too.
    player->SetName(EntryNameField()->Text());
    PlayerEntryBox()->SetCell(PlayerEntryBox()->ListIndex(), 0, player->RefName());
    Registry.IsEntryChanged = true;
}

// Moving a player changes only the list's order, not who is offered: the side menus take the
// new order with the next change that marks the registry, or at the next start.
void GamePlayerEntryWindow::EntryUpButton_Action() {
    MoveSelectedPlayer(-1);
}

void GamePlayerEntryWindow::EntryDnButton_Action() {
    MoveSelectedPlayer(1);
}

void GamePlayerEntryWindow::MoveSelectedPlayer(int step) {
    platform::ListBox* players = PlayerEntryBox();
    const int row = players->ListIndex();
    const int to = row + step;
    auto& list = Registry.ItsHumanPlayerArrey;
    // The main player stays at the head: he does not move, and nobody moves above him.
    if (row < 1 || to < 1 || to >= players->ListCount() ||
        static_cast<std::size_t>(std::max(row, to)) >= list.size())
        return;
    std::swap(list[static_cast<std::size_t>(row)], list[static_cast<std::size_t>(to)]);
    SwapPlayerRows(row, to);
    players->SetListIndex(to);
}

void GamePlayerEntryWindow::EntryEnableCheck_Action() {
    Registry.IsEntryEnable = EntryEnableCheck()->Value();
    Registry.IsEntryChanged = true;
}

void GamePlayerEntryWindow::AllowDeleteCheck_Action() {
    const bool allowed = AllowDeleteCheck()->Value();
    const platform::ListBox* players = PlayerEntryBox();
    if (players->ListCount() > 0 && players->ListIndex() > 0) DelEntryButton()->SetEnabled(allowed);
    const platform::ListBox* records = GameRecordBox();
    if (records->ListCount() > 0) {
        DelAllRecordButton()->SetEnabled(allowed);
        if (records->ListIndex() >= 0) DelRecordButton()->SetEnabled(allowed);
    }
}

void GamePlayerEntryWindow::GameRecordBox_Change() {
    // A record is chosen first and "削除可" ticked afterwards.
    DelRecordButton()->SetEnabled(false);
    DelAllRecordButton()->SetEnabled(false);
    AllowDeleteCheck()->SetValue(false);
}

void GamePlayerEntryWindow::DelRecordButton_Action() {
    platform::ListBox* records = GameRecordBox();
    if (records->ListCount() == 0) return;
    const int row = records->ListIndex();
    records->SetListIndex(-1);
    const std::vector<int>& selection = Registry.RefGameRecordSelection();
    if (row < 0 || static_cast<std::size_t>(row) >= selection.size()) return;
    Registry.RemoveGameRecord(selection[static_cast<std::size_t>(row)]);
    MakeGameRecordSelection();
}

// Every record listed goes, and nothing else: the player's records against players who are
// gone, and the other players' records, stay.
void GamePlayerEntryWindow::DelAllRecordButton_Action() {
    if (Registry.RefGameRecordSelection().empty()) return;
    Registry.RemoveGameRecords(Registry.RefGameRecordSelection());
    MakeGameRecordSelection();
}

void GamePlayerEntryWindow::CloseButton_Action() {
    // The side menus follow the edits before the window goes.
    EnableMenus();
    Hide();
}

void GamePlayerEntryWindow::Event_CloseRequest() { CloseButton_Action(); }

void GamePlayerEntryWindow::Event_Activate() {
    if (Registry.IsGameBusy) Hide();
}

void GamePlayerEntryWindow::Event_Deactivate() {
    AllowDeleteCheck()->SetValue(false);
    PlayerEntryBox()->SetListIndex(-1);
    GameRecordBox()->SetListIndex(-1);
}
