/*
 * Writes a GameHeader into a chunk field by field, the format version choosing which fields go in.
 * Offsets come only from the order of the writes, so adding, dropping or moving one shifts all
 * that follows.
 */
#include "wadgen/GameHeader.h"

namespace wadgen
{

namespace
{

void writeRoomOrder(ChunkWriter& w, const std::vector<uint32_t>& rooms)
{
    // An empty list still writes its count, 0.
    w.u32(static_cast<uint32_t>(rooms.size()));
    for (const uint32_t room : rooms)
    {
        w.u32(room);
    }
}

}  // namespace

void writeGameHeader(ChunkWriter& w, const GameHeader& header)
{
    const unsigned version = header.formatVersion;
    w.u8(header.debuggerOff);
    w.u8(header.formatVersion);
    w.u16(0);
    w.stringRefOrNull(header.fileName);
    w.stringRefOrNull(header.configName);
    w.u32(header.lastInstanceId);
    w.u32(header.lastTileId);
    w.u32(header.gameId);
    for (const uint8_t b : header.guid)
    {
        w.u8(b);
    }
    w.stringRefOrNull(header.gameName);
    if (version < 8)
    {
        // The oldest layout ends with the room order at 0x2C.
        writeRoomOrder(w, header.roomOrder);
        return;
    }
    w.u32(header.majorVersion);
    w.u32(header.minorVersion);
    w.u32(header.releaseVersion);
    w.u32(header.buildVersion);
    w.u32(header.windowWidth);
    w.u32(header.windowHeight);
    w.u32(header.infoFlags);
    // Fills 0x48 to 0x63, so that the next field lands at 0x64.
    w.zeros(28);
    // These tests add up: version 12 passes three of them and writes 4 + 8 + 8 bytes, which puts
    // the room order at 0x64 + 0x14 = 0x78.
    if (version >= 10)
    {
        w.stringRefOrNull(header.displayName);
    }
    if (version >= 11)
    {
        w.u64(0);
    }
    if (version >= 12)
    {
        w.u64(header.functionClassMask);
    }
    if (version >= 13)
    {
        w.u32(0);
    }
    if (version >= 14)
    {
        w.u32(0);
    }
    writeRoomOrder(w, header.roomOrder);
    if (version >= 14 && header.majorVersion >= 2)
    {
        w.zeros(40);
        w.f32(header.gameSpeed);
    }
}

void addGameHeader(DataFile& file, const GameHeader& header, std::string_view tag)
{
    // The lambda captures header by reference, so header must live until it has run.
    file.addChunk(tag, [&](ChunkWriter& w) { writeGameHeader(w, header); });
}

}  // namespace wadgen
