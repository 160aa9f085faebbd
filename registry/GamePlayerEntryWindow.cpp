#include "registry/GamePlayerEntryWindow.h"

#include <cerrno>
#include <iostream>
#include <optional>

#include "platform/MenuBar.h"
#include "registry/GamePlayerEntryInterface.h"
#include "registry/GamePlayerEntryMenu.h"
#include "support/ApplPreferences.h"

GamePlayerEntryWindow::GamePlayerEntryWindow() {
    Layout();
    CreateControls();
    Registry.SetupControls = [this] { SetupControls(); };
    Registry.GameRecordListChanged = [this] { ShowGameRecordRows(); };
}

GamePlayerEntryWindow::~GamePlayerEntryWindow() {
    // No item of the side menus may lead back to a window that is gone.
    RemovePlayerItems(ItsPlayerMenu0);
    RemovePlayerItems(ItsPlayerMenu1);
    // The controls go with the platform's window, after this part of it.
    DetachControls();
}

void GamePlayerEntryWindow::Layout() {
    SetTitle("対戦設定");
    SetFixedSize(500, 320);
    // No close box: the window's own button hides it, and only the application's end closes it.
    SetFrameButtons(false, false, false);
    // Over the main window, which stands in the middle of the screen.
    CenterOverParent();
}

void GamePlayerEntryWindow::Event_Open() {
    Initialize();
}

void GamePlayerEntryWindow::Event_Close() {
    SavePrefs();
}

void GamePlayerEntryWindow::GameStart() {
    Hide();
    Registry.GameStart();
}

void GamePlayerEntryWindow::SetupMenus(platform::MenuItem& menu0, platform::MenuItem& menu1,
                                       int startType0, int startType1) {
    ItsPlayerMenu0 = &menu0;
    ItsPlayerMenu1 = &menu1;
    // Both sides on the head of the set first, so the rebuild keeps them there.
    Registry.CurrentPlayerIndex = {0, 0};
    if (!MakePlayerMenus()) return;
    Registry.CurrentPlayerIndex = {Registry.StartPlayerIndex(startType0),
                                   Registry.StartPlayerIndex(startType1)};
}

bool GamePlayerEntryWindow::MakePlayerMenus() {
    // Without its menus the window leaves the set alone, so that it is still due when they come.
    if (!ItsPlayerMenu0 || !ItsPlayerMenu1) return false;
    if (Registry.RefGameBusy() || !MakePlayerSet()) return false;
    for (platform::MenuItem* menu : {ItsPlayerMenu0, ItsPlayerMenu1}) {
        for (int i = menu->Count() - 1; i >= 0; --i)
            RemoveMenuItem(*menu, i);
    }
    for (int i = 0; i < RefPlayerCount(); ++i) {
        for (int side = 0; side < 2; ++side) {
            auto item = std::make_shared<GamePlayerEntryMenu>();
            item->SetText(RefPlayerName(i));
            item->SetName(side == 0 ? "GamePlayerEntryMenu0" : "GamePlayerEntryMenu1");
            item->SetIndex(i);
            item->SetAutoEnable(false);
            item->Setup(this, side);
            (side == 0 ? ItsPlayerMenu0 : ItsPlayerMenu1)->Append(std::move(item));
        }
    }
    platform::MenuBar::ForceEnablingPass();
    return true;
}

void GamePlayerEntryWindow::EnableMenus() {
    MakePlayerMenus();
    EnableSideMenu(ItsPlayerMenu0, 0);
    EnableSideMenu(ItsPlayerMenu1, 1);
}

void GamePlayerEntryWindow::EnableSideMenu(platform::MenuItem* menu, int side) {
    if (!menu) return;
    const int current = RefCurrentPlayerIndex(side);
    for (int i = 0; i < RefPlayerCount(); ++i) {
        platform::MenuItem* item = menu->Item(i);
        if (!item) break;
        // The current player keeps the state the pass gave it: disabled, as choosing it again
        // would change nothing.
        item->SetChecked(i == current);
        if (i != current) item->SetEnabled(!RefGameBusy());
    }
}

void GamePlayerEntryWindow::SelectedMenu(int side, int index) {
    const int before = RefCurrentPlayerType(side);
    if (!Registry.SelectPlayer(side, index)) return;
    if (ItsGamePlayerEntryInterface)
        ItsGamePlayerEntryInterface->PlayerChange(before != RefCurrentPlayerType(side));
}

void GamePlayerEntryWindow::SwapTurns() {
    if (!Registry.SwapTurns()) return;
    // After an exchange a side's player type changed exactly when the two sides' types differ.
    if (ItsGamePlayerEntryInterface)
        ItsGamePlayerEntryInterface->PlayerChange(RefCurrentPlayerType(0) !=
                                                  RefCurrentPlayerType(1));
}

