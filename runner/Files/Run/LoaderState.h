// LoaderState: what the loader keeps of a game data file, the file block with its chunks and
// the tables that the header pass and the chunk pass read from it (GameData.h runs the passes;
// the chunk table's readers fill their part).
//
// Main thread only.
#pragma once

#include "Files/Code/CodeChunk.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Code/StringChunk.h"
#include "Files/Debug/DebugInfo.h"
#include "Files/Option/GameOptions.h"
#include "Files/Option/LanguageTable.h"
#include "Files/Path/PathChunk.h"
#include "Files/Run/FuncChunk.h"
#include "Files/Run/GameHeader.h"
#include "Files/Run/VariChunk.h"
#include "Files/Script/ListChunks.h"
#include "Platform/GameFile.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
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

}  // namespace runner
