// GameData: the loaded game data file and the loader's two passes over it.
//
// The file is read whole into one block that lives until GameData_Free at shutdown; readers keep
// views into it and use records in place. The header pass (Code_Load) runs before the window
// exists: it checks the container and the chunk order, reads the string table, the code records,
// the variable chunk and the game header, and has every built-in function registered. The chunk
// pass (ProcessChunks) then hands each chunk to its reader through the chunk table.
//
// LoaderState is the runner's one loader state (GameData()); tests make their own. Main thread
// only.
#pragma once

#include "Files/Code/LoadBinder.h"
#include "Files/Run/ChunkTable.h"
#include "Files/Run/LoaderState.h"
#include "Files/Run/ReferenceChain.h"
#include "Platform/Result.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace runner
{

// What the readers of a data file may hold in memory beyond what was in use before they ran:
// kLoadMemoryFactor times the file's size plus kLoadMemoryAllowance. Both passes run under this
// ceiling; a chunk whose reader asks for more is refused with "TAG: reading the chunk needs more
// memory than a data file of N bytes may take (M bytes)", at the chunk's offset.
constexpr int64_t kLoadMemoryFactor = 64;
constexpr int64_t kLoadMemoryAllowance = int64_t{256} << 20;
int64_t LoadMemoryLimit(size_t fileSize);

// The runner's loader state.
LoaderState& GameData();
// The save area and the debug overlay read the game's name, data-file path and version of
// GameData() (start-up).
void GameData_FillServices();
// True when p points into the runner's loaded game data file (texture data used in place).
bool Wad_Contains(const void* p);

// The caption of the runner's dialogs: the game's display name, else "runner".
std::string DialogCaption();

// The options-file path for a game path: its folder followed by "/options.ini"; nothing when the
// path has no '/' or '\\'.
std::optional<std::string> OptionsPathFor(std::string_view gamePath);

// Reads the files of a game path into the state, as the game's start finds them: records the
// game, options and debug-information paths, reads the debug-information file when it exists
// (a damaged one is logged on the error console and left out) and reads the game file whole,
// logging "Reading File %s\n" and then "Loaded File %s(%d)\n" or "FAILED to load File %s\n".
// A file that cannot be read fails with "Unable to find game!!: %s".
Result<void> GameData_ReadFiles(LoaderState& state, const std::string& gamePath, LoadLog& log);

// The header pass: takes the file block, walks and checks it, and reads the header chunks.
Result<void> Code_Load(LoaderState& state, std::vector<std::byte> block, LoadBinder& binder,
                       LoadLog& log, const HeaderOptions& options = {});

// The header pass over the block GameData_ReadFiles read.
Result<void> Code_Load(LoaderState& state, LoadBinder& binder, LoadLog& log,
                       const HeaderOptions& options = {});

// The chunk pass over the block Code_Load kept. An unknown tag is logged, the walk goes on, and
// the pass fails; a reader's error stops the pass at once.
Result<void> ProcessChunks(LoaderState& state, LoadBinder& binder, LoadLog& log,
                           std::span<const ChunkTableRow> table = ChunkTable());

// Logs "LoadGameData()\n" and runs the chunk pass.
Result<void> LoadGameData(LoaderState& state, LoadBinder& binder, LoadLog& log);

// Frees the block, the debug information and every table the loader kept.
void GameData_Free(LoaderState& state);

// The debug record of a code entry in the runner's loader state (see DebugInformation).
std::span<const std::byte> DebugInfo_FindForCode(int codeIndex);

}  // namespace runner
