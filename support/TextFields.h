// Reading plain-text records: the fields of a text between separator bytes, and the number a text
// starts with. Both count bytes and never fail: a field that does not exist is empty, and a text
// that starts with no number reads 0.
#pragma once

#include <array>
#include <optional>
#include <string_view>

// The number the text starts with: an optional minus sign and decimal digits, 0 without them;
// held to the range of an Int32.
int LeadingNumber(std::string_view text);

// The fields of a text taken one after another, the fields being the runs of bytes between
// separators: an empty text has none, and a separator at the end leaves an empty last field.
// Every reader of separated text here splits it with this, lines and fields alike.
class TextFieldSplitter {
public:
    TextFieldSplitter(std::string_view text, char separator)
        : ItsRest(text), ItsSeparator(separator), IsDone(text.empty()) {}

    // The next field; no value once every field has been taken.
    std::optional<std::string_view> Next() {
        if (IsDone) return std::nullopt;
        const std::size_t end = ItsRest.find(ItsSeparator);
        const std::string_view field = ItsRest.substr(0, end);
        if (end == std::string_view::npos)
            IsDone = true;
        else
            ItsRest.remove_prefix(end + 1);
        return field;
    }

private:
    std::string_view ItsRest;
    char ItsSeparator;
    bool IsDone;
};

// Fields 1 to Count of text, found in one pass: element n is field n, empty when the text has
// fewer fields, and element 0 is empty, so that a field keeps its number. Fields beyond Count are
// not looked at.
template <int Count>
std::array<std::string_view, Count + 1> TextFieldsUpTo(std::string_view text,
                                                       char separator = '\t') {
    std::array<std::string_view, Count + 1> fields{};
    TextFieldSplitter splitter(text, separator);
    for (int n = 1; n <= Count; ++n) {
        const std::optional<std::string_view> field = splitter.Next();
        if (!field) break;
        fields[n] = *field;
    }
    return fields;
}
