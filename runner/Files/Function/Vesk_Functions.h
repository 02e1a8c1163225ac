// The built-ins through which game code asks about the machine and hands URLs to the desktop:
// os_get_language, os_get_region, os_is_network_connected, display_get_dpi_x/_y, url_open and
// its variants (with their older Vesk_ names), the power-save, rating and analytics hooks, and the
// device and CPU queries. Each front checks its arguments and calls the OS queries.
//
// os_get_info is not registered yet: its result is a new ds_map, and the data structures are not
// there; GetOSInfoEntries (Platform/OsInfo.h) already lists what the map will hold.
//
// The OS built-in variables (os_type, os_device, os_version, os_browser, browser_width,
// browser_height) are the read-only getters below, for the built-in variable table to register.
//
// Main thread only.
#pragma once

#include "Files/Code/RValue.h"

#include <string>

namespace runner
{

// Registers the built-ins of this file from their table.
void RegisterVeskFunctions();

// How url_open opens a URL; null restores OpenURL. Tests replace it so nothing is launched.
using UrlOpener = double (*)(const char* url);
void SetUrlOpener(UrlOpener opener);

// How url_open finds a plain file name: as a saved file, else as an included file of the game,
// giving its full path. False when it is neither (the answer without a resolver).
using UrlFileResolver = bool (*)(const char* name, std::string* fullPath);
void SetUrlFileResolver(UrlFileResolver resolver);

// The OS built-in variables: each writes a real and returns true.
bool GV_os_type(VKObjectBase* self, int arrayIndex, RValue* out);
bool GV_os_device(VKObjectBase* self, int arrayIndex, RValue* out);
bool GV_os_version(VKObjectBase* self, int arrayIndex, RValue* out);
bool GV_os_browser(VKObjectBase* self, int arrayIndex, RValue* out);
bool GV_browser_width(VKObjectBase* self, int arrayIndex, RValue* out);
bool GV_browser_height(VKObjectBase* self, int arrayIndex, RValue* out);

}  // namespace runner
