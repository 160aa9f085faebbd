// The application's resource file: numbered resources that belong to the program rather than to
// one picture or sound file. Here it is the folder "cursors" of the resources folder, and the
// resources it holds are mouse cursors, cursor N being the file "N.png" (see MouseCursor::Open).
#pragma once

#include "platform/MouseCursor.h"

namespace platform {

class ResourceFile {
public:
    // Cursor resource `number`, read afresh from its file; none when there is no resources
    // folder, no such file, or the file is not a picture.
    MouseCursorPtr GetCursor(int number) const;
};

} // namespace platform
