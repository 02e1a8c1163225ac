// libFuzzer entry: feeds arbitrary bytes to the INI reader, then writes the file back and reads
// that text again. Any crash, sanitizer report or hang is a fault.
#include "Files/Base/IniFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    runner::IniFile file = runner::IniFile::FromText(text);
    for (const runner::IniSection& section : file.Sections())
    {
        for (const runner::IniKey& key : section.keys)
        {
            (void)file.GetString(section.name, key.key, "");
        }
    }
    const std::string written = file.Serialise();
    (void)runner::IniFile::FromText(written);
    return 0;
}
