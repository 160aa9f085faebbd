/*
 * Reads the signed decimal number at the start of a text, saturating at the bounds of int instead
 * of overflowing.
 */
#include "support/TextFields.h"

#include <algorithm>
#include <cstdint>
#include <limits>

int LeadingNumber(std::string_view text) {
    std::size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++at;
    std::int64_t value = 0;
    // One above INT_MAX, so "-2147483648" negates to exactly INT_MIN; capping after each digit
    // keeps value * 10 far from int64 overflow.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<int>::max()} + 1;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        value = std::min(value * 10 + (text[at] - '0'), limit);
    if (negative) value = -value;
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}
