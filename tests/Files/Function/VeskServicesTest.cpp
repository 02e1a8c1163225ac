// The hash, base64 and cloud built-ins, the stubs of other platforms and the order in which the
// platform module registers its names.
#include "../IO/SandboxFixture.h"

#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/RValue.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Function/Vesk_Functions.h"
#include "Files/Function/Vesk_Hashes.h"
#include "Files/Function/Vesk_Stubs.h"
#include "Files/Support/Async_Requests.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Platform/Console.h"
#include "Platform/OsQueries.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace vesk_services_test
{

using namespace runner;
using namespace runner::test;

namespace
{

// Calls the first built-in of that name; the error it raised ("" when none).
std::string CallByName(const char* name, std::vector<RValue> args, RValue* result)
{
    const int index = FindBuiltinIndex(name);
    EXPECT_GE(index, 0) << name;
    if (index < 0)
    {
        return "unregistered";
    }
    BuiltinFunctionRecord* record = nullptr;
    BuiltinFunction function = nullptr;
    int argc = 0;
    GetBuiltinRecord(index, &record, &function, &argc);
    FreeValue(result);
    SetUndefined(result);
    return ErrorOf(
        [&] { function(result, nullptr, nullptr, static_cast<int>(args.size()), args.data()); });
}

int RegisteredArgc(const char* name)
{
    BuiltinFunctionRecord* record = nullptr;
    BuiltinFunction function = nullptr;
    int argc = -99;
    GetBuiltinRecord(FindBuiltinIndex(name), &record, &function, &argc);
    return argc;
}

// The text a one-argument built-in answers for a text argument.
std::string TextOf(const char* name, const char* argument)
{
    ScopedString text(argument);
    RValue result{};
    EXPECT_EQ(CallByName(name, {*text.get()}, &result), "") << name;
    EXPECT_EQ(GetValueKind(&result), kKindString) << name;
    std::string out = GetValueString(&result);
    FreeValue(&result);
    return out;
}

class PlatformBuiltins : public filestest::SandboxTree
{
protected:
    void SetUp() override
    {
        SandboxTree::SetUp();
        FreeBuiltinFunctions();
        InitPushFunctions();
        InitVeskFunctions();
        InitWin8Functions();
    }
    void TearDown() override
    {
        FreeBuiltinFunctions();
        SandboxTree::TearDown();
    }
};

}  // namespace

TEST_F(PlatformBuiltins, StringDigestsHashUtf8BytesOrSixteenBitUnits)
{
    struct Case
    {
        const char* name;
        const char* text;
        const char* hex;
    };
    const Case cases[] = {
        {"md5_string_utf8", "", "d41d8cd98f00b204e9800998ecf8427e"},
        {"sha1_string_utf8", "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"md5_string_utf8", "abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"sha1_string_utf8", "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        // ASCII as 16-bit units is its UTF-16LE bytes.
        {"md5_string_unicode", "ab", "aa3a791e273bce9cf4a2a7caa9028b36"},
        {"sha1_string_unicode", "ab", "5b4085401e259f3918fb1701d3d9399c2c8cce73"},
        {"md5_string_unicode", "\xC3\xA9", "ed71e8ffd3d8c47c1a2e22c53cd384aa"},
        // U+1F600 is two units: its low 16 bits (F600), then the bits above (0001).
        {"md5_string_unicode", "a\xF0\x9F\x98\x80", "258580ee252dca40e905b660d43e744f"},
        {"sha1_string_unicode", "a\xF0\x9F\x98\x80", "c18880f707edfe8968142f6d3098c4d2bc826e4a"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.text);
        EXPECT_EQ(TextOf(c.name, c.text), c.hex);
    }
    const std::vector<std::byte> units = SixteenBitUnitBytes("a\xF0\x9F\x98\x80");
    const std::vector<std::byte> expected = {std::byte{0x61}, std::byte{0},    std::byte{0x00},
                                             std::byte{0xF6}, std::byte{0x01}, std::byte{0}};
    EXPECT_EQ(units, expected);
}

TEST_F(PlatformBuiltins, FileDigestsPreferTheSavedCopyAndGiveNoTextForMissingNames)
{
    Write(program / "both.txt", "included");
    Write(program / "only.txt", "included");
    Write(save / "both.txt", "saved");
    EXPECT_EQ(TextOf("md5_file", "both.txt"), "536a056b710e94b16169efd17a4a657b");
    EXPECT_EQ(TextOf("md5_file", "only.txt"), "99f78c54130e752954404fff0707dcbd");
    EXPECT_EQ(TextOf("sha1_file", "only.txt"), "00f554d678f26112aad9d51d7a8d2d590eb74801");
    // A large saved file streams through in pieces.
    Write(save / "big.bin", std::string(1000000, 'a'));
    EXPECT_EQ(TextOf("sha1_file", "big.bin"), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");

    for (const char* name : {"md5_file", "sha1_file"})
    {
        SCOPED_TRACE(name);
        ScopedString missing("missing.txt");
        RValue result{};
        EXPECT_EQ(CallByName(name, {*missing.get()}, &result), "");
        EXPECT_EQ(GetValueKind(&result), kKindString);
        EXPECT_STREQ(GetValueString(&result), "");
        FreeValue(&result);
    }
}

TEST_F(PlatformBuiltins, Base64RoundTripsAndStopsAtTheFirstForeignCharacter)
{
    struct Case
    {
        const char* name;
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"base64_encode", "", ""},
        {"base64_encode", "a", "YQ=="},
        {"base64_encode", "ab", "YWI="},
        {"base64_encode", "abc", "YWJj"},
        {"base64_encode", "\xC3\xA9t\xC3\xA9", "w6l0w6k="},
        {"base64_decode", "YWJj", "abc"},
        {"base64_decode", "YWJj!!!!", "abc"},   // the valid encoding alone
        {"base64_decode", "YWJjZA", "abcd"},    // a last group of two gives one byte
        {"base64_decode", "YWJjZGU", "abcde"},  // of three, two
        {"base64_decode", "YQ==YWJj", "a"},     // stops at the first '='
        {"base64_decode", "YQBi", "a"},         // decoded data ends at a zero byte
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.in);
        EXPECT_EQ(TextOf(c.name, c.in), c.out);
    }
    const std::string text = "any text, even \"quoted\" / with +";
    EXPECT_EQ(TextOf("base64_decode", TextOf("base64_encode", text.c_str()).c_str()), text);
}

TEST_F(PlatformBuiltins, StubNamesResolveWithTheirCountsAndNeutralAnswers)
{
    struct Case
    {
        const char* name;
        int argc;
        double result;
    };
    const Case cases[] = {
        {"xboxone_fire_event", -1, -1},
        {"xboxlive_fire_event", -1, -1},
        {"switch_leaderboard_post_common_data", -1, -1},
        {"xboxone_get_user_count", 0, -1},
        {"switch_controller_get_default joycon_assignment", 0, -1},
        {"switch_free_communication_available", 0, -1},
        {"psn_account_id_for_pad", 1, -1},
        {"switch_mask_profanity", 1, -1},
        {"matchmaking_start", 2, -1},
        {"switch_leaderboard_post_score", 3, -1},
        {"zub_start_movie_recording", 4, -1},
        {"switch_irsensor_moment_config_set_window_of_interest", 5, -1},
        {"switch_controller_vibrate_hd", 6, -1},
        {"switch_matchmaking_session_autojoin", 7, -1},
        {"switch_controller_support_set_all", 8, -1},
        {"winphone_tile_cycle_images", -1, 0},
        {"achievement_available", 0, 0},
        {"achievement_login_status", 0, 0},
        {"extension_stubfunc_real", 0, 0},
        {"achievement_post", 2, 0},
        {"winphone_tile_small_background_image", 1, 0},
        {"achievement_send_challenge", 5, 0},
        {"clickable_add", 6, 0},
        {"clickable_add_ext", 8, 0},
        {"push_get_application_badge_number", 0, -1},
        {"push_set_application_badge_number", 1, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RegisteredArgc(c.name), c.argc);
        RValue result{};
        // The stubs read no argument, whatever is passed.
        EXPECT_EQ(CallByName(c.name, {Real(1), Real(2), Real(3)}, &result), "");
        EXPECT_EQ(GetValueKind(&result), kKindReal);
        EXPECT_EQ(result.real, c.result);
    }

    // Every name of the other platforms' lists, and no other, is bound to the two silent stubs:
    // 362 names to -1 (one of them twice) and 45 to 0.
    int minusOne = 0;
    int zero = 0;
    for (int i = 0; i < GetBuiltinFunctionCount(); ++i)
    {
        BuiltinFunctionRecord* record = nullptr;
        BuiltinFunction function = nullptr;
        int argc = 0;
        GetBuiltinRecord(i, &record, &function, &argc);
        const bool push = std::strncmp(GetBuiltinName(record), "push_", 5) == 0;
        minusOne += function == Builtin_StubMinusOne && !push;
        zero += function == Builtin_StubZero;
    }
    EXPECT_EQ(minusOne, 363);
    EXPECT_EQ(zero, 45);
}

TEST_F(PlatformBuiltins, LoggingStubsWriteTheirLineOnEveryCall)
{
    struct Case
    {
        const char* name;
        int argc;
        const char* line;
    };
    const Case cases[] = {
        {"win8_share_url", 3, "Windows8 functionality not supported\n"},
        {"win8_secondarytile_pin", 8, "Windows8 functionality not supported\n"},
        {"uwp_appbar_enable", 1, "Windows UWP functionality not supported\n"},
        {"uwp_appbar_add_element", 7, "Windows UWP functionality not supported\n"},
        {"push_local_notification", 4,
         "Push notification functionality not supported on this platform\n"},
        {"xboxlive_fire_event", -1, ""},
        {"achievement_post", 2, ""},
        {"push_get_application_badge_number", 0, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RegisteredArgc(c.name), c.argc);
        RValue result{};
        testing::internal::CaptureStdout();
        CallByName(c.name, {}, &result);
        CallByName(c.name, {}, &result);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(c.line) + c.line);
    }
}

