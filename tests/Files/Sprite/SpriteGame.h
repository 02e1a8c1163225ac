// A game with sprites for the tests that run the real program entry: a data file written by
// wadgen with one texture page, its page items, the sprites drawn from them, object types whose
// events run C++ handlers, and one room. RunGame starts `runner -game FILE` on it under the
// offscreen video driver and returns the exit code.
#pragma once

#include "../../Entry/TempFolder.h"
#include "Entry/RunnerMain.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Run/EventPasses.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Support/LoadedGameTest.h"
#include "wadgen/ChunkBgnd.h"
#include "wadgen/ChunkFont.h"
#include "wadgen/ChunkObjt.h"
#include "wadgen/ChunkRoom.h"
#include "wadgen/ChunkShdr.h"
#include "wadgen/ChunkSprt.h"
#include "wadgen/ChunkTgin.h"
#include "wadgen/ChunkTxtr.h"
#include "wadgen/DataFile.h"
#include "wadgen/GameHeader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace spritegame
{

struct Game
{
    // The texture page: width x height RGBA bytes.
    int pageWidth = 0;
    int pageHeight = 0;
    std::vector<uint8_t> page;
    // A page blob in any container, written in place of the pixels above when not empty.
    wadgen::Bytes pageBlob;
    std::vector<wadgen::TexturePageItemData> items;
    // Each sprite's frames are item indices (-1: none), written over the sprite's own frames.
    std::vector<wadgen::SpriteData> sprites;
    std::vector<std::vector<int>> frames;
    // The fill page items of vector sprites, by sprite index, as item indices.
    std::vector<std::vector<int>> vectorFills;
    // Game shaders; no SHDR chunk is written when there are none.
    std::vector<wadgen::ShaderData> shaders;
    // Fonts, each drawn from the item fontPages[i] (-1: none).
    std::vector<wadgen::FontData> fonts;
    std::vector<int> fontPages;
    // Backgrounds and tilesets; backgroundItems[i] is the item background i draws from (-1:
    // none). No BGND chunk is written when there are none.
    std::vector<wadgen::BackgroundData> backgrounds;
    std::vector<int> backgroundItems;
    std::vector<wadgen::ObjectType> objects;
    wadgen::Room room;
    // Rooms after the first, in room order.
    std::vector<wadgen::Room> moreRooms;
    // The handlers: event code index i runs rows[i].
    std::vector<runner::GameFunctionRow> rows;
    // Bits added to the header's window options (wadgen::kInfoKeepAspectRatio, ...).
    uint32_t infoFlags = 0;
    // The header's quiet flag; off, the runner starts its profiler.
    bool quiet = true;
    // The header's instance-id counter: instances made while the game runs take the ids after
    // it, so placed instances keep it and the ids below.
    uint32_t lastInstanceId = 100000;
    // Texture groups (no TGIN chunk when there are none) and embedded images, each {name, item
    // index} (no EMBI chunk when there are none).
    std::vector<wadgen::TextureGroupData> textureGroups;
    std::vector<std::pair<std::string, int>> embeddedImages;
    // Files written into the game's folder beside the data file: {name, bytes}.
    std::vector<std::pair<std::string, wadgen::Bytes>> files;
    // Adds further chunks (sounds, sequences, ...) before the objects.
    std::function<void(wadgen::DataFile&)> more;

    wadgen::Bytes Build()
    {
        constexpr uint8_t kFormat = 17;
        wadgen::DataFile f;
        wadgen::GameHeader header;
        header.formatVersion = kFormat;
        header.majorVersion = 2;
        header.gameName = "sprites";
        header.roomOrder = {0};
        for (size_t i = 0; i < moreRooms.size(); ++i)
        {
            header.roomOrder.push_back(static_cast<uint32_t>(i + 1));
        }
        header.windowWidth = static_cast<uint32_t>(room.width);
        header.windowHeight = static_cast<uint32_t>(room.height);
        header.infoFlags |= infoFlags;
        header.debuggerOff = quiet ? 1 : 0;
        header.lastInstanceId = lastInstanceId;
        wadgen::addGameHeader(f, header);
        loadertest::AddHandlerCode(f, rows, kFormat);
        const std::vector<wadgen::Label> labels = wadgen::newTexturePageLabels(f, items.size());
        std::vector<std::optional<wadgen::SpriteData>> written;
        for (size_t i = 0; i < sprites.size(); ++i)
        {
            wadgen::SpriteData s = sprites[i];
            if (i < frames.size())
            {
                s.frames.clear();
                for (int item : frames[i])
                {
                    s.frames.push_back(item >= 0 ? std::optional(labels[static_cast<size_t>(item)])
                                                 : std::nullopt);
                }
            }
            if (i < vectorFills.size())
            {
                s.vectorFills.clear();
                for (int item : vectorFills[i])
                {
                    s.vectorFills.push_back(labels[static_cast<size_t>(item)]);
                }
            }
            written.emplace_back(s);
        }
        wadgen::addSpriteChunk(f, written, true);
        if (!fonts.empty())
        {
            std::vector<std::optional<wadgen::FontData>> withPages;
            for (size_t i = 0; i < fonts.size(); ++i)
            {
                wadgen::FontData font = fonts[i];
                if (i < fontPages.size() && fontPages[i] >= 0)
                {
                    font.page = labels[static_cast<size_t>(fontPages[i])];
                }
                withPages.emplace_back(font);
            }
            wadgen::addFontChunk(f, withPages, kFormat);
        }
        if (!backgrounds.empty())
        {
            std::vector<std::optional<wadgen::BackgroundData>> list;
            for (size_t i = 0; i < backgrounds.size(); ++i)
            {
                wadgen::BackgroundData b = backgrounds[i];
                const int item = i < backgroundItems.size() ? backgroundItems[i] : -1;
                if (item >= 0)
                {
                    b.pageItem = labels[static_cast<size_t>(item)];
                }
                list.emplace_back(b);
            }
            wadgen::addBackgroundChunk(f, list);
        }
        if (!shaders.empty())
        {
            wadgen::ShdrData data;
            for (const wadgen::ShaderData& shader : shaders)
            {
                data.entries.emplace_back(shader);
            }
            wadgen::addShdrChunk(f, data);
        }
        if (more)
        {
            more(f);
        }
        wadgen::addObjectsChunk(f, {objects.begin(), objects.end()}, kFormat);
        std::vector<std::optional<wadgen::Room>> rooms = {room};
        rooms.insert(rooms.end(), moreRooms.begin(), moreRooms.end());
        wadgen::addRoomChunk(f, rooms, kFormat);
        wadgen::addTexturePageItemChunk(f, items, labels);
        if (!embeddedImages.empty())
        {
            std::vector<wadgen::EmbeddedImageData> images;
            for (const auto& [name, item] : embeddedImages)
            {
                images.push_back({name, labels[static_cast<size_t>(item)]});
            }
            wadgen::addEmbeddedImageChunk(f, images);
        }
        if (!textureGroups.empty())
        {
            wadgen::addTextureGroupChunk(f, textureGroups);
        }
        if (!pageBlob.empty())
        {
            wadgen::addTexturePageChunk(f, {{0, 0, pageBlob}}, true);
        }
        else if (!page.empty())
        {
            wadgen::addTexturePageChunk(
                f, {{0, 0, wadgen::makeRawImage(pageWidth, pageHeight, page)}}, true);
        }
        f.addStringChunk();
        const wadgen::Built built = f.build();
        EXPECT_TRUE(built.ok()) << built.error;
        return built.bytes;
    }
};

inline runner::GameFunctionTable* g_table = nullptr;

inline void FillTable(runner::GameFunctionTable& table)
{
    table = *g_table;
}

// Runs the game through the program entry until its own logic ends it; the exit code. The
// runner's output is kept in *printed; options follow "-game FILE" on the command line.
inline int RunGame(Game& game, std::string* printed, const std::vector<std::string>& options = {})
{
    runner::g_frameTickHooks = runner::FrameTickHooks{};
    runner::g_frameStepHooks = runner::FrameStepHooks{};
    runner::g_pendingRoom = -1;
    entrytest::TempFolder folder;
    const std::string path = (folder.path() / "sprites.win").string();
    const wadgen::Bytes bytes = game.Build();
    auto write = [](const std::string& to, const wadgen::Bytes& data) {
        std::ofstream out(to, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data.data()),
                  static_cast<std::streamsize>(data.size()));
    };
    write(path, bytes);
    for (const auto& [name, data] : game.files)
    {
        write((folder.path() / name).string(), data);
    }
    runner::GameFunctionTable table{};
    table.codeCount = static_cast<int>(game.rows.size());
    table.rows = game.rows.data();
    g_table = &table;
    std::vector<std::string> words = {"runner", "-game", path};
    words.insert(words.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& word : words)
    {
        argv.push_back(word.data());
    }
    testing::internal::CaptureStdout();
    const int code = runner::RunnerMain(static_cast<int>(argv.size()), argv.data(), &FillTable);
    *printed = testing::internal::GetCapturedStdout();
    g_table = nullptr;
    runner::g_frameTickHooks = runner::FrameTickHooks{};
    runner::g_frameStepHooks = runner::FrameStepHooks{};
    runner::g_eventPassHooks = runner::EventPassHooks{};
    runner::g_pendingRoom = -1;
    return code;
}

}  // namespace spritegame
