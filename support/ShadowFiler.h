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
//
// Replacements of files of one folder by several processes at once: a filer holds the lock of
// the temporary-items folder (a FolderLock) from its making until CleanUp or Abort, so that one
// replacement runs at a time, from the naming of its shadow to its exchange, and the file ends
// holding the contents written last, whole, with their type and creator. The lock is waited for
// a bounded time only: a holder that hangs must not keep this process from ending. A filer that
// goes on without the lock (the lock tells so, FolderLock.h) is safe all the same, as each process
// names its shadows with its own process id (stem, counter, ".", id), so that no two processes
// ever write one shadow. A shadow whose process is gone is a leftover. Within one process, one
// filer at a time.
//
// A process id tells a process only among those of one realm: the processes of one boot of one
// kernel in one process-id namespace. Another container on the same home folder, or another
// machine sharing it over the network, runs processes that this one cannot see, under ids that
// may be this realm's too; so a shadow's name goes on after the id with ".", and the Realm of
// its process. A shadow is taken for a leftover only when it is plainly abandoned, which the
// lock cannot tell, as a filer that gave up waiting for it writes without it: a shadow of this
// realm whose process is gone, or any shadow untouched for LeftoverAge. The shadows of other
// realms, and those that earlier versions named without a realm, go only with age. Should a
// shadow vanish all the same before its exchange, CleanUp fails: the base file stays as it was.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/FolderItem.h"
#include "platform/FolderLock.h"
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
    // Shadow names are a stem of at most this many bytes of the base's name, then the counter,
    // then "." and the id of the process, then "." and its Realm.
    static constexpr std::size_t StemLimit = 25;
    // A shadow untouched for this long is a leftover, whatever process made it: no save takes
    // that long between writing its shadow and the exchange.
    static constexpr std::chrono::hours LeftoverAge{24};

    explicit ShadowFiler(platform::FolderItemPtr base);

    // Removes the shadow files that replacements of base left behind when their process died
    // between writing the shadow and CleanUp: those of this realm named for a process that no
    // longer runs, or for this one, and those untouched for LeftoverAge. Not while a filer of
    // this process is alive.
    static void RemoveLeftovers(const platform::FolderItemPtr& base);
    // Sixteen hexadecimal digits that tell apart the realms of processes that see one another's
    // ids: the same for every process of one boot of one kernel in one process-id namespace
    // (with one host name), and different, but for chance, for any other.
    static std::string Realm();

    std::string VersionInfo() const;
    // The file to write the new contents to: the shadow file while there is one, else the base
    // file; nullptr for a folder and after CleanUp or Abort.
    platform::FolderItemPtr RefShadowFile() const;
    bool RefShadowAvail() const;
    // Puts the written contents in place under the base file's name. True when they are there
    // (or were written in place, without a shadow); false when the base file was left as it
    // was, for the reason that RefError gives: ENOENT when the shadow file was gone.
    bool CleanUp();
    // Gives the replacement up: the shadow file goes, the base file stays as it was.
    void Abort();
    int RefStatus() const;
    // The system's error number of the step that kept the last CleanUp from putting the
    // contents in place; 0 when none did.
    int RefError() const { return ItsError; }
    // Whether the last CleanUp found no shadow file to put in place: never written, or removed
    // since by another process.
    bool RefShadowLost() const { return IsShadowLost; }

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
    int ItsError = 0;
    bool IsShadowLost = false;
    // Held from the naming of the shadow until CleanUp or Abort.
    std::unique_ptr<platform::FolderLock> ItsLock;

private:
    // Fills record with item's FSSpec; false when the record cannot name item
    // exactly (the name has no Mac Japanese form, or is longer than a record holds).
    static bool FillFSSpec(platform::MemoryBlock& record, const platform::FolderItem& item);
};