TEST_F(PlatformBuiltins, NamesRegisterInTheModulesFixedSequence)
{
    FreeBuiltinFunctions();
    InitVeskFunctions();
    const auto at = [](const char* name) { return FindBuiltinIndex(name); };
    // Virtual keys first, the older names before the newer.
    EXPECT_EQ(at("Vesk_AddVirtualKey"), 0);
    EXPECT_EQ(at("virtual_key_add"), 1);
    // Each group after the one before it.
    const char* const sequence[] = {
        "virtual_key_hide",
        "achievement_available",
        "cloud_file_save",
        "url_open",
        "clickable_add",
        "shop_leave_rating",
        "Vesk_GetPlatform",
        "get_timer",
        "os_get_config",
        "video_status",
        "code_is_compiled",
        "display_get_gui_width",
        "achievement_login_status",
        "device_mouse_x",
        "device_get_tilt_x",
        "device_is_keypad_open",
        "os_is_paused",
        "window_has_focus",
        "base64_encode",
        "md5_string_unicode",
        "os_is_network_connected",
        "os_powersave_enable",
        "os_lock_orientation",
        "analytics_event_ext",
        "winphone_tile_title",
        "kfl_release_mode",
        "application_surface_enable",
        "extension_stubfunc_real",
        "extension_stubfunc_string",
        "xboxone_fire_event",
        "zub_start_movie_recording",
        "zub_input_playback",
        "zub_save_input_playback",
        "switch_controller_support_set_all",
    };
    for (size_t i = 1; i < std::size(sequence); ++i)
    {
        SCOPED_TRACE(sequence[i]);
        EXPECT_LT(at(sequence[i - 1]), at(sequence[i]));
    }
    // zub playback comes right after the last movie-recording stub; the repeated name is the
    // module's last, and the script runtime's own built-ins follow it.
    EXPECT_EQ(at("zub_input_playback"), at("zub_start_movie_recording") + 1);
    const int runtime = at("@@NewKFLObject@@");
    ASSERT_GT(runtime, 0);
    BuiltinFunctionRecord* record = nullptr;
    BuiltinFunction function = nullptr;
    int argc = 0;
    GetBuiltinRecord(runtime - 1, &record, &function, &argc);
    EXPECT_STREQ(GetBuiltinName(record), "psn_account_id_for_pad");
    EXPECT_LT(at("psn_account_id_for_pad"), runtime - 1);
    EXPECT_EQ(at("@@CopyStatic@@"), GetBuiltinFunctionCount() - 1);
}

