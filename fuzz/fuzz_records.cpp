// Fuzzing of the records reader: any bytes as the text of a records file. Beyond what the
// sanitizers catch, the text written from what was read must read back as the same registry,
// without a line skipped, and write out as the same text again.
#include "registry/PlayerRegistry.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

PlayerRegistry Read(std::string_view text) {
    PlayerRegistry registry;
    registry.DefineMacPlayer("Mac");
    registry.DefineGameType("標準\r千鳥足");
    registry.SetupRecords(text);
    return registry;
}

void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "records reader: %s\n", what);
    std::abort();
}

// The registry read back from its own text holds what the first one held, as the file keeps it:
// the same switch and last id, the same players with their stored levels, and the records whose
// players both exist, in their order.
void RequireSameRegistry(const PlayerRegistry& first, const PlayerRegistry& again) {
    Require(first.IsEntryEnable == again.IsEntryEnable, "switch");
    Require(first.ItsLastID == again.ItsLastID, "last id");
    Require(first.ItsHumanPlayerArrey.size() == again.ItsHumanPlayerArrey.size(), "players");
    for (std::size_t i = 0; i < first.ItsHumanPlayerArrey.size(); ++i) {
        const GamePlayerEntryObject& a = *first.ItsHumanPlayerArrey[i];
        const GamePlayerEntryObject& b = *again.ItsHumanPlayerArrey[i];
        Require(a.RefID() == b.RefID() && a.RefName() == b.RefName() &&
                    a.RefSaveLevel() == b.RefLevel(),
                "player");
    }
    std::size_t kept = 0;
    for (const GamePlayerEntryRecord& record : first.RefGameRecordArrey()) {
        if (!first.SarchPlayerEntry(record.RefID0()) || !first.SarchPlayerEntry(record.RefID1()))
            continue;
        Require(kept < again.RefGameRecordArrey().size() &&
                    again.RefGameRecordArrey()[kept] == record,
                "record");
        ++kept;
    }
    Require(kept == again.RefGameRecordArrey().size(), "record count");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const PlayerRegistry first = Read(bytes);
    const std::string text = first.MakeRecordsText();
    const PlayerRegistry again = Read(text);
    Require(again.ItsSkippedLineCount == 0, "a line of the written text skipped");
    RequireSameRegistry(first, again);
    Require(again.MakeRecordsText() == text, "text written again");
    return 0;
}
