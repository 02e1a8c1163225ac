// The runner's two message digests, MD5 and SHA-1, with the context interface every user shares:
// the hash built-ins, buffer_md5/buffer_sha1, the secure save of data structures and the
// WebSocket upgrade. The block transforms are nettle's; the contexts keep the bookkeeping their
// callers rely on (SHA-1's computed and corrupted states) and the digest in readable form.
//
// Contexts are plain values owned by the caller; no global state, any thread.
#pragma once

#include <nettle/md5.h>
#include <nettle/sha1.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace runner
{

struct MD5Context
{
    md5_ctx state{};
    uint8_t digest[16] = {};  // valid after MD5_Final
};

void MD5_Init(MD5Context* context);
void MD5_Update(MD5Context* context, const void* data, unsigned length);
// Pads, adds the bit length and stores the digest bytes.
void MD5_Final(MD5Context* context);
// The 16 digest bytes as 32 lowercase hexadecimal characters.
std::string MD5_HexString(const MD5Context& context);

struct SHA1Context
{
    uint32_t hash[5] = {};   // H0 to H4; the digest after a successful SHA1_Final
    uint32_t lengthLow = 0;  // message length in bits
    uint32_t lengthHigh = 0;
    bool computed = false;
    bool corrupted = false;
    sha1_ctx state{};
};

void SHA1_Init(SHA1Context* context);
// Adds bytes; a length of 0 does nothing. After SHA1_Final, or once the bit length would pass
// 64 bits, the context becomes corrupted instead.
void SHA1_Update(SHA1Context* context, const void* data, int length);
// 0 when the context is corrupted (H0 to H4 hold no digest); 1 when it was already computed
// (nothing changes) or the digest was stored now.
int SHA1_Final(SHA1Context* context);
// H0 to H4 as 40 lowercase hexadecimal characters, "%08x" each.
std::string SHA1_HexString(const SHA1Context& context);

// One-call forms over a whole byte range.
std::string MD5_HexOf(std::span<const std::byte> bytes);
std::string SHA1_HexOf(std::span<const std::byte> bytes);

}  // namespace runner