TEST_F(PlatformBuiltins, CloudSavesAnswerTheNextRequestIdWithoutTakingIt)
{
    Write(save / "slot.sav", "data");
    const double next = Async_PeekRequestId();
    ScopedString name("slot.sav");
    ScopedString missing("nowhere.sav");
    ScopedString description("desc");
    struct Case
    {
        const char* builtin;
        std::vector<RValue> args;
        const char* error;
        double result;
    };
    const Case cases[] = {
        {"cloud_file_save", {*name.get(), *description.get()}, "", next},
        {"cloud_string_save", {*name.get(), *description.get()}, "", next},
        // Only two non-strings fail the type check.
        {"cloud_string_save", {Real(5), *description.get()}, "", next},
        {"cloud_string_save", {Real(5), Real(6)}, "Illegal argument type", 0},
        {"cloud_string_save", {*name.get()}, "Illegal argument count", 0},
        {"cloud_file_save", {*missing.get(), *description.get()}, "", 0},
        {"cloud_synchronise", {}, "", next},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.builtin);
        RValue result{};
        EXPECT_EQ(CallByName(c.builtin, c.args, &result), c.error);
        EXPECT_EQ(result.real, c.result);
    }
    EXPECT_EQ(Async_PeekRequestId(), next);
}

TEST_F(PlatformBuiltins, FinishedCloudRequestsBecomeTheCloudEventMap)
{
    struct Case
    {
        int status;
        const char* error;
        const char* result;
        const char* description;
    };
    // The buffer holds "desc" (the received bytes) then "answer".
    const Case cases[] = {
        {-1, "answer", nullptr, nullptr},
        {0, nullptr, "answer", "desc"},
        {1, nullptr, nullptr, "desc"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.status);
        HTTP_REQ_CONTEXT request(nullptr, 10, CloudFuncAsync, nullptr, nullptr, true);
        std::memcpy(request.m_pBuffer, "descanswer", 10);
        request.m_BytesReceived = 4;
        request.m_Status = c.status;
        int32_t map = -1;
        testing::internal::CaptureStdout();
        EXPECT_EQ(CloudFuncAsync(&request, nullptr, &map), 67);
        testing::internal::GetCapturedStdout();
        Async_RemoveRequest(&request);
        CDS_Map* m = DS_MapGet(map);
        ASSERT_NE(m, nullptr);
        const auto text = [&](const char* key) -> std::string {
            RValue k{};
            SetStringValue(&k, key);
            const DSMapEntry* entry = m->Find(&k);
            FreeValue(&k);
            if (entry == nullptr)
            {
                return "<absent>";
            }
            const RValue* v = &entry->value;
            return GetValueKind(v) == kKindString ? GetValueString(v)
                                                  : "=" + std::to_string(int(v->real));
        };
        EXPECT_EQ(text("id"), "=" + std::to_string(request.m_ID));
        EXPECT_EQ(text("status"), "=" + std::to_string(c.status));
        EXPECT_EQ(text("errorString"), c.error ? c.error : "=0");
        EXPECT_EQ(text("resultString"), c.result ? c.result : "=0");
        EXPECT_EQ(text("description"), c.description ? c.description : "=0");
        DS_DestroyMapHandle(map);
    }
}

