// Conversion between the system's UTF-8 texts and the Mac Japanese encoding, the Shift_JIS
// family in which file names travel in FSSpec records (CP932 here).
//
// A conversion either gives every character or fails: a character without a form in the target
// encoding, or input that is not valid in the source encoding, gives no result rather than a
// stand-in character, because a name changed that way could name another file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::optional<std::string> ConvertToMacJapanese(std::string_view utf8);
std::optional<std::string> ConvertFromMacJapanese(std::string_view macJapanese);

} // namespace platform
