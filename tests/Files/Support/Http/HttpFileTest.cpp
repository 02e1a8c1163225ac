// http_get_file: the body of the answer goes into the named file of the save folder, and the
// result names the resolved path.
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Function/Function_Http.h"
#include "Files/IO/SandboxFixture.h"
#include "Files/Run/EventPasses.h"
#include "Files/Support/Http_Requests.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Variable/Variable_Instance.h"
#include "LoopbackServer.h"
#include "Support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <string>
#include <thread>

namespace http_file_test
{

using namespace runner;

namespace
{

// Empty means that no final answer has arrived; the test's wait loop polls for that.
std::map<std::string, std::string> g_final;

// Runs as the event hook and copies the async map's fields into strings, so the test can check
// them after the map is gone.
void Record(int32_t, int32_t)
{
    const CDS_Map* map = DS_MapGet(g_asyncLoadMapId);
    if (map == nullptr)
    {
        return;
    }
    std::map<std::string, std::string> fields;
    for (const DSMapEntry* e = map->FindFirst(); e != nullptr; e = map->FindNext(&e->key))
    {
        // Numbers are cut to integers, so a real status of 0 becomes "0".
        fields[GetValueString(&e->key)] = GetValueKind(&e->value) == kKindString
                                              ? GetValueString(&e->value)
                                              : std::to_string(int(e->value.real));
    }
    // Status 1 is an interim report and is skipped. Anything else ends the wait, including a map
    // without a status, whose field reads as an empty string.
    if (fields["status"] != "1")
    {
        g_final = fields;
    }
}

class HttpFile : public filestest::SandboxTree
{};

}  // namespace

TEST_F(HttpFile, TheBodyLandsInTheSaveFolder)
{
    httptest::LoopbackServer server;
    FreeBuiltinFunctions();
    InitHttpFunctions();
    g_final.clear();
    // The hook is in place before the request starts, so no answer can be missed.
    g_eventPassHooks.sequenceRoomEvent = &Record;
    std::string error;
    RValue url{};
    MakeStringValue(&url, server.Url("/text").c_str());
    RValue name{};
    MakeStringValue(&name, "downloads/page.txt");
    RValue id = test::CallBuiltin("http_get_file", {url, name}, &error);
    // The arguments are released while the request may still be running, so it cannot depend on
    // them.
    FreeValue(&url);
    FreeValue(&name);
    EXPECT_GE(id.real, 0.0);
    // The deadline makes a lost answer a failed test instead of an endless loop.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (g_final.empty() && std::chrono::steady_clock::now() < until)
    {
        Async_Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Shutdown and the resets come before the ASSERT, which returns at once on failure and would
    // otherwise leave the hook set for later tests.
    Http_Shutdown();
    g_eventPassHooks = EventPassHooks{};
    FreeBuiltinFunctions();
    ASSERT_FALSE(g_final.empty());
    EXPECT_EQ(g_final["status"], "0");
    // The script passed a relative name, and the answer gives the full path inside the save
    // folder.
    EXPECT_EQ(g_final["result"], (save / "downloads" / "page.txt").string());
    std::ifstream in(save / "downloads" / "page.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "hello");
}

}  // namespace http_file_test
