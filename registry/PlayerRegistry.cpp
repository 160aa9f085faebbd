/*
 * Keeps the player registry: the human players read from and written to the records file, the
 * computer players and game types the application defines, the player set offered to the two
 * sides, and the match records, which an open-addressing table finds by the triple of the two ids
 * and the game type. SetupRecords reads the file text line by line into players and records, and
 * MakeRecordsText writes it back. MakePlayerSet rebuilds the set only when IsEntryChanged is set
 * and no game runs, and keeps each side on the player of the same id. GameStart and GameEnd frame
 * a game: while IsGameBusy is set, player choice and game type cannot change, and GameEnd adds the
 * result to the current triple's record. MakeGameRecordSelection builds the rows of the selected
 * player's records and tells GameRecordListChanged.
 */
#include "registry/PlayerRegistry.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "support/TextFields.h"

namespace {

// The fields of text between CR bytes; an empty text has none.
std::vector<std::string> CrFields(const std::string& text) {
    std::vector<std::string> fields;
    TextFieldSplitter splitter(text, '\r');
    while (const std::optional<std::string_view> field = splitter.Next())
        fields.emplace_back(*field);
    return fields;
}

// The buffer holds any int: the longest, the smallest Int32, is eleven characters.
void AppendNumber(std::string& text, int value) {
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, result.ptr);
}

} // namespace

std::size_t PlayerRegistry::RecordHash(const RecordKey& key) {
    // Each id folded in through the finaliser of SplitMix64, so that every bit of the three ids
    // reaches every bit of the result: neighbouring ids, the usual case, spread over the slots.
    auto mix = [](std::uint64_t x) {
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
        return x ^ (x >> 31);
    };
    // The casts to 32 bits keep a computer player's negative id as its bit pattern, so ID0 fills
    // the high half and ID1 the low half with no sign spreading across.
    const std::uint64_t ids = std::uint64_t{static_cast<std::uint32_t>(key.ID0)} << 32 |
                              static_cast<std::uint32_t>(key.ID1);
    return static_cast<std::size_t>(mix(mix(ids) ^ static_cast<std::uint32_t>(key.Type)));
}

PlayerRegistry::PlayerRegistry() {
    Initialize();
}

// Keeps the human players beyond the first and every record; only the main player at index 0 is
// replaced. IsGameBusy must be cleared before MakePlayerSet, or the rebuild would be refused.
void PlayerRegistry::Initialize() {
    IsEntryEnable = false;
    IsCurrentEnable = false;
    DefaultPlayer = std::make_shared<GamePlayerEntryObject>(0);
    DefaultPlayer->SetName("人間");
    auto mainPlayer = std::make_shared<GamePlayerEntryObject>(0);
    mainPlayer->SetName("権兵衛");
    if (ItsHumanPlayerArrey.empty())
        ItsHumanPlayerArrey.push_back(std::move(mainPlayer));
    else
        ItsHumanPlayerArrey[0] = std::move(mainPlayer);
    ItsLastID = 0;
    // Every entry index stays valid: there is at least one game type, and type 0's name is
    // emptied.
    if (ItsGameTypeArrey.empty()) ItsGameTypeArrey.resize(1);
    ItsGameTypeArrey[0].clear();
    IsGameBusy = false;
    IsEntryChanged = true;
    if (MakePlayerSet()) {
        CurrentPlayerIndex = {0, 0};
        CurrentGameType = 0;
    }
}

