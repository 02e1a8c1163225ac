// The font resource built-ins of the resource group: existence and property getters, font_add
// from TrueType files, fonts from sprites, their replacement and deletion, and the
// anti-aliasing switch for fonts added afterwards. The cores are the font table's
// (Files/Font/Font_Main.h).
#pragma once

namespace runner
{

void RegisterFontResourceFunctions();

}  // namespace runner
