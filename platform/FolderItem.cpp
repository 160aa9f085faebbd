#include "platform/FolderItem.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

#include "platform/Checksum.h"
#include "platform/FolderLock.h"

namespace platform {

namespace {

constexpr const char* TypeAttribute = "user.mac.type";
constexpr const char* CreatorAttribute = "user.mac.creator";
constexpr const char* WritingAttribute = "user.nuporan.writing";

// The numbers handed out for volumes and folders in this process, and what they stand for.
class FolderNumbers {
public:
    static FolderNumbers& Instance() {
        static FolderNumbers numbers;
        return numbers;
    }

    std::int16_t Volume(dev_t device) {
        std::lock_guard lock(mutex_);
        return VolumeLocked(device);
    }

    std::int32_t Folder(const struct stat& info, const std::filesystem::path& path) {
        std::lock_guard lock(mutex_);
        if (VolumeLocked(info.st_dev) == 0) return 0;
        const auto key = std::make_pair(info.st_dev, info.st_ino);
        auto found = folderIds_.find(key);
        if (found != folderIds_.end()) {
            // The folder may have moved, or its number belonged to a removed folder whose inode
            // the file system handed on: the path just asked for is where it is now.
            folders_.at(found->second).path = path;
            return found->second;
        }
        if (nextFolder_ == INT32_MAX) return 0;
        const std::int32_t id = nextFolder_++;
        folderIds_.emplace(key, id);
        folders_.emplace(id, Entry{info.st_dev, info.st_ino, path});
        return id;
    }

