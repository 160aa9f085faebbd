/*
 * Prints the program's short name and the message to standard error, then aborts.
 */
#include "platform/ProgramFault.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace platform {

void ProgramFault(const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, what.c_str());
    std::abort();
}

} // namespace platform
