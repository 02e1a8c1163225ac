// Networking as game logic meets it: a data file from wadgen started by the real program entry,
// whose Create handler opens a server and connects a client to it on loopback and sends a packet;
// the networking events (Other 68) arrive through the frame step's Network stage and the
// asynchronous stage, and the handler reads async_load and the packet's buffer.
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Code/RValue.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Room/RoomStart.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Files/Variable/Variable_Instance.h"
#include "NetworkFixture.h"
#include "Support/BoundGame.h"
#include "Support/RunGameFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace network_game_test
{

using namespace runner;
using runner::test::Real;

namespace
{

int g_port = 0;
int g_steps = 0;
double g_connectResult = -99;
std::vector<std::string> g_seen;

NameIdSlot g_createServer{"network_create_server", 0};
NameIdSlot g_createSocket{"network_create_socket", 0};
NameIdSlot g_connect{"network_connect", 0};
NameIdSlot g_sendPacket{"network_send_packet", 0};
NameIdSlot g_bufferCreate{"buffer_create", 0};
NameIdSlot g_bufferWrite{"buffer_write", 0};
NameIdSlot g_bufferRead{"buffer_read", 0};
NameIdSlot g_findValue{"ds_map_find_value", 0};
NameIdSlot* g_builtinSlots[] = {&g_createServer, &g_createSocket, &g_connect,
                                &g_sendPacket,   &g_bufferCreate, &g_bufferWrite,
                                &g_bufferRead,   &g_findValue,    nullptr};

RValue Call(const NameIdSlot& slot, VKObjectBase* self, std::vector<RValue> args)
{
    RValue r = runtest::CallBound(slot, self, args);
    for (RValue& a : args)
    {
        FreeValue(&a);
    }
    return r;
}

RValue Text(const char* text)
{
    RValue v{};
    MakeStringValue(&v, text);
    return v;
}

double Field(VKObjectBase* self, const char* key)
{
    RValue v = Call(g_findValue, self, {Real(g_asyncLoadMapId), Text(key)});
    const double d = v.real;
    FreeValue(&v);
    return d;
}

void OnCreate(VKObjectBase* self, VKObjectBase*)
{
    // The server takes a port of the system's choosing; the client connects to that one.
    const double server = Call(g_createServer, self, {Real(0), Real(0), Real(4)}).real;
    g_port = nettest::BoundPort(server);
    const double client = Call(g_createSocket, self, {Real(0)}).real;
    RValue host = Text("127.0.0.1");
    g_connectResult = Call(g_connect, self, {Real(client), host, Real(g_port)}).real;
    const double buffer = Call(g_bufferCreate, self, {Real(4), Real(0), Real(1)}).real;
    Call(g_bufferWrite, self, {Real(buffer), Real(5), Real(0xC0FFEE)});
    Call(g_sendPacket, self, {Real(client), Real(buffer), Real(4)});
}

void OnNetworking(VKObjectBase* self, VKObjectBase*)
{
    const int type = int(Field(self, "type"));
    std::string seen = std::to_string(type);
    if (type == 3)
    {
        const double buffer = Field(self, "buffer");
        RValue value = Call(g_bufferRead, self, {Real(buffer), Real(5)});
        seen += " " + std::to_string(int64_t(ValueToReal(&value))) + " size " +
                std::to_string(int(Field(self, "size")));
        g_pendingRoom = kPendingRoomGameEnd;
    }
    g_seen.push_back(seen);
}

void OnStep(VKObjectBase*, VKObjectBase*)
{
    if (++g_steps > 300)
    {
        g_pendingRoom = kPendingRoomGameEnd;
    }
}

NameIdSlot g_rowSlots[3] = {
    {"kfl_sock_Create", 100000}, {"kfl_sock_Net", 100001}, {"kfl_sock_Step", 100002}};
GameFunctionRow g_rows[3] = {
    {"kfl_sock_Create", AsGameFunction(OnCreate), &g_rowSlots[0]},
    {"kfl_sock_Net", AsGameFunction(OnNetworking), &g_rowSlots[1]},
    {"kfl_sock_Step", AsGameFunction(OnStep), &g_rowSlots[2]},
};

void FillTable(GameFunctionTable& table)
{
    table.codeCount = 3;
    table.rows = g_rows;
    table.builtinNameSlots = g_builtinSlots;
}

}  // namespace

namespace
{

// Starts the networking game with the given options; its exit code, *printed what it wrote.
int RunNetworkGame(std::string* printed, const std::vector<std::string>& options = {})
{
    g_port = 0;
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    g_seen.clear();
    g_steps = 0;
    const wadgen::Bytes bytes = runtest::OneObjectGame(
        "netgame", g_rows, {{kEventCreate, 0, 0}, {kEventOther, 68, 1}, {kEventStep, 0, 2}});
    EXPECT_FALSE(bytes.empty());
    const int code =
        runtest::RunGameFile(bytes, "netgame.win", &FillTable, printed, nullptr, {}, options);
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    return code;
}

}  // namespace

TEST(NetworkGame, ServerAndClientEventsArriveThroughTheFrameStep)
{
    std::string printed;
    const int code = RunNetworkGame(&printed);
    EXPECT_EQ(code, 0) << printed;
    EXPECT_EQ(g_connectResult, 0);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"1", "3 12648430 size 4"})) << printed;
    EXPECT_LE(g_steps, 300);
    EXPECT_EQ(printed.find("WRI : "), std::string::npos) << printed;
}

TEST(NetworkGame, NetworkDebugDumpsWhatIsSentAndReceived)
{
    std::string printed;
    ASSERT_EQ(RunNetworkGame(&printed, {"-networkdebug"}), 0) << printed;
    ASSERT_EQ(g_seen, (std::vector<std::string>{"1", "3 12648430 size 4"})) << printed;
    // Sent: the four payload bytes of 0xC0FFEE as a u32 (the send in the Create event, before
    // the first step), none of them a letter or digit. Received: the packet with its header.
    EXPECT_NE(printed.find("WRI : 00000000 ::  ee ff c0 00\t . . . .\n"), std::string::npos)
        << printed;
    EXPECT_NE(printed.find("RCV : 00000000 ::  de c0 ad de 0c 00 00 00 04 00 00 00 ee ff c0 00\t"
                           " . . . . . . . . . . . . . . . .\n"),
              std::string::npos)
        << printed;
}

}  // namespace network_game_test
