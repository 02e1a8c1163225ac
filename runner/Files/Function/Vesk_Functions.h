// The built-ins through which game code asks about the machine and hands URLs to the desktop:
// os_get_language, os_get_region, os_is_network_connected, display_get_dpi_x/_y, url_open and
// its variants (with their older Vesk_ names), the power-save, rating and analytics hooks, and the
// device and CPU queries. Each front checks its arguments and calls the OS queries.
//
// os_get_info is not registered yet: its result is a new ds_map, and the data structures are not
// there; GetOSInfoEntries (Platform/OsInfo.h) already lists what the map will hold.
//
// The OS built-in variables (os_type, os_device, os_version, os_browser, browser_width,
// browser_height) are read-only rows of the built-in variable table, added by InitOSVariables.
//
// Main thread only.
#pragma once

#include "Files/Code/RValue.h"

#include <cstdint>

#include <string>

namespace runner
{

class CInstance;

// Registers the built-ins of this file from their table.
void RegisterVeskFunctions();

// How url_open opens a URL; null restores OpenURL. Tests replace it so nothing is launched.
using UrlOpener = double (*)(const char* url);
void SetUrlOpener(UrlOpener opener);

// How url_open finds a plain file name: as a saved file, else as an included file of the game,
// giving its full path. False when it is neither (the answer without a resolver).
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
