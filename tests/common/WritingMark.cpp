/*
 * Reads and sets the writing mark kept in an extended attribute, and runs code in a forked child
 * whose write seam ends it early, so the parent learns from its exit code where it stopped.
 */
#include "common/WritingMark.h"

#include "platform/FolderItem.h"

#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace testutil {

namespace {

constexpr const char* WritingAttribute = "user.nuporan.writing";

// Ends the child with this code at the write's end.
constexpr int StoppedThere = 42;

} // namespace

std::optional<std::string> WritingMark(const std::filesystem::path& file) {
    // Reads at most 256 bytes; a longer mark makes getxattr fail, giving no value as a missing one
    // does.
    std::string mark(256, '\0');
    const ssize_t size = getxattr(file.c_str(), WritingAttribute, mark.data(), mark.size());
    if (size < 0) return std::nullopt;
    mark.resize(static_cast<std::size_t>(size));
    return mark;
}

bool SetWritingMark(const std::filesystem::path& file, const std::string& mark) {
    return setxattr(file.c_str(), WritingAttribute, mark.data(), mark.size(), 0) == 0;
}

bool StoppedAfterTheLastByte(const std::function<void()>& body) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        // The seam exits with StoppedThere when FolderItem calls it; reaching exit 0 after body
        // means no write called it.
        platform::FolderItem::SetWriteSeam(
            [](const platform::FolderItem&) { _exit(StoppedThere); });
        body();
        _exit(0);
    }
    int status = 0;
    // True only for a normal exit with StoppedThere; a crash, a signal or exit 0 gives false.
    return waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == StoppedThere;
}

} // namespace testutil
