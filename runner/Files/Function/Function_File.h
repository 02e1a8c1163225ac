// The file built-ins: binary and text files over file streams, files and folders of the save
// and program folders, file searches, file names, INI files, JSON and CSV, zip archives, the
// command-line parameters and the environment.
//
// Files are reached by handles 1 to 31, one table for binary files and one for text files; a
// 32nd open file of a kind is refused. Every file is a whole-file stream (LoadSaveFOpen.h), so
// nothing reaches the disk before the file is closed.
//
// Thread: main thread.
#pragma once

namespace runner
{

// Clears both file tables and registers the file group's built-ins in their order.
void InitFileFunctions();

// At shutdown: closes every file still open, writing back those opened for writing.
void File_CloseAll();

// ---- The INI entries that compiled game code calls directly ---------------------------------

void File_IniOpen(const char* name);
void File_IniOpenFromString(const char* text);
double File_IniReadReal(const char* section, const char* key, double defaultValue);
void File_IniWriteReal(const char* section, const char* key, double value);

}  // namespace runner
