// The special folders that the game's files live in.
#pragma once

#include "platform/FolderItem.h"

namespace platform {

// The user's preferences folder: $XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
// Made (owner-only, with any missing parents) when it does not exist yet, so that the first
// save of a new user has somewhere to go. nullptr only when no home folder can be found.
FolderItemPtr PreferencesFolder();

// The name of the hidden folder that serves as the temporary-items folder of a file's volume.
inline constexpr const char* TemporaryItemsFolderName = ".nuporan-temporary-items";

// A folder for temporary files on the same file system as item, so that a file made there can
// later be renamed into item's place in one step: a hidden folder beside item, made when
// missing. nullptr when it cannot be made, when what stands under that name is no folder of
// item's own file system (a file, a link, a mount point), or when this process may not make files
// in it (its permissions, or its owner, forbid it).
FolderItemPtr TemporaryItemsFolder(const FolderItem& item);

} // namespace platform
