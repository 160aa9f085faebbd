#include "registry/GamePlayerEntryWindow.h"

#include <iostream>

#include "support/ApplPreferences.h"

GamePlayerEntryWindow::GamePlayerEntryWindow() {
    Layout();
    CreateControls();
    Registry.SetupControls = [this] { SetupControls(); };
    Registry.GameRecordListChanged = [this] { ShowGameRecordRows(); };
}

GamePlayerEntryWindow::~GamePlayerEntryWindow() {
    // The controls go with the platform's window, after this part of it.
    DetachControls();
}

void GamePlayerEntryWindow::Layout() {
    SetTitle("対戦設定");
    SetFixedSize(500, 320);
    // No close box: the window's own button hides it, and only the application's end closes it.
    SetFrameButtons(false, false);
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

void GamePlayerEntryWindow::SetupData(const std::string& fileName, const std::string& creator) {
    if (fileName.empty() || creator.size() != 4) return;
    IsEnvironmentAvail = true;
    ItsApplPreferences = std::make_unique<ApplPreferences>(fileName, creator);
    ItsApplPreferences->Restore();
    if (ItsApplPreferences->DefaultData(std::string(PlayerRegistry::DefaultRecordsText)))
        Registry.SetupRecords(std::nullopt);
    else
        Registry.SetupRecords(ItsApplPreferences->GetData());
}

void GamePlayerEntryWindow::SavePrefs() {
    if (!IsEnvironmentAvail) return;
    ItsApplPreferences->SetData(Registry.MakeRecordsText());
    if (!KeepUnreadFile()) return;
    ItsApplPreferences->Save();
}

bool GamePlayerEntryWindow::KeepUnreadFile() {
    const platform::FolderItemPtr unread = ItsApplPreferences->RefUnreadFile();
    if (!unread || !unread->Exists()) return true;
    const platform::FolderItemPtr folder = unread->Parent();
    // The first free name of FileName.damaged, FileName.damaged-2, ...: an older damaged file
    // is kept as well.
    for (int n = 1; folder && n < 1000; ++n) {
        const std::string suffix = n == 1 ? ".damaged" : ".damaged-" + std::to_string(n);
        const platform::FolderItemPtr kept = folder->Child(unread->Name() + suffix);
        if (!kept || kept->Exists()) continue;
        if (!unread->MoveFileTo(*kept)) break;
        std::cerr << "ヌポラン: the records file " << unread->Path() << " could not be read; it is "
                  << "kept as " << kept->Path() << " and a new one is written.\n";
        return true;
    }
    std::cerr << "ヌポラン: the records file " << unread->Path() << " could not be read nor kept "
              << "aside; it is left as it is and this run's records are not saved.\n";
    return false;
}
