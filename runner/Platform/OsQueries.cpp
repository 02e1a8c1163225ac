/*
 * Answers questions about the machine from locale names, the kernel release text, the machine-id
 * file and the graphics layer, starts the desktop's handler for URLs, and shows modal dialogs. The
 * queries are thin: each fetches raw host data and passes it to a parsing function that takes the
 * text as a parameter and so works on any input. Dialog state lives in file-level pointers that
 * start-up sets; a ModalDialogScope must surround each box so that the hooks run before and after
 * it.
 */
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

// Serves both tables below: the main one is searched by id and by code, the alias one only by
// code, which is why several alias rows may share an id.
struct LanguageRow
{
    int primaryId;
    const char* code;
};

// The system's primary language ids (the low 10 bits of a locale id) and their codes, each id
// once. The codes are the system's own: Khmer is "kh" where ISO 639-1 says "km", and both
// Sorbian languages share "dsb".
constexpr LanguageRow kLanguages[] = {
    {0x01, "ar"},  {0x02, "bg"}, {0x03, "ca"},  {0x04, "zh"},  {0x05, "cs"},  {0x06, "da"},
    {0x07, "de"},  {0x08, "el"}, {0x09, "en"},  {0x0A, "es"},  {0x0B, "fi"},  {0x0C, "fr"},
    {0x0D, "he"},  {0x0E, "hu"}, {0x0F, "is"},  {0x10, "it"},  {0x11, "ja"},  {0x12, "ko"},
    {0x13, "nl"},  {0x14, "no"}, {0x15, "pl"},  {0x16, "pt"},  {0x17, "rm"},  {0x18, "ro"},
    {0x19, "ru"},  {0x1A, "hr"}, {0x1B, "sk"},  {0x1C, "sq"},  {0x1D, "sv"},  {0x1E, "th"},
    {0x1F, "tr"},  {0x20, "ur"}, {0x21, "id"},  {0x22, "uk"},  {0x23, "be"},  {0x24, "sl"},
    {0x25, "et"},  {0x26, "lv"}, {0x27, "lt"},  {0x28, "tg"},  {0x2A, "vi"},  {0x2B, "hy"},
    {0x2C, "az"},  {0x2D, "eu"}, {0x2E, "dsb"}, {0x2F, "mk"},  {0x32, "tn"},  {0x34, "xh"},
    {0x35, "zu"},  {0x36, "af"}, {0x37, "ka"},  {0x38, "fo"},  {0x39, "hi"},  {0x3A, "mt"},
    {0x3B, "smn"}, {0x3C, "ga"}, {0x3E, "ms"},  {0x3F, "kk"},  {0x40, "ky"},  {0x41, "sw"},
    {0x42, "tk"},  {0x43, "uz"}, {0x44, "tt"},  {0x45, "bn"},  {0x46, "pa"},  {0x47, "gu"},
    {0x48, "or"},  {0x49, "ta"}, {0x4A, "te"},  {0x4B, "kn"},  {0x4C, "ml"},  {0x4D, "as"},
    {0x4E, "mr"},  {0x4F, "sa"}, {0x50, "mn"},  {0x51, "bo"},  {0x52, "cy"},  {0x53, "kh"},
    {0x54, "lo"},  {0x56, "gl"}, {0x57, "kok"}, {0x5A, "syr"}, {0x5B, "si"},  {0x5C, "chr"},
    {0x5D, "iu"},  {0x5E, "am"}, {0x5F, "tzm"}, {0x61, "ne"},  {0x62, "fy"},  {0x63, "ps"},
    {0x64, "fil"}, {0x65, "dv"}, {0x67, "ff"},  {0x68, "ha"},  {0x6A, "yo"},  {0x6B, "quz"},
    {0x6C, "nso"}, {0x6D, "ba"}, {0x6E, "lb"},  {0x6F, "kl"},  {0x70, "ig"},  {0x73, "ti"},
    {0x75, "haw"}, {0x78, "ii"}, {0x7A, "arn"}, {0x7C, "moh"}, {0x7E, "br"},  {0x80, "ug"},
    {0x81, "mi"},  {0x82, "oc"}, {0x83, "co"},  {0x84, "gsw"}, {0x85, "sah"}, {0x86, "qut"},
    {0x87, "rw"},  {0x88, "wo"}, {0x8C, "prs"}, {0x92, "ku"},
};
// Catches a row lost or added by accident; a deliberate change to the table has to change this
// count too.
static_assert(std::size(kLanguages) == 118);

