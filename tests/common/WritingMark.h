// The mark of a file written in place (FolderItem's "user.nuporan.writing"), read and set as it
// stands on disk, and a write stopped at the moment between its last byte and the mark's end.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace testutil {

// The file's mark; no value when it carries none.
std::optional<std::string> WritingMark(const std::filesystem::path& file);
bool SetWritingMark(const std::filesystem::path& file, const std::string& mark);

// Runs body in a child process that ends at the first Write whose bytes are all on disk, before
// that write removes its mark and closes the file, as a kill at that moment would end it. True
// when the child ended there.
bool StoppedAfterTheLastByte(const std::function<void()>& body);

} // namespace testutil
