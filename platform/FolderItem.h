// An item of the file system: a file or folder at a path, which need not exist yet.
//
// Names are UTF-8 bytes, used unchanged as the file system's names. Contents are read and
// written whole as bytes, without any conversion of encoding or line ends.
//
// Four-character type and creator codes are kept in the user extended attributes
// "user.mac.type" and "user.mac.creator". An item whose file system keeps no extended attributes,
// or that never had them set, has no codes: the readers then give no value, which callers must
// tell apart from a code that differs.
//
// A file written over in place (Write with Creation::Replace) carries the extended attribute
// "user.nuporan.writing" from before its first new byte until all of them are on disk, and is
// locked (flock) over that time, so that two processes writing it in place take turns. The mark
// holds the new contents' length in decimal digits, a space and their checksum (Fnv1a64Text). A
// file that still carries the mark was left half written, its writer stopped or failed on the
// way, unless it holds exactly the contents the mark describes: then the writer stopped only
// after its last byte, and the file is whole. The mark of earlier writers, "1", describes no
// contents. Where the file system keeps no extended attributes there is no mark.
//
// Folder references: MacVRefNum numbers the file system (volume) that holds an item, MacDirID
// the folder that holds it. The numbers are handed out by this process on first use (volumes
// -1, -2, ...; folders from 2 up) and mean nothing to another process; FromMacDirID finds the
// folder of a number again, as long as that same folder is still at its path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class FolderItem;
using FolderItemPtr = std::shared_ptr<FolderItem>;

class FolderItem {
public:
    static FolderItemPtr At(std::filesystem::path path);

    const std::filesystem::path& Path() const { return path_; }
    // The last part of the path: the item's own name.
    std::string Name() const;
    FolderItemPtr Parent() const;
    // The item called name inside this folder, or nullptr when name is not a plain name (empty,
    // "." or "..", or holding a "/" or a NUL byte), so that a name can never reach outside.
    FolderItemPtr Child(const std::string& name) const;

    // Where a link at this path leads, when it leads to an existing item; else this item.
    FolderItemPtr Resolved() const;

    // Anything at the path, a link that leads nowhere included.
    bool Exists() const;
    bool IsFolder() const;
    // A regular file, or a link that leads to one.
    bool IsRegularFile() const;
    // Whether a write in place of this file began and never ended, and the file does not hold
    // the contents it was writing (see above).
    bool IsHalfWritten() const;
    // Whether this process may change the item's contents (its permissions allow it); when
    // not, errno says why.
    bool IsWriteable() const;
    // Whether this process may read the item's contents; when not, errno says why.
    bool IsReadable() const;
    // Removes a file, a link or an empty folder.
    bool Delete();
    // Moves this file to destination's folder under destination's name, in one step: a file
    // already there is replaced, so the name never stands empty. Both must lie on one volume.
    // The moved file and both folders are flushed to disk before it returns.
    bool MoveFileTo(const FolderItem& destination);

    std::int16_t MacVRefNum() const;
    std::int32_t MacDirID() const;
    // The folder numbered dirID on volume vRefNum, or nullptr when the numbers name none.
    static FolderItemPtr FromMacDirID(std::int16_t vRefNum, std::int32_t dirID);

    std::optional<std::string> MacType() const;
    std::optional<std::string> MacCreator() const;
    bool SetMacType(const std::string& code);
    bool SetMacCreator(const std::string& code);

    // The permission bits of the item (as chmod takes them), or no value when it is missing.
    std::optional<unsigned> Permissions() const;
    bool SetPermissions(unsigned mode);

    // The file's bytes, at most limit of them; no value when the item is not a regular file or
    // cannot be read.
    std::optional<std::string>
    ReadBytes(std::size_t limit = std::numeric_limits<std::size_t>::max()) const;

    enum class Creation {
        Replace, // a file of that name is written over, then cut to the new length; locked and
                 // marked half written meanwhile
        New,     // the file must not exist yet: a file that appeared there is left alone
    };
    enum class WriteResult {
        Written,    // the bytes are the file's whole contents, on disk
        NotCreated, // the file could not be opened or created: nothing was touched
        Incomplete, // the file was opened (made, for New) but not all the bytes reached it
    };
    // Writes the bytes as the file's whole contents and flushes them to disk. What was written
    // of an incomplete write stays, and so does the mark of a half-written file.
    WriteResult Write(const std::string& bytes, Creation creation = Creation::Replace);
    // Write, told as true only when it was Written.
    bool WriteBytes(const std::string& bytes, Creation creation = Creation::Replace);

    // Stands in for what may befall a file at the end of a Write (its process stopped, another
    // process removing it): called with the file once all its bytes are on disk, before the
    // mark of a write in place goes and the file is closed. An empty seam restores the plain
    // write.
    using WriteSeam = std::function<void(const FolderItem& file)>;
    static void SetWriteSeam(WriteSeam seam);

private:
    explicit FolderItem(std::filesystem::path path) : path_(std::move(path)) {}

    std::optional<std::string> ReadCode(const char* attribute) const;
    bool WriteCode(const char* attribute, const std::string& code);

    std::filesystem::path path_;
};

// Flushes a regular file's contents to disk; anything else (a pipe, a device) is left alone.
void SyncFile(const std::filesystem::path& file);
// Flushes a folder's entries to disk, so that files made, removed or renamed in it stay so.
void SyncFolder(const std::filesystem::path& folder);

} // namespace platform
