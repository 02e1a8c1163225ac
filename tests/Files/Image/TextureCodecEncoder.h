// A "fioq" encoder for making test fixtures. The runner only decodes the codec; this writer uses
// every op so that round trips exercise the whole decoder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace testing_support
{

// A complete "fioq" blob for width x height RGBA pixels (rows from the top).
std::vector<std::byte> EncodeTextureCodec(int width, int height, std::span<const uint8_t> rgba);

// The same stream bzip2-packed in a "2zoq" blob.
std::vector<std::byte> EncodePackedTextureCodec(int width, int height,
                                                std::span<const uint8_t> rgba);

// Little-endian helpers for building blobs by hand.
void PutU16(std::vector<std::byte>& out, uint16_t v);
void PutU32(std::vector<std::byte>& out, uint32_t v);
void PutBytes(std::vector<std::byte>& out, std::initializer_list<int> bytes);

}  // namespace testing_support