    // The path of the folder, when the numbers name one and that folder is still at its path.
    std::optional<std::filesystem::path> Find(std::int16_t volume, std::int32_t id) {
        std::lock_guard lock(mutex_);
        auto found = folders_.find(id);
        if (found == folders_.end()) return std::nullopt;
        const Entry& entry = found->second;
        auto device = volumes_.find(entry.device);
        if (device == volumes_.end() || device->second != volume) return std::nullopt;
        struct stat info {};
        if (stat(entry.path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
            info.st_dev != entry.device || info.st_ino != entry.inode) {
            return std::nullopt;
        }
        return entry.path;
    }

private:
    struct Entry {
        dev_t device;
        ino_t inode;
        std::filesystem::path path;
    };

    std::int16_t VolumeLocked(dev_t device) {
        auto found = volumes_.find(device);
        if (found != volumes_.end()) return found->second;
        if (nextVolume_ == INT16_MIN) return 0;
        const std::int16_t number = nextVolume_--;
        volumes_.emplace(device, number);
        return number;
    }

    std::mutex mutex_;
    std::map<dev_t, std::int16_t> volumes_;
    std::map<std::pair<dev_t, ino_t>, std::int32_t> folderIds_;
    std::map<std::int32_t, Entry> folders_;
    std::int16_t nextVolume_ = -1;
    std::int32_t nextFolder_ = 2;
};

// The mark of a write in place of these contents: their length, a space, their checksum.
std::string WritingMark(const std::string& bytes) {
    return std::to_string(bytes.size()) + " " + Fnv1a64Text(bytes);
}

// The length that a mark of WritingMark's form gives; none for any other mark.
std::optional<std::size_t> MarkedLength(const std::string& mark) {
    const std::size_t space = mark.find(' ');
    if (space == 0 || space == std::string::npos || space > 19 || mark.size() != space + 1 + 16) {
        return std::nullopt;
    }
    std::size_t length = 0;
    for (std::size_t i = 0; i < space; ++i) {
        if (mark[i] < '0' || mark[i] > '9') return std::nullopt;
        length = length * 10 + static_cast<std::size_t>(mark[i] - '0');
    }
    // Room for the one byte more that the reader asks for; no file holds that much anyway.
    if (length >= std::numeric_limits<std::size_t>::max() / 2) return std::nullopt;
    return length;
}

FolderItem::WriteSeam& CurrentWriteSeam() {
    static FolderItem::WriteSeam seam;
    return seam;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

void SyncFile(const std::filesystem::path& file) {
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return;
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) fsync(fd);
    close(fd);
}

void SyncFolder(const std::filesystem::path& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

FolderItemPtr FolderItem::At(std::filesystem::path path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (!error) path = std::move(absolute);
    // "folder/" names the folder itself.
    while (!path.has_filename() && path.has_relative_path())
        path = path.parent_path();
    return FolderItemPtr(new FolderItem(std::move(path)));
}

std::string FolderItem::Name() const {
    return path_.filename().string();
}

FolderItemPtr FolderItem::Parent() const {
    return At(path_.parent_path());
}

FolderItemPtr FolderItem::Child(const std::string& name) const {
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string("/\0", 2)) != std::string::npos) {
        return nullptr;
    }
    return FolderItemPtr(new FolderItem(path_ / name));
}

FolderItemPtr FolderItem::Resolved() const {
    std::error_code error;
    if (std::filesystem::is_symlink(path_, error)) {
        std::filesystem::path target = std::filesystem::canonical(path_, error);
        if (!error) return FolderItemPtr(new FolderItem(std::move(target)));
    }
    return FolderItemPtr(new FolderItem(path_));
}

bool FolderItem::Exists() const {
    struct stat info {};
    return lstat(path_.c_str(), &info) == 0;
}

bool FolderItem::IsFolder() const {
    struct stat info {};
    return stat(path_.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool FolderItem::IsRegularFile() const {
    struct stat info {};
    return stat(path_.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool FolderItem::IsHalfWritten() const {
    const std::optional<std::string> mark = ReadCode(WritingAttribute);
    if (!mark) return false;
    const std::optional<std::size_t> length = MarkedLength(*mark);
    if (!length) return true;
    // One byte more than the mark's length tells a file that is longer than the new contents.
    const std::optional<std::string> bytes = ReadBytes(*length + 1);
    return !bytes || *mark != WritingMark(*bytes);
}

bool FolderItem::IsWriteable() const {
    return access(path_.c_str(), W_OK) == 0;
}

bool FolderItem::IsReadable() const {
    return access(path_.c_str(), R_OK) == 0;
}

bool FolderItem::Delete() {
    struct stat info {};
    if (lstat(path_.c_str(), &info) != 0) return false;
    return (S_ISDIR(info.st_mode) ? rmdir(path_.c_str()) : unlink(path_.c_str())) == 0;
}

bool FolderItem::MoveFileTo(const FolderItem& destination) {
    // The contents must be on disk before the new name can point at them.
    SyncFile(path_);
    if (rename(path_.c_str(), destination.path_.c_str()) != 0) return false;
    const std::filesystem::path from = path_.parent_path();
    const std::filesystem::path to = destination.path_.parent_path();
    SyncFolder(to);
    if (from != to) SyncFolder(from);
    return true;
}

std::int16_t FolderItem::MacVRefNum() const {
    struct stat info {};
    if (stat(path_.parent_path().c_str(), &info) != 0) return 0;
    return FolderNumbers::Instance().Volume(info.st_dev);
}

std::int32_t FolderItem::MacDirID() const {
    const std::filesystem::path folder = path_.parent_path();
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return 0;
    return FolderNumbers::Instance().Folder(info, folder);
}

FolderItemPtr FolderItem::FromMacDirID(std::int16_t vRefNum, std::int32_t dirID) {
    auto path = FolderNumbers::Instance().Find(vRefNum, dirID);
    if (!path) return nullptr;
    return FolderItemPtr(new FolderItem(*path));
}

std::optional<std::string> FolderItem::ReadCode(const char* attribute) const {
    // No such attribute, or a file system that keeps none, gives no value. A value too long for
    // a code is still a value: it names some other code, not the absence of one.
    std::string value(64, '\0');
    ssize_t size = getxattr(path_.c_str(), attribute, value.data(), value.size());
    if (size < 0 && errno == ERANGE) {
        size = getxattr(path_.c_str(), attribute, nullptr, 0);
        if (size < 0) return std::nullopt;
        value.resize(static_cast<std::size_t>(size));
        size = getxattr(path_.c_str(), attribute, value.data(), value.size());
    }
    if (size < 0) return std::nullopt;
    value.resize(static_cast<std::size_t>(size));
    return value;
}

bool FolderItem::WriteCode(const char* attribute, const std::string& code) {
    return setxattr(path_.c_str(), attribute, code.data(), code.size(), 0) == 0;
}

std::optional<std::string> FolderItem::MacType() const {
    return ReadCode(TypeAttribute);
}
std::optional<std::string> FolderItem::MacCreator() const {
    return ReadCode(CreatorAttribute);
}
bool FolderItem::SetMacType(const std::string& code) {
    return WriteCode(TypeAttribute, code);
}
bool FolderItem::SetMacCreator(const std::string& code) {
    return WriteCode(CreatorAttribute, code);
}

std::optional<unsigned> FolderItem::Permissions() const {
    struct stat info {};
    if (stat(path_.c_str(), &info) != 0) return std::nullopt;
    return static_cast<unsigned>(info.st_mode & 07777);
}

bool FolderItem::SetPermissions(unsigned mode) {
    return chmod(path_.c_str(), static_cast<mode_t>(mode & 07777)) == 0;
}

std::optional<std::string> FolderItem::ReadBytes(std::size_t limit) const {
    // Not blocking on open: a pipe or device in the file's place must not hang the reader.
    const int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return std::nullopt;
    }
    std::string bytes;
    if (info.st_size > 0) bytes.reserve(std::min(static_cast<std::size_t>(info.st_size), limit));
    char buffer[65536];
    bool ok = true;
    while (bytes.size() < limit) {
        const std::size_t want = std::min(sizeof buffer, limit - bytes.size());
        const ssize_t got = read(fd, buffer, want);
        if (got < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    close(fd);
    if (!ok) return std::nullopt;
    return bytes;
}

FolderItem::WriteResult FolderItem::Write(const std::string& bytes, Creation creation) {
    // No O_TRUNC: a file written over is cut to its new length only after the new bytes are in,
    // so that a stop at any moment leaves at least the old bytes or all the new ones.
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    if (creation == Creation::New) flags |= O_EXCL;
    const int fd = open(path_.c_str(), flags, 0666);
    if (fd < 0) return WriteResult::NotCreated;
    struct stat info {};
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    const bool inPlace = ok && creation == Creation::Replace;
    if (inPlace) {
        // Another process writing this file in place comes before or after, never in between;
        // one that holds the lock for ever is not waited for, as this process must be able to
        // end: the write then goes on without the lock, which is told once (FolderLock.h).
        LockExclusively(fd, FolderLock::Patience, path_);
        // Marked before the first new byte, so that a stop at any moment of the write leaves
        // either the old contents unmarked or a mark. A file system without extended
        // attributes refuses the mark; the write goes on all the same. The mark describes the
        // new contents, so that a stop after their last byte leaves a file known for whole.
        const std::string mark = WritingMark(bytes);
        fsetxattr(fd, WritingAttribute, mark.data(), mark.size(), 0);
    }
    // The whole text in one call: the file is cut to its new length only after it is in.
    ok = ok && WriteAll(fd, bytes.data(), bytes.size());
    ok = ok && ftruncate(fd, static_cast<off_t>(bytes.size())) == 0;
    ok = ok && fsync(fd) == 0;
    if (ok && CurrentWriteSeam()) CurrentWriteSeam()(*this);
    if (inPlace && ok) fremovexattr(fd, WritingAttribute);
    // Closing lets the lock go, after the mark is gone.
    if (close(fd) != 0) ok = false;
    return ok ? WriteResult::Written : WriteResult::Incomplete;
}

bool FolderItem::WriteBytes(const std::string& bytes, Creation creation) {
    return Write(bytes, creation) == WriteResult::Written;
}

void FolderItem::SetWriteSeam(WriteSeam seam) {
    CurrentWriteSeam() = std::move(seam);
}

} // namespace platform
