// Base64 in both directions, standard alphabet "A-Za-z0-9+/" with '=' padding.
//
// Decoding stops at the first '=' or at the first character outside the alphabet, and never
// writes past the output it is given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace runner
{

// Bytes Base64Encode needs for length input bytes: 4 * ceil(length / 3) + 1 (the terminator).
size_t Base64EncodedSize(size_t length);

// Writes the encoding of data and a terminator into out. A final group of one or two bytes is
// padded with zero bits and ends in "==" or "=". When out is smaller than Base64EncodedSize it
// writes nothing and returns false.
bool Base64Encode(std::span<const std::byte> data, std::span<char> out);

// The decoded size callers allocate for a text: 3 for every group of four before the last,
// plus the alphabet characters of the last group after its first (stopping at '=' or any other
// character). "YWJj" gives 3, "YWI=" 2, "YQ==" and "YQ" 1, one character or none 0.
int Base64DecodedLength(const char* text);

// Decodes text into out and returns the number of data bytes stored. Bytes that do not fit are
// dropped. With terminate set, at most out.size() - 1 data bytes are stored and a zero byte
// follows them (nothing at all when out is empty).
size_t Base64Decode(const char* text, std::span<std::byte> out, bool terminate);

}  // namespace runner