namespace
{
std::vector<std::string> g_openedUrls;
double RecordUrl(const char* url)
{
    g_openedUrls.emplace_back(url);
    return 0.0;
}
}  // namespace

TEST_F(PlatformBuiltins, UrlOpenFindsSavedAndIncludedFilesItself)
{
    Write(save / "notes.txt", "saved");
    Write(program / "manual.html", "included");
    SetUrlOpener(RecordUrl);
    g_openedUrls.clear();
    ScopedString saved("notes.txt");
    ScopedString included("manual.html");
    ScopedString missing("nowhere.txt");
    RValue result{};
    EXPECT_EQ(CallByName("url_open", {*saved.get()}, &result), "");
    EXPECT_EQ(CallByName("Vesk_OpenURL", {*included.get()}, &result), "");
    EXPECT_EQ(CallByName("url_open", {*missing.get()}, &result).rfind("Protocol missing", 0), 0u);
    SetUrlOpener(nullptr);
    EXPECT_EQ(g_openedUrls,
              (std::vector<std::string>{"file:" + (save / "notes.txt").string(),
                                        "file:" + (program / "manual.html").string()}));
    // Only absolute paths without control characters become file URLs.
    EXPECT_EQ(OpenFileURL("notes.txt"), 1.0);
    EXPECT_EQ(OpenFileURL("/tmp/a\nb"), 1.0);
}

