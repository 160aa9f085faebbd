// Safe replacement of a file's contents through a shadow file.
//
// The caller writes the new contents not into the file itself (the base file) but into the file
// that RefShadowFile names: a free name in the temporary-items folder of the base file's volume.
// CleanUp then puts the new contents in place under the base file's name by exchanging the two
// files' contents, and removes the shadow file, which then holds the old contents. Until CleanUp
// the base file is not touched, so a write that fails half way, or a process that dies while
// writing, leaves the old file whole. When no shadow file can be had, RefShadowFile names the
// base file itself and the caller writes in place.
//
// One filer serves one replacement: constructor, the caller's write, then CleanUp or Abort.
#pragma once

#include <string>

#include "platform/FolderItem.h"
#include "platform/MemoryBlock.h"

class ShadowFiler {
public:
    // ItsStatus values.
    static constexpr int StatusFolder = 0;       // the base is a folder: nothing to replace
    static constexpr int StatusShadow = 1;       // shadow named and free; exchange possible
    static constexpr int StatusNoBuffers = -1;   // shadow named, but no exchange records
    static constexpr int StatusNoTemporary = -2; // no temporary-items folder: write in place
    static constexpr int StatusNoFreeName = -3;  // every shadow name taken: write in place
    static constexpr int StatusCleanedUp = 2;
    static constexpr int StatusAborted = 3;

    // The counter of shadow names runs from 000001 up to this one.
    static constexpr int LastShadowNumber = 900001;
    // Shadow names are a stem of at most this many bytes of the base's name, then the counter.
    static constexpr std::size_t StemLimit = 25;

    explicit ShadowFiler(platform::FolderItemPtr base);

    // Removes the shadow files that replacements of base left behind when their process died
    // between writing the shadow and CleanUp. A filer takes the first free shadow name, so they
    // are the run of taken names from the first counter on. For a caller that alone replaces
    // base: a shadow that another process is writing at that moment would go too.
    static void RemoveLeftovers(const platform::FolderItemPtr& base);

    std::string VersionInfo() const;
    // The file to write the new contents to: the shadow file while there is one, else the base
    // file; nullptr for a folder and after CleanUp or Abort.
    platform::FolderItemPtr RefShadowFile() const;
    bool RefShadowAvail() const;
    // Puts the written contents in place under the base file's name.
    void CleanUp();
    // Gives the replacement up: the shadow file goes, the base file stays as it was.
    void Abort();
    int RefStatus() const;

protected:
    // Exchanges the two files' contents through their FSSpec records; true when
    // the exchange was done.
    bool TbExchangeFiles(const platform::FolderItemPtr& first,
                         const platform::FolderItemPtr& second);

    platform::FolderItemPtr ItsBaseFile;
    platform::FolderItemPtr ItsShadowFile;
    bool IsShadowAvail = false;
    int ItsStatus = 0;
    platform::MemoryBlockPtr TheFSSP1;
    platform::MemoryBlockPtr TheFSSP2;
    bool IsFsspAvail = false;

private:
    // Fills record with item's FSSpec; false when the record cannot name item
    // exactly (the name has no Mac Japanese form, or is longer than a record holds).
    static bool FillFSSpec(platform::MemoryBlock& record, const platform::FolderItem& item);
};
