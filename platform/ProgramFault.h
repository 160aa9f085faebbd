// A fault of the program itself, such as a control or a menu item looked up by a name that none
// has: nothing sensible can follow, so the program ends here with a report on standard error that
// says what was wrong, as the framework reports an error that nothing handled.
#pragma once

#include <string>

namespace platform {

[[noreturn]] void ProgramFault(const std::string& what);

} // namespace platform
