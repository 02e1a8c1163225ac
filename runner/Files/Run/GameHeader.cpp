/*
 * Decodes the game header chunk into a GameHeaderValues, with the format version deciding which
 * fields are read. The fixed fields are read in sequence, the later ones by seeking to set
 * offsets, and the room order and game speed in sequence again. Size checks come before the reads
 * that depend on them, and fields a version lacks keep their defaults.
 */
#include "Files/Run/GameHeader.h"

#include "Platform/ByteReader.h"
#include "Platform/GameFile.h"

namespace runner
{

namespace
{

// The room count of the oldest layout lies at 0x2C and takes 4 bytes, which makes 0x30.
constexpr size_t kOldestHeaderSize = 0x30;  // up to the room count of a format-7 header
constexpr size_t kGameSpeedGap = 40;        // unused bytes between the room order and the speed

Error Truncated(std::string_view tag, std::string_view field, size_t at)
{
    return Error{std::string(tag) + ": the chunk ends before the " + std::string(field), at};
}

}  // namespace

// ReadGameHeader also uses this offset as the minimum size of the header, so it must not lie
// before the end of a field read for that version. Versions above 14 share the last case.
size_t RoomOrderOffset(unsigned formatVersion)
{
    if (formatVersion < 8)
    {
        return 0x2C;
    }
    if (formatVersion < 10)
    {
        return 0x64;
    }
    switch (formatVersion)
    {
        case 10:
            return 0x68;
        case 11:
            return 0x70;
        case 12:
            return 0x78;
        case 13:
            return 0x7C;
        default:
            return 0x80;
    }
}

Result<GameHeaderValues> ReadGameHeader(std::span<const std::byte> file,
                                        std::span<const std::byte> data, size_t dataOffset,
                                        std::string_view tag, const HeaderOptions& options)
{
    GameHeaderValues h;
    h.offset = dataOffset;
    ByteReader in(data);
    // Covers the unchecked reads that follow: they take 44 bytes, 0x2C, up to and including the
    // game name reference.
    if (data.size() < kOldestHeaderSize)
    {
        return Error{std::string(tag) + ": " + std::to_string(data.size()) +
                         " bytes are too few for a game header",
                     dataOffset};
    }
    h.debuggerOff = *in.u8();
    h.formatVersion = *in.u8();
    in.skip(2);
    in.skip(4);  // the file-name string is not used
    const uint32_t configRef = *in.u32();
    h.lastInstanceId = *in.u32();
    h.lastTileId = *in.u32();
    h.gameId = *in.u32();
    for (auto& b : h.guid)
    {
        b = *in.u8();
    }
    const uint32_t gameNameRef = *in.u32();

    auto config = TextAt(file, configRef, tag, "configuration name");
    if (!config)
    {
        return config.error();
    }
    // Without a name the default "Default" stays, whereas a missing game name below becomes an
    // empty string.
    if (*config)
    {
        h.configName = std::string(**config);
    }
    auto gameName = TextAt(file, gameNameRef, tag, "game name");
    if (!gameName)
    {
        return gameName.error();
    }
    h.gameName = std::string(gameName->value_or(std::string_view{}));

    const unsigned version = h.formatVersion;
    h.newFormat = version >= kNewFormatVersion;
    const size_t roomOrderAt = RoomOrderOffset(version);
    // The 4 bytes are the room count itself. The seeks below stay in front of this offset, so this
    // one check covers them too; format 12 needs 0x78 + 4 = 0x7C bytes.
    if (data.size() < roomOrderAt + 4)
    {
        return Truncated(tag, "room order", dataOffset + data.size());
    }
    if (version >= 8)
    {
        in.seek(0x2C);
        h.majorVersion = *in.u32();
        h.version2 = h.majorVersion >= 2;
        in.seek(0x3C);
        h.hasWindowSettings = true;
        h.windowWidth = *in.u32();
        h.windowHeight = *in.u32();
        h.infoFlags = *in.u32();
        if (options.inAWindow)
        {
            // Clears bit 0 and keeps the others: 0x61 becomes 0x60.
            h.infoFlags &= ~kInfoFullScreen;
        }
    }
    if (version >= 10)
    {
        in.seek(0x64);
        auto display = TextAt(file, *in.u32(), tag, "display name");
        if (!display)
        {
            return display.error();
        }
        if (*display)
        {
            h.displayName = std::string(**display);
        }
    }
    if (version >= 12)
    {
        in.seek(0x70);
        h.functionClassMask = *in.u64();
    }

    in.seek(roomOrderAt);
    const uint32_t roomCount = *in.u32();
    // Checked before reserve, or a damaged count of 0xFFFFFFFF would ask for about 16 GiB.
    if (!in.fits(roomCount, 4))
    {
        return Error{std::string(tag) + ": room order of " + std::to_string(roomCount) +
                         " rooms runs past the end of the chunk",
                     dataOffset + roomOrderAt};
    }
    h.roomOrder.reserve(roomCount);
    for (uint32_t i = 0; i < roomCount; ++i)
    {
        h.roomOrder.push_back(*in.u32());
    }
    // The position depends on the number of rooms. With 5 rooms the count is at 0x80, the indices
    // end at 0x98, and after 40 bytes the speed lies at 0xC0. Otherwise gameSpeed stays without a
    // value.
    if (version >= 14 && h.version2)
    {
        if (!in.skip(kGameSpeedGap))
        {
            return Truncated(tag, "game speed", dataOffset + in.offset());
        }
        const auto speed = in.f32();
        if (!speed)
        {
            return Truncated(tag, "game speed", dataOffset + in.offset());
        }
        h.gameSpeed = *speed;
    }
    return h;
}

}  // namespace runner
