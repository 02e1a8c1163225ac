// Zip archives: every file entry of an archive extracted into a folder of the save area.
//
// Entries are read in pieces as their data arrives (never by their declared size) up to a
// limit per entry, and written through the save-folder layer, which creates the folders an
// entry names. An entry whose name is absolute or holds a ".." part is refused, so no archive
// writes outside its target folder.
//
// Thread: main thread.
#pragma once

#include <cstddef>
#include <string>

namespace runner
{

// The most bytes one entry may hold.
constexpr size_t kZipEntryLimit = size_t{512} * 1024 * 1024;

// Extracts archivePath (resolved) into targetFolder (resolved); the number of entries of the
// archive, skipped and refused ones included; 0 when it cannot be opened. Each file entry left out
// (no name, a path out of the folder, too large, encrypted, a compression libzip cannot read) is
// logged with the reason.
int Zip_Extract(const std::string& archivePath, const std::string& targetFolder);

// True when an entry name stays inside the folder it is extracted to.
bool Zip_EntryNameIsSafe(const std::string& name);

}  // namespace runner
