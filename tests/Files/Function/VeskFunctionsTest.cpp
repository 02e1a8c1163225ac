#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/BuiltinVariableTable.h"
#include "Files/Code/RValue.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Code/VariableNames.h"
#include "Files/Function/Function_Data_Structures.h"
#include "Files/Function/Function_Interaction.h"
#include "Files/Function/Vesk_Functions.h"
#include "Files/Run/GameData.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Host/Dialogs/Dialogs.h"
#include "Platform/OsInfo.h"
#include "Platform/OsQueries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vesk_functions_test
{

using namespace runner;
using namespace runner::test;

namespace
{

std::vector<std::string> g_opened;
double RecordOpen(const char* url)
{
    g_opened.emplace_back(url);
    return 0.0;
}

// Finds "save.txt" in the save area and "C:\\notes.txt" as an included file.
bool ResolveFile(const char* name, std::string* path)
{
    if (std::string(name) == "save.txt")
    {
        *path = "/home/player/.local/share/game/save.txt";
        return true;
    }
    if (std::string(name) == "C:\\notes.txt")
    {
        *path = "/opt/game/notes.txt";
        return true;
    }
    return false;
}

class RecordingDialogs final : public host::Dialogs
{
public:
    bool interactive() const override { return false; }
    void showMessage(std::string_view caption, std::string_view text) override
    {
        shown.emplace_back(std::string(caption) + "|" + std::string(text));
    }
    host::ErrorDialogChoice showErrorDialog(std::string_view, std::string_view, bool) override
    {
        return host::ErrorDialogChoice::Abort;
    }
    std::vector<std::string> shown;
};

class VeskFunctions : public testing::Test
{
protected:
    void SetUp() override
    {
        FreeBuiltinFunctions();
        InitVeskFunctions();
        RegisterInteractionFunctions();
        SetUrlOpener(RecordOpen);
        g_opened.clear();
        g_errorSuppressed = false;
    }
    void TearDown() override
    {
        FreeBuiltinFunctions();
        SetUrlOpener(nullptr);
        SetUrlFileResolver(nullptr);
        SetModalDialogHost(nullptr, "", nullptr);
        GameData().header.version2 = false;
    }

    // Calls the built-in and gives the error it raised ("" when none); result keeps its value.
    std::string Call(const char* name, std::vector<RValue> args, RValue* result)
    {
        const int index = FindBuiltinIndex(name);
        EXPECT_GE(index, 0) << name;
        BuiltinFunctionRecord* record = nullptr;
        BuiltinFunction function = nullptr;
        int argc = 0;
        GetBuiltinRecord(index, &record, &function, &argc);
        SetUndefined(result);
        return ErrorOf([&] {
            function(result, nullptr, nullptr, static_cast<int>(args.size()), args.data());
        });
    }
};

}  // namespace

TEST_F(VeskFunctions, UrlOpenHandsWebAddressesOnAndFileNamesThroughTheResolver)
{
    ScopedString web("https://example.com/a//b");
    ScopedString fileScheme("FiLe:/etc/passwd");
    ScopedString saved("save.txt");
    ScopedString drive("C:\\notes.txt");
    ScopedString missing("readme.txt");
    const RValue number = Real(3);

    struct Case
    {
        const char* name;
        std::vector<RValue> args;
        bool resolver;
        const char* error;   // "" for none
        const char* opened;  // null when nothing is opened
    };
    const Case cases[] = {
        {"url_open", {*web.get()}, false, "", "https://example.com/a//b"},
        {"Vesk_OpenURL", {*web.get()}, false, "", "https://example.com/a//b"},
        {"url_open_ext", {*web.get(), number}, false, "", "https://example.com/a//b"},
        {"url_open_full", {*web.get(), number, number}, false, "", "https://example.com/a//b"},
        {"Vesk_OpenURL_full", {*web.get(), number, number}, false, "", "https://example.com/a//b"},
        {"url_open", {*fileScheme.get()}, false, "file URI protocol not support.", nullptr},
        {"url_open", {*saved.get()}, true, "", "file:/home/player/.local/share/game/save.txt"},
        {"url_open", {*drive.get()}, true, "", "file:/opt/game/notes.txt"},
        {"url_open",
         {*missing.get()},
         true,
         "Protocol missing from URL. Should start with http, https, mailto etc or reference a "
         "saved or included file.",
         nullptr},
        {"url_open",
         {*saved.get()},
         false,
         "Protocol missing from URL. Should start with http, https, mailto etc or reference a "
         "saved or included file.",
         nullptr},
        {"url_open", {}, false, "Illegal argument count", nullptr},
        {"url_open_ext", {}, false, "Illegal argument count", nullptr},
        {"url_open", {*web.get(), number}, false, "Illegal argument count", nullptr},
        {"url_open", {number}, false, "Illegal argument type", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.args.size() << " " << c.error);
        g_opened.clear();
        SetUrlFileResolver(c.resolver ? ResolveFile : nullptr);
        RValue result{};
        EXPECT_EQ(Call(c.name, c.args, &result), c.error);
        EXPECT_EQ(GetValueKind(&result), kKindReal);
        EXPECT_EQ(result.real, 0.0);
        if (c.opened != nullptr)
        {
            EXPECT_EQ(g_opened, std::vector<std::string>{c.opened});
        }
        else
        {
            EXPECT_TRUE(g_opened.empty());
        }
    }
}

TEST_F(VeskFunctions, UrlOpenAnswersWhatTheOpenerAnswers)
{
    SetUrlOpener([](const char*) { return 1.0; });
    ScopedString web("mailto:someone@example.com");
    RValue result{};
    EXPECT_EQ(Call("url_open", {*web.get()}, &result), "");
    EXPECT_EQ(result.real, 1.0);
}

TEST_F(VeskFunctions, AnalyticsPairsMustBeStringsAndReals)
{
    ScopedString name("level_done");
    ScopedString key("score");
    struct Case
    {
        std::vector<RValue> args;
        bool malformed;
    };
    const Case cases[] = {
        {{*name.get()}, false},
        {{*name.get(), *key.get(), Real(2.0)}, false},
        {{*name.get(), *key.get(), Real(2.0), Real(7.0)}, false},  // the lone last one is ignored
        {{*name.get(), Real(2.0), *key.get()}, true},
        {{*name.get(), *key.get(), Int32(3)}, true},
        {{*name.get(), *key.get(), Bool(true)}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.args.size());
        RValue result{};
        EXPECT_EQ(Call("analytics_event_ext", c.args, &result),
                  c.malformed ? "malformed analytics parameter must be string, number pair" : "");
        EXPECT_EQ(GetValueKind(&result), kKindUndefined);
    }
}

TEST_F(VeskFunctions, QueriesAnswerTheOsQueries)
{
    RValue result{};
    EXPECT_EQ(Call("os_get_language", {}, &result), "");
    EXPECT_STREQ(GetValueString(&result), GetOSLanguage());
    FreeValue(&result);
    EXPECT_EQ(Call("os_get_region", {}, &result), "");
    EXPECT_EQ(GetValueString(&result), GetOSRegion());
    FreeValue(&result);

    EXPECT_EQ(Call("os_is_network_connected", {Bool(false)}, &result), "");
    EXPECT_EQ(result.real, IsNetworkConnected() ? 1.0 : 0.0);
    EXPECT_EQ(Call("display_get_dpi_x", {}, &result), "");
    EXPECT_EQ(result.real, static_cast<double>(GetDisplayDpiX()));
    EXPECT_EQ(Call("Vesk_GetDevice", {}, &result), "");
    EXPECT_EQ(result.real, -1.0);
    EXPECT_EQ(Call("Vesk_GetCPUDetails", {}, &result), "");
    EXPECT_EQ(result.real, 0.0);

    // The hooks of other platforms leave the result undefined.
    for (const char* name : {"os_powersave_enable", "shop_leave_rating", "analytics_event"})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(Call(name, {Bool(true)}, &result), "");
        EXPECT_EQ(GetValueKind(&result), kKindUndefined);
    }
}

