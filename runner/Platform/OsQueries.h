// OS and device queries: what the built-ins that ask about the machine answer, opening a URL in
// the user's browser, the plain message box, and the platform hooks that have nothing to do here.
//
// The built-in front ends (display_get_dpi_x, os_get_language, url_open, os_get_info, ...) call
// these with plain C++ types. Every query has a neutral answer when the system cannot tell;
// nothing raises a runtime error. Main thread.
#pragma once

#include "Platform/ServiceCheck.h"

#include <span>
#include <string>
#include <string_view>

namespace runner
{

namespace host
{
class Dialogs;
}

// ----------------------------------------------------------------------------------------------
// Queries

float GetDisplayDpiX();  // 96 without a display that tells
float GetDisplayDpiY();
bool IsNetworkConnected();
// The user's language as a two- or three-letter code ("da"), "--" when unknown.
const char* GetOSLanguage();
// The user's country as a two-letter code ("DK"), empty when the locale names none.
std::string GetOSRegion();
// Kernel major x 65536 + minor (6.1 gives 393217); -1 when unknown.
double GetOSVersion();
int GetOSDevice();         // -1
double GetBrowserWidth();  // the back buffer's size; 640 x 480 before graphics start
double GetBrowserHeight();
int GetDisplayOrientation();  // 0
int GetCPUDetails();          // 0
// An identifier of this machine for this application: a keyed hash of the system machine id,
// never the id itself; "NOT SUPPORTED" when the machine has none.
std::string GetMachineGuid();

// ----------------------------------------------------------------------------------------------
// Actions

// Opens an http, https or mailto URL with the desktop's handler: 0 when it was started, 1 when
// the URL was refused or the handler could not start.
double OpenURL(const char* url);
// Opens a file the runner found itself (a saved or included file, by its absolute path) as a
// "file:" URL with the desktop's handler; the same answers. A path that is not absolute or holds
// control characters is refused.
double OpenFileURL(const std::string& path);
// A message box with an OK button, captioned with the game's name; returns 1 (OK).
int ShowMessage(const char* text);

// ----------------------------------------------------------------------------------------------
// Hooks other platforms fill; they do nothing here

struct AnalyticsParam
{
    std::string_view name;
    double value = 0.0;
};

void Platform_InitHook();
void Platform_RegisterBuiltinsHook();
void SetAllowedOrientations(bool landscape, bool portrait, bool landscapeFlipped,
                            bool portraitFlipped);
void PauseEventHook();
void SetPowerSave(bool enable);
int LeaveRating(const char* a, const char* b, const char* c, const char* d);
void AnalyticsEvent(const char* name);
void AnalyticsEventWithParams(int count, std::span<const AnalyticsParam> pairs);

// ----------------------------------------------------------------------------------------------
// Wiring set by start-up

// Where ShowMessage shows its box, its caption (the game's display name), and the graphics
// layer's hook to run before any modal dialog (may be null).
void SetModalDialogHost(host::Dialogs* dialogs, std::string caption, void (*beforeModalDialog)());
// The dialogs every modal dialog uses: the host's, or a stderr driver when none is set.
host::Dialogs& ModalDialogs();
// The caption text dialogs take as their title.
const std::string& ModalDialogCaption();
void SetModalDialogCaption(std::string caption);
// The graphics layer's hook before a modal dialog, when one is set.
void BeforeModalDialog();
// What runs around every modal dialog besides the graphics hook: the debugger link keeps
// answering on a thread of its own while the dialog blocks the main thread. Either may be null.
void SetModalDialogDebuggerHooks(void (*opened)(), void (*closed)());
// Brackets one modal dialog: the graphics hook and the debugger's opened hook at the start, its
// closed hook at the end.
class ModalDialogScope
{
public:
    ModalDialogScope();
    ~ModalDialogScope();
    ModalDialogScope(const ModalDialogScope&) = delete;
    ModalDialogScope& operator=(const ModalDialogScope&) = delete;
};

// What the queries of the window and the screen read from the graphics layer above. The graphics
// device fills the list at start-up (GR_FillOsQueryServices) and the start-up refuses to run
// with an entry empty (OsQueries_MissingServices).
#define OS_QUERY_SERVICES_ENTRIES(WIRING, SEAM)                                                   \
    /* The size the back buffer draws at, the window's swap chain's, which the device keeps as */ \
    /* it makes and resizes it; false before the graphics start. */                               \
    WIRING(backBufferSize, bool (*)(int* width, int* height))
struct OsQueryServices
{
    OS_QUERY_SERVICES_ENTRIES(SERVICE_MEMBER, SERVICE_MEMBER)
};
extern OsQueryServices g_osQueryServices;
// "the OS queries' services lack: backBufferSize" for the empty entries; empty when none is.
std::string OsQueries_MissingServices();

// ----------------------------------------------------------------------------------------------
// The pieces behind the queries, for any locale, release or machine id

// The code of the first row of the language table with this primary language id; "--" if none.
const char* LanguageCodeForPrimaryId(int primaryId);
// The primary language id of a locale's language ("da_DK.UTF-8" gives 6); 0 when unknown.
int PrimaryLanguageIdForLocale(std::string_view locale);
// The language code for a locale, as GetOSLanguage answers it.
const char* LanguageForLocale(std::string_view locale);
// The locale's two-letter territory in upper case; empty when it has none.
std::string RegionForLocale(std::string_view locale);
double OSVersionFromRelease(std::string_view release);
// The application's id derived from the text of a machine-id file (32 hexadecimal digits),
// in the 8-4-4-4-12 form; "NOT SUPPORTED" when the text is not a machine id.
std::string DeriveMachineGuid(std::string_view machineIdText);
// GetMachineGuid on the machine-id file at path.
std::string GetMachineGuidFrom(const std::string& path);

// '\\' becomes '/', and every "//" at the very start or not after ':' loses one '/'.
std::string NormalizeURL(std::string_view url);
// True for a URL that may be handed to the desktop: scheme http or https with a host, or mailto
// with an address; no leading '-', no whitespace, control characters, quotes or angle brackets.
bool IsOpenableURL(std::string_view url);

}  // namespace runner
