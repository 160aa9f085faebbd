#include "support/ApplPreferences.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sstream>

#include "platform/SpecialFolder.h"
#include "support/ShadowFiler.h"
#include "support/TextFields.h"

namespace {

constexpr const char* FileType = "PREF";
constexpr const char* Header = "00";

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
    auto lower = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return lower(static_cast<unsigned char>(x)) == lower(static_cast<unsigned char>(y));
           });
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A channel written as two hexadecimal digits; a pair whose second byte is no digit counts its
// first digit alone, and one that starts with none counts 0.
int HexPair(char high, char low) {
    const int first = HexDigit(high);
    if (first < 0) return 0;
    const int second = HexDigit(low);
    return second < 0 ? first : first * 16 + second;
}

} // namespace

ApplPreferences::ApplPreferences(std::string fileName, std::string creator)
    : FileName(std::move(fileName)), FileCreator(std::move(creator)) {}

bool ApplPreferences::Save() {
    SaveError = 0;
    SaveTore = false;
    LostShadow = nullptr;
    if (ItsData != SavedData || SaveMode > 0) return MacSave();
    return true;
}

void ApplPreferences::Restore() {
    ItsData.clear();
    MacRestore();
    SavedData = ItsData;
}

void ApplPreferences::MacRestore() {
    UnreadFile = nullptr;
    IsHalfWritten = false;
    PassedOver passed;
    platform::FolderItemPtr file = MacFileMake(false, &passed);
    PassedFile = passed.file;
    PassedReason = passed.reason;
    IsPassedUntyped = passed.untyped;
    KeptFile = PassedFile ? MacFileMake(true) : nullptr;
    if (!file) {
        ItsData.clear();
        return;
    }
    // Whatever a torn file holds, part of it is another text than the one it seems to be.
    if (file->IsHalfWritten()) {
        IsHalfWritten = true;
        UnreadFile = file;
        ItsData.clear();
        return;
    }
    const std::optional<std::string> bytes = file->ReadBytes();
    if (!bytes || bytes->compare(0, 2, Header) != 0) UnreadFile = file;
    if (!bytes || bytes->size() < 3 || bytes->compare(0, 2, Header) != 0) {
        ItsData.clear();
        return;
    }
    ItsData = bytes->substr(2);
}

void ApplPreferences::MarkUnread() {
    UnreadFile = MacFileMake(false);
}

bool ApplPreferences::MacSave() {
    platform::FolderItemPtr file = MacFileMake(true);
    SaveFile = file;
    SaveFileExisted = file && file->Exists();
    if (!file) return SaveFailed(ENOENT);
    // Saves killed half way leave their shadow files behind; this save clears them first.
    ShadowFiler::RemoveLeftovers(file);
    ShadowFiler filer(file);
    platform::FolderItemPtr target = filer.RefShadowFile();
    if (!target) return SaveFailed(EISDIR);
    // A shadow file must be new: should another process have taken its name meanwhile, that
    // file is not written over.
    const auto creation = filer.RefShadowAvail() ? platform::FolderItem::Creation::New
                                                 : platform::FolderItem::Creation::Replace;
    errno = 0;
    switch (target->Write(Header + ItsData, creation)) {
    case platform::FolderItem::WriteResult::Written:
        break;
    case platform::FolderItem::WriteResult::NotCreated:
        // Nothing was made, so there is nothing to take back; above all, a file that another
        // process made under the shadow's name is its own and must not be deleted.
        return SaveFailed(errno);
    case platform::FolderItem::WriteResult::Incomplete: {
        // Nothing half written may take the old file's place: the shadow file goes, and the old
        // file stays as it was. Written in place, the old file is gone in part; it keeps the
        // mark of a half-written file, so that no run reads it as good.
        const int error = errno;
        SaveTore = !filer.RefShadowAvail();
        filer.Abort();
        return SaveFailed(error);
    }
    }
    target->SetMacCreator(FileCreator);
    target->SetMacType(FileType);
    if (!filer.CleanUp()) {
        // Another process took the shadow for a leftover, say: what was written is gone.
        if (filer.RefShadowLost()) LostShadow = target;
        return SaveFailed(filer.RefError());
    }
    return true;
}

bool ApplPreferences::SaveFailed(int error) {
    SaveError = error != 0 ? error : EIO;
    return false;
}

std::string ApplPreferences::RestoreFaultText(const std::string& what) const {
    std::ostringstream text;
    if (PassedFile) {
        text << "ヌポラン: the " << what << " file " << PassedFile->Path();
        if (IsPassedUntyped)
            text << " has no type and creator and is not in the " << what
                 << " file's form, so it is passed over and left as it is; ";
        else
            text << " could not be read (" << PassedReason << "); ";
        if (KeptFile)
            text << "this run's " << what << " are kept in " << KeptFile->Path() << " instead.\n";
        else
            text << "this run's " << what << " are not kept.\n";
    }
    if (IsHalfWritten && UnreadFile) {
        text << "ヌポラン: the " << what << " file " << UnreadFile->Path()
             << " was left half written by a save that stopped; it is not read.\n";
    }
    return text.str();
}

std::string ApplPreferences::SaveFaultText(const std::string& what) const {
    if (SaveError == 0) return {};
    std::ostringstream text;
    text << "ヌポラン: the " << what << " file ";
    if (SaveFile)
        text << SaveFile->Path();
    else
        text << "\"" << FileName << "\"";
    text << " could not be written (" << std::strerror(SaveError);
    if (LostShadow)
        text << ": its new contents were removed from " << LostShadow->Path().parent_path()
             << " before they could take its place";
    text << "); ";
    if (SaveTore)
        text << "it is left half written, marked so that no run reads it as good, and ";
    else if (SaveFileExisted)
        text << "it is left as it was and ";
    else
        text << "no file was made and ";
    text << "this run's " << what << " are not saved.\n";
    return text.str();
}