bool PlayerRegistry::MakePlayerSet() {
    // Refused during a game, so the indices a running game uses stay on the same players.
    if (IsGameBusy || !IsEntryChanged) return false;
    IsEntryChanged = false;
    // The ids are taken before the set is cleared; with no set yet both sides count as id 0, the
    // main or default player.
    const int id0 = ItsPlayerSet.empty() ? 0 : CurrentPlayerID(0);
    const int id1 = ItsPlayerSet.empty() ? 0 : CurrentPlayerID(1);

    ItsPlayerSet.clear();
    if (IsEntryEnable) {
        ItsPlayerSet.push_back(ItsHumanPlayerArrey[0]);
        for (std::size_t i = 1; i < ItsHumanPlayerArrey.size(); ++i)
            if (ItsHumanPlayerArrey[i]->IsPresent()) ItsPlayerSet.push_back(ItsHumanPlayerArrey[i]);
    } else {
        ItsPlayerSet.push_back(DefaultPlayer);
    }
    // The records are kept only for the registry state of the last rebuild, not for a later change
    // of IsEntryEnable.
    IsCurrentEnable = IsEntryEnable;
    ItsPlayerSet.insert(ItsPlayerSet.end(), ItsMacPlayerArrey.begin(), ItsMacPlayerArrey.end());

    // A side whose player is gone falls back to the head. Example: side 0 on id 3 at index 2; once
    // id 2 is no longer present, id 3 is found at index 1 and side 0 moves there.
    CurrentPlayerIndex = {0, 0};
    for (std::size_t i = 0; i < ItsPlayerSet.size(); ++i) {
        const int id = ItsPlayerSet[i]->RefID();
        if (id == id0) CurrentPlayerIndex[0] = static_cast<int>(i);
        if (id == id1) CurrentPlayerIndex[1] = static_cast<int>(i);
    }
    return true;
}

void PlayerRegistry::DefineMacPlayer(const std::string& names) {
    const std::vector<std::string> fields = CrFields(names);
    ItsMacPlayerArrey.clear();
    // Ids follow the position of the field: the first name gets id -1, the second -2; an empty
    // second field is named "Mac-2".
    for (std::size_t i = 1; i <= fields.size(); ++i) {
        const int number = static_cast<int>(i);
        auto player = std::make_shared<GamePlayerEntryObject>(-number);
        const std::string& name = fields[i - 1];
        player->SetName(name.empty() ? "Mac-" + std::to_string(number) : name);
        ItsMacPlayerArrey.push_back(std::move(player));
    }
    IsEntryChanged = true;
}

void PlayerRegistry::DefineGameType(const std::string& names) {
    // Replaces every type name; an empty text leaves no names, and MakeGameRecordSelection then
    // shows the type column blank.
    ItsGameTypeArrey = CrFields(names);
}

int PlayerRegistry::RefCurrentPlayerIndex(int side) const {
    // Any side other than 1 reads side 0.
    return CurrentPlayerIndex[side == 1 ? 1 : 0];
}

int PlayerRegistry::StartPlayerIndex(int startType) const {
    int found = 0;
    if (startType <= 0) return found;
    // The computer players stand at the end of the set; index 0 is always the head.
    for (std::size_t i = ItsPlayerSet.size(); i-- > 1;) {
        if (!ItsPlayerSet[i]->IsMacPlayer()) break;
        if (ItsPlayerSet[i]->RefID() == -startType) found = static_cast<int>(i);
    }
    return found;
}

bool PlayerRegistry::SelectPlayer(int side, int index) {
    if (IsGameBusy || side < 0 || side > 1) return false;
    if (index < 0 || static_cast<std::size_t>(index) >= ItsPlayerSet.size()) return false;
    CurrentPlayerIndex[static_cast<std::size_t>(side)] = index;
    return true;
}

bool PlayerRegistry::SwapTurns() {
    if (IsGameBusy || CurrentPlayerIndex[0] == CurrentPlayerIndex[1]) return false;
    std::swap(CurrentPlayerIndex[0], CurrentPlayerIndex[1]);
    return true;
}

std::string PlayerRegistry::RefPlayerName(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= ItsPlayerSet.size()) return {};
    const std::string& name = ItsPlayerSet[static_cast<std::size_t>(index)]->RefName();
    // A player in the set never yields an empty name; the empty string comes only for an index
    // outside it.
    return name.empty() ? " " : name;
}

