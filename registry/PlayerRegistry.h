// The player registry as plain data and rules, without any window: the main player, the
// registered players and the computer players, the player set that the two side menus offer with
// each side's current player, the game type, the counting of finished games into match records,
// the record list of the player selected in the player-entry window, and the text of the records
// file. GamePlayerEntryWindow holds one and adapts it to its controls and the records file.
//
// Where the window's controls must follow the state, the model raises a notification instead:
// SetupControls after the records file was taken in, GameRecordListChanged after the record list
// was rebuilt.
//
// The records are reached through operations only, so that a record is found by its triple
// without a scan: games are counted at once however many records there are. Everything else is
// plain fields, which the window's handlers and the side menus change directly.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "registry/GamePlayerEntryObject.h"
#include "registry/GamePlayerEntryRecord.h"

// One row of the record list, by column: "No.", "対戦相手", "ゲーム", "手番", "勝", "負", "引分".
using GameRecordRow = std::array<std::string, 7>;

class PlayerRegistry {
public:
    // The records text of a file that holds nothing yet: a switched-off registry, last id 0.
    static constexpr std::string_view DefaultRecordsText = "0\t0\t0\r";

    // A fresh registry is the one that Initialize leaves.
    PlayerRegistry();

    // Raised, synchronously, by the operations that change what the window shows.
    std::function<void()> SetupControls;
    std::function<void()> GameRecordListChanged;

    // The defaults: switched off, the stand-in "人間" and the main player "権兵衛", last id 0, no
    // game running; then the player set is built and both sides take its first entry.
    void Initialize();
    // Rebuilds the player set when the registry changed and no game runs; true when it rebuilt.
    // Each side keeps its player when the new set still has it, else takes the first entry.
    bool MakePlayerSet();
    // The computer players, one per CR-separated field of names (ids -1, -2, ...); an empty field
    // gives "Mac-" and the player's number, an empty text no computer player at all.
    void DefineMacPlayer(const std::string& names);
    // The game type names, one per CR-separated field; the index is the game type number. An empty
    // text defines none.
    void DefineGameType(const std::string& names);

    int RefCurrentPlayerIndex(int side) const;
    // The player-set index a start-up player type gives a side: n > 0 the computer player with
    // id -n, when the set offers it; the head of the set for every other type.
    int StartPlayerIndex(int startType) const;
    // A side's choice of the player-set entry at index; false, and nothing changed, while a game
    // runs, for an index outside the set or a side other than 0 and 1.
    bool SelectPlayer(int side, int index);
    // Exchanges the two sides' players; false, and nothing changed, while a game runs or while
    // both sides have the same entry.
    bool SwapTurns();
    // The menu text of a player-set entry: its name, a single space for an empty name, the empty
    // text for an index outside the set.
    std::string RefPlayerName(int index) const;
    // Ignored while a game runs.
    void ChangeGameType(int type);
    void GameStart();
    // Counts the game that GameStart began into the record of the current pair and game type,
    // when the registry was on at the last rebuild of the player set; then the record list is
    // rebuilt. Without a running game it does nothing.
    void GameEnd(int result);
    // The name as stored, empty text included.
    std::string RefCurrentPlayerName(int side) const;
    // n for the computer player with id -n, 0 for every other player.
    int RefCurrentPlayerType(int side) const;
    int RefPlayerCount() const { return static_cast<int>(ItsPlayerSet.size()); }
    bool RefGameBusy() const { return IsGameBusy; }
    bool RefEntryEnable() const { return IsEntryEnable; }
    bool RefCurrentEnable() const { return IsCurrentEnable; }
    // The counters of the current pair's record in the current game type; 0 without such a
    // record or while the registry was off at the last rebuild.
    int RefCurrentWin0() const;
    int RefCurrentWin1() const;
    int RefCurrentDraw() const;

    // The index of the record of exactly these ids and game type, or -1.
    int SarchRecord(int id0, int id1, int type) const;
    // The player with that id: a computer player for ids below 0, else the main or a registered
    // player; nullptr when there is none.
    GamePlayerEntryObjectPtr SarchPlayerEntry(int id) const;
    // The player's place among all players: its index among the main and registered players, or
    // for a computer player their count plus its index among the computer players; -1 for none.
    int GetEntryOrder(int id) const;
    // The player at that entry order, or nullptr.
    GamePlayerEntryObjectPtr EntryOrderToEntry(int order) const;

