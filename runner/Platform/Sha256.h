// SHA-256 and HMAC-SHA-256 over byte spans.
//
// Used to derive identifiers that must not reveal their source (the machine id handed to game
// code is a keyed hash of the system's id, never the id itself). Pure computation: no state is
// shared between calls, so any thread may use it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace runner
{

using Sha256Digest = std::array<uint8_t, 32>;

// Incremental SHA-256: update() any number of times, then finish() once.
class Sha256
{
public:
    Sha256();
    void update(std::span<const uint8_t> data);
    Sha256Digest finish();

private:
    void compress(const uint8_t* block);

    std::array<uint32_t, 8> state_{};
    std::array<uint8_t, 64> block_{};
    size_t blockUsed_ = 0;
    uint64_t totalBytes_ = 0;
};

Sha256Digest Sha256Of(std::span<const uint8_t> data);

// HMAC with SHA-256: keys longer than a block are hashed first, as the construction requires.
Sha256Digest HmacSha256(std::span<const uint8_t> key, std::span<const uint8_t> message);

}  // namespace runner
