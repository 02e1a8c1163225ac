// A game for hostile-peer tests: a wadgen data file started by the runner's real entry, whose
// one object runs a test's scenario in its Create and Step events and records every networking
// event (Other 68) as its map's fields. The scenario plays the peers on loopback, from the game's
// own events (so what a peer does lands between two steps, in a known order) or from threads of
// its own. The game ends when the scenario says so, or after a time limit (a scenario whose mend
// is missing must still end).
//
// Every built-in a scenario calls goes through the name slots the loader binds, as compiled game
// code calls them.
#pragma once

#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Code/RValue.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Networking/vkServer.h"
#include "Files/Room/RoomStart.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Files/Script/Script_Main.h"
#include "NetworkFixture.h"
#include "Support/BoundGame.h"
#include "Support/RunGameFile.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace hostile
{

struct Scenario
{
    std::function<void(runner::VKObjectBase* self)> create;
    // Runs in every step (from 1 on); true when the scenario is over.
    std::function<bool(runner::VKObjectBase* self, int step)> step;
};

struct Outcome
{
    int code = -1;
    std::string printed;
    bool timedOut = false;
    // The longest time from one step to the next while the scenario ran (from the second step
    // on) that the game's thread spent off the processor of its own accord (blocked in a call or
    // asleep), not running nor waiting to run: on a busy machine steps take longer, but a call
    // that blocks shows as such however busy the machine is.
    double longestStepMs = 0;
    int steps = 0;
};

// The built-ins scenarios call, by name.
inline runner::NameIdSlot g_slots[] = {
    {"network_create_server", 0}, {"network_create_socket", 0}, {"network_create_socket_ext", 0},
    {"network_connect_raw", 0},   {"network_send_packet", 0},   {"network_send_raw", 0},
    {"network_send_udp", 0},      {"network_set_config", 0},    {"network_destroy", 0},
    {"buffer_create", 0},
};
inline runner::NameIdSlot* g_slotList[] = {&g_slots[0], &g_slots[1], &g_slots[2], &g_slots[3],
                                           &g_slots[4], &g_slots[5], &g_slots[6], &g_slots[7],
                                           &g_slots[8], &g_slots[9], nullptr};

inline runner::RValue Text(const std::string& text)
{
    runner::RValue v{};
    runner::MakeStringValue(&v, text.c_str());
    return v;
}

// The built-in's real result (its arguments are freed).
inline double Call(const char* name, runner::VKObjectBase* self, std::vector<runner::RValue> args)
{
    const runner::NameIdSlot* slot =
        std::find_if(std::begin(g_slots), std::end(g_slots),
                     [&](const runner::NameIdSlot& s) { return std::string(s.name) == name; });
    runner::RValue r = runtest::CallBound(*slot, self, args);
    for (runner::RValue& a : args)
    {
        runner::FreeValue(&a);
    }
    const double d = r.real;
    runner::FreeValue(&r);
    return d;
}

// A fixed buffer of the game holding the bytes.
inline double GameBuffer(runner::VKObjectBase* self, const std::string& bytes)
{
    const double id = Call("buffer_create", self,
                           {runner::test::Real(double(std::max<size_t>(bytes.size(), 1))),
                            runner::test::Real(0), runner::test::Real(1)});
    std::copy(bytes.begin(), bytes.end(), runner::Buffer_Get(int32_t(id))->Data());
    return id;
}

// The time this thread has run and waited to run so far, in milliseconds (the kernel's schedule
// statistics; 0 where the system keeps none).
inline double ScheduledMs()
{
    std::ifstream in("/proc/thread-self/schedstat");
    double runNs = 0;
    double waitNs = 0;
    in >> runNs >> waitNs;
    return in ? (runNs + waitNs) / 1e6 : 0.0;
}

inline Scenario* g_scenario = nullptr;
inline Outcome* g_outcome = nullptr;
inline int g_step = 0;
inline std::chrono::steady_clock::time_point g_lastStep;
inline double g_lastScheduledMs = 0;
inline std::chrono::steady_clock::time_point g_deadline;

inline void OnHostileCreate(runner::VKObjectBase* self, runner::VKObjectBase*)
{
    if (g_scenario->create)
    {
        g_scenario->create(self);
    }
    g_lastStep = std::chrono::steady_clock::now();
    g_lastScheduledMs = ScheduledMs();
}

inline void OnHostileStep(runner::VKObjectBase* self, runner::VKObjectBase*)
{
    const auto now = std::chrono::steady_clock::now();
    const double scheduledMs = ScheduledMs();
    // The first step is the game's start (the first frame drawn), not the peers' doing.
    if (g_step > 0)
    {
        const double wallMs = std::chrono::duration<double, std::milli>(now - g_lastStep).count();
        g_outcome->longestStepMs =
            std::max(g_outcome->longestStepMs, wallMs - (scheduledMs - g_lastScheduledMs));
    }
    ++g_step;
    g_outcome->steps = g_step;
    bool done = g_scenario->step(self, g_step);
    if (!done && std::chrono::steady_clock::now() > g_deadline)
    {
        g_outcome->timedOut = true;
        done = true;
    }
    if (done)
    {
        runner::g_pendingRoom = runner::kPendingRoomGameEnd;
    }
    g_lastStep = std::chrono::steady_clock::now();
    g_lastScheduledMs = ScheduledMs();
}

inline void OnHostileNetworking(runner::VKObjectBase*, runner::VKObjectBase*)
{
    nettest::Record(0, runner::kAsyncNetworking);
}

inline runner::NameIdSlot g_rowSlots[3] = {
    {"kfl_hostile_Create", 100000}, {"kfl_hostile_Step", 100001}, {"kfl_hostile_Net", 100002}};
inline runner::GameFunctionRow g_rows[3] = {
    {"kfl_hostile_Create", runner::AsGameFunction(OnHostileCreate), &g_rowSlots[0]},
    {"kfl_hostile_Step", runner::AsGameFunction(OnHostileStep), &g_rowSlots[1]},
    {"kfl_hostile_Net", runner::AsGameFunction(OnHostileNetworking), &g_rowSlots[2]},
};

inline void FillHostileTable(runner::GameFunctionTable& table)
{
    table.codeCount = 3;
    table.rows = g_rows;
    table.builtinNameSlots = g_slotList;
}

// Runs the scenario in a started game; the recorded events are in nettest::g_events.
inline Outcome RunHostileGame(Scenario& scenario, double limitSeconds = 20)
{
    using namespace runner;
    Outcome outcome;
    g_scenario = &scenario;
    g_outcome = &outcome;
    g_step = 0;
    g_deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(int64_t(limitSeconds * 1000));
    nettest::g_events.clear();
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    const wadgen::Bytes bytes = runtest::OneObjectGame(
        "hostile", g_rows, {{kEventCreate, 0, 0}, {kEventStep, 0, 1}, {kEventOther, 68, 2}});
    EXPECT_FALSE(bytes.empty());
    outcome.code = runtest::RunGameFile(bytes, "hostile.win", &FillHostileTable, &outcome.printed);
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    g_scenario = nullptr;
    g_outcome = nullptr;
    return outcome;
}

// ---- Peers ------------------------------------------------------------------------------------

// A blocking TCP connection to the loopback port whose reads and writes give up after ms.
inline int ConnectTo(int port, int ms = 5000)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    timeval tv{ms / 1000, (ms % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(uint16_t(port));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
    {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Exactly n bytes, or fewer when the peer closed or the time ran out.
inline std::string ReadBytes(int fd, size_t n)
{
    std::string out;
    char piece[65536];
    while (out.size() < n)
    {
        const ssize_t r = ::recv(fd, piece, std::min(sizeof piece, n - out.size()), 0);
        if (r <= 0)
        {
            break;
        }
        out.append(piece, size_t(r));
    }
    return out;
}

inline bool SendBytes(int fd, const std::string& bytes)
{
    size_t at = 0;
    while (at < bytes.size())
    {
        const ssize_t n = ::send(fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
        if (n <= 0)
        {
            return false;
        }
        at += size_t(n);
    }
    return true;
}

inline std::string Le32(uint32_t v)
{
    return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

// The packet header and payload of one framed packet.
inline std::string FramedPacket(const std::string& payload)
{
    return Le32(0xdeadc0de) + Le32(12) + Le32(uint32_t(payload.size())) + payload;
}

// The client side of the handshake with a game server: true when the greeting came and the
// answer was acknowledged.
inline bool ShakeHands(int fd)
{
    if (ReadBytes(fd, 18) != std::string("KF:Wrenly-Connect\0", 18))
    {
        return false;
    }
    if (!SendBytes(fd, Le32(runner::kAnswerSignature1) + Le32(runner::kAnswerSignature2) +
                           Le32(16) + Le32(0)))
    {
        return false;
    }
    return ReadBytes(fd, 12) ==
           Le32(runner::kAckSignature1) + Le32(runner::kAckSignature2) + Le32(12);
}

// The recorded networking events of a type.
inline std::vector<nettest::Event> EventsOfType(const char* type)
{
    std::vector<nettest::Event> out;
    for (const nettest::Event& e : nettest::g_events)
    {
        if (e.at("type") == type)
        {
            out.push_back(e);
        }
    }
    return out;
}

// A bound on the time one step spends blocked for the hostile-peer tests: far above the frame
// pacing's sleep (a few milliseconds), below the seconds a blocking socket call costs. The tests
// check that no call blocks where it can be seen directly (the client socket's mode, the order in
// which a peer sees things).
constexpr double kLongestStepMs = 2000;

}  // namespace hostile
