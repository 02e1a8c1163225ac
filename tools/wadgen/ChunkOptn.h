// ChunkOptn: the options chunk "OPTN", in either of its layouts.
//
// Newer layout (first i32 negative): i32 marker, i32 layout version (2 is the only one read),
// u64 option bits, i32 value A, u32 window colour, 12 unused bytes, i32 value B, i32 value C,
// 8 unused bytes, u32 option image offset, i32 flag D, i32 constant count n, then n constants
// {u32 name offset, u32 value offset}.
// Older layout (first i32 0 or more): one i32 per option at fixed offsets (0 full screen ...
// 136 option bit 23), the constant count at 140 and the constants from 144. It has no bits 24
// to 29.
#pragma once

#include "wadgen/DataFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace wadgen
{

enum class OptionsLayout
{
    Older,
    Newer,
};

// Bit n of `bits` is option bit n, as the newer layout stores it; the older layout writes
// each of its options from the same bit.
constexpr uint64_t kOptnFullScreen = 1ull << 0;
constexpr uint64_t kOptnAudioEngine = 1ull << 2;
constexpr uint64_t kOptnCursorShown = 1ull << 4;
constexpr uint64_t kOptnFullScreenSwitchKey = 1ull << 9;
constexpr uint64_t kOptnFreezeWhileInactive = 1ull << 15;
constexpr uint64_t kOptnAlwaysAbortOnErrors = 1ull << 21;
constexpr uint64_t kOptnCollision = 1ull << 27;
constexpr uint64_t kOptnSandboxOff = 1ull << 28;
constexpr uint64_t kOptnCopyOnWriteArrays = 1ull << 29;

struct OptionsChunk
{
    OptionsLayout layout = OptionsLayout::Newer;
    int32_t layoutVersion = 2;  // newer layout only
    uint64_t bits =
        kOptnCursorShown | kOptnFullScreenSwitchKey | (0x1Full << 10) | (1ull << 16) | (1ull << 18);
    int32_t valueA = 100;
    uint32_t windowColour = 0xFFFFFF;
    int32_t valueB = 0;
    int32_t valueC = 0;
    std::optional<Label> image;  // a texture-page item
    int32_t flagD = 0;
    std::vector<std::pair<std::string, std::string>> constants;  // {name, value}
};

void writeOptionsChunk(ChunkWriter& w, const OptionsChunk& options);

void addOptionsChunk(DataFile& file, const OptionsChunk& options);

}  // namespace wadgen
