// A sprite table for tests, made as a game makes it: the sprites are written into a SPRT chunk by
// wadgen and read by the runner's chunk reader. Each change writes and reads the whole chunk
// again; the file stays alive with the table, whose masks are read in place.
#pragma once

#include "Files/Animation/SkeletonSprite.h"
#include "Files/Code/LoadBinder.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Support/BuiltChunk.h"
#include "wadgen/ChunkSprt.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace test
{

// A w x h sprite with its origin at (ox, oy) whose collision box covers it, with frames without
// texture-page entries.
inline wadgen::SpriteData RectSprite(int32_t w, int32_t h, int32_t ox = 0, int32_t oy = 0,
                                     int32_t collisionKind = 0, int32_t frames = 1)
{
    wadgen::SpriteData s;
    s.name = "spr";
    s.width = w;
    s.height = h;
    s.originX = ox;
    s.originY = oy;
    s.bboxRight = w - 1;
    s.bboxBottom = h - 1;
    s.collisionKind = collisionKind;
    s.frames.assign(static_cast<size_t>(frames), std::nullopt);
    return s;
}

// A w x h precise sprite whose single mask is solid where solid(x, y) says.
template <typename Solid>
wadgen::SpriteData MaskedSprite(int32_t w, int32_t h, Solid solid, int32_t ox = 0, int32_t oy = 0)
{
    wadgen::SpriteData s = RectSprite(w, h, ox, oy, 1);
    std::vector<uint8_t> mask(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    for (int32_t y = 0; y < h; ++y)
    {
        for (int32_t x = 0; x < w; ++x)
        {
            mask[static_cast<size_t>(y) * w + x] = solid(x, y) ? 1 : 0;
        }
    }
    s.masks = {mask};
    return s;
}

class SpriteTable
{
public:
    SpriteTable() = default;
    SpriteTable(const SpriteTable&) = delete;
    SpriteTable& operator=(const SpriteTable&) = delete;
    // The runner's table reads this table's file: it is emptied with it.
    ~SpriteTable() { runner::Sprite_Init(); }

    // Empties the runner's sprite table.
    void Reset()
    {
        sprites_.clear();
        bytes_.clear();
        runner::Sprite_Init();
    }

    // Puts the sprite at the next free index; its index.
    int32_t Add(const wadgen::SpriteData& sprite)
    {
        const auto index = static_cast<int32_t>(sprites_.size());
        Put(index, sprite);
        return index;
    }

    // Puts the sprite at an index, with empty slots before it where there are none.
    void Put(int32_t index, wadgen::SpriteData sprite)
    {
        if (sprites_.size() <= static_cast<size_t>(index))
        {
            sprites_.resize(static_cast<size_t>(index) + 1);
        }
        if (sprite.name == "spr")
        {
            sprite.name = "spr" + std::to_string(index);
        }
        sprites_[static_cast<size_t>(index)] = std::move(sprite);
        Reload();
    }

private:
    void Reload()
    {
        wadgen::DataFile file;
        wadgen::addSpriteChunk(file, sprites_, true);
        BuiltChunk built = BuildAndFind(file, "SPRT");
        bytes_ = std::move(built.file);
        runner::LoadLog log;
        runner::Sprite_Init();
        runner::Skeleton_FillSpriteServices();
        auto read = runner::Sprite_LoadChunk(bytes_, static_cast<uint32_t>(built.dataOffset),
                                             built.length, true, log);
        ASSERT_TRUE(read.ok()) << read.error().describe();
    }

    std::vector<std::optional<wadgen::SpriteData>> sprites_;
    wadgen::Bytes bytes_;
};

}  // namespace test
