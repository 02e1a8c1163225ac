// The sprite table of a benchmark, made as a game makes it: the sprites are written into a SPRT
// chunk by wadgen and read by the runner's chunk reader. The file must outlive the table.
#pragma once

#include "Files/Code/LoadBinder.h"
#include "Files/Sprite/Sprite_Main.h"
#include "wadgen/ChunkSprt.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace bench
{

// Writes the sprites as the file's first chunk and loads them; the file bytes.
inline wadgen::Bytes LoadSprites(const std::vector<std::optional<wadgen::SpriteData>>& sprites)
{
    wadgen::DataFile file;
    wadgen::addSpriteChunk(file, sprites, true);
    wadgen::Built built = file.build();
    // "FORM", its length, then the first chunk's tag and length: its data starts at 16.
    uint32_t length = 0;
    for (int i = 0; built.ok() && i < 4; ++i)
    {
        length |= static_cast<uint32_t>(built.bytes[12 + i]) << (8 * i);
    }
    runner::LoadLog log;
    runner::Sprite_Init();
    if (!built.ok() || !runner::Sprite_LoadChunk(built.bytes, 16, length, true, log).ok())
    {
        std::fprintf(stderr, "bench: the sprite chunk did not load\n");
        std::abort();
    }
    return std::move(built.bytes);
}

// A w x h sprite whose collision box covers it, one frame.
inline wadgen::SpriteData BoxSprite(int32_t w, int32_t h, int32_t collisionKind = 0)
{
    wadgen::SpriteData s;
    s.name = "spr_box";
    s.width = w;
    s.height = h;
    s.bboxRight = w - 1;
    s.bboxBottom = h - 1;
    s.collisionKind = collisionKind;
    s.frames = {std::nullopt};
    return s;
}

}  // namespace bench
