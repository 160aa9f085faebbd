/*
 * Computes 64-bit FNV-1a over raw bytes and writes the hash as fixed-width lowercase hexadecimal.
 */
#include "platform/Checksum.h"

namespace platform {

std::uint64_t Fnv1a64(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char byte : bytes) {
        // The cast keeps bytes of 0x80 and above from sign-extending into the high bits.
        hash ^= static_cast<unsigned char>(byte);
        hash *= 0x100000001b3u;
    }
    return hash;
}

std::string Fnv1a64Text(std::string_view bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::uint64_t hash = Fnv1a64(bytes);
    std::string text(16, '0');
    // The digits are filled from the right, four bits each, so leading zeros remain; a hash of
    // 0xab gives "00000000000000ab".
    for (auto digit = text.rbegin(); digit != text.rend(); ++digit, hash >>= 4)
        *digit = Digits[hash & 0xF];
    return text;
}

} // namespace platform