void PlayerRegistry::ChangeGameType(int type) {
    // The type number is not checked against the defined types.
    if (!IsGameBusy) CurrentGameType = type;
}

void PlayerRegistry::GameStart() {
    IsGameBusy = true;
}

void PlayerRegistry::GameEnd(int result) {
    // Only a game that GameStart began counts once; a second GameEnd changes nothing.
    if (!IsGameBusy) return;
    IsGameBusy = false;
    if (!IsCurrentEnable) return;
    // RecordFor makes a record for a new triple, so the first game between two players creates it.
    const int index = RecordFor(CurrentPlayerID(0), CurrentPlayerID(1), CurrentGameType);
    ItsGameRecordArrey[static_cast<std::size_t>(index)].ResistRecord(result);
    MakeGameRecordSelection();
}

std::string PlayerRegistry::RefCurrentPlayerName(int side) const {
    const GamePlayerEntryObjectPtr player = CurrentPlayer(side);
    return player ? player->RefName() : std::string();
}

int PlayerRegistry::RefCurrentPlayerType(int side) const {
    const GamePlayerEntryObjectPtr player = CurrentPlayer(side);
    // Negated in 64 bits: a computer player's id is never the smallest Int32, but nothing here
    // relies on it.
    if (!player || !player->IsMacPlayer()) return 0;
    // A computer player with id -3 gives type 3; the minimum only turns the negation of the
    // smallest Int32 into the largest int.
    return static_cast<int>(
        std::min<std::int64_t>(-std::int64_t{player->RefID()}, std::numeric_limits<int>::max()));
}

int PlayerRegistry::RefCurrentWin0() const {
    const GamePlayerEntryRecord* record = CurrentRecord();
    return record ? record->RefWin0() : 0;
}

int PlayerRegistry::RefCurrentWin1() const {
    const GamePlayerEntryRecord* record = CurrentRecord();
    return record ? record->RefWin1() : 0;
}

int PlayerRegistry::RefCurrentDraw() const {
    const GamePlayerEntryRecord* record = CurrentRecord();
    return record ? record->RefDraw() : 0;
}

int PlayerRegistry::SarchRecord(int id0, int id1, int type) const {
    if (RecordSlots.empty()) return -1;
    // The triple is ordered: (id0, id1, type) and (id1, id0, type) are different records. An empty
    // slot gives -1, as no slot was filled.
    return RecordSlots[RecordSlot({id0, id1, type})].Index;
}

GamePlayerEntryObjectPtr PlayerRegistry::SarchPlayerEntry(int id) const {
    // The id's sign chooses the list: humans have 0 or more, computers less than 0. Of two players
    // with the same id, the later in the list is found.
    const std::vector<GamePlayerEntryObjectPtr>& list =
        id < 0 ? ItsMacPlayerArrey : ItsHumanPlayerArrey;
    for (auto player = list.rbegin(); player != list.rend(); ++player)
        if ((*player)->RefID() == id) return *player;
    return nullptr;
}

int PlayerRegistry::GetEntryOrder(int id) const {
    const std::vector<GamePlayerEntryObjectPtr>& list =
        id < 0 ? ItsMacPlayerArrey : ItsHumanPlayerArrey;
    // The entry order counts the humans first and the computers after them. Example: three humans
    // and the computer player at position 1 give order 4; EntryOrderToEntry maps 4 back to it.
    const int offset = id < 0 ? static_cast<int>(ItsHumanPlayerArrey.size()) : 0;
    for (std::size_t i = list.size(); i-- > 0;)
        if (list[i]->RefID() == id) return offset + static_cast<int>(i);
    return -1;
}

GamePlayerEntryObjectPtr PlayerRegistry::EntryOrderToEntry(int order) const {
    if (order < 0) return nullptr;
    const std::size_t at = static_cast<std::size_t>(order);
    if (at < ItsHumanPlayerArrey.size()) return ItsHumanPlayerArrey[at];
    if (at - ItsHumanPlayerArrey.size() < ItsMacPlayerArrey.size())
        return ItsMacPlayerArrey[at - ItsHumanPlayerArrey.size()];
    return nullptr;
}

