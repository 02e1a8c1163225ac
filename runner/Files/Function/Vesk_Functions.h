// The built-ins through which game code talks to the operating system and platform services:
// system and device queries, the GUI coordinate space and the application surface's switches,
// device positions, URLs, cloud saving, analytics, base64 and hashing (Vesk_Hashes.h), and the
// names other platforms provide, which resolve to neutral stubs here (Vesk_Stubs.h). Each front
// checks its arguments and calls the OS queries or the subsystem that owns the state.
//
// InitVeskFunctions registers every name once, in one fixed sequence, with the older Vesk_
// names beside the current ones. The OS built-in variables (os_type, os_device, os_version,
// os_browser, browser_width, browser_height) are read-only rows of the built-in variable table,
// added by InitOSVariables.
//
// Main thread only.
#pragma once

#include "Files/Code/RValue.h"
#include "Files/Support/Async_Requests.h"

#include <cstdint>

#include <string>

namespace runner
{

class CInstance;

// Registers every built-in name of the module, in its fixed order, and last the script
// runtime's own built-ins (InitScriptRuntimeFunctions).
void InitVeskFunctions();

// The Other event subtype of cloud results.
constexpr int32_t kCloudEventSubtype = 67;
// The cloud back end: hands over what would be saved, or asks for a synchronisation, with the
// completion routine the request would carry. Nothing leaves the machine on this platform.
void LoadSave_CloudSave(const char* data, const char* description,
                        HTTP_REQ_CONTEXT::Completion completion);
void LoadSave_CloudSynchronise(HTTP_REQ_CONTEXT::Completion completion);
// The completion of a finished cloud request: a map of "id", "errorString", "resultString",
// "status" and "description" (absent texts as 0) into *map; answers the cloud event subtype.
int32_t CloudFuncAsync(HTTP_REQ_CONTEXT* request, void* userData, int32_t* map);

// The raw window coordinate of device 0 to 9; 0 for any other device.
int32_t Input_GetDeviceRawX(int device);
int32_t Input_GetDeviceRawY(int device);

// How url_open opens a URL; null restores OpenURL. Tests replace it so nothing is launched.
using UrlOpener = double (*)(const char* url);
void SetUrlOpener(UrlOpener opener);

// How url_open finds a plain file name: as a saved file, else as an included file of the game,
// giving its full path; false when it is neither. Null restores the search of the save and
// program folders.
using UrlFileResolver = bool (*)(const char* name, std::string* fullPath);
void SetUrlFileResolver(UrlFileResolver resolver);

// Adds the six OS variable rows, in this order, without setters. Called by the registration of
// the built-in variables after the global rows.
void InitOSVariables();

// The OS built-in variables: each writes a real and returns true.
bool GV_os_type(CInstance* self, int32_t arrayIndex, RValue* out);
bool GV_os_device(CInstance* self, int32_t arrayIndex, RValue* out);
bool GV_os_version(CInstance* self, int32_t arrayIndex, RValue* out);
bool GV_os_browser(CInstance* self, int32_t arrayIndex, RValue* out);
bool GV_browser_width(CInstance* self, int32_t arrayIndex, RValue* out);
bool GV_browser_height(CInstance* self, int32_t arrayIndex, RValue* out);

}  // namespace runner
