#include "board/RecordText.h"

#include <cmath>

namespace board {

namespace {

// Removes the last UTF-8 character: its continuation bytes and the byte that leads them.
void DropLastCharacter(std::string& text) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
        text.pop_back();
    if (!text.empty()) text.pop_back();
}

} // namespace

int WholeWidth(double width) { return static_cast<int>(std::lround(width)); }

std::string FitRecordName(const std::string& name, const TextWidth& width) {
    if (width(name) <= RecordNameWidth) return name;
    std::string fitted = name;
    while (!fitted.empty() && width(fitted + "..") > RecordNameWidth)
        DropLastCharacter(fitted);
    return fitted + "..";
}

std::string RecordScoreLine(std::int64_t wins, std::int64_t total) {
    if (total <= 0) return "-";
    // In 64 bits: a long record must not overflow into a nonsense per cent.
    return std::to_string(wins) + "勝・" + std::to_string(wins * 100 / total) + "%";
}

} // namespace board
