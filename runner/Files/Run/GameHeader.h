// GameHeader: the game header chunk ("GEN8"; "GEN7" and "GENL" are older tags for the same
// layout) and the values the runner keeps from it.
//
// The format version (second byte) decides which fields exist and where the room order lies:
//   below 8     room order at 0x2C; no major version, window size or info flags
//   8 and 9     major version at 0x2C, window size and info flags; room order at 0x64
//   10          display name at 0x64; room order at 0x68
//   11          an unused u64; room order at 0x70
//   12          function classification mask at 0x70; room order at 0x78
//   13          an unused u32; room order at 0x7C
//   14 and up   another unused u32; room order at 0x80
// The room order is a u32 count and that many u32 room indices. With format version 14 or more
// and the version-2 flag, 40 unused bytes and the f32 game speed follow it.
//
// Below format 8 the word at 0x2C is the room count, not a major version: such a file never
// has the version-2 flag.
#pragma once

#include "Files/Code/GameFormat.h"
#include "Platform/Result.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace runner
{

// Bits of the info flags word.
constexpr uint32_t kInfoFullScreen = 0x1;
constexpr uint32_t kInfoKeepAspectRatio = 0x10;
constexpr uint32_t kInfoShowCursor = 0x20;
constexpr uint32_t kInfoSizeable = 0x40;
constexpr uint32_t kInfoRoamingSaveArea = 0x2000;
constexpr uint32_t kInfoBorderless = 0x4000;

// The format version from which FUNC, VARI and CODE use their newer layouts.
constexpr unsigned kNewFormatVersion = 15;

struct GameHeaderValues
{
    size_t offset = 0;        // file offset of the header's chunk data
    uint8_t debuggerOff = 1;  // 0 lets the runner notify the debugger link
    uint8_t formatVersion = 0;
    bool newFormat = false;  // format version 15 or more
    bool version2 = false;   // major version 2 or more (format version 8 or more only)
    std::string configName = "Default";
    uint32_t lastInstanceId = 0;  // the instance-id counter starts from it
    uint32_t lastTileId = 0;      // the tile-id counter starts from it
    uint32_t gameId = 0;
    std::array<uint8_t, 16> guid{};
    std::string gameName;
    uint32_t majorVersion = 0;       // 0 below format 8, which has no such field
    bool hasWindowSettings = false;  // format version 8 or more
    uint32_t windowWidth = 0;
    uint32_t windowHeight = 0;
    uint32_t infoFlags = 0;                     // bit 0 cleared when "-inawindow" was given
    std::optional<std::string> displayName;     // format version 10 or more
    uint64_t functionClassMask = ~uint64_t{0};  // format version 12 or more, else all bits
    std::vector<uint32_t> roomOrder;
    std::optional<double> gameSpeed;  // frames per second; format 14 or more with version 2
};

struct HeaderOptions
{
    bool inAWindow = false;  // "-inawindow": never start full screen
};

// Where the room order's count lies for a format version.
size_t RoomOrderOffset(unsigned formatVersion);

// Reads the header chunk. `file` is the whole data file (string references point into it),
// `data` the chunk's data and `dataOffset` its file offset.
Result<GameHeaderValues> ReadGameHeader(std::span<const std::byte> file,
                                        std::span<const std::byte> data, size_t dataOffset,
                                        std::string_view tag, const HeaderOptions& options);

}  // namespace runner