void ApplPreferences::SetData(const std::string& text) {
    ItsData = text;
}

std::string ApplPreferences::GetData() const {
    return ItsData;
}

// Which file of the preferences folder is the store's: the first of FileName, FileName_1,
// FileName_2, ... that is free or holds the store's own file. There is no upper bound: some name
// is always free.
platform::FolderItemPtr ApplPreferences::MacFileMake(bool create, PassedOver* passed) const {
    platform::FolderItemPtr folder = platform::PreferencesFolder();
    if (!folder) return nullptr;
    for (std::uint64_t n = 0;; ++n) {
        const std::string name = n == 0 ? FileName : FileName + "_" + std::to_string(n);
        platform::FolderItemPtr candidate = folder->Child(name);
        if (!candidate) return nullptr;
        if (!candidate->Exists()) return create ? candidate : nullptr;
        if (IsOwnFile(*candidate)) return candidate;
        if (!passed || passed->file) continue;
        // A folder, a pipe or a device in the file's place holds no record; nor can a file
        // that cannot be read be told for the store's own.
        if (!candidate->IsReadable())
            *passed = {candidate, std::strerror(errno)};
        else if (!candidate->IsRegularFile())
            *passed = {candidate,
                       candidate->IsFolder() ? std::strerror(EISDIR) : "it is not a regular file"};
        // Nor can a file without codes whose contents are not the store's: a copy that lost its
        // codes and then its first bytes looks so. One whose codes are another's is theirs.
        else if (!candidate->MacType() && !candidate->MacCreator())
            *passed = {candidate, {}, true};
    }
}

// A file carrying type and creator codes is the store's when they are "PREF" and FileCreator.
// Without codes there is nothing to tell by but the contents: a file system that keeps no
// extended attributes, or a copy that lost them, would otherwise send every run to a new name
// and leave the user's settings behind. Such a file counts as the store's when its data start
// with the store's header; anything else there is not the store's to write over.
bool ApplPreferences::IsOwnFile(const platform::FolderItem& item) const {
    if (item.IsFolder()) return false;
    const std::optional<std::string> type = item.MacType();
    const std::optional<std::string> creator = item.MacCreator();
    if (type || creator) {
        return type && creator && EqualIgnoringCase(*type, FileType) &&
               EqualIgnoringCase(*creator, FileCreator);
    }
    const std::optional<std::string> head = item.ReadBytes(2);
    return head && *head == Header;
}

std::string ApplPreferences::VersionInfo() const {
    return "2011-12-04,1";
}

std::string ApplPreferences::GetPartData(int pos, int len) const {
    if (pos < 1 || len <= 0 || static_cast<std::size_t>(pos) > ItsData.size()) return {};
    return ItsData.substr(static_cast<std::size_t>(pos) - 1, static_cast<std::size_t>(len));
}

void ApplPreferences::SetPartData(const std::string& text, int pos) {
    if (pos < 1) return;
    const std::size_t start = static_cast<std::size_t>(pos) - 1;
    if (start + text.size() > ItsData.size()) return;
    ItsData.replace(start, text.size(), text);
}

bool ApplPreferences::DefaultData(const std::string& defaults) {
    if (defaults.size() <= ItsData.size()) return false;
    ItsData += defaults.substr(ItsData.size());
    return true;
}

void ApplPreferences::SetPartInteger(int value, int pos, int width) {
    const std::int64_t wide = value;
    std::string text = std::to_string(wide < 0 ? -wide : wide);
    if (text.size() < 10) text.insert(0, 10 - text.size(), '0');
    if (wide < 0) text.insert(0, 1, '-');
    if (width <= 0) return;
    if (static_cast<std::size_t>(width) < text.size())
        text.erase(0, text.size() - static_cast<std::size_t>(width));
    SetPartData(text, pos);
}

int ApplPreferences::GetPartInteger(int pos, int width) const {
    return LeadingNumber(GetPartData(pos, width));
}

void ApplPreferences::SetPartBoolean(bool flag, int pos) {
    SetPartData(flag ? "1" : "0", pos);
}

bool ApplPreferences::GetPartBoolean(int pos) const {
    return GetPartData(pos, 1) != "0";
}

std::string ApplPreferences::GetTailData(int pos) const {
    if (pos < 1 || static_cast<std::size_t>(pos) > ItsData.size()) return {};
    return ItsData.substr(static_cast<std::size_t>(pos) - 1);
}

void ApplPreferences::SetTailData(const std::string& text, int pos) {
    if (pos < 1 || static_cast<std::size_t>(pos) - 1 > ItsData.size()) return;
    ItsData.resize(static_cast<std::size_t>(pos) - 1);
    ItsData += text;
}

platform::Color ApplPreferences::GetPartColor(int pos) const {
    const std::string hex = GetPartData(pos, 6);
    if (hex.size() < 6) return platform::RGB(0, 0, 0);
    return platform::RGB(HexPair(hex[0], hex[1]), HexPair(hex[2], hex[3]), HexPair(hex[4], hex[5]));
}

void ApplPreferences::SetPartColor(const platform::Color& colour, int pos) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text;
    for (int channel : {colour.Red, colour.Green, colour.Blue}) {
        // A channel outside 0..255 would need more than two digits and shift its neighbours.
        channel = std::clamp(channel, 0, 255);
        text += Digits[channel / 16];
        text += Digits[channel % 16];
    }
    SetPartData(text, pos);
}

void ApplPreferences::SetSaveMode(int mode) {
    SaveMode = mode;
}
