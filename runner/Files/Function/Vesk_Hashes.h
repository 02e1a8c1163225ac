// The built-ins that give game code the MD5 or SHA-1 digest of a string or a file as lowercase
// hexadecimal text, and base64 text encoding. Their rows are registered by InitVeskFunctions at
// their place in its sequence. Main thread.
#pragma once

#include "Files/Code/BuiltinFunction.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace runner
{

// md5_string_unicode, md5_string_utf8, md5_file, sha1_string_unicode, sha1_string_utf8,
// sha1_file, one argument each.
std::span<const BuiltinRow> HashBuiltinRows();
// base64_encode and base64_decode, one argument each.
std::span<const BuiltinRow> Base64BuiltinRows();

// A UTF-8 text as the bytes the "_unicode" digests hash: each code point below 0x10000 one
// little-endian 16-bit unit, a larger one two units (its low 16 bits, then the bits above),
// up to the first zero code point.
std::vector<std::byte> SixteenBitUnitBytes(const char* text);

}  // namespace runner
