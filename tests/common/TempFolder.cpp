/*
 * Makes a uniquely named folder under the system temporary folder for one test and deletes it,
 * with its contents, on destruction; the free functions read and write whole files and check a
 * folder for leftovers.
 */
#include "common/TempFolder.h"

#include "platform/FolderLock.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testutil {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nuporan-test-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so pattern then names the folder it made.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // Errors are ignored so the destructor never throws.
    std::filesystem::remove_all(path_, ignored);
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool HoldsNoShadow(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename() != platform::LockFileName) return false;
    return true;
}

} // namespace testutil
