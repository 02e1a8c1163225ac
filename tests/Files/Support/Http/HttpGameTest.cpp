// HTTP as game logic meets it: a data file from wadgen started by the real program entry, whose
// Create handler starts http_get and http_post_string against a server on the loopback
// interface, and whose HTTP event handler (Other 62) reads async_load with ds_map_find_value
// and ends the game when both answers are in.
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Code/RValue.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Room/RoomStart.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Files/Support/Http_Requests.h"
#include "Files/Support/LoadSave.h"
#include "Files/Variable/Variable_Instance.h"
#include "LoopbackServer.h"
#include "Support/BoundGame.h"
#include "Support/HeldPort.h"
#include "Support/LoadedGameTest.h"
#include "Support/RunGameFile.h"
#include "wadgen/ChunkObjt.h"
#include "wadgen/ChunkRoom.h"
#include "wadgen/DataFile.h"
#include "wadgen/GameHeader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace http_game_test
{

using namespace runner;
using runner::test::Real;

namespace
{

std::string g_textUrl;
std::string g_echoUrl;
std::map<double, std::string> g_answers;
std::vector<double> g_ids;
int g_steps = 0;

// What the Create event and each step do beyond the default (the two requests of the first
// test); the status each answer carried, by request id.
std::function<void(VKObjectBase*)> g_createHook;
std::function<void(VKObjectBase*)> g_stepHook;
std::map<double, std::string> g_statuses;

NameIdSlot g_httpGet{"http_get", 0};
NameIdSlot g_httpPost{"http_post_string", 0};
NameIdSlot g_httpGetFile{"http_get_file", 0};
NameIdSlot g_findValue{"ds_map_find_value", 0};
NameIdSlot* g_builtinSlots[] = {&g_httpGet, &g_httpPost, &g_httpGetFile, &g_findValue, nullptr};

RValue Call(const NameIdSlot& slot, VKObjectBase* self, std::vector<RValue> args)
{
    std::vector<RValue*> pointers;
    for (RValue& arg : args)
    {
        pointers.push_back(&arg);
    }
    RValue result{};
    SetUndefined(&result);
    CallBuiltinByIndex(self, self, &result, static_cast<int>(args.size()), slot.id,
                       pointers.data());
    return result;
}

RValue Text(const std::string& text)
{
    RValue v{};
    MakeStringValue(&v, text.c_str());
    return v;
}

// async_load[? key] as text.
std::string Field(VKObjectBase* self, const char* key)
{
    RValue name = Text(key);
    RValue v = Call(g_findValue, self, {Real(g_asyncLoadMapId), name});
    FreeValue(&name);
    std::string text;
    if (GetValueKind(&v) == kKindString)
    {
        text = GetValueString(&v);
    }
    else
    {
        char number[32];
        std::snprintf(number, sizeof number, "%g", v.real);
        text = number;
    }
    FreeValue(&v);
    return text;
}

void OnCreate(VKObjectBase* self, VKObjectBase*)
{
    if (g_createHook)
    {
        g_createHook(self);
        return;
    }
    RValue url = Text(g_textUrl);
    g_ids.push_back(Call(g_httpGet, self, {url}).real);
    FreeValue(&url);
    RValue echo = Text(g_echoUrl);
    RValue body = Text("score=10");
    g_ids.push_back(Call(g_httpPost, self, {echo, body}).real);
    FreeValue(&echo);
    FreeValue(&body);
}

void OnHttp(VKObjectBase* self, VKObjectBase*)
{
    if (Field(self, "status") == "1")
    {
        return;  // progress
    }
    const double id = std::stod(Field(self, "id"));
    g_answers[id] = Field(self, "http_status") + " " + Field(self, "result");
    g_statuses[id] = Field(self, "status");
    if (g_answers.size() == g_ids.size())
    {
        g_pendingRoom = kPendingRoomGameEnd;
    }
}

void OnStep(VKObjectBase* self, VKObjectBase*)
{
    if (g_stepHook)
    {
        g_stepHook(self);
    }
    // A bound on the wait: ten seconds of frames.
    if (++g_steps > 600)
    {
        g_pendingRoom = kPendingRoomGameEnd;
    }
}

NameIdSlot g_rowSlots[3] = {
    {"kfl_net_Create", 100000}, {"kfl_net_Http", 100001}, {"kfl_net_Step", 100002}};
GameFunctionRow g_rows[3] = {
    {"kfl_net_Create", AsGameFunction(OnCreate), &g_rowSlots[0]},
    {"kfl_net_Http", AsGameFunction(OnHttp), &g_rowSlots[1]},
    {"kfl_net_Step", AsGameFunction(OnStep), &g_rowSlots[2]},
};

void FillTable(GameFunctionTable& table)
{
    table.codeCount = 3;
    table.rows = g_rows;
    table.builtinNameSlots = g_builtinSlots;
}

wadgen::Bytes HttpGame()
{
    return runtest::OneObjectGame("httpgame", g_rows,
                                  {{kEventCreate, 0, 0}, {kEventOther, 62, 1}, {kEventStep, 0, 2}});
}

// Runs the game with the hooks; its exit code, *printed what it wrote.
int RunHttpGame(std::string* printed)
{
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    g_answers.clear();
    g_statuses.clear();
    g_ids.clear();
    g_steps = 0;
    const int code = runtest::RunGameFile(HttpGame(), "httpgame.win", &FillTable, printed);
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    g_createHook = nullptr;
    g_stepHook = nullptr;
    return code;
}

}  // namespace

TEST(HttpGame, AnswersArriveAsHttpEventsWithTheirRequestIds)
{
    httptest::LoopbackServer server;
    g_textUrl = server.Url("/text");
    g_echoUrl = server.Url("/echo");
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    g_answers.clear();
    g_ids.clear();
    g_steps = 0;

    const wadgen::Bytes bytes = HttpGame();
    ASSERT_FALSE(bytes.empty());
    std::string printed;
    const int code = runtest::RunGameFile(bytes, "httpgame.win", &FillTable, &printed);

    EXPECT_EQ(code, 0) << printed;
    ASSERT_EQ(g_ids.size(), 2u);
    EXPECT_EQ(g_ids[1], g_ids[0] + 1);
    EXPECT_EQ(g_answers[g_ids[0]], "200 hello");
    EXPECT_EQ(g_answers[g_ids[1]], "201 POST:score=10");
    EXPECT_LE(g_steps, 600);

    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
}

TEST(HttpGame, AFailedDownloadAnswersMinusOneAndLeavesTheFileAsItWas)
{
    httptest::LoopbackServer server;
    // A body that ends long before its stated length.
    server.Route("/cut",
                 "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\n"
                 "0123456789");
    // A silent server gives up the transfer after half a second without a byte.
    Http_SetTimeouts(2000, 500);
    const runtest::HeldPort refusing;
    struct Case
    {
        const char* name;
        std::string url;
    };
    const Case cases[] = {
        {"refused", "http://127.0.0.1:" + std::to_string(refusing.port()) + "/file"},
        {"silent", server.Url("/hold")},
        {"cut short", server.Url("/cut")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string path;
        g_createHook = [&](VKObjectBase* self) {
            path = SaveLocation_Resolve("download.txt");
            // The save area need not exist yet (a fresh data folder): the test makes it.
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            std::ofstream(path, std::ios::binary) << "old";
            RValue url = Text(c.url);
            RValue name = Text("download.txt");
            g_ids.push_back(Call(g_httpGetFile, self, {url, name}).real);
            FreeValue(&url);
            FreeValue(&name);
        };
        std::string printed;
        EXPECT_EQ(RunHttpGame(&printed), 0) << printed;
        ASSERT_EQ(g_ids.size(), 1u);
        EXPECT_EQ(g_statuses[g_ids[0]], "-1") << printed;
        std::ifstream in(path, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
        EXPECT_LE(g_steps, 600);
    }
    Http_SetTimeouts(30000, 30000);
}

TEST(HttpGame, TheGameEndsWhileAServerSaysNothing)
{
    httptest::LoopbackServer server;
    // The server says nothing until the game has ended; should the runner wait for its
    // transfers, the server gives up after two minutes so that the test ends all the same.
    std::promise<void> gameEnded;
    std::future<void> ended = gameEnded.get_future();
    bool serverGaveUp = false;
    std::thread watchdog([&] {
        serverGaveUp = ended.wait_for(std::chrono::minutes(2)) == std::future_status::timeout;
        server.Release();
    });
    g_createHook = [&](VKObjectBase* self) {
        RValue url = Text(server.Url("/hold"));
        g_ids.push_back(Call(g_httpGet, self, {url}).real);
        FreeValue(&url);
    };
    g_stepHook = [](VKObjectBase*) {
        if (g_steps == 3)
        {
            g_pendingRoom = kPendingRoomGameEnd;
        }
    };
    std::string printed;
    EXPECT_EQ(RunHttpGame(&printed), 0) << printed;
    gameEnded.set_value();
    watchdog.join();
    EXPECT_FALSE(serverGaveUp) << "the end of the game waited for the silent server";
    EXPECT_TRUE(g_answers.empty());
}

}  // namespace http_game_test
