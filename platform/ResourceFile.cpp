/*
 * Builds the path cursors/N.png under the resources folder, located afresh at each call, and opens
 * it as a cursor.
 */
#include "platform/ResourceFile.h"

#include "platform/ResourcesFolder.h"

#include <string>

namespace platform {

MouseCursorPtr ResourceFile::GetCursor(int number) const {
    const auto folder = ResourcesFolder::Locate();
    if (!folder) return nullptr;
    return MouseCursor::Open(*folder / "cursors" / (std::to_string(number) + ".png"));
}

} // namespace platform
