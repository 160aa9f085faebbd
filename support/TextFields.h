// Reading plain-text records: the fields of a line between separator bytes, and the number a text
// starts with. Both count bytes and never fail: a field that does not exist is empty, and a text
// that starts with no number reads 0.
#pragma once

#include <array>
#include <string_view>

// The number the text starts with: an optional minus sign and decimal digits, 0 without them;
// held to the range of an Int32.
int LeadingNumber(std::string_view text);

// Fields 1 to Count of text, found in one pass, the fields being the runs of bytes between
// separators: element n is field n, empty when the text has fewer fields, and element 0 is empty,
// so that a field keeps its number. Fields beyond Count are not looked at.
template <int Count>
std::array<std::string_view, Count + 1> TextFieldsUpTo(std::string_view text,
                                                       char separator = '\t') {
    std::array<std::string_view, Count + 1> fields{};
    std::size_t start = 0;
    for (int n = 1; n <= Count; ++n) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            fields[n] = text.substr(start);
            break;
        }
        fields[n] = text.substr(start, end - start);
        start = end + 1;
    }
    return fields;
}
