// A checksum of a byte string that other processes and later runs can compute again: 64-bit
// FNV-1a (offset basis 0xcbf29ce484222325, prime 0x100000001b3, one byte at a time), written as
// sixteen lowercase hexadecimal digits where a text carries it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

std::uint64_t Fnv1a64(std::string_view bytes);
// Fnv1a64 of bytes as sixteen lowercase hexadecimal digits.
std::string Fnv1a64Text(std::string_view bytes);

} // namespace platform
