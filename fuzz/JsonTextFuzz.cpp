// libFuzzer entry: feeds arbitrary bytes to json_decode's reading (into ds_maps and ds_lists) and
// to json_parse's (into structs and arrays), and prints what each built. Any crash, sanitizer
// report or hang is a fault.
#include "Files/Code/RValue.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Files/Support/Support_Json.h"

#include <json-c/json.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);  // stops at a NUL
    const int32_t map = runner::JSON_DecodeText(text.c_str());
    if (map >= 0)
    {
        (void)runner::File_MapToJSON(map);
    }
    runner::DS_FreeAll();
    if (json_object* object = runner::JSON_Parse(text.c_str()))
    {
        runner::RValue value{};
        runner::SetUndefined(&value);
        runner::JSON_ToValue(object, &value);
        json_object* back = runner::JSON_FromValue(&value);
        (void)runner::JSON_ToText(back);
        json_object_put(back);
        json_object_put(object);
        runner::FreeValue(&value);
    }
    return 0;
}
