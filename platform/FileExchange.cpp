/*
 * Swaps two regular files on one device in a single renameat2 call. Before the call it checks that
 * both exist and are regular files on the same device. It flushes both files before the swap and
 * their folders after it. FSpExchangeFiles first turns each FSSpec record into a FolderItem
 * through the process's volume and folder numbers and the Mac Japanese name conversion, and
 * returns the first error it meets.
 */
#include "platform/FileExchange.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/TextEncoding.h"

namespace platform {

namespace {

// The file a record names, or the error result that explains why it names none.
struct Resolved {
    FolderItemPtr file;
    int error = ExchangeDone;
};

Resolved Resolve(const MemoryBlock& record) {
    // Anything shorter than the 70-byte record is refused before any field is read.
    if (record.Size() < FSSpecSize) return {nullptr, ExchangeBadRecord};
    const std::int16_t volume = record.Int16Value(0);
    const std::int32_t folderId = record.Int32Value(2);
    const std::string encodedName = record.PString(6);
    // A length byte over 63 or an empty name makes the record bad.
    if (record.Byte(6) > FSSpecNameLimit || encodedName.empty())
        return {nullptr, ExchangeBadRecord};

    FolderItemPtr folder = FolderItem::FromMacDirID(volume, folderId);
    if (!folder) return {nullptr, ExchangeNoFolder};
    const std::optional<std::string> name = ConvertFromMacJapanese(encodedName);
    // A name that will not convert, or that Child refuses (empty, ".", "..", or holding '/' or a
    // NUL byte), ends as ExchangeNoFile.
    FolderItemPtr file = name ? folder->Child(*name) : nullptr;
    if (!file) return {nullptr, ExchangeNoFile};
    return {file, ExchangeDone};
}

} // namespace

int ExchangeFiles(const FolderItem& first, const FolderItem& second) {
    struct stat one {};
    struct stat two {};
    // lstat does not follow symbolic links, so a link in either place fails the regular-file test
    // below.
    if (lstat(first.Path().c_str(), &one) != 0 || lstat(second.Path().c_str(), &two) != 0)
        return ExchangeNoFile;
    if (!S_ISREG(one.st_mode) || !S_ISREG(two.st_mode)) return ExchangeNotAFile;
    if (one.st_dev != two.st_dev) return ExchangeOtherVolume;

    SyncFile(first.Path());
    SyncFile(second.Path());
    if (renameat2(AT_FDCWD, first.Path().c_str(), AT_FDCWD, second.Path().c_str(),
                  RENAME_EXCHANGE) != 0) {
        // The device test above can still be passed by a cross-mount swap, so EXDEV from the call
        // also reports another volume.
        return errno == EXDEV ? ExchangeOtherVolume : ExchangeRefused;
    }
    const std::filesystem::path firstFolder = first.Path().parent_path();
    const std::filesystem::path secondFolder = second.Path().parent_path();
    SyncFolder(firstFolder);
    // When both files share a folder, it is flushed only once.
    if (secondFolder != firstFolder) SyncFolder(secondFolder);
    return ExchangeDone;
}

int FSpExchangeFiles(const MemoryBlock& first, const MemoryBlock& second) {
    const Resolved one = Resolve(first);
    if (!one.file) return one.error;
    const Resolved two = Resolve(second);
    if (!two.file) return two.error;
    // The volumes are compared only after both records resolve, so a bad record's error takes
    // precedence; equal numbers are checked again by device in ExchangeFiles.
    if (first.Int16Value(0) != second.Int16Value(0)) return ExchangeOtherVolume;
    return ExchangeFiles(*one.file, *two.file);
}

} // namespace platform
