// The signature and the block form of secure map files and buffers.
#include "Files/Support/Support_DS_Secure.h"

#include "Platform/Base64.h"
#include "Platform/Digest.h"
#include "Platform/OsQueries.h"

#include <cstdint>
#include <cstring>
#include <mutex>
#include <span>
#include <vector>

namespace runner
{

const char* const kSecureMapDefaultMixing = "Vesk secure map: machine binding";

namespace
{

std::mutex g_mixingLock;
std::string g_mixing = kSecureMapDefaultMixing;

using Digest = uint8_t[SHA1_DIGEST_SIZE];

void Sha1(const std::string& text, Digest out)
{
    SHA1Context context;
    SHA1_Init(&context);
    SHA1_Update(&context, text.data(), static_cast<int>(text.size()));
    SHA1_Final(&context);
    for (int w = 0; w < 5; ++w)
    {
        for (int b = 0; b < 4; ++b)
        {
            out[4 * w + b] = static_cast<uint8_t>(context.hash[w] >> (24 - 8 * b));
        }
    }
}

void AppendHex(std::string& out, const uint8_t* bytes, size_t count)
{
    static const char digits[] = "0123456789abcdef";
    for (size_t i = 0; i < count; ++i)
    {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 0xF];
    }
}

}  // namespace

void DS_SetSecureMixing(std::string_view mixing)
{
    std::lock_guard lock(g_mixingLock);
    g_mixing = mixing;
}

std::string DS_SecureSignatureFor(std::string_view machineId, std::string_view mixing)
{
    // Two texts of the id and the mixing text, each hashed; the digests' words interleave.
    std::string first = "1:";
    first.append(mixing).append(":").append(machineId);
    std::string second = "2:";
    second.append(machineId).append(":").append(mixing);
    Digest a;
    Digest b;
    Sha1(first, a);
    Sha1(second, b);
    std::string signature;
    signature.reserve(kSecureSignatureLength);
    for (size_t word = 0; word < SHA1_DIGEST_SIZE / 4; ++word)
    {
        AppendHex(signature, a + word * 4, 4);
        AppendHex(signature, b + word * 4, 4);
    }
    return signature;
}

std::string DS_SecureSignature()
{
    std::string mixing;
    {
        std::lock_guard lock(g_mixingLock);
        mixing = g_mixing;
    }
    return DS_SecureSignatureFor(GetMachineGuid(), mixing);
}

bool DS_SecureCheckSignature(std::string_view header, std::string_view signature)
{
    if (header.size() < kSecureSignatureLength || signature.size() < kSecureSignatureLength)
    {
        return false;
    }
    for (size_t piece = 0; piece < kSecureSignatureLength; piece += 8)
    {
        if (header.substr(piece, 8) != signature.substr(piece, 8))
        {
            return false;
        }
    }
    return true;
}

std::string DS_SecureBlock(std::string_view signature, std::string_view json)
{
    // The JSON text travels with its terminating zero byte.
    std::vector<std::byte> payload(json.size() + 1);
    std::memcpy(payload.data(), json.data(), json.size());
    std::vector<char> encoded(Base64EncodedSize(payload.size()));
    Base64Encode(payload, encoded);
    std::string block(signature.substr(0, kSecureSignatureLength));
    block.append(encoded.data());
    return block;
}

std::optional<std::string> DS_SecurePayload(std::string_view block, std::string_view signature)
{
    if (!DS_SecureCheckSignature(block, signature))
    {
        return std::nullopt;
    }
    // The payload as a zero-terminated text: decoding stops at its end or at any character
    // outside the alphabet.
    const std::string text(block.substr(kSecureSignatureLength));
    std::vector<std::byte> decoded((text.size() + 1) * 3 / 4 + 4);
    const size_t stored = Base64Decode(text.c_str(), decoded, true);
    const char* bytes = reinterpret_cast<const char*>(decoded.data());
    return std::string(bytes, strnlen(bytes, stored));
}

}  // namespace runner
