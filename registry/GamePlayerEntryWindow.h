// The registry window "対戦設定": it exists once for the whole run, hidden until the player asks
// for it, and holds the registry (PlayerRegistry) with its players, match records and player set,
// and the records file that keeps them across runs. Its Open sets the registry's defaults; its
// Close, which comes only when the application ends, writes the records file.
//
// The registry's operations are offered here under their own names and forwarded to the model;
// the front object that made the window reaches the window through them.
//
// The window also keeps the two side menus, whose submenus offer the player set to side 0 and
// side 1 (one GamePlayerEntryMenu per entry, rebuilt with the set), with a check mark on each
// side's current player. The menus belong to the menu bar, which outlives the window; the window
// empties them of its items when it goes.
//
// Its sixteen controls let the user switch the registry on, register, rename, re-level, order
// and delete players, and read and delete the match records of the player selected in the player
// list. A control's event comes whenever its value really changes, also when the window's own
// code changes it: the handlers change one control and let the handler it raises bring the
// dependent controls into line.
#pragma once

#include <memory>
#include <string>

#include "platform/FolderItem.h"
#include "platform/MenuItem.h"
#include "platform/Window.h"
#include "registry/PlayerRegistry.h"

namespace platform {
class CheckBox;
class ListBox;
class PopupMenu;
class PushButton;
class Rectangle;
class TextField;
} // namespace platform

class ApplPreferences;
class GamePlayerEntryInterface;

class GamePlayerEntryWindow : public platform::Window {
public:
    GamePlayerEntryWindow();
    ~GamePlayerEntryWindow() override;

    void Event_Open() override;
    void Event_Close() override;

    // The controls, in the order they are placed (the earlier lie below the later), each found
    // by its name.
    void CreateControls();
    platform::Rectangle* Rectangle2() const;
    platform::PushButton* DelRecordButton() const;
    platform::PushButton* DelAllRecordButton() const;
    platform::Rectangle* Rectangle1() const;
    platform::PushButton* EntryDnButton() const;
    platform::PushButton* EntryUpButton() const;
    platform::PushButton* NewEntryButton() const;
    platform::PushButton* DelEntryButton() const;
    platform::PushButton* UpdateNameButton() const;
    platform::PopupMenu* EntryLevelPopup() const;
    platform::TextField* EntryNameField() const;
    platform::PushButton* CloseButton() const;
    platform::CheckBox* EntryEnableCheck() const;
    platform::ListBox* PlayerEntryBox() const;
    platform::CheckBox* AllowDeleteCheck() const;
    platform::ListBox* GameRecordBox() const;

    // The controls' events. Each handler checks what it needs (a selected row, the ticked
    // "削除可") and otherwise does nothing.
    void DelRecordButton_Action();
    void DelAllRecordButton_Action();
    void EntryDnButton_Action();
    void EntryUpButton_Action();
    void NewEntryButton_Action();
    void DelEntryButton_Action();
    void UpdateNameButton_Action();
    void EntryLevelPopup_Change();
    void CloseButton_Action();
    void EntryEnableCheck_Action();
    void PlayerEntryBox_Change();
    void AllowDeleteCheck_Action();
    void GameRecordBox_Open();
    bool GameRecordBox_SortColumn(int column);
    void GameRecordBox_Change();

    // A game runs: the window does not show.
    void Event_Activate() override;
    // Another window came to the front: the delete permission and both selections go.
    void Event_Deactivate() override;
    // The window has no close box, but a window manager that draws one anyway gets what
    // "閉じる" does: the window hides and stays open.
    void Event_CloseRequest() override;