void PlayerRegistry::MakeGameRecordSelection() {
    ItsGameRecordSelection.clear();
    ItsGameRecordRows.clear();
    // SelectedPlayerRow indexes the human list, not the player set.
    const bool listed = SelectedPlayerRow >= 0 &&
                        static_cast<std::size_t>(SelectedPlayerRow) < ItsHumanPlayerArrey.size() &&
                        !ItsGameRecordArrey.empty();
    if (listed) {
        const int sel = ItsHumanPlayerArrey[static_cast<std::size_t>(SelectedPlayerRow)]->RefID();
        // The entry order of every player, looked up once for the whole list; a later player of
        // the same id replaces an earlier one, as GetEntryOrder finds the last.
        std::unordered_map<int, int> order;
        // The filters on the sign of the id match the list SarchPlayerEntry searches, so an
        // opponent counts only where that lookup would find him.
        for (std::size_t i = 0; i < ItsHumanPlayerArrey.size(); ++i)
            if (ItsHumanPlayerArrey[i]->RefID() >= 0)
                order[ItsHumanPlayerArrey[i]->RefID()] = static_cast<int>(i);
        for (std::size_t i = 0; i < ItsMacPlayerArrey.size(); ++i)
            if (ItsMacPlayerArrey[i]->RefID() < 0)
                order[ItsMacPlayerArrey[i]->RefID()] =
                    static_cast<int>(ItsHumanPlayerArrey.size() + i);

        struct Pick {
            int Index;
            int Order; // the opponent's entry order
            int Type;
            int Side; // the selected player's side in the record
        };
        std::vector<Pick> picks;
        for (std::size_t i = 0; i < ItsGameRecordArrey.size(); ++i) {
            const GamePlayerEntryRecord& record = ItsGameRecordArrey[i];
            int side = 0;
            int opponent = 0;
            if (record.RefID0() == sel) {
                // A record of the player against himself is not listed.
                if (record.RefID1() == sel) continue;
                opponent = record.RefID1();
            } else if (record.RefID1() == sel) {
                side = 1;
                opponent = record.RefID0();
            } else {
                continue;
            }
            const auto found = order.find(opponent);
            // Records against a player who is no longer registered stay in the array but get no
            // row.
            if (found == order.end()) continue;
            picks.push_back({static_cast<int>(i), found->second, record.RefType(), side});
        }
        // Compared as a triple, so that any game type number keeps the opponents apart.
        std::stable_sort(picks.begin(), picks.end(), [](const Pick& a, const Pick& b) {
            return std::tie(a.Order, a.Type, a.Side) < std::tie(b.Order, b.Type, b.Side);
        });

        ItsGameRecordSelection.reserve(picks.size());
        ItsGameRecordRows.reserve(picks.size());
        for (std::size_t k = 0; k < picks.size(); ++k) {
            const Pick& pick = picks[k];
            const GamePlayerEntryRecord& record =
                ItsGameRecordArrey[static_cast<std::size_t>(pick.Index)];
            const bool first = pick.Side == 0;
            GameRecordRow row;
            row[0] = std::to_string(k + 1);
            // The order came from the two lists, so the entry is never null here.
            row[1] = EntryOrderToEntry(pick.Order)->RefName();
            if (pick.Type >= 0 && static_cast<std::size_t>(pick.Type) < ItsGameTypeArrey.size())
                row[2] = ItsGameTypeArrey[static_cast<std::size_t>(pick.Type)];
            // Counts are shown from the selected player's side. Example: selected id 2 and record
            // (5, 2, 0) with 3 and 1 wins: side 1, "＿後", column 4 shows 1, his own wins, and
            // column 5 shows 3.
            row[3] = first ? "先＿" : "＿後";
            row[4] = std::to_string(first ? record.RefWin0() : record.RefWin1());
            row[5] = std::to_string(first ? record.RefWin1() : record.RefWin0());
            row[6] = std::to_string(record.RefDraw());
            ItsGameRecordSelection.push_back(pick.Index);
            ItsGameRecordRows.push_back(std::move(row));
        }
    }
    // Told also when the list came out empty, so a view cleared by the deselection catches up.
    if (GameRecordListChanged) GameRecordListChanged();
}