    // The record list of the player in SelectedPlayerRow: his records against every other
    // player who exists, ordered by the opponent's entry order, the game type, and his side (first
    // side before second). Raises GameRecordListChanged.
    void MakeGameRecordSelection();
    // For each row of the record list, the index of its record.
    const std::vector<int>& RefGameRecordSelection() const { return ItsGameRecordSelection; }
    const std::vector<GameRecordRow>& RefGameRecordRows() const { return ItsGameRecordRows; }

    const std::vector<GamePlayerEntryRecord>& RefGameRecordArrey() const {
        return ItsGameRecordArrey;
    }
    // Removes the record at index; an index outside the records removes nothing. The record list
    // is not rebuilt.
    void RemoveGameRecord(int index);
    // Removes the records at these indices, all at once; indices outside the records, and one
    // given twice, remove nothing more. The record list is not rebuilt.
    void RemoveGameRecords(const std::vector<int>& indices);

    // Registers a new player: the id after ItsLastID, named by its digits, absent, appended to the
    // players; the registry changed. nullptr, and nothing changed, when ItsLastID has reached the
    // largest Int32 and no id is left to give.
    GamePlayerEntryObjectPtr NewPlayerEntry();

    // Takes in what the records file gave at start: the lines of text, when there was a record to
    // read (nothing otherwise), then marks the registry changed and raises SetupControls. Lines it
    // cannot take are skipped and counted in ItsSkippedLineCount.
    void SetupRecords(std::optional<std::string_view> text);
    // The records text of the registry as it stands: header, players, then the records whose two
    // players both exist.
    std::string MakeRecordsText() const;

    bool IsEntryEnable = false;
    // The main player at index 0, then the registered players in the order of the player list.
    std::vector<GamePlayerEntryObjectPtr> ItsHumanPlayerArrey;
    // Element k is the computer player with id -(k + 1).
    std::vector<GamePlayerEntryObjectPtr> ItsMacPlayerArrey;
    // The id last given to a registered player.
    int ItsLastID = 0;
    // Players, levels or the switch changed since the player set was last built.
    bool IsEntryChanged = false;
    // The players the side menus offer, the same objects as above or DefaultPlayer.
    std::vector<GamePlayerEntryObjectPtr> ItsPlayerSet;
    // The game type names; the index is the game type number.
    std::vector<std::string> ItsGameTypeArrey;
    // "人間", who stands first in the player set while the registry is off.
    GamePlayerEntryObjectPtr DefaultPlayer;
    // Each side's current player, as an index into ItsPlayerSet.
    std::array<int, 2> CurrentPlayerIndex{0, 0};
    int CurrentGameType = 0;
    // A game runs: from GameStart to GameEnd.
    bool IsGameBusy = false;
    // IsEntryEnable as it was when the player set was last built.
    bool IsCurrentEnable = false;
    // The non-empty lines that the last SetupRecords skipped as neither a header, a player nor a
    // record line (a player line of an id below 0 included): what the text held beyond what the
    // registry keeps. Records of players who do not exist are read, and do not count.
    int ItsSkippedLineCount = 0;
    // The selected row of the player-entry window's player list (an index into
    // ItsHumanPlayerArrey), or -1; the record list shows this player's records.
    int SelectedPlayerRow = -1;

private:
    struct RecordKey {
        int ID0;
        int ID1;
        int Type;
    };
    static std::size_t RecordHash(const RecordKey& key);

    // The current player of a side (side 1, or 0 for any other value), or nullptr when the index
    // names no entry of the player set.
    GamePlayerEntryObjectPtr CurrentPlayer(int side) const;
    int CurrentPlayerID(int side) const;
    const GamePlayerEntryRecord* CurrentRecord() const;
    // The index of the triple's record, appended with zero counters when there is none.
    int RecordFor(int id0, int id1, int type);
    // The slot that holds the triple's record, or the empty slot where it would go.
    std::size_t RecordSlot(const RecordKey& key) const;
    // Makes room for count records in all and enters every record anew.
    void IndexRecords(std::size_t count);
    // Takes in one non-empty line; false when it was skipped.
    bool ReadRecordsLine(std::string_view line, int& lastID, int& highestID);

    std::vector<GamePlayerEntryRecord> ItsGameRecordArrey;
    // Where each triple's record stands in ItsGameRecordArrey: a table of open addressing, a
    // power of two of slots, at most half of them taken. A slot holds its triple, so that a search
    // touches the table alone. (A std::unordered_map, a node per record, reads a large records
    // file a third more slowly: bench/bench_records.)
    struct RecordSlotEntry {
        RecordKey Key;
        int Index = -1; // -1: the slot is empty
    };
    std::vector<RecordSlotEntry> RecordSlots;
    std::vector<int> ItsGameRecordSelection;
    std::vector<GameRecordRow> ItsGameRecordRows;
};
