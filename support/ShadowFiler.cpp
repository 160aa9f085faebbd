#include "support/ShadowFiler.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Checksum.h"
#include "platform/FileExchange.h"
#include "platform/SpecialFolder.h"
#include "platform/TextEncoding.h"

namespace {

// Drops whole UTF-8 characters from the end until at most limit bytes are left.
std::string CutToWholeCharacters(std::string text, std::size_t limit) {
    while (text.size() > limit) {
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
            text.pop_back();
        if (!text.empty()) text.pop_back();
    }
    return text;
}

// The error number of the step that just failed; never 0, so that a failure is never told as
// success.
int LastError() {
    return errno != 0 ? errno : EIO;
}

// The shadow name of counter n for this process, of realm.
std::string ShadowName(const std::string& stem, int n, const std::string& realm) {
    char tail[48];
    std::snprintf(tail, sizeof tail, "%06d.%ld.", n, static_cast<long>(getpid()));
    return stem + tail + realm;
}

// Who made a shadow: the process id and realm that its name carries; the realm is empty in the
// names of earlier versions.
struct ShadowOwner {
    pid_t process = 0;
    std::string realm;
};

bool ConsistsOf(const std::string& text, const char* characters) {
    return !text.empty() && text.find_first_not_of(characters) == std::string::npos;
}

// The owner that name carries when it is a shadow name of stem (stem, six digits, ".", digits,
// and ".", sixteen hexadecimal digits, or nothing); none when it is none.
std::optional<ShadowOwner> ShadowOwnerOf(const std::string& name, const std::string& stem) {
    if (name.compare(0, stem.size(), stem) != 0) return std::nullopt;
    const std::string tail = name.substr(stem.size());
    if (tail.size() < 8 || tail[6] != '.' || !ConsistsOf(tail.substr(0, 6), "0123456789"))
        return std::nullopt;
    const std::size_t dot = tail.find('.', 7);
    const std::string process = tail.substr(7, dot == std::string::npos ? dot : dot - 7);
    // More digits than any process id has are no process id.
    if (!ConsistsOf(process, "0123456789") || process.size() > 9) return std::nullopt;
    ShadowOwner owner;
    owner.process = static_cast<pid_t>(std::strtol(process.c_str(), nullptr, 10));
    if (dot != std::string::npos) {
        owner.realm = tail.substr(dot + 1);
        if (owner.realm.size() != 16 || !ConsistsOf(owner.realm, "0123456789abcdef"))
            return std::nullopt;
    }
    if (owner.process <= 0) return std::nullopt;
    return owner;
}

// The first line of a small text file of the system; empty when it cannot be read.
std::string SystemLine(const char* path) {
    const std::string text = platform::FolderItem::At(path)->ReadBytes(4096).value_or("");
    return text.substr(0, text.find('\n'));
}

// A process of that id still runs (one that this process may not signal runs too).
bool ProcessRuns(pid_t process) {
    return kill(process, 0) == 0 || errno != ESRCH;
}

} // namespace

ShadowFiler::ShadowFiler(platform::FolderItemPtr base) {
    if (!base || base->IsFolder()) {
        ItsStatus = StatusFolder;
        return;
    }
    // A link is kept as it is: what gets replaced is the file it leads to.
    ItsBaseFile = base->Resolved();

    platform::FolderItemPtr temporary = platform::TemporaryItemsFolder(*ItsBaseFile);
    if (!temporary) {
        ItsStatus = StatusNoTemporary;
        return;
    }

    // A lock that another process keeps is told by the lock itself, once for all the files
    // that this process saves without it.
    ItsLock = std::make_unique<platform::FolderLock>(temporary->Path());
    const std::string stem = CutToWholeCharacters(ItsBaseFile->Name(), StemLimit);
    const std::string realm = Realm();
    for (int n = 1;; ++n) {
        ItsShadowFile = temporary->Child(ShadowName(stem, n, realm));
        if (!ItsShadowFile || !ItsShadowFile->Exists() || n >= LastShadowNumber) break;
    }
    if (!ItsShadowFile || ItsShadowFile->Exists()) {
        ItsShadowFile = nullptr;
        ItsLock.reset();
        ItsStatus = StatusNoFreeName;
        return;
    }
    IsShadowAvail = true;
    ItsStatus = StatusShadow;

    TheFSSP1 = platform::MemoryBlock::Create(platform::FSSpecSize);
    TheFSSP2 = platform::MemoryBlock::Create(platform::FSSpecSize);
    if (TheFSSP1 && TheFSSP2) {
        IsFsspAvail = true;
    } else {
        IsFsspAvail = false;
        ItsStatus = StatusNoBuffers;
    }
}