void PlayerRegistry::RemoveGameRecord(int index) {
    // An index outside the array is ignored; indices in ItsGameRecordSelection point to the old
    // positions until MakeGameRecordSelection runs again.
    if (index < 0 || static_cast<std::size_t>(index) >= ItsGameRecordArrey.size()) return;
    ItsGameRecordArrey.erase(ItsGameRecordArrey.begin() + index);
    // Every record behind it moved up by one.
    IndexRecords(ItsGameRecordArrey.size());
}

void PlayerRegistry::RemoveGameRecords(const std::vector<int>& indices) {
    // Duplicate and out-of-range indices are marked at most once or not at all.
    std::vector<bool> gone(ItsGameRecordArrey.size());
    for (int index : indices)
        if (index >= 0 && static_cast<std::size_t>(index) < gone.size())
            gone[static_cast<std::size_t>(index)] = true;
    // The records that stay move up in their order, and the lookup is made once for all.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < ItsGameRecordArrey.size(); ++i) {
        if (gone[i]) continue;
        if (kept != i) ItsGameRecordArrey[kept] = std::move(ItsGameRecordArrey[i]);
        ++kept;
    }
    // Nothing removed: the table still matches, so it is not rebuilt.
    if (kept == ItsGameRecordArrey.size()) return;
    ItsGameRecordArrey.erase(ItsGameRecordArrey.begin() + static_cast<std::ptrdiff_t>(kept),
                             ItsGameRecordArrey.end());
    IndexRecords(ItsGameRecordArrey.size());
}

GamePlayerEntryObjectPtr PlayerRegistry::NewPlayerEntry() {
    // Once the largest id is given out, no more players can be made.
    if (ItsLastID == std::numeric_limits<int>::max()) return nullptr;
    // A header read from a hand-edited file never leaves ItsLastID below 0, so the new id is 1
    // or more.
    ItsLastID = std::max(ItsLastID, 0) + 1;
    auto player = std::make_shared<GamePlayerEntryObject>(ItsLastID);
    // The new player is registered but enters the player set only with the next MakePlayerSet.
    ItsHumanPlayerArrey.push_back(player);
    IsEntryChanged = true;
    return player;
}

// Adds to the players and records already held and does not clear them; without a text only the
// rebuild mark and SetupControls happen.
void PlayerRegistry::SetupRecords(std::optional<std::string_view> text) {
    ItsSkippedLineCount = 0;
    if (text) {
        // Room for a record per line, so that a large file is not copied while it grows.
        const std::size_t lines = static_cast<std::size_t>(std::count_if(
            text->begin(), text->end(), [](char c) { return c == '\r' || c == '\n'; }));
        ItsGameRecordArrey.reserve(ItsGameRecordArrey.size() + lines + 1);
        // The table is sized ahead for one record per line, so RecordFor does not rebuild it while
        // reading.
        IndexRecords(ItsGameRecordArrey.size() + lines + 1);
        // The header's last id, or the one the registry has when no header line comes; the
        // highest id of a player line read.
        int lastID = ItsLastID;
        int highestID = 0;
        // Lines end in CR, as this registry writes them, or in CR LF or LF, as an editor of
        // another system may leave them: the text is split at CR, a piece after a CR loses the LF
        // that completed that CR, and what is left is split at LF.
        TextFieldSplitter pieces(*text, '\r');
        bool afterCr = false;
        while (std::optional<std::string_view> piece = pieces.Next()) {
            // The first piece came after no CR, so its leading LF is not dropped; the empty line
            // it leaves is not counted.
            if (afterCr && !piece->empty() && piece->front() == '\n') piece->remove_prefix(1);
            afterCr = true;
            TextFieldSplitter lines(*piece, '\n');
            while (const std::optional<std::string_view> line = lines.Next())
                if (!line->empty() && !ReadRecordsLine(*line, lastID, highestID))
                    ++ItsSkippedLineCount;
        }
        // No id that a player holds, and none below 1, is given out again.
        ItsLastID = std::max({lastID, 0, highestID});
    }
    IsEntryChanged = true;
    if (SetupControls) SetupControls();
}

