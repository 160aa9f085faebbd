/*
 * Runs body with file descriptor 2 pointed at an anonymous temporary file, then puts the old
 * descriptor back and returns the file's contents.
 */
#include "common/StandardError.h"

#include <cstdio>
#include <iostream>
#include <unistd.h>

namespace testutil {

std::string StandardErrorOf(const std::function<void()>& body) {
    // Flushing before the swap keeps earlier buffered output out of the capture; flushing again
    // after body pushes its buffered text into the file before descriptor 2 is restored.
    std::cerr.flush();
    std::fflush(stderr);
    std::FILE* file = std::tmpfile();
    const int saved = dup(STDERR_FILENO);
    if (!file || saved < 0 || dup2(fileno(file), STDERR_FILENO) < 0) {
        if (file) std::fclose(file);
        if (saved >= 0) close(saved);
        return "(standard error could not be captured)";
    }
    body();
    std::cerr.flush();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::string text;
    std::rewind(file);
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, got);
    std::fclose(file);
    return text;
}

} // namespace testutil