TEST_F(PlatformBuiltins, QueriesGiveTheirFixedAnswersAndLeaveOthersUndefined)
{
    struct Case
    {
        const char* name;
        std::vector<RValue> args;
        int kind;  // of the result
        double value;
    };
    const Case cases[] = {
        {"os_powersave_enable", {Real(1)}, kKindUndefined, 0},
        {"os_lock_orientation", {Real(1)}, kKindReal, 0},
        {"os_lock_orientation", {Real(0)}, kKindReal, 0},
        {"os_check_permission", {Real(0)}, kKindReal, 0},
        {"os_request_permission", {Real(0)}, kKindReal, 0},
        {"code_is_compiled", {}, kKindReal, 1},
        {"video_status", {Real(0)}, kKindReal, 0},
        {"Vesk_GetPlatform", {}, kKindReal, 0},
        {"Vesk_GetDevice", {}, kKindReal, -1},
        {"Vesk_GetCPUDetails", {}, kKindReal, 0},
        {"Vesk_GetSessionKey", {}, kKindReal, 0},
        {"device_get_tilt_x", {}, kKindReal, 0},
        {"Vesk_GetTiltZ", {}, kKindReal, 0},
        {"device_is_keypad_open", {}, kKindReal, 0},
        {"device_mouse_raw_x", {Real(10)}, kKindReal, 0},
        {"Vesk_MouseYRaw", {Real(-1)}, kKindReal, 0},
        {"device_mouse_x_to_gui", {Real(10)}, kKindUndefined, 0},
        {"os_is_paused", {}, kKindReal, 0},
        {"kfl_release_mode", {Real(0)}, kKindUndefined, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RValue result{};
        EXPECT_EQ(CallByName(c.name, c.args, &result), "");
        EXPECT_EQ(GetValueKind(&result), uint32_t(c.kind));
        if (c.kind == kKindReal)
        {
            EXPECT_EQ(result.real, c.value);
        }
    }
    RValue result{};
    CallByName("extension_stubfunc_string", {}, &result);
    EXPECT_EQ(GetValueKind(&result), kKindString);
    EXPECT_STREQ(GetValueString(&result), "");
    EXPECT_EQ(TextOf("Vesk_GetConfig", ""), "Default");
    EXPECT_EQ(TextOf("url_get_domain", "https://example.com"), "localhost");

    // The microsecond timer never runs backwards, under either name.
    double last = 0;
    for (const char* name : {"get_timer", "Vesk_GetTimer", "get_timer"})
    {
        CallByName(name, {}, &result);
        EXPECT_GE(result.real, last);
        last = result.real;
    }
    FreeValue(&result);
}

}  // namespace vesk_services_test