bool PlayerRegistry::ReadRecordsLine(std::string_view line, int& lastID, int& highestID) {
    // Fields are numbered from 1 here: field[1] is the kind that MakeRecordsText writes first.
    if (line.find('\t') == std::string_view::npos) return false;
    // No line kind has more than seven fields; any beyond are ignored.
    const auto field = TextFieldsUpTo<7>(line);
    const std::string_view kind = field[1];
    if (kind == "0") {
        // A "1" switches the registry on; any other value leaves it as it was.
        if (field[2] == "1") IsEntryEnable = true;
        lastID = LeadingNumber(field[3]);
        return true;
    }
    if (kind == "1") {
        const int id = LeadingNumber(field[2]);
        if (id > 0) {
            auto player = std::make_shared<GamePlayerEntryObject>(id);
            player->SetName(std::string(field[3]));
            player->SetLevel(LeadingNumber(field[4]));
            ItsHumanPlayerArrey.push_back(std::move(player));
            highestID = std::max(highestID, id);
        } else if (id == 0) {
            // Id 0 only renames the main player at index 0; a negative id is refused as skipped.
            ItsHumanPlayerArrey[0]->SetName(std::string(field[3]));
        }
        return id >= 0;
    }
    if (kind == "2") {
        const int index =
            RecordFor(LeadingNumber(field[2]), LeadingNumber(field[3]), LeadingNumber(field[4]));
        // A new record starts at zero, so adding the counts sets them; a triple met before adds up.
        ItsGameRecordArrey[static_cast<std::size_t>(index)].MergeRecord(
            LeadingNumber(field[5]), LeadingNumber(field[6]), LeadingNumber(field[7]));
        return true;
    }
    return false;
}

std::string PlayerRegistry::MakeRecordsText() const {
    std::string text;
    text.reserve(32 * (1 + ItsHumanPlayerArrey.size() + ItsGameRecordArrey.size()));
    // Header: kind 0, the enable flag, then the last id given out; each line ends in a lone CR.
    text += "0\t";
    text += IsEntryEnable ? "1" : "0";
    text += '\t';
    AppendNumber(text, ItsLastID);
    text += '\r';
    // Every human player is written, the main player with id 0 included, so a rename of him
    // survives.
    for (const GamePlayerEntryObjectPtr& player : ItsHumanPlayerArrey) {
        text += "1\t";
        AppendNumber(text, player->RefID());
        text += '\t';
        text += GamePlayerEntryObject::CleanName(player->RefName());
        text += '\t';
        AppendNumber(text, player->RefSaveLevel());
        text += '\r';
    }

    // Which ids name a player, found once for all records (as SarchPlayerEntry would find them).
    std::unordered_set<int> exists;
    for (const GamePlayerEntryObjectPtr& player : ItsHumanPlayerArrey)
        if (player->RefID() >= 0) exists.insert(player->RefID());
    for (const GamePlayerEntryObjectPtr& player : ItsMacPlayerArrey)
        if (player->RefID() < 0) exists.insert(player->RefID());
    for (const GamePlayerEntryRecord& record : ItsGameRecordArrey) {
        // A record naming an unregistered id is dropped from the file. A kept line reads as: 2,
        // id0, id1, type, wins0, wins1, draws, tab-separated.
        if (!exists.contains(record.RefID0()) || !exists.contains(record.RefID1())) continue;
        text += "2\t";
        for (int value : {record.RefID0(), record.RefID1(), record.RefType(), record.RefWin0(),
                          record.RefWin1()}) {
            AppendNumber(text, value);
            text += '\t';
        }
        AppendNumber(text, record.RefDraw());
        text += '\r';
    }
    return text;
}

