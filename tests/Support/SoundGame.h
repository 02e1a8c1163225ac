// A game for the audio tests that run the real runner: one room at 60 steps a second with one
// instance whose Create and Step events are the test's native functions, and options that turn
// the audio engine on. A test may add chunks (sounds, their data, audio groups) and files beside
// the data file (audio-group files). The runner is started on it as
// `runner -game FILE -debugoutput LOG` does, its window on SDL's offscreen driver.
#pragma once

#include "Entry/RunnerMain.h"
#include "Entry/TempFolder.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Instance/EventDispatch.h"
#include "Support/LoadedGameTest.h"
#include "wadgen/ChunkObjt.h"
#include "wadgen/ChunkOptn.h"
#include "wadgen/ChunkRoom.h"
#include "wadgen/DataFile.h"
#include "wadgen/GameHeader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace soundgame
{

using runner::GameFunctionRow;
using runner::GameFunctionTable;
using runner::NameIdSlot;

inline NameIdSlot g_slots[3] = {
    {"kfl_sound_Create", 100000}, {"kfl_sound_Step", 100001}, {"kfl_sound_Async", 100002}};
inline GameFunctionRow g_rows[3] = {{"kfl_sound_Create", nullptr, &g_slots[0]},
                                    {"kfl_sound_Step", nullptr, &g_slots[1]},
                                    {"kfl_sound_Async", nullptr, &g_slots[2]}};

inline void FillTable(GameFunctionTable& table)
{
    table.codeCount = 3;
    table.rows = g_rows;
}

inline void NoEvent(runner::VKObjectBase*, runner::VKObjectBase*)
{}

// What a test adds to the game.
struct Extras
{
    std::function<void(wadgen::DataFile&)> chunks;             // after the room chunk
    std::vector<std::pair<std::string, wadgen::Bytes>> files;  // beside the data file
    bool audioEngine = true;                                   // the options' audio flag
    // Rooms in room order, each with one instance of the object (whose Create event runs again
    // in every room it starts in).
    int rooms = 1;
    // The asynchronous Other events 72 (audio groups), 73 (recording), 74 (play queues) and 75
    // (audio system status) of the instance.
    runner::GameEventFunction async = &NoEvent;
    // Changes the built data file before it is written (to damage it).
    std::function<void(wadgen::Bytes&)> damage;
};

struct Outcome
{
    int exitCode = -1;
    std::string debugLog;
};

// Runs the game whose Create and Step events call create and step; extra arguments follow the
// standard ones.
inline Outcome RunSoundGame(runner::GameEventFunction create, runner::GameEventFunction step,
                            std::vector<std::string> extra = {}, const Extras& extras = {})
{
    constexpr uint8_t kFormat = 17;
    g_rows[0].function = runner::AsGameFunction(create);
    g_rows[1].function = runner::AsGameFunction(step);
    g_rows[2].function = runner::AsGameFunction(extras.async);
    entrytest::TempFolder folder;
    const std::filesystem::path game = folder.path() / "sound.win";
    const std::filesystem::path log = folder.path() / "debug.txt";
    {
        wadgen::DataFile f;
        wadgen::GameHeader header;
        header.formatVersion = kFormat;
        header.majorVersion = 1;
        header.gameName = "sound";
        for (int r = 0; r < extras.rooms; ++r)
        {
            header.roomOrder.push_back(r);
        }
        wadgen::addGameHeader(f, header);
        wadgen::OptionsChunk options;
        if (extras.audioEngine)
        {
            options.bits |= wadgen::kOptnAudioEngine;
        }
        wadgen::addOptionsChunk(f, options);
        loadertest::AddHandlerCode(f, g_rows, kFormat);
        wadgen::ObjectType player;
        player.name = "obj_sound";
        player.events = {{runner::kEventCreate, 0, 0}, {runner::kEventStep, 0, 1},
                         {runner::kEventOther, 72, 2}, {runner::kEventOther, 73, 2},
                         {runner::kEventOther, 74, 2}, {runner::kEventOther, 75, 2}};
        std::vector<std::optional<wadgen::ObjectType>> types = {player};
        wadgen::addObjectsChunk(f, types, kFormat);
        std::vector<std::optional<wadgen::Room>> rooms;
        for (int r = 0; r < extras.rooms; ++r)
        {
            wadgen::Room room;
            room.name = "room" + std::to_string(r);
            room.speed = 60;
            wadgen::RoomInstance instance;
            instance.objectIndex = 0;
            instance.id = 100001 + r;
            room.instances = {instance};
            rooms.push_back(room);
        }
        wadgen::addRoomChunk(f, rooms, kFormat);
        if (extras.chunks)
        {
            extras.chunks(f);
        }
        wadgen::Built built = f.build();
        EXPECT_TRUE(built.ok()) << built.error;
        if (extras.damage)
        {
            extras.damage(built.bytes);
        }
        std::ofstream out(game, std::ios::binary);
        out.write(reinterpret_cast<const char*>(built.bytes.data()),
                  static_cast<std::streamsize>(built.bytes.size()));
        for (const auto& [name, bytes] : extras.files)
        {
            std::ofstream beside(folder.path() / name, std::ios::binary);
            beside.write(reinterpret_cast<const char*>(bytes.data()),
                         static_cast<std::streamsize>(bytes.size()));
        }
    }
    std::vector<std::string> args = {"runner", "-game", game.string(), "-debugoutput",
                                     log.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (std::string& arg : args)
    {
        argv.push_back(arg.data());
    }
    Outcome outcome;
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    testing::internal::CaptureStdout();
    outcome.exitCode = runner::RunnerMain(static_cast<int>(argv.size()), argv.data(), &FillTable);
    testing::internal::GetCapturedStdout();
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    outcome.debugLog = text.str();
    return outcome;
}

}  // namespace soundgame
