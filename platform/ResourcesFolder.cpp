/*
 * Finds the media folder by trying, in order, resources beside the executable, the share folder
 * above it and a build-time path. A static Choice set by SetFolder overrides the search, and
 * UseDefault clears it.
 */
#include "platform/ResourcesFolder.h"

#include <QCoreApplication>
#include <QString>

#include <system_error>

namespace platform {

namespace {

// chosen tells a forced answer from a search; folder may be none even when chosen is true.
struct Choice {
    bool chosen = false;
    std::optional<std::filesystem::path> folder;
};

Choice& Chosen() {
    static Choice choice;
    return choice;
}

std::filesystem::path ExecutableFolder() {
    // Without an application object the toolkit gives no folder, so the /proc link to the running
    // executable is read; a failed read gives an empty path.
    if (QCoreApplication::instance()) {
        const QString dir = QCoreApplication::applicationDirPath();
        if (!dir.isEmpty()) return std::filesystem::path(dir.toStdString());
    }
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : exe.parent_path();
}

bool IsFolder(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code form keeps a missing or unreadable path from throwing; it reads as no folder.
    return !path.empty() && std::filesystem::is_directory(path, error);
}

} // namespace

std::optional<std::filesystem::path> ResourcesFolder::Locate() {
    const Choice& choice = Chosen();
    if (choice.chosen) return choice.folder;

    const std::filesystem::path exeFolder = ExecutableFolder();
    if (!exeFolder.empty()) {
        const std::filesystem::path beside = exeFolder / "resources";
        if (IsFolder(beside)) return beside;
        // An installed game keeps its media in the share folder of the prefix it was installed
        // under, wherever that prefix was put.
        const std::filesystem::path shared = exeFolder.parent_path() / "share/nuporan/resources";
        if (IsFolder(shared)) return shared;
    }
#ifdef NUPORAN_INSTALLED_RESOURCES
    const std::filesystem::path installed(NUPORAN_INSTALLED_RESOURCES);
    if (IsFolder(installed)) return installed;
#endif
    return std::nullopt;
}

void ResourcesFolder::SetFolder(std::optional<std::filesystem::path> folder) {
    Chosen() = Choice{true, std::move(folder)};
}

void ResourcesFolder::UseDefault() {
    Chosen() = Choice{};
}

} // namespace platform
