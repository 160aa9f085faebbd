// The application's file types. Its one type, PrefsData, is that of the settings and records
// files in the preferences folder: type "PREF", creator "Nupo", no name extension.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct FileType {
    std::string Name;
    std::vector<std::string> Extensions;
    std::string MacType;
    std::string MacCreator;
};

namespace FileTypes {

// The registered PrefsData type while the application runs, else nullptr.
const FileType* PrefsData();
// Made at start-up, released last at the end of the process.
void InitFileTypes();
void ReleaseFileTypes();

} // namespace FileTypes
