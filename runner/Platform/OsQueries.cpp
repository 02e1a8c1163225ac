#include "Platform/OsQueries.h"

#include "Host/Dialogs/Dialogs.h"
#include "Host/Sys/Sys.h"
#include "Platform/Sha256.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <optional>
#include <utility>

namespace runner
{

namespace
{

struct LanguageRow
{
    int primaryId;
    const char* code;
};

// Primary language ids and their codes, searched in order; the first row with an id answers.
// Khmer (83) answers its ISO 639-1 code "km".
constexpr LanguageRow kLanguages[] = {
    {54, "af"},   {28, "sq"},   {132, "gsw"}, {94, "am"},   {1, "ar"},    {43, "hy"},  {77, "as"},
    {44, "az"},   {109, "ba"},  {45, "eu"},   {35, "be"},   {69, "bn"},   {126, "br"}, {2, "bg"},
    {146, "ku"},  {92, "chr"},  {3, "ca"},    {4, "zh"},    {131, "co"},  {26, "hr"},  {5, "cs"},
    {6, "da"},    {140, "prs"}, {101, "dv"},  {19, "nl"},   {9, "en"},    {37, "et"},  {56, "fo"},
    {100, "fil"}, {11, "fi"},   {12, "fr"},   {98, "fy"},   {86, "gl"},   {55, "ka"},  {7, "de"},
    {8, "el"},    {111, "kl"},  {71, "gu"},   {104, "ha"},  {117, "haw"}, {13, "he"},  {57, "hi"},
    {14, "hu"},   {15, "is"},   {112, "ig"},  {33, "id"},   {93, "iu"},   {60, "ga"},  {52, "xh"},
    {53, "zu"},   {16, "it"},   {17, "ja"},   {75, "kn"},   {63, "kk"},   {83, "km"},  {134, "qut"},
    {135, "rw"},  {87, "kok"},  {18, "ko"},   {64, "ky"},   {84, "lo"},   {38, "lv"},  {39, "lt"},
    {46, "dsb"},  {110, "lb"},  {47, "mk"},   {62, "ms"},   {76, "ml"},   {58, "mt"},  {129, "mi"},
    {122, "arn"}, {78, "mr"},   {124, "moh"}, {80, "mn"},   {97, "ne"},   {20, "no"},  {130, "oc"},
    {72, "or"},   {99, "ps"},   {21, "pl"},   {22, "pt"},   {103, "ff"},  {70, "pa"},  {107, "quz"},
    {24, "ro"},   {23, "rm"},   {25, "ru"},   {133, "sah"}, {59, "smn"},  {79, "sa"},  {108, "nso"},
    {50, "tn"},   {91, "si"},   {27, "sk"},   {36, "sl"},   {10, "es"},   {65, "sw"},  {29, "sv"},
    {90, "syr"},  {40, "tg"},   {95, "tzm"},  {73, "ta"},   {68, "tt"},   {74, "te"},  {30, "th"},
    {81, "bo"},   {115, "ti"},  {31, "tr"},   {66, "tk"},   {34, "uk"},   {46, "hsb"}, {32, "ur"},
    {128, "ug"},  {67, "uz"},   {3, "ca"},    {42, "vi"},   {82, "cy"},   {136, "wo"}, {120, "ii"},
    {106, "yo"},
};
static_assert(std::size(kLanguages) == 120);

// Locale language codes that share a primary id with a code of the table: the system groups
// these languages under one id.
constexpr LanguageRow kLanguageAliases[] = {
    {20, "nb"},  {20, "nn"},   {26, "sr"}, {26, "bs"},  {13, "iw"},  {33, "in"},
    {100, "tl"}, {146, "ckb"}, {59, "se"}, {59, "sma"}, {59, "smj"}, {59, "sms"},
};

constexpr float kDefaultDpi = 96.0f;
constexpr int kDefaultBrowserWidth = 640;
constexpr int kDefaultBrowserHeight = 480;
constexpr char kNotSupported[] = "NOT SUPPORTED";
constexpr char kMachineIdPath[] = "/etc/machine-id";

// The fixed application id that the machine id is keyed over: the derived id is stable for this
// runner on this machine and says nothing about the machine id itself.
constexpr uint8_t kApplicationId[16] = {0x76, 0x30, 0x0d, 0xc4, 0x31, 0xc0, 0x48, 0x12,
                                        0x8c, 0xeb, 0xe4, 0x81, 0xd0, 0xb1, 0x24, 0xdc};

host::Dialogs* g_dialogs = nullptr;
std::string g_dialogCaption;
void (*g_beforeModalDialog)() = nullptr;
bool (*g_backBufferSize)(int*, int*) = nullptr;

// The debug console line of a failure the caller only sees through its result.
void LogDebug(const char* line)
{
    // TODO: send to the debug console once it exists; until then it goes to stderr.
    std::fputs(line, stderr);
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The language part of a locale name ("da" of "da_DK.UTF-8"), lower case; empty for "C", "POSIX"
// and anything that is not two or three letters.
std::string LocaleLanguage(std::string_view locale)
{
    const size_t end = locale.find_first_of("_.@");
    const std::string_view part = locale.substr(0, end);
    if (part.size() < 2 || part.size() > 3)
    {
        return {};
    }
    std::string out;
    for (char c : part)
    {
        if (!IsAlpha(c))
        {
            return {};
        }
        out += Lower(c);
    }
    return out;
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    c = Lower(c);
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    return -1;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
    {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i)
    {
        if (Lower(text[i]) != prefix[i])
        {
            return false;
        }
    }
    return true;
}

}  // namespace

// ----------------------------------------------------------------------------------------------
// Languages, regions and versions

const char* LanguageCodeForPrimaryId(int primaryId)
{
    for (const LanguageRow& row : kLanguages)
    {
        if (row.primaryId == primaryId)
        {
            return row.code;
        }
    }
    return "--";
}

int PrimaryLanguageIdForLocale(std::string_view locale)
{
    const std::string language = LocaleLanguage(locale);
    if (language.empty())
    {
        return 0;
    }
    for (const LanguageRow& row : kLanguages)
    {
        if (language == row.code)
        {
            return row.primaryId;
        }
    }
    for (const LanguageRow& row : kLanguageAliases)
    {
        if (language == row.code)
        {
            return row.primaryId;
        }
    }
    return 0;
}

const char* LanguageForLocale(std::string_view locale)
{
    // Upper and Lower Sorbian share a primary id; the locale tells them apart, as a sub-language
    // id would.
    if (LocaleLanguage(locale) == "hsb")
    {
        return "hsb";
    }
    return LanguageCodeForPrimaryId(PrimaryLanguageIdForLocale(locale));
}

std::string RegionForLocale(std::string_view locale)
{
    const size_t underscore = locale.find('_');
    if (underscore == std::string_view::npos || LocaleLanguage(locale).empty())
    {
        return {};
    }
    const std::string_view rest = locale.substr(underscore + 1);
    const std::string_view territory = rest.substr(0, rest.find_first_of(".@"));
    if (territory.size() != 2 || !IsAlpha(territory[0]) || !IsAlpha(territory[1]))
    {
        return {};
    }
    std::string out;
    for (char c : territory)
    {
        out += static_cast<char>(Lower(c) - 'a' + 'A');
    }
    return out;
}

double OSVersionFromRelease(std::string_view release)
{
    long parts[2] = {0, 0};
    size_t at = 0;
    for (int p = 0; p < 2; ++p)
    {
        const size_t start = at;
        while (at < release.size() && release[at] >= '0' && release[at] <= '9' && at - start < 6)
        {
            parts[p] = parts[p] * 10 + (release[at] - '0');
            ++at;
        }
        if (at == start)
        {
            return p == 0 ? -1.0 : static_cast<double>(parts[0] * 65536);
        }
        if (p == 0)
        {
            if (at >= release.size() || release[at] != '.')
            {
                return static_cast<double>(parts[0] * 65536);
            }
            ++at;
        }
    }
    return static_cast<double>(parts[0] * 65536 + parts[1]);
}

// ----------------------------------------------------------------------------------------------
// Machine id

std::string DeriveMachineGuid(std::string_view machineIdText)
{
    while (!machineIdText.empty() && (machineIdText.back() == '\n' ||
                                      machineIdText.back() == '\r' || machineIdText.back() == ' '))
    {
        machineIdText.remove_suffix(1);
    }
    if (machineIdText.size() != 32)
    {
        return kNotSupported;
    }
    uint8_t id[16] = {};
    bool allZero = true;
    for (size_t i = 0; i < 16; ++i)
    {
        const int high = HexDigitValue(machineIdText[2 * i]);
        const int low = HexDigitValue(machineIdText[2 * i + 1]);
        if (high < 0 || low < 0)
        {
            return kNotSupported;
        }
        id[i] = static_cast<uint8_t>(high << 4 | low);
        allZero = allZero && id[i] == 0;
    }
    if (allZero)
    {
        return kNotSupported;
    }

    // HMAC keyed with the machine id over the application id, shaped as a version 4 UUID.
    Sha256Digest mac = HmacSha256(id, kApplicationId);
    mac[6] = static_cast<uint8_t>((mac[6] & 0x0F) | 0x40);
    mac[8] = static_cast<uint8_t>((mac[8] & 0x3F) | 0x80);
    std::string out;
    for (int i = 0; i < 16; ++i)
    {
        if (i == 4 || i == 6 || i == 8 || i == 10)
        {
            out += '-';
        }
        out += "0123456789abcdef"[mac[i] >> 4];
        out += "0123456789abcdef"[mac[i] & 0xF];
    }
    return out;
}

std::string GetMachineGuidFrom(const std::string& path)
{
    const std::optional<std::string> text = host::readFirstLine(path);
    if (!text)
    {
        return kNotSupported;
    }
    return DeriveMachineGuid(*text);
}

std::string GetMachineGuid()
{
    return GetMachineGuidFrom(kMachineIdPath);
}

// ----------------------------------------------------------------------------------------------
// URLs

std::string NormalizeURL(std::string_view url)
{
    std::string out(url);
    for (char& c : out)
    {
        if (c == '\\')
        {
            c = '/';
        }
    }
    size_t i = 0;
    while (i + 1 < out.size())
    {
        if (out[i] == '/' && out[i + 1] == '/' && (i == 0 || out[i - 1] != ':'))
        {
            out.erase(i, 1);
            continue;
        }
        ++i;
    }
    return out;
}

bool IsOpenableURL(std::string_view url)
{
    if (url.empty() || url[0] == '-')
    {
        return false;
    }
    for (char c : url)
    {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F || c == '"' || c == '<' || c == '>' || c == '`')
        {
            return false;
        }
    }
    if (StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://"))
    {
        const size_t host = url.find("//") + 2;
        return host < url.size() && url[host] != '/' && url[host] != '?' && url[host] != '#';
    }
    if (StartsWithNoCase(url, "mailto:"))
    {
        return url.size() > 7;
    }
    return false;
}

double OpenURL(const char* url)
{
    if (url == nullptr)
    {
        LogDebug("OpenURL: refused URL.\n");
        return 1.0;
    }
    const std::string normalized = NormalizeURL(url);
    if (!IsOpenableURL(normalized))
    {
        LogDebug("OpenURL: refused URL.\n");
        return 1.0;
    }
    if (!host::spawnDetached("xdg-open", normalized))
    {
        LogDebug("OpenURL: xdg-open failed.\n");
        return 1.0;
    }
    return 0.0;
}

double OpenFileURL(const std::string& path)
{
    const bool controls = std::any_of(path.begin(), path.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
    if (path.empty() || path[0] != '/' || controls)
    {
        LogDebug("OpenURL: refused URL.\n");
        return 1.0;
    }
    // "file:/" then the path, whose own leading '/' is not doubled.
    if (!host::spawnDetached("xdg-open", "file:" + path))
    {
        LogDebug("OpenURL: xdg-open failed.\n");
        return 1.0;
    }
    return 0.0;
}

// ----------------------------------------------------------------------------------------------
// Queries over the host

float GetDisplayDpiX()
{
    const auto dpi = host::queryDisplayDpi();
    return dpi ? dpi->x : kDefaultDpi;
}

float GetDisplayDpiY()
{
    const auto dpi = host::queryDisplayDpi();
    return dpi ? dpi->y : kDefaultDpi;
}

bool IsNetworkConnected()
{
    return host::hasNetworkConnection();
}

const char* GetOSLanguage()
{
    return LanguageForLocale(host::userLocaleName());
}

std::string GetOSRegion()
{
    return RegionForLocale(host::userLocaleName());
}

double GetOSVersion()
{
    const auto release = host::osReleaseText();
    return release ? OSVersionFromRelease(*release) : -1.0;
}

int GetOSDevice()
{
    return -1;
}

double GetBrowserWidth()
{
    int width = 0;
    int height = 0;
    if (g_backBufferSize != nullptr && g_backBufferSize(&width, &height))
    {
        return width;
    }
    return kDefaultBrowserWidth;
}

double GetBrowserHeight()
{
    int width = 0;
    int height = 0;
    if (g_backBufferSize != nullptr && g_backBufferSize(&width, &height))
    {
        return height;
    }
    return kDefaultBrowserHeight;
}

int GetDisplayOrientation()
{
    return 0;
}

int GetCPUDetails()
{
    return 0;
}

int ShowMessage(const char* text)
{
    BeforeModalDialog();
    ModalDialogs().showMessage(g_dialogCaption, text != nullptr ? text : "");
    return 1;  // OK, the box's only button
}

host::Dialogs& ModalDialogs()
{
    if (g_dialogs != nullptr)
    {
        return *g_dialogs;
    }
    static const std::unique_ptr<host::Dialogs> stream = host::makeStreamDialogs(stderr);
    return *stream;
}

const std::string& ModalDialogCaption()
{
    return g_dialogCaption;
}

void SetModalDialogCaption(std::string caption)
{
    g_dialogCaption = std::move(caption);
}

void BeforeModalDialog()
{
    if (g_beforeModalDialog != nullptr)
    {
        g_beforeModalDialog();
    }
}

void SetModalDialogHost(host::Dialogs* dialogs, std::string caption, void (*beforeModalDialog)())
{
    g_dialogs = dialogs;
    g_dialogCaption = std::move(caption);
    g_beforeModalDialog = beforeModalDialog;
}

void SetBackBufferSizeQuery(bool (*query)(int* width, int* height))
{
    g_backBufferSize = query;
}

// ----------------------------------------------------------------------------------------------
// Empty hooks

void Platform_InitHook()
{}
void Platform_StartupHook()
{}
void Platform_RegisterBuiltinsHook()
{}
void SetAllowedOrientations(bool, bool, bool, bool)
{}
void PauseEventHook()
{}
void SetPowerSave(bool)
{}
int LeaveRating(const char*, const char*, const char*, const char*)
{
    return 0;
}
void AnalyticsEvent(const char*)
{}
void AnalyticsEventWithParams(int, std::span<const AnalyticsParam>)
{}

}  // namespace runner
