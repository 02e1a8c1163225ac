// GameHeader: the values of the game header chunk "GEN8", and its writer.
//
// The format version decides which fields the chunk holds and where the room order starts:
//   below 8     room order at 0x2C (no version, window or flags fields)
//   8 and 9     window size and info flags; room order at 0x64
//   10          display name at 0x64; room order at 0x68
//   11          an unused u64 at 0x68; room order at 0x70
//   12          function classification mask at 0x70; room order at 0x78
//   13          an unused u32 at 0x78; room order at 0x7C
//   14 and up   an unused u32 at 0x7C; room order at 0x80
// The room order is a u32 count and that many u32 room indices. With format version 14 or more
// and major version 2 or more, 40 unused bytes and the f32 game speed follow it.
#pragma once

#include "wadgen/DataFile.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wadgen
{

// Bits of GameHeader::infoFlags.
constexpr uint32_t kInfoFullScreen = 0x1;
constexpr uint32_t kInfoKeepAspectRatio = 0x10;
constexpr uint32_t kInfoShowCursor = 0x20;
constexpr uint32_t kInfoSizeable = 0x40;
constexpr uint32_t kInfoRoamingSaveArea = 0x2000;
constexpr uint32_t kInfoBorderless = 0x4000;

struct GameHeader
{
    uint8_t debuggerOff = 1;  // 0 lets the runner notify a debugger link
    uint8_t formatVersion = 17;
    std::optional<std::string> fileName;  // none: offset 0
    std::optional<std::string> configName = "Default";
    uint32_t lastInstanceId = 100000;  // the instance-id counter starts from it
    uint32_t lastTileId = 10000000;    // the tile-id counter starts from it
    uint32_t gameId = 0;
    std::array<uint8_t, 16> guid{};
    std::optional<std::string> gameName = "Game";
    uint32_t majorVersion = 2;  // 2 or more: the version-2 layouts and the game speed field
    uint32_t minorVersion = 0;
    uint32_t releaseVersion = 0;
    uint32_t buildVersion = 0;
    uint32_t windowWidth = 1024;
    uint32_t windowHeight = 768;
    uint32_t infoFlags = kInfoShowCursor;
    std::optional<std::string> displayName = "Game";  // format version 10 or more
    uint64_t functionClassMask = ~uint64_t{0};        // format version 12 or more
    std::vector<uint32_t> roomOrder;                  // room indices, first room first
    float gameSpeed = 60.0f;  // frames per second; format 14 or more with major version 2
};

// Writes the header's chunk data.
void writeGameHeader(ChunkWriter& w, const GameHeader& header);

// Adds the header chunk; "GEN7" and "GENL" are older tags for the same layout.
void addGameHeader(DataFile& file, const GameHeader& header, std::string_view tag = "GEN8");

}  // namespace wadgen
