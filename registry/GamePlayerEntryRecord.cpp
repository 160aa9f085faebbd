/*
 * Counts finished games into a record's three counters, adds given amounts to them or sets them
 * outright, holding every sum to the int range.
 */
#include "registry/GamePlayerEntryRecord.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// counter + amount, held to the range of an Int32.
int SaturatedSum(int counter, int amount) {
    // The sum is taken in 64 bits, so it cannot wrap before the clamp: INT_MAX plus 1 stays
    // INT_MAX, and INT_MIN plus -5 stays INT_MIN.
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{counter} + amount,
                                                     std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

} // namespace

void GamePlayerEntryRecord::ResistRecord(int result) {
    if (result == 0)
        RecordWin0 = SaturatedSum(RecordWin0, 1);
    else if (result == 1)
        RecordWin1 = SaturatedSum(RecordWin1, 1);
    else
        RecordDraw = SaturatedSum(RecordDraw, 1);
}

// Stores the values as given, negative ones included.
void GamePlayerEntryRecord::SetRecord(int win0, int win1, int draw) {
    RecordWin0 = win0;
    RecordWin1 = win1;
    RecordDraw = draw;
}

void GamePlayerEntryRecord::MergeRecord(int win0, int win1, int draw) {
    RecordWin0 = SaturatedSum(RecordWin0, win0);
    RecordWin1 = SaturatedSum(RecordWin1, win1);
    RecordDraw = SaturatedSum(RecordDraw, draw);
}