// Locale language codes that the system files under another code of the table.
constexpr LanguageRow kLanguageAliases[] = {
    {0x53, "km"},  {0x2E, "hsb"}, {0x14, "nb"}, {0x14, "nn"},  {0x1A, "sr"}, {0x1A, "bs"},
    {0x0D, "iw"},  {0x21, "in"},  {0x64, "tl"}, {0x92, "ckb"}, {0x3B, "se"}, {0x3B, "sma"},
    {0x3B, "smj"}, {0x3B, "sms"}, {0x6B, "qu"}, {0x86, "quc"},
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

// Borrowed, not owned. While it is null, ModalDialogs falls back to the driver that writes to
// stderr.
host::Dialogs* g_dialogs = nullptr;
std::string g_dialogCaption;
void (*g_beforeModalDialog)() = nullptr;

// The debug console line of a failure the caller only sees through its result.
void LogDebug(const char* line)
{
    // TODO: send to the debug console once it exists; until then it goes to stderr.
    std::fputs(line, stderr);
}

// Folds ASCII only and ignores the C locale, so codes and schemes compare alike under any user
// setting; bytes of UTF-8 sequences pass unchanged.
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
    // Without a separator, find_first_of gives npos and substr takes the whole name, so a bare
    // "da" works as well as "da_DK".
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

// Only text is folded, so prefix must be given in lower case or it never matches.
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
    // The main table goes first and the aliases catch the rest. "nb_NO" has no row in the main
    // table, matches the alias {0x14, "nb"}, and LanguageForLocale then turns 0x14 back into "no".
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
    return LanguageCodeForPrimaryId(PrimaryLanguageIdForLocale(locale));
}

std::string RegionForLocale(std::string_view locale)
{
    const size_t underscore = locale.find('_');
    // A territory counts only behind a usable language part: "da_DK.UTF-8" gives "DK", while
    // "C_DK" gives an empty string.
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
        // Lower first brings both cases to one range, so a single offset makes the capital: 'd'
        // and 'D' both become 'D'.
        out += static_cast<char>(Lower(c) - 'a' + 'A');
    }
    return out;
}

