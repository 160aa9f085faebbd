#include "platform/SpecialFolder.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::filesystem::path HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir == '/')
        return entry->pw_dir;
    return {};
}

// Makes the folder and its missing parents, each readable by its owner only.
void MakeFolders(const std::filesystem::path& folder) {
    struct stat info {};
    if (folder.empty() || stat(folder.c_str(), &info) == 0) return;
    if (folder.has_relative_path() && folder.parent_path() != folder)
        MakeFolders(folder.parent_path());
    mkdir(folder.c_str(), 0700);
}

} // namespace

FolderItemPtr PreferencesFolder() {
    std::filesystem::path folder;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config == '/') {
        folder = config;
    } else {
        const std::filesystem::path home = HomeFolder();
        if (home.empty()) return nullptr;
        folder = home / ".config";
    }
    MakeFolders(folder);
    return FolderItem::At(folder);
}

FolderItemPtr TemporaryItemsFolder(const FolderItem& item) {
    const std::filesystem::path parent = item.Path().parent_path();
    struct stat parentInfo {};
    if (stat(parent.c_str(), &parentInfo) != 0 || !S_ISDIR(parentInfo.st_mode)) return nullptr;

    const std::filesystem::path folder = parent / TemporaryItemsFolderName;
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return nullptr;
    struct stat info {};
    if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_dev != parentInfo.st_dev) {
        return nullptr;
    }
    // A folder that this process may not make files in (another user's, say one that a run as
    // root made, or one made read-only) serves no better than none.
    if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return nullptr;
    return FolderItem::At(folder);
}

} // namespace platform
