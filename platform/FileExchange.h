// Exchanging the contents of two files on one volume.
//
// The exchange swaps the two names' files in one step (Linux renameat2 with RENAME_EXCHANGE):
// each name then holds the other's contents together with its permissions and extended
// attributes. At no moment does either name stand empty. Both files are flushed to disk before
// the swap and both folders after it, so that a power cut cannot leave a name holding contents
// that never reached the disk.
//
// FSSpec records, as FSpExchangeFiles takes them, are 70-byte memory blocks in the
// host's byte order: at 0 the volume reference number (2 bytes), at 2 the directory id of the
// folder holding the file (4 bytes), at 6 the name as a length-prefixed string of at most 63
// bytes in the Mac Japanese encoding (see FolderItem for the numbers).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/FolderItem.h"
#include "platform/MemoryBlock.h"

namespace platform {

inline constexpr std::size_t FSSpecSize = 70;
inline constexpr std::size_t FSSpecNameLimit = 63;

// Results of an exchange.
inline constexpr int ExchangeDone = 0;
inline constexpr int ExchangeBadRecord = -50;     // a record too short or its name too long
inline constexpr int ExchangeNoFolder = -120;     // volume and directory id name no folder
inline constexpr int ExchangeNoFile = -43;        // no file of that name in the folder
inline constexpr int ExchangeNotAFile = -1302;    // the name holds a folder or something else
inline constexpr int ExchangeOtherVolume = -1303; // the two files lie on different volumes
inline constexpr int ExchangeRefused = -36;       // the file system cannot exchange (NFS, FUSE)

// Exchanges the two files' contents; ExchangeDone or one of the error results above.
int ExchangeFiles(const FolderItem& first, const FolderItem& second);

// The same for two files given by FSSpec records.
int FSpExchangeFiles(const MemoryBlock& first, const MemoryBlock& second);

} // namespace platform