void GamePlayerEntryWindow::RemovePlayerItems(platform::MenuItem* menu) {
    if (!menu) return;
    for (int i = menu->Count() - 1; i >= 0; --i) {
        const auto* item = dynamic_cast<const GamePlayerEntryMenu*>(menu->Item(i));
        if (item && item->RefOwner() == this) RemoveMenuItem(*menu, i);
    }
}

void GamePlayerEntryWindow::RemoveMenuItem(platform::MenuItem& menu, int index) {
    // A removed item lives on until the event loop is back in charge, as its menu may be open,
    // and so may outlive this window: a player item lets go of the window first.
    auto* item = dynamic_cast<GamePlayerEntryMenu*>(menu.Item(index));
    if (item && item->RefOwner() == this) item->Setup(nullptr, item->RefTurn());
    menu.Remove(index);
}

void GamePlayerEntryWindow::SetupData(const std::string& fileName, const std::string& creator) {
    if (fileName.empty() || creator.size() != 4) return;
    IsEnvironmentAvail = true;
    ItsApplPreferences = std::make_unique<ApplPreferences>(fileName, creator);
    ItsApplPreferences->Restore();
    std::cerr << ItsApplPreferences->RestoreFaultText("records");
    const std::string record = ItsApplPreferences->GetData();
    if (ItsApplPreferences->DefaultData(std::string(PlayerRegistry::DefaultRecordsText))) {
        Registry.SetupRecords(std::nullopt);
        // Too short to be read: whatever it held but line ends is not taken in.
        IsRecordsDamaged = record.find_first_not_of("\r\n") != std::string::npos;
    } else {
        Registry.SetupRecords(record);
        IsRecordsDamaged = Registry.ItsSkippedLineCount > 0;
    }
    // The save at the end would not write back what the registry could not take in, so the file
    // is kept as an unreadable one is.
    if (IsRecordsDamaged) ItsApplPreferences->MarkUnread();
}

void GamePlayerEntryWindow::SavePrefs() {
    if (!IsEnvironmentAvail) return;
    ItsApplPreferences->SetData(Registry.MakeRecordsText());
    const platform::FolderItemPtr unread = ItsApplPreferences->RefUnreadFile();
    if (!unread || !unread->Exists()) {
        if (!ItsApplPreferences->Save()) std::cerr << ItsApplPreferences->SaveFaultText("records");
        return;
    }
    // What the registry did not take in would be lost with the file, so the file goes only where
    // a copy of it stays; one that the user made read-only is not replaced at all.
    if (!unread->IsWriteable()) {
        std::cerr << "ヌポラン: the records file " << unread->Path() << " " << UnreadReason()
                  << " and is read-only; it is left as it is and this run's records are not "
                  << "saved.\n";
        return;
    }
    const platform::FolderItemPtr kept = KeepUnreadFile();
    if (!kept) {
        std::cerr << "ヌポラン: the records file " << unread->Path() << " " << UnreadReason()
                  << " and could not be kept aside; it is left as it is and this run's records "
                  << "are not saved.\n";
        return;
    }
    const bool saved = ItsApplPreferences->Save();
    std::cerr << "ヌポラン: the records file " << unread->Path() << " " << UnreadReason()
              << "; a copy of it is kept as " << kept->Path()
              << (saved ? " and a new one is written.\n" : ".\n");
    if (!saved) std::cerr << ItsApplPreferences->SaveFaultText("records");
}

std::string GamePlayerEntryWindow::UnreadReason() const {
    if (IsRecordsDamaged) return "held lines that could not be read";
    if (ItsApplPreferences->RefHalfWritten()) return "was left half written";
    return "could not be read";
}

platform::FolderItemPtr GamePlayerEntryWindow::KeepUnreadFile() {
    const platform::FolderItemPtr unread = ItsApplPreferences->RefUnreadFile();
    const std::optional<std::string> bytes = unread->ReadBytes();
    const platform::FolderItemPtr folder = unread->Parent();
    if (!bytes || !folder) return nullptr;
    // The first free name of FileName.damaged, FileName.damaged-2, ...: an older damaged file
    // is kept as well.
    for (int n = 1; n < 1000; ++n) {
        const std::string suffix = n == 1 ? ".damaged" : ".damaged-" + std::to_string(n);
        const platform::FolderItemPtr kept = folder->Child(unread->Name() + suffix);
        if (!kept || kept->Exists()) continue;
        errno = 0;
        switch (kept->Write(*bytes, platform::FolderItem::Creation::New)) {
        case platform::FolderItem::WriteResult::Written:
            return kept;
        case platform::FolderItem::WriteResult::NotCreated:
            // Taken meanwhile by another process: the next name.
            if (errno == EEXIST) continue;
            return nullptr;
        case platform::FolderItem::WriteResult::Incomplete:
            kept->Delete();
            return nullptr;
        }
    }
    return nullptr;
}
