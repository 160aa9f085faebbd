// The texts of the help window's seven tabs, in tab order: the rules, how to play, a commentary,
// the history, the terms of use, the products the game is built with, and a thank-you. Lines end
// with CR; paragraphs open with an ideographic space.
#pragma once

#include <array>
#include <string>

namespace HelpTexts {

inline constexpr int kTabCount = 7;

// The names of the four pictured squares, in the order of their kinds (bad mushroom, sake,
// turning arrow, "?"): the texts call the squares so, and the picture under the rules
// (HelpPict) writes these names beside them.
inline constexpr std::array<const char*, 4> kSquareNames = {"毒キノコ", "酒", "矢印", "？"};

// The tabs' captions, in order.
const std::array<std::string, kTabCount>& Captions();
// The text under each tab, in the same order.
const std::array<std::string, kTabCount>& Texts();

} // namespace HelpTexts
