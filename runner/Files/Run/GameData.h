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

#include "Files/Code/CodeChunk.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Code/LoadBinder.h"
#include "Files/Code/StringChunk.h"
#include "Files/Debug/DebugInfo.h"
#include "Files/Option/GameOptions.h"
#include "Files/Option/LanguageTable.h"
#include "Files/Path/PathChunk.h"
#include "Files/Run/ChunkTable.h"
#include "Files/Run/FuncChunk.h"
#include "Files/Run/GameHeader.h"
#include "Files/Run/ReferenceChain.h"
#include "Files/Run/VariChunk.h"
#include "Files/Script/ListChunks.h"
#include "Platform/GameFile.h"
#include "Platform/Result.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace runner
{

struct LoaderState
{
    LoaderState() = default;
    LoaderState(const LoaderState&) = delete;
    LoaderState& operator=(const LoaderState&) = delete;

    // The file block and its walked chunks.
    std::vector<std::byte> block;
    std::vector<ChunkRef> chunks;
    CodeSpan codeSpan;  // the CODE chunk's data, where bytecode references may point

    std::string gamePath;
    std::string optionsPath;
    std::string debugPath;

    // Header pass.
    HeaderOptions headerOptions;
    bool hasHeader = false;
    GameHeaderValues header;
    StringTable strings;
    bool codePresent = false;
    CodeChunk code;
    VariableChunk variables;

    // Chunk pass.
    FunctionChunk functions;
    std::vector<std::optional<ScriptRecord>> scripts;
    std::vector<uint32_t> globalScripts;     // GLOB: code indices of the global script files
    std::vector<uint32_t> gameEndCode;       // KFEN: code indices of the game-end code
    std::vector<uint32_t> texturePageItems;  // TPAG: file offsets of texture-page items
    bool audioEngineOn = false;              // set by the options reader; gates AGRP
    GameOptions options;                     // OPTN, over the defaults set as the pass starts
    LanguageTable languages;                 // LANG
    std::vector<std::optional<PathChunkEntry>> paths;  // PATH, one slot per entry

    DebugInformation debug;
    const GameFunctionTable* functionTable = nullptr;

    // Set when a reader of either pass asked for more memory than the file may cost.
    bool memoryLimitReached = false;

    std::span<std::byte> file() { return block; }
    std::span<const std::byte> file() const { return block; }
    const std::byte* end() const { return block.data() + block.size(); }
};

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
