// The built-in image table: images the runner carries itself rather than reading them from the
// game data file.
//
// The table is one block: an image count n (int32), n records {byte size, offset from the start
// of the table} (int32 each), then the image blobs. It holds 18 images:
//   0        "RAW " 64 x 64, not used
//   1 - 14   "RAW " 64 x 64, the particle shapes (pixel, disk, square, line, star, circle, ring,
//            sphere, flare, spark, explosion, cloud, smoke, snow)
//   15       "RAW " 256 x 128, the bitmap font of the debug overlay
//   16       PNG 64 x 64, a further particle texture (a soft glow)
//   17       PNG, the start-up image
// The shapes and the glow are white with the shape in the alpha channel, so particles tint them.
//
// The runner builds the table once at start-up (BuiltinImages_DefaultTable) and hands it to
// BuiltinImages_Init (the runner's start-up does this); it lives for the whole run, and texture
// records never free blobs that lie inside it. Main thread only.
#pragma once

#include "Files/Graphics/BuiltinImageArt.h"
#include "Platform/Result.h"

#include <cstddef>
#include <optional>
#include <span>

namespace runner
{

struct CTexture;

inline constexpr int kBuiltinImageCount = 18;
inline constexpr int kBuiltinImageFirstShape = 1;  // shape n is image n + 1
inline constexpr int kBuiltinImageShapeCount = 14;
inline constexpr int kBuiltinImageFont = 15;
inline constexpr int kBuiltinImageGlow = 16;
inline constexpr int kBuiltinImageStartup = 17;

// The table the runner starts with, generated on first use and kept until the program ends.
std::span<const std::byte> BuiltinImages_DefaultTable();

// Keeps the table. Fails, keeping nothing, when a record lies outside the block.
Result<void> BuiltinImages_Init(std::span<const std::byte> table);

// The blob of an image of the kept table; nothing for an index outside it.
std::optional<std::span<const std::byte>> BuiltinImages_GetImage(int index);

// True when p points into the kept table's block.
bool BuiltinImages_Contains(const void* p);

// A texture record over an image of the kept table (scalable; its pixels are decoded when the
// device copy is first built); null for an index outside the table. The caller frees it with
// GR_D3D_FreeTexture; the blob stays in the table.
CTexture* BuiltinImages_CreateTexture(int index);

// The cell of each character in the font image (image 15): BuiltinImages_FontGlyph,
// BuiltinImageArt.h.

}  // namespace runner