GamePlayerEntryObjectPtr PlayerRegistry::CurrentPlayer(int side) const {
    const int index = CurrentPlayerIndex[side == 1 ? 1 : 0];
    // An index outside the set, for instance before any set was made, gives no player.
    if (index < 0 || static_cast<std::size_t>(index) >= ItsPlayerSet.size()) return nullptr;
    return ItsPlayerSet[static_cast<std::size_t>(index)];
}

int PlayerRegistry::CurrentPlayerID(int side) const {
    const GamePlayerEntryObjectPtr player = CurrentPlayer(side);
    // With no player, id 0, the id of the main and default players.
    return player ? player->RefID() : 0;
}

const GamePlayerEntryRecord* PlayerRegistry::CurrentRecord() const {
    // Never creates a record: the counts read 0 until a game ends for the triple.
    if (!IsCurrentEnable) return nullptr;
    const int index = SarchRecord(CurrentPlayerID(0), CurrentPlayerID(1), CurrentGameType);
    return index < 0 ? nullptr : &ItsGameRecordArrey[static_cast<std::size_t>(index)];
}

int PlayerRegistry::RecordFor(int id0, int id1, int type) {
    // The table is grown before it would be more than half full, which RecordSlot's probing needs.
    // Example: eight records in 16 slots: (8 + 1) * 2 = 18 > 16, so the table grows to 32.
    if ((ItsGameRecordArrey.size() + 1) * 2 > RecordSlots.size())
        IndexRecords(ItsGameRecordArrey.size() + 1);
    RecordSlotEntry& slot = RecordSlots[RecordSlot({id0, id1, type})];
    if (slot.Index < 0) {
        slot = {{id0, id1, type}, static_cast<int>(ItsGameRecordArrey.size())};
        ItsGameRecordArrey.emplace_back(id0, id1, type);
    }
    return slot.Index;
}

std::size_t PlayerRegistry::RecordSlot(const RecordKey& key) const {
    // The mask needs a power-of-two size, which IndexRecords keeps; the table must not be empty.
    const std::size_t mask = RecordSlots.size() - 1;
    // Linear probing: the table is never more than half full, so an empty slot ends every search.
    for (std::size_t slot = RecordHash(key) & mask;; slot = (slot + 1) & mask) {
        const RecordSlotEntry& entry = RecordSlots[slot];
        if (entry.Index < 0) return slot;
        if (entry.Key.ID0 == key.ID0 && entry.Key.ID1 == key.ID1 && entry.Key.Type == key.Type)
            return slot;
    }
}

void PlayerRegistry::IndexRecords(std::size_t count) {
    std::size_t size = 16;
    // The smallest power of two, at least 16, that holds twice the count. Example: count 9 needs
    // 18, so 32.
    while (size < count * 2)
        size *= 2;
    // The table never shrinks, so removals keep its size.
    if (size < RecordSlots.size()) size = RecordSlots.size();
    RecordSlots.assign(size, RecordSlotEntry{});
    for (std::size_t i = 0; i < ItsGameRecordArrey.size(); ++i) {
        const GamePlayerEntryRecord& record = ItsGameRecordArrey[i];
        const RecordKey key{record.RefID0(), record.RefID1(), record.RefType()};
        // Two records with the same triple would leave the slot on the later one; RecordFor never
        // makes such a pair.
        RecordSlots[RecordSlot(key)] = {key, static_cast<int>(i)};
    }
}
