// The folder that holds the game's media: the pictures, sounds and cursors it loads at run time.
//
// A build keeps them in "resources" beside the executable; an installed game keeps them in its
// share folder. A game without either simply has no resources folder, and every asset is none.
// A program that brings its own media (the tests) puts a folder of its choice in their place.
#pragma once

#include <filesystem>
#include <optional>

namespace platform {

class ResourcesFolder {
public:
    // The resources folder, or none when there is no such folder. Looked up at every call, so a
    // folder that appears later is found.
    static std::optional<std::filesystem::path> Locate();

    // From now on Locate answers `folder` (none included) instead of looking.
    static void SetFolder(std::optional<std::filesystem::path> folder);
    // Locate looks beside the executable and in the share folder again.
    static void UseDefault();
};

} // namespace platform
