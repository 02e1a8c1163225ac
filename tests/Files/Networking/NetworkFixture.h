// A fixture for the networking tests: the network, buffer and ds_* built-ins registered, every
// networking event of the asynchronous stage recorded as its map's fields, and a pump that runs
// the per-step poll and the asynchronous stage until the wanted events are in (bounded).
#pragma once

#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Function/Function_Data_Structures.h"
#include "Files/Function/Function_Network.h"
#include "Files/Networking/Network_Main.h"
#include "Files/Networking/vkSocket.h"
#include "Files/Run/EventPasses.h"
#include "Files/Support/Async_Requests.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Variable/Variable_Instance.h"
#include "Support/BuiltinCall.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace nettest
{

using Event = std::map<std::string, std::string>;

inline std::vector<Event> g_events;

inline std::string TextOf(const runner::RValue& v)
{
    if (runner::GetValueKind(&v) == runner::kKindString)
    {
        return runner::GetValueString(&v);
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", v.real);
    return text;
}

// Each networking event's map, plus "bytes" with the data event's buffer as text.
inline void Record(int32_t, int32_t number)
{
    if (number != runner::kAsyncNetworking)
    {
        return;
    }
    Event event;
    if (const runner::CDS_Map* map = runner::DS_MapGet(runner::g_asyncLoadMapId))
    {
        for (const runner::DSMapEntry* e = map->FindFirst(); e != nullptr;
             e = map->FindNext(&e->key))
        {
            event[TextOf(e->key)] = TextOf(e->value);
        }
    }
    if (event["type"] == "3")
    {
        if (const runner::IBuffer* b = runner::Buffer_Get(std::stoi(event["buffer"])))
        {
            event["bytes"] =
                std::string(reinterpret_cast<const char*>(b->Data()), size_t(b->Size()));
        }
    }
    g_events.push_back(event);
}

// The port a socket or server slot is bound to: a server or socket made on port 0 is given a
// free one by the system, so no test guesses a port that another program may take meanwhile.
inline int BoundPort(double slot)
{
    const runner::vkSocket* s = runner::SocketSlot_Socket(int32_t(slot));
    return s != nullptr ? int(runner::host::netLocalPort(s->handle)) : -1;
}

// What the runner prints to the standard output while the capture lives, readable at any time,
// so that a test can pump until a line has been printed instead of for a while.
class PrintCapture
{
public:
    PrintCapture()
    {
        std::fflush(stdout);
        file_ = std::tmpfile();
        saved_ = ::dup(STDOUT_FILENO);
        ::dup2(::fileno(file_), STDOUT_FILENO);
    }
    ~PrintCapture() { End(); }
    PrintCapture(const PrintCapture&) = delete;
    PrintCapture& operator=(const PrintCapture&) = delete;

    // Everything printed so far.
    std::string Text()
    {
        std::fflush(stdout);
        std::string text;
        char piece[4096];
        for (off_t at = 0;;)
        {
            const ssize_t n = ::pread(::fileno(file_), piece, sizeof piece, at);
            if (n <= 0)
            {
                return text;
            }
            text.append(piece, size_t(n));
            at += n;
        }
    }
    bool Printed(const std::string& part) { return Text().find(part) != std::string::npos; }
    // The standard output goes where it went before; returns what was printed.
    std::string End()
    {
        if (file_ == nullptr)
        {
            return text_;
        }
        text_ = Text();
        ::dup2(saved_, STDOUT_FILENO);
        ::close(saved_);
        std::fclose(file_);
        file_ = nullptr;
        return text_;
    }

private:
    std::FILE* file_ = nullptr;
    int saved_ = -1;
    std::string text_;
};

class Network : public testing::Test
{
protected:
    void SetUp() override
    {
        runner::FreeBuiltinFunctions();
        runner::InitDSFunctions();
        runner::InitBufferFunctions();
        runner::InitNetworkingFunctions();
        runner::GetNetworkSettings() = runner::NetworkSettings{};
        g_events.clear();
        runner::g_eventPassHooks.sequenceRoomEvent = &Record;
    }
    void TearDown() override
    {
        runner::Network_FreeAll();
        runner::Async_Step();
        runner::g_eventPassHooks = runner::EventPassHooks{};
        runner::GetNetworkSettings() = runner::NetworkSettings{};
        runner::Buffer_FreeAll();
        runner::FreeBuiltinFunctions();
    }

    double Call(const char* name, std::vector<runner::RValue> args)
    {
        runner::RValue v = runner::test::CallBuiltin(name, args, &error);
        for (runner::RValue& arg : args)
        {
            runner::FreeValue(&arg);
        }
        const double d = v.real;
        runner::FreeValue(&v);
        return d;
    }
    static runner::RValue Real(double d) { return runner::test::Real(d); }
    static runner::RValue Text(const std::string& s)
    {
        runner::RValue v{};
        runner::MakeStringValue(&v, s.c_str());
        return v;
    }
    // A fixed buffer holding the bytes.
    // A server made by the built-in (network_create_server or its _raw form) on a port the system
    // picks; *port receives that port.
    double StartServer(const char* builtin, int kind, int maximum, int* port)
    {
        const double server = Call(builtin, {Real(kind), Real(0), Real(maximum)});
        *port = BoundPort(server);
        return server;
    }
    double Buffer(const std::string& bytes)
    {
        const int32_t id = runner::Buffer_Create(int32_t(bytes.size()), runner::kBufferFixed, 1);
        std::copy(bytes.begin(), bytes.end(), runner::Buffer_Get(id)->Data());
        return id;
    }
    // Polls and dispatches until done() holds (or a minute has passed, far more than a loaded
    // machine needs); false on time-out.
    bool PumpUntil(const std::function<bool()>& done)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (std::chrono::steady_clock::now() < until)
        {
            runner::Network_Poll();
            runner::Async_Step();
            if (done())
            {
                return true;
            }
            usleep(1000);
        }
        return false;
    }
    // Polls and dispatches for a while (for what must not happen, or to let bytes travel).
    void PumpFor(int ms)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < until)
        {
            runner::Network_Poll();
            runner::Async_Step();
            usleep(1000);
        }
    }
    // The recorded events of a type.
    static std::vector<Event> OfType(const char* type)
    {
        std::vector<Event> out;
        for (const Event& e : g_events)
        {
            if (e.at("type") == type)
            {
                out.push_back(e);
            }
        }
        return out;
    }
    bool PumpEvents(const char* type, size_t n)
    {
        return PumpUntil([&] { return OfType(type).size() >= n; });
    }

    std::string error;
};

}  // namespace nettest
