// Reading plain-text records: the fields of a line between separator bytes, and the number a text
// starts with. Both count bytes and never fail: a field that does not exist is empty, and a text
// that starts with no number reads 0.
#pragma once

#include <string_view>

// The number the text starts with: an optional minus sign and decimal digits, 0 without them;
// held to the range of an Int32.
int LeadingNumber(std::string_view text);

// Field n (counted from 1) of text, the fields being the runs of bytes between separators; empty
// when the text has fewer fields or n is below 1.
std::string_view TextField(std::string_view text, int n, char separator = '\t');
