// A block of raw memory of a fixed size, read and written by byte offsets: single bytes, 16-bit
// and 32-bit integers in the host's byte order, and length-prefixed strings (one length byte,
// then up to 255 bytes). Such blocks carry binary records to and from the file system layer.
//
// Every access is checked against the block's size: a read outside the block gives 0 (or an
// empty string) and a write that does not fit writes nothing, so a wrong offset never touches
// memory beyond the block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class MemoryBlock {
public:
    // A zero-filled block, or nullptr when the memory cannot be had.
    static std::shared_ptr<MemoryBlock> Create(std::size_t size);

    std::size_t Size() const { return bytes_.size(); }
    const std::uint8_t* Data() const { return bytes_.data(); }

    std::uint8_t Byte(std::size_t offset) const;
    void SetByte(std::size_t offset, std::uint8_t value);
    std::int16_t Int16Value(std::size_t offset) const;
    void SetInt16Value(std::size_t offset, std::int16_t value);
    std::int32_t Int32Value(std::size_t offset) const;
    void SetInt32Value(std::size_t offset, std::int32_t value);

    // The string whose length is the byte at offset and whose bytes follow it; cut at the end
    // of the block when the length byte claims more.
    std::string PString(std::size_t offset) const;
    // Stores the length byte and the bytes of text at offset. Text longer than 255 bytes, or a
    // string that would not fit into the block whole, is not stored at all.
    void SetPString(std::size_t offset, const std::string& text);

private:
    explicit MemoryBlock(std::size_t size);

    bool Fits(std::size_t offset, std::size_t count) const;
    // A number in the host's byte order at offset; 0, or nothing written, outside the block.
    template <typename Number> Number Read(std::size_t offset) const;
    template <typename Number> void Write(std::size_t offset, Number value);

    std::vector<std::uint8_t> bytes_;
};

using MemoryBlockPtr = std::shared_ptr<MemoryBlock>;

} // namespace platform