void ShadowFiler::RemoveLeftovers(const platform::FolderItemPtr& base) {
    if (!base || base->IsFolder()) return;
    const platform::FolderItemPtr file = base->Resolved();
    const platform::FolderItemPtr temporary = platform::TemporaryItemsFolder(*file);
    if (!temporary) return;
    // Not under the lock: a filer of another process may be writing its shadow without it. What
    // keeps that shadow from being taken for a leftover is its name (a process of this realm
    // that still runs, or another realm) and its age (it is being written now).
    const std::string stem = CutToWholeCharacters(file->Name(), StemLimit);
    const std::string realm = Realm();
    const auto now = std::chrono::system_clock::now();
    std::error_code error;
    for (std::filesystem::directory_iterator entry(temporary->Path(), error), end;
         !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        const std::optional<ShadowOwner> owner = ShadowOwnerOf(name, stem);
        if (!owner) continue;
        const bool gone =
            owner->realm == realm && (owner->process == getpid() || !ProcessRuns(owner->process));
        struct stat info {};
        const bool old = lstat(entry->path().c_str(), &info) == 0 &&
                         now - std::chrono::system_clock::from_time_t(info.st_mtime) >= LeftoverAge;
        if (!gone && !old) continue;
        const platform::FolderItemPtr shadow = temporary->Child(name);
        if (shadow && !shadow->IsFolder()) shadow->Delete();
    }
}

std::string ShadowFiler::Realm() {
    // The kernel's boot id tells one boot of one machine from any other (two machines sharing a
    // home folder over the network differ in it); the process-id namespace's number tells the
    // containers of one kernel apart. The host name stands in where /proc cannot be read.
    std::string seen = SystemLine("/proc/sys/kernel/random/boot_id");
    struct stat space {};
    if (stat("/proc/self/ns/pid", &space) == 0)
        seen += " " + std::to_string(space.st_dev) + ":" + std::to_string(space.st_ino);
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0) seen += " " + std::string(host);
    return platform::Fnv1a64Text(seen);
}

std::string ShadowFiler::VersionInfo() const {
    return "2011-11-25,1";
}

platform::FolderItemPtr ShadowFiler::RefShadowFile() const {
    return IsShadowAvail ? ItsShadowFile : ItsBaseFile;
}

bool ShadowFiler::RefShadowAvail() const {
    return IsShadowAvail;
}

// Where the new contents cannot be put in place, the shadow file is removed rather than left
// behind in the temporary-items folder.
bool ShadowFiler::CleanUp() {
    ItsError = 0;
    IsShadowLost = IsShadowAvail && !ItsShadowFile->Exists();
    if (IsShadowLost) {
        // Nothing is left to take the base file's place, which stays as it was.
        ItsError = ENOENT;
    } else if (IsShadowAvail) {
        if (!ItsBaseFile->Exists()) {
            if (!ItsShadowFile->MoveFileTo(*ItsBaseFile)) {
                ItsError = LastError();
                ItsShadowFile->Delete();
            }
        } else if (!ItsBaseFile->IsWriteable()) {
            // A file made read-only is not replaced behind the user's back, just as it could
            // not be written in place.
            ItsError = LastError();
            ItsShadowFile->Delete();
        } else {
            // The exchange swaps whole files, permissions included: the shadow takes the old
            // file's permissions first, so that the user's choice of them stays.
            if (auto mode = ItsBaseFile->Permissions()) ItsShadowFile->SetPermissions(*mode);
            if (IsFsspAvail && TbExchangeFiles(ItsBaseFile, ItsShadowFile)) {
                ItsShadowFile->Delete(); // it holds the old contents now
            } else if (!ItsShadowFile->MoveFileTo(*ItsBaseFile)) {
                // The move replaces the base file in one step, so the name never stands empty
                // between a delete and a move. Where even that fails the old file stays whole.
                ItsError = LastError();
                ItsShadowFile->Delete();
            }
        }
    }
    ItsBaseFile = nullptr;
    ItsShadowFile = nullptr;
    IsShadowAvail = false;
    ItsLock.reset();
    ItsStatus = StatusCleanedUp;
    return ItsError == 0;
}

bool ShadowFiler::FillFSSpec(platform::MemoryBlock& record, const platform::FolderItem& item) {
    record.SetInt16Value(0, item.MacVRefNum());
    record.SetInt32Value(2, item.MacDirID());
    const std::string name = item.Name();
    std::string encoded = platform::ConvertToMacJapanese(name).value_or(std::string());
    if (encoded.size() > platform::FSSpecNameLimit) encoded.resize(platform::FSSpecNameLimit);
    record.SetPString(6, encoded);
    // A cut name, or one whose characters do not all come back, may name another file.
    return !encoded.empty() && platform::ConvertFromMacJapanese(encoded) == name;
}

bool ShadowFiler::TbExchangeFiles(const platform::FolderItemPtr& first,
                                  const platform::FolderItemPtr& second) {
    if (!TheFSSP1 || !TheFSSP2 || !first || !second) return false;
    const bool firstExact = FillFSSpec(*TheFSSP1, *first);
    const bool secondExact = FillFSSpec(*TheFSSP2, *second);
    // Exchanging with whatever file an inexact record names would swap the wrong file's
    // contents; the caller's other way of replacing is safe instead.
    if (!firstExact || !secondExact) return false;
    return platform::FSpExchangeFiles(*TheFSSP1, *TheFSSP2) == platform::ExchangeDone;
}

void ShadowFiler::Abort() {
    if (IsShadowAvail && ItsShadowFile && ItsShadowFile->Exists()) ItsShadowFile->Delete();
    ItsBaseFile = nullptr;
    ItsShadowFile = nullptr;
    IsShadowAvail = false;
    ItsLock.reset();
    ItsStatus = StatusAborted;
}

int ShadowFiler::RefStatus() const {
    return ItsStatus;
}
