/*
 * Implements the bounds-checked block: the private constructor zero-fills a byte vector, Create
 * turns a failed allocation into nullptr, and every accessor asks Fits before touching bytes_; the
 * integer reads and writes share two memcpy templates.
 */
#include "platform/MemoryBlock.h"

#include <cstring>
#include <new>

namespace platform {

MemoryBlock::MemoryBlock(std::size_t size) : bytes_(size, 0) {}

std::shared_ptr<MemoryBlock> MemoryBlock::Create(std::size_t size) {
    try {
        // Plain new, because the private constructor is out of reach for make_shared.
        return std::shared_ptr<MemoryBlock>(new MemoryBlock(size));
    } catch (const std::bad_alloc&) {
        return nullptr;
    } catch (const std::length_error&) {
        return nullptr;
    }
}

bool MemoryBlock::Fits(std::size_t offset, std::size_t count) const {
    // Subtracting instead of adding offset and count cannot overflow; with size 10, offset 8 and
    // count 4, 4 exceeds 2 and nothing fits.
    return offset <= bytes_.size() && count <= bytes_.size() - offset;
}

std::uint8_t MemoryBlock::Byte(std::size_t offset) const {
    return Fits(offset, 1) ? bytes_[offset] : 0;
}

void MemoryBlock::SetByte(std::size_t offset, std::uint8_t value) {
    if (Fits(offset, 1)) bytes_[offset] = value;
}

template <typename Number> Number MemoryBlock::Read(std::size_t offset) const {
    Number value = 0;
    // memcpy copies whatever the offset's alignment; when the number does not fit, value stays 0.
    if (Fits(offset, sizeof value)) std::memcpy(&value, bytes_.data() + offset, sizeof value);
    return value;
}

template <typename Number> void MemoryBlock::Write(std::size_t offset, Number value) {
    if (Fits(offset, sizeof value)) std::memcpy(bytes_.data() + offset, &value, sizeof value);
}

std::int16_t MemoryBlock::Int16Value(std::size_t offset) const {
    return Read<std::int16_t>(offset);
}

void MemoryBlock::SetInt16Value(std::size_t offset, std::int16_t value) { Write(offset, value); }

std::int32_t MemoryBlock::Int32Value(std::size_t offset) const {
    return Read<std::int32_t>(offset);
}

void MemoryBlock::SetInt32Value(std::size_t offset, std::int32_t value) { Write(offset, value); }

std::string MemoryBlock::PString(std::size_t offset) const {
    if (!Fits(offset, 1)) return {};
    std::size_t length = bytes_[offset];
    // One byte less for the length byte: with size 10, offset 5 and a length byte of 9, only 4
    // bytes are returned.
    const std::size_t available = bytes_.size() - offset - 1;
    if (length > available) length = available;
    return std::string(reinterpret_cast<const char*>(bytes_.data() + offset + 1), length);
}

void MemoryBlock::SetPString(std::size_t offset, const std::string& text) {
    // The 255 check comes first, so the length byte's cast never truncates; the +1 counts the
    // length byte itself.
    if (text.size() > 255 || !Fits(offset, text.size() + 1)) return;
    bytes_[offset] = static_cast<std::uint8_t>(text.size());
    std::memcpy(bytes_.data() + offset + 1, text.data(), text.size());
}

} // namespace platform
