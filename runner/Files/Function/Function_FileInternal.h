// The row tables of the file group, one per family, registered by InitFileFunctions in this
// order; and the helpers the families share.
#pragma once

#include "Files/Code/BuiltinFunction.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace runner
{

// file_*, directory_*, filename_* (38 rows).
std::span<const BuiltinRow> FileRows();
// ini_* (11 rows).
std::span<const BuiltinRow> IniRows();
// json_encode, json_decode, json_stringify, json_parse, load_csv.
std::span<const BuiltinRow> JsonRows();
// zip_unzip, parameter_count, parameter_string, environment_get_variable.
std::span<const BuiltinRow> FileMiscRows();

// Empties the INI file of the built-ins, writing it first when it changed (shutdown).
void Ini_CloseOpenFile();

// The save-folder path of name when the file exists there, else the program-folder path when it
// exists there, else the save-folder path.
std::string File_ResolveExisting(const char* name);

// load_csv: a new grid of the CSV file's cells as strings (from the save folder when the file is
// there, else from the program folder); -1 when it is in neither, has no line, or would make a
// grid beyond what its size allows (a line on the error console then names the file).
int32_t CSV_LoadToGrid(const char* name);
// The same for a text already read, which name names in that line.
int32_t CSV_TextToGrid(std::string_view text, const char* name);

// True when argument i is missing: past argc, or undefined or unset.
bool File_ArgMissing(int argc, const RValue* args, int i);

}  // namespace runner