TEST_F(VeskFunctions, OsVariablesAreReadOnlyRowsThatReadAsReals)
{
    struct Case
    {
        const char* name;
        double expected;
    };
    const Case cases[] = {
        {"os_type", 0.0},     {"os_device", -1.0},      {"os_version", GetOSVersion()},
        {"os_browser", -1.0}, {"browser_width", 640.0}, {"browser_height", 480.0},
    };
    ResetBuiltinVariables();
    InitOSVariables();
    ASSERT_EQ(GetBuiltinVariableCount(), 6);
    for (int row = 0; row < 6; ++row)
    {
        const Case& c = cases[row];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindBuiltinVariable(c.name), row);
        EXPECT_EQ(GetBuiltinVariableRecord(row)->writable, 0);
        RValue out{};
        SetUndefined(&out);
        EXPECT_TRUE(GetBuiltinVariable(nullptr, row, kNoArrayIndex, &out));
        EXPECT_EQ(GetValueKind(&out), kKindReal);
        EXPECT_EQ(out.real, c.expected);
        const RValue value = Real(5);
        EXPECT_FALSE(SetBuiltinVariable(nullptr, row, kNoArrayIndex, &value));
    }
    ResetBuiltinVariables();
}

TEST_F(VeskFunctions, ShowMessageShowsTheValueTextWithHashLineBreaksInOlderGames)
{
    RecordingDialogs dialogs;
    SetModalDialogHost(&dialogs, "My Game", nullptr);
    ScopedString text("one#two\\#three");
    RValue result{};

    GameData().header.version2 = false;
    EXPECT_EQ(Call("show_message", {*text.get()}, &result), "");
    EXPECT_EQ(GetValueKind(&result), kKindUndefined);
    GameData().header.version2 = true;
    EXPECT_EQ(Call("show_message", {*text.get()}, &result), "");
    EXPECT_EQ(Call("show_message", {Real(2.5)}, &result), "");
    EXPECT_EQ(dialogs.shown, (std::vector<std::string>{"My Game|one\ntwo#three",
                                                       "My Game|one#two\\#three", "My Game|2.50"}));
}

