// json_encode, json_decode, json_stringify, json_parse and load_csv.
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Files/Function/Function_FileInternal.h"
#include "Files/Support/LoadSave.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Files/Support/Support_Json.h"
#include "Platform/Console.h"
#include "Platform/Csv.h"

#include <json-c/json.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace runner
{

namespace
{

void F_JsonEncode(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int32_t map = GetArgInt32(args, 0);
    // A negative id gives an empty string without asking for a map, and a map that yields no text
    // gives the same.
    const std::optional<std::string> text = map >= 0 ? File_MapToJSON(map) : std::nullopt;
    SetStringResult(result, text ? text->c_str() : "");
}

void F_JsonDecode(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const uint32_t kind = GetValueKind(&args[0]);
    if (kind == kKindReal || kind == kKindInt32 || kind == kKindInt64 || kind == kKindBool)
    {
        char text[512];
        // A plain number is wrapped as a small document with one "default" entry, written as text
        // with two decimals: 5 becomes { "default" : "5.00" }. Even the largest double needs a
        // little over 300 characters in this form, so 512 bytes hold it.
        std::snprintf(text, sizeof text, "{ \"default\" : \"%.2f\" }", GetArgReal(args, 0));
        SetRealResult(result, JSON_DecodeText(text));
        return;
    }
    SetRealResult(result, JSON_DecodeText(GetArgString(args, 0)));
}

void F_JsonStringify(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // The result is made a valid string before the argument check, so it is already set when the
    // error is raised.
    SetStringResult(result, "");
    if (argc < 1)
    {
        RaiseErrorText("json_stringify expects a parameter");
        return;
    }
    json_object* object = JSON_FromValue(&args[0]);
    SetStringResult(result, JSON_ToText(object).c_str());
    // Drops the reference to the tree built above, after the text has been made from it.
    json_object_put(object);
}

void F_JsonParse(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // The old content is released before the result is marked undefined. The error exits and the
    // empty text, which raises no error, all leave it that way.
    FreeValue(result);
    SetUndefined(result);
    if (argc < 1 || GetValueKind(&args[0]) != kKindString)
    {
        RaiseErrorText("json_parse : expects a string argument");
        return;
    }
    const char* text = GetValueString(&args[0]);
    if (text[0] == '\0')
    {
        return;
    }
    json_object* object = JSON_Parse(text);
    if (object == nullptr)
    {
        RaiseErrorText("JSON parse error");
        return;
    }
    // The value is built from the tree, so the tree may be released only afterwards.
    JSON_ToValue(object, result);
    json_object_put(object);
}

void F_LoadCsv(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // Sets -1 first, so a wrong argument type leaves the same result as a table that could not be
    // loaded.
    SetRealResult(result, -1);
    if (GetValueKind(&args[0]) != kKindString)
    {
        RaiseErrorText("load_csv - parameter should be a filename");
        return;
    }
    SetRealResult(result, CSV_LoadToGrid(GetValueString(&args[0])));
}

const BuiltinRow kJsonRows[] = {
    {"json_encode", F_JsonEncode, 1},
    {"json_decode", F_JsonDecode, 1},
    {"json_stringify", F_JsonStringify, 1},
    {"json_parse", F_JsonParse, 1},
    {"load_csv", F_LoadCsv, 1},
};

}  // namespace

// Returns the new grid's id, or -1 when the text gives no table. The name is used only in the
// message, which is printed when the reader states a reason.
int32_t CSV_TextToGrid(std::string_view text, const char* name)
{
    std::string refused;
    const std::optional<CsvGrid> cells = CSV_ReadGrid(text, &refused);
    if (!cells)
    {
        if (!refused.empty())
        {
            GetErrorConsole().Output("load_csv: the table \"%s\" is refused: %s\n", name,
                                     refused.c_str());
        }
        return -1;
    }
    const int32_t grid = DS_GridCreate(cells->columns, cells->rows);
    // The grid is created before the try block, so the handler below always has a grid to destroy.
    try
    {
        for (int row = 0; row < cells->rows; ++row)
        {
            for (int column = 0; column < cells->columns; ++column)
            {
                // A row may have fewer fields than the grid has columns. In a grid 3 columns wide,
                // a line with 2 fields writes columns 0 and 1, stops at column 2, and the outer
                // loop goes on with the next row.
                const char* cell = cells->CellText(column, row);
                if (cell == nullptr)
                {
                    break;  // the line's fields end here: the rest keep the default
                }
                RValue value{};
                MakeStringValue(&value, cell);
                DS_GridWrite(grid, column, row, &value, false);
                FreeValue(&value);
            }
        }
    }
    catch (...)
    {
        // A table that runs out of memory half-way (its error on the way out) leaves no
        // half-filled grid holding what the game needs to go on.
        DS_GridTable().Destroy(grid);
        throw;
    }
    return grid;
}

// A file in the save area takes precedence over one of the same name in the bundle.
int32_t CSV_LoadToGrid(const char* name)
{
    const std::string path =
        LoadSave_SaveFileExists(name) ? SaveLocation_Resolve(name) : BundleLocation_Resolve(name);
    // A table too large to be read is refused by its size, before its text is.
    std::error_code error;
    // On failure file_size returns the largest possible value, so the error code must be tested
    // before the size is judged. A missing file then passes this step and ends at the null text
    // below with -1.
    const uint64_t bytes = std::filesystem::file_size(path, error);
    if (const std::string refused = error ? std::string() : CSV_FileSizeRefusal(bytes);
        !refused.empty())
    {
        GetErrorConsole().Output("load_csv: the table \"%s\" is refused: %s\n", name,
                                 refused.c_str());
        return -1;
    }
    int size = 0;
    const ManagedText text = LoadSave_ReadWholeFile(path.c_str(), &size);
    if (text == nullptr)
    {
        return -1;
    }
    // The view carries the length read from the file and points into text, which stays alive until
    // the grid is filled.
    return CSV_TextToGrid(std::string_view(text.get(), static_cast<size_t>(size)), name);
}

std::span<const BuiltinRow> JsonRows()
{
    // The span refers to a table with static lifetime, so callers may keep it.
    return kJsonRows;
}

}  // namespace runner
