// The two lines of a record badge: the player's name made to fit the badge, and the score.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace board {

// The widest name a badge shows whole, in pixels.
constexpr int RecordNameWidth = 76;

// How wide a text is drawn, in pixels, fraction included.
using TextWidth = std::function<double(const std::string& text)>;

// A text width as the whole number of pixels that centres the text.
int WholeWidth(double width);

// The name as the badge shows it: whole when it is at most RecordNameWidth wide, fraction
// included; otherwise cut a character at a time until it fits with ".." after it. Characters are UTF-8 sequences, never cut
// in the middle.
std::string FitRecordName(const std::string& name, const TextWidth& width);

// "N勝・P%": the wins and their per cent of all games counted, draws included, truncated; "-"
// while no game counts.
std::string RecordScoreLine(std::int64_t wins, std::int64_t total);

} // namespace board
