/*
 * Keeps the one PrefsData file type in a function-local holder: InitFileTypes fills it, PrefsData
 * lends it out without handing over ownership, and ReleaseFileTypes empties it, so PrefsData gives
 * nullptr before start-up and after release.
 */
#include "shell/FileTypes.h"

namespace FileTypes {

namespace {

std::unique_ptr<FileType>& PrefsDataHolder() {
    static std::unique_ptr<FileType> type;
    return type;
}

} // namespace

const FileType* PrefsData() { return PrefsDataHolder().get(); }

void InitFileTypes() {
    auto type = std::make_unique<FileType>();
    type->Name = "PrefsData";
    type->Extensions = {};
    type->MacType = "PREF";
    type->MacCreator = "Nupo";
    // The holder gets the type only once all its fields are set.
    PrefsDataHolder() = std::move(type);
}

void ReleaseFileTypes() { PrefsDataHolder().reset(); }

} // namespace FileTypes