// Reads at most two dotted numbers and ignores what follows: "6.1.0-13" gives 6 * 65536 + 1 =
// 393217. A missing minor counts as 0, so "6" and "6.x" both give 393216; text that does not start
// with a digit gives -1.
double OSVersionFromRelease(std::string_view release)
{
    long parts[2] = {0, 0};
    size_t at = 0;
    for (int p = 0; p < 2; ++p)
    {
        const size_t start = at;
        // Six digits at most per number keep the value small enough for the multiplication by
        // 65536 in a 64-bit long. A seventh digit in the major number stops the parse there, since
        // it is not the '.' expected next.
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
    // The length test below wants exactly 32 characters, so a line ending or trailing blanks left
    // in the text must go first.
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
        // Two digits make one byte, high half first: "a3" gives 10 << 4 | 3 = 163.
        id[i] = static_cast<uint8_t>(high << 4 | low);
        allZero = allZero && id[i] == 0;
    }
    // An all-zero id identifies no machine; hashing it would give every such machine the same
    // plausible-looking id.
    if (allZero)
    {
        return kNotSupported;
    }

    // HMAC keyed with the machine id over the application id, shaped as a version 4 UUID.
    Sha256Digest mac = HmacSha256(id, kApplicationId);
    // Byte 6 carries the UUID version in its high half: 0xAB becomes 0x4B. Byte 8 carries the
    // variant in its top two bits: 0xFF becomes 0xBF, so the fourth group always starts with 8, 9,
    // a or b.
    mac[6] = static_cast<uint8_t>((mac[6] & 0x0F) | 0x40);
    mac[8] = static_cast<uint8_t>((mac[8] & 0x3F) | 0x80);
    std::string out;
    // Only the first 16 of the digest's 32 bytes are printed. Hyphens before bytes 4, 6, 8 and 10
    // give 36 characters. Changing this, the key or the application id changes the id of every
    // machine.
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
    // The string ends up as a program argument, where a leading '-' would read as an option.
    if (url.empty() || url[0] == '-')
    {
        return false;
    }
    for (char c : url)
    {
        // Where char is signed, bytes from 0x80 up are negative and would fall under the 0x20
        // test; the cast lets non-ASCII text through.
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
    // Spaces and non-ASCII bytes are legal in file names and pass here, unlike in IsOpenableURL;
    // only control characters are refused.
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

// The result points into the static language table or at the literal "--", so it stays valid after
// the locale name is gone.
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

namespace
{

// The back buffer's size, or 640 x 480 while there is none.
std::pair<int, int> BrowserSize()
{
    int width = 0;
    int height = 0;
    // The order matters: the service is called only once it is known to be filled. An empty entry
    // and a false return both lead to the default size.
    if (SERVICE_FILLED(g_osQueryServices, backBufferSize) &&
        g_osQueryServices.backBufferSize(&width, &height))
    {
        return {width, height};
    }
    return {kDefaultBrowserWidth, kDefaultBrowserHeight};
}

}  // namespace

double GetBrowserWidth()
{
    return BrowserSize().first;
}

double GetBrowserHeight()
{
    return BrowserSize().second;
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
    // Must be constructed before the box opens; its destructor runs the closed hook on return, or
    // when showMessage throws.
    const ModalDialogScope dialog;
    ModalDialogs().showMessage(g_dialogCaption, text != nullptr ? text : "");
    return 1;  // OK, the box's only button
}

host::Dialogs& ModalDialogs()
{
    if (g_dialogs != nullptr)
    {
        return *g_dialogs;
    }
    // Built on the first call made without a host and kept until the program ends. A host set
    // later still wins, because g_dialogs is tested on each call.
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

namespace
{

void (*g_dialogOpened)() = nullptr;
void (*g_dialogClosed)() = nullptr;

}  // namespace

void SetModalDialogDebuggerHooks(void (*opened)(), void (*closed)())
{
    g_dialogOpened = opened;
    g_dialogClosed = closed;
}

// The graphics hook runs before the debugger's opened hook, and both have finished before the
// caller can show its dialog.
ModalDialogScope::ModalDialogScope()
{
    BeforeModalDialog();
    if (g_dialogOpened != nullptr)
    {
        g_dialogOpened();
    }
}

ModalDialogScope::~ModalDialogScope()
{
    // Reads the hook installed at this moment, so replacing the hooks while a dialog is open pairs
    // the old opened with the new closed.
    if (g_dialogClosed != nullptr)
    {
        g_dialogClosed();
    }
}

// Replaces all three settings at once, so a null argument clears the earlier value. The dialogs
// object must outlive its use here, since only its address is kept.
void SetModalDialogHost(host::Dialogs* dialogs, std::string caption, void (*beforeModalDialog)())
{
    g_dialogs = dialogs;
    g_dialogCaption = std::move(caption);
    g_beforeModalDialog = beforeModalDialog;
}

OsQueryServices g_osQueryServices;

std::string OsQueries_MissingServices()
{
    ServiceCheck check("the OS queries'");
    // Walks the same entry list that declares the members of OsQueryServices, so an entry added to
    // the list is checked without a change here.
    SERVICE_NEED_LIST(check, OS_QUERY_SERVICES_ENTRIES, g_osQueryServices);
    return check.Line();
}

// ----------------------------------------------------------------------------------------------
// Empty hooks

void Platform_InitHook()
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
