// RoomLayerData: the reader of a room entry's layer data (format level 2 and up).
//
//   layer data  int32 count N, N u32 offsets of layer records
//   layer       0 name offset, 4 id, 8 type, 12 depth, 16 x, 20 y, 24 hspeed, 28 vspeed
//               (floats), 32 visible, 36 effect enabled, 40 effect type name offset (0: no
//               effect), 44 int32 property count P, 48 P x {int32 type, name offset, value text
//               offset}, then the type data at D = 48 + 12P:
//     background  40 bytes: visible, foreground, sprite index, htiled, vtiled, stretch,
//                 colour, f32 image index, f32 image speed, speed type
//     instances   int32 count M, M int32 instance ids
//     assets      offsets of the legacy tile list, the sprite list and the sequence list
//                 (0: none); tiles are 48-byte, sprites and sequences 44-byte records
//     tiles       int32 tileset index, int32 width, int32 height, width x height u32 cells
//     effect      no data
// Private to the room readers.
#pragma once

#include "Files/Layer/RoomRecord.h"
#include "Files/Room/RoomFileReader.h"
#include "Platform/RecordClaims.h"
#include "Platform/Result.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace runner
{

constexpr size_t kLayerRecordFixedSize = 48;
constexpr size_t kLayerEffectPropertySize = 12;
constexpr size_t kLayerBackgroundDataSize = 40;
constexpr size_t kLayerAssetsDataSize = 12;
constexpr size_t kLayerSpriteRecordSize = 44;
constexpr size_t kLayerSequenceRecordSize = 44;

// The layers of the layer data at `offset` (0: none), in file order. Each layer record is
// claimed: one that claims holds already (an earlier layer named it) is refused, as the layers
// copy what their records hold.
Result<std::vector<RoomLayerRecord>> ReadRoomLayerData(const RoomFileReader& reader,
                                                       uint32_t offset, RecordClaims& claims);

// The size of a legacy tile record, in a room entry's tile list and in a layer's.
constexpr size_t kRoomTileEntrySize = 48;

// One legacy tile record (kRoomTileEntrySize bytes) at the reader's position, which must hold it.
RoomTileEntry ReadTileEntry(ByteReader& in);

}  // namespace runner
