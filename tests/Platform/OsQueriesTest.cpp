/*
 * Checks the queries about the system: language and region, kernel version, machine id, URLs,
 * display size and message box. Most of them are plain functions from text to a result, so tables
 * of inputs cover them without depending on the machine. Where an answer comes through a
 * replaceable hook or a file, the test supplies its own and then removes the hook, since that
 * state is shared by the whole process.
 */
#include "Entry/TempFolder.h"
#include "Platform/OsQueries.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace os_queries_test
{

using namespace runner;

// Ids without a row, whether between rows, past the last one tested (0x93), zero or negative, all
// answer "--", so callers never get null.
TEST(OsLanguage, PrimaryIdsAnswerTheirTableRow)
{
    struct Case
    {
        int primaryId;
        const char* code;
    };
    const Case cases[] = {
        {0x06, "da"}, {0x09, "en"}, {0x03, "ca"}, {0x2E, "dsb"}, {0x53, "kh"}, {0x36, "af"},
        {0x12, "ko"}, {0x6A, "yo"}, {0x92, "ku"}, {0x8C, "prs"}, {0x17, "rm"}, {0x80, "ug"},
        {0x01, "ar"}, {0x29, "--"}, {0x55, "--"}, {0x93, "--"},  {0, "--"},    {-1, "--"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.primaryId);
        EXPECT_STREQ(LanguageCodeForPrimaryId(c.primaryId), c.code);
    }
}

// The language ends at the underscore and the region at a dot or @, and letter case is evened out:
// PT_br.utf8 gives pt and BR. The two answers are separate, so fa_IR keeps its region without a
// language, and en_USA keeps its language while the three-letter region is dropped.
TEST(OsLanguage, LocaleNamesMapThroughThePrimaryLanguage)
{
    struct Case
    {
        const char* locale;
        const char* language;
        const char* region;
    };
    const Case cases[] = {
        {"da_DK.UTF-8", "da", "DK"},
        {"en_GB", "en", "GB"},
        {"de", "de", ""},
        {"PT_br.utf8", "pt", "BR"},
        {"sr_RS@latin", "hr", "RS"},  // Serbian shares its primary id with Croatian
        {"nb_NO.UTF-8", "no", "NO"},
        {"nn_NO", "no", "NO"},
        {"hsb_DE.UTF-8", "dsb", "DE"},  // both Sorbian languages share one code
        {"dsb_DE", "dsb", "DE"},
        {"km_KH.UTF-8", "kh", "KH"},  // the system's code for Khmer
        {"ko_KR.UTF-8", "ko", "KR"},
        {"ja_JP.UTF-8", "ja", "JP"},
        {"zh_TW.UTF-8", "zh", "TW"},
        {"es_MX", "es", "MX"},
        {"ckb_IQ", "ku", "IQ"},
        {"se_NO", "smn", "NO"},
        {"qu_PE", "quz", "PE"},
        {"fil_PH", "fil", "PH"},
        {"fa_IR", "--", "IR"},  // Persian has no row
        {"C", "--", ""},
        {"C.UTF-8", "--", ""},
        {"POSIX", "--", ""},
        {"", "--", ""},
        {"english_US", "--", ""},
        {"en_USA", "en", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.locale);
        EXPECT_STREQ(LanguageForLocale(c.locale), c.language);
        EXPECT_EQ(RegionForLocale(c.locale), c.region);
    }
}

// The version is major * 65536 + minor, so 5.15.0 gives 327680 + 15 = 327695. A missing or
// unreadable minor counts as 0, but without a leading number the answer is -1. These whole numbers
// are exact in a double, so they can be compared directly.
TEST(OsVersion, KernelReleaseGivesMajorAndMinor)
{
    struct Case
    {
        const char* release;
        double version;
    };
    const Case cases[] = {
        {"6.1.0-18-amd64", 6 * 65536 + 1},
        {"5.15.0", 5 * 65536 + 15},
        {"10.0", 655360},
        {"4", 4 * 65536},
        {"4.x", 4 * 65536},
        {"", -1},
        {"linux", -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.release);
        EXPECT_EQ(OSVersionFromRelease(c.release), c.version);
    }
    EXPECT_GT(GetOSVersion(), 0.0);
}

TEST(MachineGuid, IsAKeyedHashOfTheMachineIdNeverTheIdItself)
{
    const std::string id = "0123456789abcdef0123456789abcdef";
    // The newline that ends the id's file must not affect the result, and neither must upper-case
    // digits, as the next checks show.
    const std::string guid = DeriveMachineGuid(id + "\n");
    EXPECT_EQ(guid, "7cb6938d-5e39-4f2c-9564-7601108458db");
    EXPECT_EQ(DeriveMachineGuid("0123456789ABCDEF0123456789ABCDEF"), guid);
    // Only the last digit of the id differs, yet the whole result changes.
    EXPECT_EQ(DeriveMachineGuid("0123456789abcdef0123456789abcdee"),
              "f4d49b1e-664c-4a14-9034-b03549be2a1b");

    // The dashes are taken out first, because they could split a copied stretch of the id and hide
    // it from the search.
    std::string digits;
    for (char c : guid)
    {
        if (c != '-')
        {
            digits += c;
        }
    }
    EXPECT_EQ(digits.find("0123456789abcdef"), std::string::npos);
}

// The id must be exactly 32 hexadecimal digits: 4 or 34 characters, or a g among them, are
// refused.
TEST(MachineGuid, MissingOrMalformedIdsAreNotSupported)
{
    for (const char* text :
         {"", "0123", "0123456789abcdef0123456789abcdefff", "0123456789abcdef0123456789abcdeg",
          "00000000000000000000000000000000"})
    {
        SCOPED_TRACE(text);
        EXPECT_EQ(DeriveMachineGuid(text), "NOT SUPPORTED");
    }

    const entrytest::TempFolder folder;
    const auto path = folder.path() / "machine-id";
    // The file does not exist yet at this point, so this covers a machine without an id.
    EXPECT_EQ(GetMachineGuidFrom(path.string()), "NOT SUPPORTED");
    {
        // The inner scope closes the stream, which writes the text out before the file is read
        // below.
        std::ofstream out(path);
        out << "0123456789abcdef0123456789abcdef\n";
    }
    EXPECT_EQ(GetMachineGuidFrom(path.string()), "7cb6938d-5e39-4f2c-9564-7601108458db");
}

// Backslashes become slashes and runs of slashes shrink to one, but the pair after a scheme's
// colon stays. That holds inside a query too, as the next= case shows, while a leading // without
// a scheme is shortened.
TEST(OpenUrl, SlashesAreNormalisedExceptAfterTheScheme)
{
    struct Case
    {
        const char* url;
        const char* normalized;
    };
    const Case cases[] = {
        {"http://example.com//a\\b", "http://example.com/a/b"},
        {"https://example.com///x", "https://example.com/x"},
        {"http:\\\\example.com\\x", "http://example.com/x"},
        {"//example.com", "/example.com"},
        {"http://a.com/?next=http://b.com//c", "http://a.com/?next=http://b.com/c"},
        {"mailto:someone@example.com", "mailto:someone@example.com"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(NormalizeURL(c.url), c.normalized);
    }
}

TEST(OpenUrl, OnlyWebAndMailUrlsWithoutUnsafeCharactersAreOpened)
{
    struct Case
    {
        const char* url;
        bool openable;
    };
    const Case cases[] = {
        {"http://example.com", true},
        {"https://example.com/path?q=1&r=2#top", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"mailto:someone@example.com", true},
        {"https://example.com/caf\xC3\xA9", true},
        {"-http://example.com", false},
        {"--help", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://example.com", false},
        {"example.com", false},
        {"http://", false},
        {"http:///path", false},
        {"https:example.com", false},
        {"mailto:", false},
        {"http://example.com/a b", false},
        {"http://example.com/\"quoted\"", false},
        {"http://example.com/\" --new-window \"x", false},
        {"http://example.com/\tx", false},
        {"http://example.com/\nx", false},
        {"http://example.com/<script>", false},
        {"", false},
    };
    for (const auto& c : cases)
    {
        // Printing it as a std::string shows tabs and line breaks as escapes, where a plain
        // pointer would also print its address.
        SCOPED_TRACE(testing::PrintToString(std::string(c.url)));
        EXPECT_EQ(IsOpenableURL(c.url), c.openable);
    }
}

// The answer 1 stands for a refusal, and a null URL is handled the same way.
TEST(OpenUrl, RefusedUrlsStartNothing)
{
    EXPECT_EQ(OpenURL(nullptr), 1.0);
    EXPECT_EQ(OpenURL("file:///etc/passwd"), 1.0);
    EXPECT_EQ(OpenURL("-x"), 1.0);
}

TEST(OsQueries, NeutralAnswersWithoutDisplayOrGraphics)
{
    // No SDL video is running in this test: the DPI falls back to 96.
    EXPECT_EQ(GetDisplayDpiX(), 96.0f);
    EXPECT_EQ(GetDisplayDpiY(), 96.0f);
    EXPECT_EQ(GetBrowserWidth(), 640.0);
    EXPECT_EQ(GetBrowserHeight(), 480.0);
    // The graphics layer's answer, and 640 x 480 while it has no back buffer.
    g_osQueryServices.backBufferSize = [](int* w, int* h) {
        *w = 1920;
        *h = 1080;
        // True says that the sizes were filled in. With false, as further down, the 640 x 480
        // answer applies even though a hook is set.
        return true;
    };
    EXPECT_EQ(GetBrowserWidth(), 1920.0);
    EXPECT_EQ(GetBrowserHeight(), 1080.0);
    g_osQueryServices.backBufferSize = [](int*, int*) { return false; };
    EXPECT_EQ(GetBrowserWidth(), 640.0);
    EXPECT_EQ(GetBrowserHeight(), 480.0);
    // The services are global, so the hook is taken out again before other tests ask for a size.
    g_osQueryServices.backBufferSize = nullptr;
    EXPECT_EQ(GetOSDevice(), -1);
    EXPECT_EQ(LeaveRating("a", "b", "c", "d"), 0);
}

TEST(ShowMessage, RunsTheModalHookAndAnswersOk)
{
    // Static so that the lambda can reach it without a capture, and set to zero on each run
    // because its value survives a repeated test.
    static int hookCalls;
    hookCalls = 0;
    SetModalDialogHost(nullptr, "Game", [] { ++hookCalls; });
    EXPECT_EQ(ShowMessage("hello"), 1);
    EXPECT_EQ(hookCalls, 1);
    // Removes the hook, which would otherwise keep counting for any message shown later.
    SetModalDialogHost(nullptr, "", nullptr);
}

}  // namespace os_queries_test