    // Reads the records file of that name, once, at start; nothing at all unless the name is not
    // empty and the creator code four bytes long. A file of that name that cannot be read is
    // told on standard error, with where this run's records are kept instead.
    void SetupData(const std::string& fileName, const std::string& creator);
    void DefineMacPlayer(const std::string& names) { Registry.DefineMacPlayer(names); }
    void DefineGameType(const std::string& names) { Registry.DefineGameType(names); }
    int RefCurrentPlayerIndex(int side) const { return Registry.RefCurrentPlayerIndex(side); }
    std::string RefPlayerName(int index) const { return Registry.RefPlayerName(index); }
    void ChangeGameType(int type) { Registry.ChangeGameType(type); }
    // Hides the window: nothing of the registry changes while a game runs.
    void GameStart();
    void GameEnd(int result) { Registry.GameEnd(result); }
    std::string RefCurrentPlayerName(int side) const { return Registry.RefCurrentPlayerName(side); }
    int RefCurrentPlayerType(int side) const { return Registry.RefCurrentPlayerType(side); }
    int RefPlayerCount() const { return Registry.RefPlayerCount(); }
    bool RefGameBusy() const { return Registry.RefGameBusy(); }
    bool RefEntryEnable() const { return Registry.RefEntryEnable(); }
    int RefCurrentWin0() const { return Registry.RefCurrentWin0(); }
    int RefCurrentWin1() const { return Registry.RefCurrentWin1(); }
    int RefCurrentDraw() const { return Registry.RefCurrentDraw(); }
    bool RefCurrentEnable() const { return Registry.RefCurrentEnable(); }
    // Takes over the two side menus, fills them with the player set and puts each side on its
    // start-up player: type n > 0 the computer player with id -n when there is one, else the
    // head of the set. The menus must outlive the window.
    void SetupMenus(platform::MenuItem& menu0, platform::MenuItem& menu1, int startType0,
                    int startType1);
    // Rebuilds the side menus when the registry changed and no game runs, then sets the check
    // marks (each side's current player) and enables the other players while no game runs.
    void EnableMenus();
    // A player chosen in a side menu; ignored while a game runs or for an index outside the set.
    // Reports through the front object whether the side's player type changed.
    void SelectedMenu(int side, int index);
    // Exchanges the two sides' players, unless a game runs or both have the same one; reports
    // through the front object whether the sides' player types changed.
    void SwapTurns();
    // The front object that made the window; it owns the window, so the link does not own it.
    void SetGamePlayerEntryInterface(GamePlayerEntryInterface* entryInterface) {
        ItsGamePlayerEntryInterface = entryInterface;
    }

    const PlayerRegistry& RefRegistry() const { return Registry; }

    GamePlayerEntryInterface* ItsGamePlayerEntryInterface = nullptr;

protected:
    // Writes the records file when SetupData named one and the text changed since it was read.
    // A file that existed but could not be read, was left half written, or held lines that the
    // registry skipped, is first copied aside under a name that says so, and stays under its own
    // name until the new one takes its place; when it cannot be copied, or the user made it
    // read-only, it is left as it is and nothing is saved. Each case is told on standard error.
    void SavePrefs();
    void Initialize() { Registry.Initialize(); }
    // The enable check box and the player list from the registry, with no player selected.
    void SetupControls();
    bool MakePlayerSet() { return Registry.MakePlayerSet(); }
    int SarchRecord(int id0, int id1, int type) const {
        return Registry.SarchRecord(id0, id1, type);
    }
    void MakeGameRecordSelection() { Registry.MakeGameRecordSelection(); }
    GamePlayerEntryObjectPtr SarchPlayerEntry(int id) const {
        return Registry.SarchPlayerEntry(id);
    }
    int GetEntryOrder(int id) const { return Registry.GetEntryOrder(id); }
    GamePlayerEntryObjectPtr EntryOrderToEntry(int order) const {
        return Registry.EntryOrderToEntry(order);
    }

    // Rebuilds the player set and with it both side menus, when due; true when it rebuilt. The
    // enabling pass it forces may run EnableMenus again inside: the set is no longer marked
    // changed then, so that call only sets the check marks and enabled states.
    bool MakePlayerMenus();

    std::unique_ptr<ApplPreferences> ItsApplPreferences;
    bool IsEnvironmentAvail = false;
    // The records file held something that the registry did not take in: a non-empty line it
    // skipped, or a non-empty record too short to be read.
    bool IsRecordsDamaged = false;
    PlayerRegistry Registry;
    // The side menus, whose submenus hold the player items; nullptr until SetupMenus.
    platform::MenuItem* ItsPlayerMenu0 = nullptr;
    platform::MenuItem* ItsPlayerMenu1 = nullptr;

private:
    void Layout();
    void _CreateControls0();
    // The player of the selected row of the player list, or nullptr.
    GamePlayerEntryObjectPtr SelectedPlayer() const;
    // Exchanges the texts of two rows of the player list, column by column.
    void SwapPlayerRows(int row0, int row1);
    // Moves the selected player one row up (step -1) or down (step 1), with his row, and keeps
    // him selected; nothing when that row cannot move so.
    void MoveSelectedPlayer(int step);
    // The rows of the record list from the registry's list of the selected player's records.
    void ShowGameRecordRows();
    // Stops every control's events from reaching the window.
    void DetachControls();
    // Copies the unread file to the first free name of its .damaged copies; that copy, or
    // nullptr when none could be made whole.
    platform::FolderItemPtr KeepUnreadFile();
    // What was wrong with the unread file, for the lines on standard error.
    std::string UnreadReason() const;
    // Takes this window's player items out of the side menu.
    void RemovePlayerItems(platform::MenuItem* menu);
    // Takes the item at index out of the menu; a player item of this window's no longer leads
    // to it.
    void RemoveMenuItem(platform::MenuItem& menu, int index);
    // Check marks and enabled states of one side's player items.
    void EnableSideMenu(platform::MenuItem* menu, int side);
};
