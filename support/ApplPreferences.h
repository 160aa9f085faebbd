// One text record kept in a named file of the user's preferences folder, read and written whole
// or by 1-based byte positions.
//
// The record is a byte string: lengths, positions and comparisons count bytes, so a position may
// fall inside a multi-byte UTF-8 character. The disk is touched only by Restore and Save; Save
// writes only when the record changed since Restore (or when SaveMode asks for it), and writes
// through a ShadowFiler so that the old file is replaced only by contents written whole.
//
// File form: the two bytes "00", then the bytes of the record, nothing after them; file type
// "PREF" and the store's creator code. A file whose data are shorter than 3 bytes or do not
// start with "00" reads as an empty record.
//
// Positions below 1 address nothing: readers give what they give past the end of the record
// and writers change nothing.
//
// Failures are told, not hidden: Save says whether the file holds the record afterwards, and the
// store keeps the file and the system's reason of a failed Save, and of a file of the store's
// name that Restore passed over because it could not read it, it is no regular file, or it has
// no codes and its contents are not in the store's form (the store then keeps the record under
// the next name); the owner tells a person with the lines the *FaultText operations give. A file
// that a save in place left half written (FolderItem) is not read as good: Restore counts it
// unread.
#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/FolderItem.h"

class ApplPreferences {
public:
    ApplPreferences(std::string fileName, std::string creator);

    // True when the file holds the record afterwards, or there was nothing to write; false when
    // the record could not be written, the old file (if any) left as it was.
    bool Save();
    void Restore();
    void SetData(const std::string& text);
    std::string GetData() const;
    std::string VersionInfo() const;

    // The bytes pos to pos + len - 1; fewer where the record ends earlier.
    std::string GetPartData(int pos, int len) const;
    // Writes text over the bytes from pos on, only when it fits inside the record whole.
    void SetPartData(const std::string& text, int pos);
    // Appends the bytes of defaults beyond the record's length; true when it appended any.
    bool DefaultData(const std::string& defaults);
    // The last width bytes of value written with at least ten digits, at pos.
    void SetPartInteger(int value, int pos, int width);
    int GetPartInteger(int pos, int width) const;
    void SetPartBoolean(bool flag, int pos);
    // False only when the byte at pos is "0".
    bool GetPartBoolean(int pos) const;
    std::string GetTailData(int pos) const;
    // Replaces everything from pos on by text; pos may be one past the end.
    void SetTailData(const std::string& text, int pos);
    // Six hexadecimal digits at pos, red, green and blue; black when fewer than six bytes.
    platform::Color GetPartColor(int pos) const;
    void SetPartColor(const platform::Color& colour, int pos);
    void SetSaveMode(int mode);
    // The file that the last Restore found but could not read: an I/O error, data that do not
    // start with the header, or a file left half written. nullptr when it read the file, or
    // found none.
    platform::FolderItemPtr RefUnreadFile() const { return UnreadFile; }
    // A file that the last Restore found under one of the store's names but could not read (no
    // permission, say), so could not tell for the store's own, or read and found without codes
    // and not in the store's form; nullptr when there was none.
    platform::FolderItemPtr RefPassedFile() const { return PassedFile; }
    // Whether the file the last Restore found was left half written by a save in place.
    bool RefHalfWritten() const { return IsHalfWritten; }

    // One line for a person on standard error, naming the file and the system's reason, for a
    // file of what ("settings", "records"): the file the last Restore passed over and where the
    // record is kept instead, or the file it found half written; the file that the last Save
    // could not write. Empty when there is nothing to tell.
    std::string RestoreFaultText(const std::string& what) const;
    std::string SaveFaultText(const std::string& what) const;
    // Counts the file that the last Restore read as unread after all: its user found in the
    // record what it could not take in. RefUnreadFile names it from then on.
    void MarkUnread();

protected:
    // A file passed over for want of reading it, and why; untyped: it was read, but has no
    // codes, and its contents are not in the store's form.
    struct PassedOver {
        platform::FolderItemPtr file;
        std::string reason;
        bool untyped = false;
    };

    void MacRestore();
    bool MacSave();
    // The first file passed over unread goes to passed, when given.
    platform::FolderItemPtr MacFileMake(bool create, PassedOver* passed = nullptr) const;

    std::string FileName;
    std::string FileCreator;
    std::string ItsData;
    std::string SavedData;
    int SaveMode = 0;
    platform::FolderItemPtr UnreadFile;
    platform::FolderItemPtr PassedFile;
    std::string PassedReason;
    bool IsPassedUntyped = false;
    bool IsHalfWritten = false;
    // The file the record is kept in instead of PassedFile; nullptr when there is none.
    platform::FolderItemPtr KeptFile;
    // The file the last Save meant to write (nullptr when it found none) and the error number
    // that stopped it; 0 when it wrote. SaveTore: it stopped part way through a write in place.
    // SaveFileExisted: the file was there before the save.
    platform::FolderItemPtr SaveFile;
    int SaveError = 0;
    bool SaveTore = false;
    bool SaveFileExisted = false;

private:
    bool IsOwnFile(const platform::FolderItem& item) const;
    bool SaveFailed(int error);

    // The shadow file that the last Save wrote and found gone before its exchange; nullptr
    // when it found it there, or wrote none.
    platform::FolderItemPtr LostShadow;
};
