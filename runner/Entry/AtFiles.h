// Files whose names contain '@' are moved into sub-folders at start: each '@' stands for a
// folder separator, so "levels@one@map.txt" becomes "levels/one/map.txt", and missing folders
// are made. Games ship their folder trees this way on systems that flatten them.
//
// The runner moves the '@' files of the game's own folder (the folder of the game data file),
// never those of the folder it was started from. Only plain files of the given folder take
// part: folders, links, hidden and read-only files stay where they are. Names are outside
// input, so a name is refused (and left alone) when any of its parts is empty, "." or "..",
// when the target already exists, or when a folder on the way is a link or not a folder;
// nothing is ever overwritten and no link is followed.
//
// Main thread only, once at start.
#pragma once

#include <string>
#include <vector>

namespace runner
{

struct AtFileRefusal
{
    std::string name;
    std::string reason;
};

struct AtFileReport
{
    std::vector<std::string> moved;  // the new relative paths
    std::vector<AtFileRefusal> refused;
};

// The relative path a name stands for ('@' -> '/'), or the empty text when the name holds no
// '@' or one of its parts is empty, "." or "..".
std::string AtFileTarget(const std::string& name);

// Moves the '@' files of the folder; the report says what moved and what was refused.
AtFileReport RenameAtFiles(const std::string& folder);

}  // namespace runner
