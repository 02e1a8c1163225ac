/*
 * Computes MD5 and SHA-1 digests of strings and files, and converts text to and from base64.
 * String digests hash either the text's own bytes or a 16-bit form built by SixteenBitUnitBytes.
 * File digests go through DigestFile, which finds the file and feeds its bytes to a context that
 * the caller initialises before and finalises after. The two row tables are exposed as spans,
 * which InitVeskFunctions registers.
 */
#include "Files/Function/Vesk_Hashes.h"

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/StringRef.h"
#include "Files/Support/LoadSave.h"
#include "Platform/Base64.h"
#include "Platform/Digest.h"
#include "Platform/Utf8.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace runner
{

namespace
{

constexpr size_t kFileReadPiece = 2048;

// A view, not a copy: the text must outlive the span. The terminating zero is left out, so it
// never enters a digest, and an empty text gives an empty span.
std::span<const std::byte> TextBytes(const char* text)
{
    return {reinterpret_cast<const std::byte*>(text), std::strlen(text)};
}

// Feeds a file's bytes to a digest: a saved file (it wins over an included one of the same
// name) streamed in pieces, an included file read whole. False when the name is found nowhere,
// or when the file that was found cannot be read after all: the caller then answers as for a
// missing file.
template <typename Feed>
bool DigestFile(const char* name, Feed feed)
{
    const bool bundled = LoadSave_BundleFileExists(name);
    const bool saved = LoadSave_SaveFileExists(name);
    if (saved)
    {
        const std::string path = SaveLocation_Resolve(name);
        // Binary mode matters, since on Windows text mode would translate line endings and change
        // the digest. The unique_ptr closes the file on every return.
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                             &std::fclose);
        if (!file)
        {
            return false;
        }
        std::byte piece[kFileReadPiece];
        for (;;)
        {
            const size_t n = std::fread(piece, 1, sizeof piece, file.get());
            if (n == 0)
            {
                break;
            }
            // Only the n bytes just read are passed, so leftovers from the previous piece stay
            // out. A file of 5000 bytes is fed as 2048, 2048 and 904.
            feed(std::span<const std::byte>(piece, n));
        }
        return true;
    }
    if (bundled)
    {
        int size = 0;
        const ManagedText data =
            LoadSave_ReadWholeFile(BundleLocation_Resolve(name).c_str(), &size);
        if (!data)
        {
            return false;
        }
        // The length comes from the reported size and not from a string length, so zero bytes
        // inside the file are hashed too.
        feed(std::span<const std::byte>(reinterpret_cast<const std::byte*>(data.get()),
                                        static_cast<size_t>(size)));
        return true;
    }
    return false;
}

void F_Md5StringUtf8(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetStringResult(result, MD5_HexOf(TextBytes(GetArgString(args, 0))).c_str());
}

// Gives a different digest from the utf8 form even for plain ASCII: "A" is hashed as the two bytes
// 41 00, not as the single byte 41.
void F_Md5StringUnicode(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetStringResult(result, MD5_HexOf(SixteenBitUnitBytes(GetArgString(args, 0))).c_str());
}

void F_Sha1StringUtf8(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetStringResult(result, SHA1_HexOf(TextBytes(GetArgString(args, 0))).c_str());
}

void F_Sha1StringUnicode(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetStringResult(result, SHA1_HexOf(SixteenBitUnitBytes(GetArgString(args, 0))).c_str());
}

// A name found nowhere gives a string without text.
void F_Md5File(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const std::string name = GetArgString(args, 0);
    MD5Context context;
    MD5_Init(&context);
    // The context is captured by reference, so successive pieces add to one digest and the piece
    // size has no effect on it.
    const bool found = DigestFile(name.c_str(), [&](std::span<const std::byte> bytes) {
        MD5_Update(&context, bytes.data(), static_cast<unsigned>(bytes.size()));
    });
    // Must precede MD5_Final, or a missing file would be answered with the digest of no data.
    if (!found)
    {
        SetStringResult(result, nullptr);
        return;
    }
    MD5_Final(&context);
    SetStringResult(result, MD5_HexString(context).c_str());
}

void F_Sha1File(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const std::string name = GetArgString(args, 0);
    SHA1Context context;
    SHA1_Init(&context);
    const bool found = DigestFile(name.c_str(), [&](std::span<const std::byte> bytes) {
        SHA1_Update(&context, bytes.data(), static_cast<int>(bytes.size()));
    });
    if (!found)
    {
        SetStringResult(result, nullptr);
        return;
    }
    SHA1_Final(&context);
    SetStringResult(result, SHA1_HexString(context).c_str());
}

void F_Base64Encode(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const char* text = GetArgString(args, 0);
    const std::span<const std::byte> bytes = TextBytes(text);
    // The buffer is read back as a C string, so the requested size has to include room for a
    // terminating zero.
    std::vector<char> out(Base64EncodedSize(bytes.size()), '\0');
    Base64Encode(bytes, out);
    SetStringResult(result, out.data());
}

// The decoded bytes up to the first zero byte.
void F_Base64Decode(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const char* text = GetArgString(args, 0);
    // Four base64 characters carry three bytes, and the 4 extra zeroed bytes leave room for a
    // terminator. "aGk=" gets 4 * 3 / 4 + 4 = 7 bytes for the decoded "hi".
    std::vector<std::byte> out(std::strlen(text) * 3 / 4 + 4, std::byte{0});
    Base64Decode(text, out, true);
    SetStringResult(result, reinterpret_cast<const char*>(out.data()));
}

constexpr BuiltinRow kHashRows[] = {
    {"md5_string_unicode", F_Md5StringUnicode, 1},
    {"md5_string_utf8", F_Md5StringUtf8, 1},
    {"md5_file", F_Md5File, 1},
    {"sha1_string_unicode", F_Sha1StringUnicode, 1},
    {"sha1_string_utf8", F_Sha1StringUtf8, 1},
    {"sha1_file", F_Sha1File, 1},
};

// Kept apart from the hash rows because InitVeskFunctions registers this table first, as a
// separate step.
constexpr BuiltinRow kBase64Rows[] = {
    {"base64_encode", F_Base64Encode, 1},
    {"base64_decode", F_Base64Decode, 1},
};

}  // namespace

// Decodes the UTF-8 text and writes each character as 16-bit units, low byte first, without a
// terminator. U+00E9 becomes E9 00.
std::vector<std::byte> SixteenBitUnitBytes(const char* text)
{
    std::vector<std::byte> out;
    const auto unit = [&](uint32_t u) {
        out.push_back(static_cast<std::byte>(u & 0xFF));
        out.push_back(static_cast<std::byte>((u >> 8) & 0xFF));
    };
    const char* cursor = text;
    for (;;)
    {
        const uint32_t c = UTF8_GetChar(&cursor);
        if (c == 0)
        {
            break;
        }
        // The low 16 bits go first; a character from 0x10000 up adds a second unit with its
        // remaining high bits. U+1F600 gives F600 and then 0001, stored as 00 F6 01 00.
        unit(c & 0xFFFF);
        if (c >= 0x10000)
        {
            unit(c >> 16);
        }
    }
    return out;
}

// The span refers to a table with static storage, so it stays valid for the whole run.
std::span<const BuiltinRow> HashBuiltinRows()
{
    return kHashRows;
}

std::span<const BuiltinRow> Base64BuiltinRows()
{
    return kBase64Rows;
}

}  // namespace runner
