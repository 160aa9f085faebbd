// The match record of one ordered pair of players in one game type: how often the player of
// side 0 won, how often the player of side 1 won, and how many games were drawn. The triple
// (side-0 id, side-1 id, game type) names the record and never changes; the players are known by
// id only.
//
// The counters stop at the Int32 limits instead of wrapping, whatever is added to them.
#pragma once

class GamePlayerEntryRecord {
public:
    GamePlayerEntryRecord(int id0, int id1, int type) : ItsID0(id0), ItsID1(id1), ItsType(type) {}

    // Counts one finished game: 0 a win of side 0, 1 a win of side 1, anything else a draw.
    void ResistRecord(int result);
    int RefID0() const { return ItsID0; }
    int RefID1() const { return ItsID1; }
    int RefType() const { return ItsType; }
    int RefWin0() const { return RecordWin0; }
    int RefWin1() const { return RecordWin1; }
    int RefDraw() const { return RecordDraw; }
    void SetRecord(int win0, int win1, int draw);
    // Adds the three values to the three counters.
    void MergeRecord(int win0, int win1, int draw);

    bool operator==(const GamePlayerEntryRecord&) const = default;

protected:
    int ItsID0;
    int ItsID1;
    int ItsType;
    int RecordWin0 = 0;
    int RecordWin1 = 0;
    int RecordDraw = 0;
};