TEST(OsInfo, TheMapListsTheAdapterThenTheMachineIdAndTheWordSize)
{
    VideoAdapterInfo adapter;
    adapter.description = "Test Adapter";
    adapter.vendorId = 0x10DE;
    adapter.dedicatedVideoMemory = 1ull << 33;
    int device = 0;
    adapter.device = &device;
    SetVideoAdapterInfo(adapter);

    const std::vector<OSInfoEntry> entries = GetOSInfoEntries();
    std::vector<std::string> keys;
    for (const OSInfoEntry& entry : entries)
    {
        keys.push_back(entry.key);
    }
    EXPECT_EQ(keys,
              (std::vector<std::string>{
                  "video_adapter_description", "video_adapter_vendorid", "video_adapter_deviceid",
                  "video_adapter_subsysid", "video_adapter_revision",
                  "video_adapter_dedicatedvideomemory", "video_adapter_dedicatedsystemmemory",
                  "video_adapter_sharedsystemmemory", "video_d3d11_device", "video_d3d11_context",
                  "video_d3d11_swapchain", "udid", "is64bit"}));
    ASSERT_EQ(entries.size(), 13u);
    EXPECT_EQ(entries[0].text, "Test Adapter");
    EXPECT_EQ(entries[1].number, 4318.0);
    EXPECT_EQ(entries[5].number, 8589934592.0);
    EXPECT_EQ(entries[8].kind, OSInfoEntry::Kind::Pointer);
    EXPECT_EQ(entries[8].pointer, &device);
    EXPECT_EQ(entries[11].kind, OSInfoEntry::Kind::Text);
    EXPECT_EQ(entries[11].text, GetMachineGuid());
    EXPECT_EQ(entries[12].number, 1.0);
    SetVideoAdapterInfo({});
}

TEST_F(VeskFunctions, OsGetInfoAnswersANewMapOfTheMachineEachCall)
{
    int device = 0;
    VideoAdapterInfo adapter;
    adapter.description = "Test Adapter";
    adapter.device = &device;
    SetVideoAdapterInfo(adapter);

    RValue first{};
    RValue second{};
    EXPECT_EQ(Call("os_get_info", {}, &first), "");
    EXPECT_EQ(Call("os_get_info", {}, &second), "");
    EXPECT_NE(first.real, second.real);
    for (const RValue& handle : {first, second})
    {
        const CDS_Map* map = DS_MapGet(static_cast<int32_t>(handle.real));
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->Size(), 13);
        const auto find = [&](const char* key) {
            RValue k{};
            SetStringValue(&k, key);
            const DSMapEntry* entry = map->Find(&k);
            FreeValue(&k);
            return entry != nullptr ? &entry->value : nullptr;
        };
        ASSERT_NE(find("udid"), nullptr);
        EXPECT_STREQ(GetValueString(find("udid")), GetMachineGuid().c_str());
        EXPECT_EQ(find("is64bit")->real, 1.0);
        EXPECT_STREQ(GetValueString(find("video_adapter_description")), "Test Adapter");
        ASSERT_EQ(GetValueKind(find("video_d3d11_device")), kKindPtr);
        EXPECT_EQ(find("video_d3d11_device")->ptr, &device);
    }
    DS_FreeAll();
    SetVideoAdapterInfo({});
}

TEST_F(VeskFunctions, ReleaseModeBindsTheSilentGridCellsAndBackAgain)
{
    InitDSFunctions();
    const int32_t grid = DS_GridCreate(2, 2);
    const RValue outside[] = {Real(grid), Real(5), Real(0), Real(1)};
    RValue result{};
    struct Step
    {
        double release;
        bool raises;  // a bad handle raises only while checking
    };
    for (const Step step : {Step{1, false}, Step{0, true}, Step{0.49, true}, Step{0.5, false}})
    {
        SCOPED_TRACE(step.release);
        EXPECT_EQ(Call("kfl_release_mode", {Real(step.release)}, &result), "");
        EXPECT_EQ(GetValueKind(&result), kKindUndefined);
        EXPECT_EQ(g_indexChecking, step.raises);
        EXPECT_EQ(Call("ds_grid_get", {Real(grid + 3), Real(0), Real(0)}, &result),
                  step.raises ? "Data structure with index does not exist." : "");
        EXPECT_EQ(Call("ds_grid_set", {outside[0], outside[1], outside[2], outside[3]}, &result),
                  "");
    }
    EXPECT_EQ(Call("kfl_release_mode", {Real(0)}, &result), "");
    DS_FreeAll();
}

}  // namespace vesk_functions_test
