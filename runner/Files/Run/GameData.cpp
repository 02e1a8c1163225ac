/*
 * Loads a game data file in two passes over one LoaderState. GameData_ReadFiles fills the block,
 * Code_Load splits it into chunks and reads the strings, code, variables and header, and
 * ProcessChunks hands each non-empty chunk to the reader its table row names. The second pass
 * walks the chunk list the first one left in the state, so Code_Load has to succeed first. Chunk
 * readers run under a memory ceiling derived from the file's size, and a reader's error ends
 * either pass. The header's format flags are mirrored in globals, which GameData_Free clears
 * again.
 */
#include "Files/Run/GameData.h"

#include "Files/Debug/DebugOverlay.h"
#include "Files/Font/Font_Main.h"
#include "Files/Motion/InstanceBounds.h"
#include "Files/Path/PathTable.h"
#include "Files/Room/RoomDraw.h"
#include "Files/Room/RoomTable.h"
#include "Files/Run/GameHeader.h"
#include "Files/Sequence/Sequence.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Support/SaveArea.h"
#include "Files/TimeLine/TimeLine_Main.h"
#include "Platform/MemoryManager.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace runner
{

namespace
{

// Makes sure the message names its chunk once. For FUNC, "FUNC: bad count" stays as it is and "bad
// count" becomes "FUNC: bad count". Messages that begin with "Error on load" and a line break, 14
// characters, also stay unchanged, since their text is fixed.
std::string ChunkError(const ChunkRef& chunk, const Error& error)
{
    // Readers name their chunk; an error from a shared helper gets the tag put in front.
    const std::string tag(chunk.tagText());
    if (error.message.compare(0, tag.size(), tag) == 0 ||
        error.message.compare(0, 14, "Error on load\n") == 0)
    {
        return error.message;
    }
    return tag + ": " + error.message;
}

// Holds the loader's memory ceiling over a pass; a pass inside another keeps the outer ceiling.
class LoadMemoryCeiling
{
public:
    // A ceiling of 0 means that none is set, so the object that finds 0 becomes the owner. The
    // limit is added to the bytes already in use, so memory taken before the pass does not count
    // against it.
    explicit LoadMemoryCeiling(size_t fileSize) : owner_(MemoryManager::GetCeiling() == 0)
    {
        if (owner_)
        {
            MemoryManager::SetCeiling(MemoryManager::GetBytesInUse() + LoadMemoryLimit(fileSize));
        }
    }
    // Runs on the early error returns too, so a failed pass does not leave its ceiling on the rest
    // of the program. An object that is not the owner changes nothing.
    ~LoadMemoryCeiling()
    {
        if (owner_)
        {
            MemoryManager::SetCeiling(0);
        }
    }
    // A copy would carry owner_ along, and its destructor would lift the ceiling while the
    // original still needs it.
    LoadMemoryCeiling(const LoadMemoryCeiling&) = delete;
    LoadMemoryCeiling& operator=(const LoadMemoryCeiling&) = delete;

private:
    bool owner_;
};

// Runs one chunk's reader under the ceiling. A reader that was refused memory fails with the
// ceiling's message, whatever it made of the refusal itself; so does one that ran out of memory
// for any other reason, with its own message.
template <typename Reader>
Result<void> ReadWithinLimit(LoaderState& state, const ChunkRef& chunk, Reader reader)
{
    // The counter is compared with its value before the call, so a refusal during an earlier chunk
    // is not blamed on this one.
    const int64_t refusedBefore = MemoryManager::GetCeilingRefusals();
    Result<void> read;
    bool exhausted = false;
    try
    {
        read = reader();
    }
    catch (const std::bad_alloc&)
    {
        exhausted = true;
    }
    const std::string tag(chunk.tagText());
    // Tested before exhausted and before the reader's own result: a refusal may surface as
    // bad_alloc, as some other error or even as success, and in each case the ceiling's message
    // must win.
    if (MemoryManager::GetCeilingRefusals() != refusedBefore)
    {
        state.memoryLimitReached = true;
        return Error{tag + ": reading the chunk needs more memory than a data file of " +
                         std::to_string(state.block.size()) + " bytes may take (" +
                         std::to_string(LoadMemoryLimit(state.block.size())) + " bytes)",
                     chunk.offset};
    }
    if (exhausted)
    {
        return Error{tag + ": out of memory while reading the chunk", chunk.offset};
    }
    return read;
}

// The header pass's work on the game header chunk.
Result<void> ReadHeaderChunk(LoaderState& state, const ChunkRef& chunk, LoadBinder& binder,
                             LoadLog& log)
{
    log.Debug("Get Header Information\n");
    auto header = ReadGameHeader(state.file(), ChunkData(state.file(), chunk), chunk.dataOffset,
                                 chunk.tagText(), state.headerOptions);
    if (!header)
    {
        return header.error();
    }
    // Stored after the error check, so hasHeader stays false when the header cannot be read.
    state.header = std::move(*header);
    state.hasHeader = true;
    // Some groups register rows only for version-2 games (the gc_* built-ins): the flag they read
    // must be this game's before they run, not the default or the last game's.
    g_version2 = state.header.version2;
    g_newFormat = state.header.newFormat;
    RoomDraw_PickViewStrategy(g_version2);
    log.Debug("InitKFLFunctions\n");
    binder.RegisterBuiltinGroups();
    return {};
}

// The header pass's reader of one chunk: the string table, the code, the variables and the
// game header; other chunks wait for the chunk pass.
Result<void> ReadHeaderPassChunk(LoaderState& state, const ChunkRef& chunk, LoadBinder& binder,
                                 LoadLog& log)
{
    const std::string_view tag = chunk.tagText();
    if (tag == "STRG")
    {
        log.Debug("ID_STRG\n");
        auto strings = ReadStringTable(state.file(), chunk.dataOffset, chunk.length);
        if (!strings)
        {
            return strings.error();
        }
        state.strings = *strings;
    }
    else if (tag == "CODE")
    {
        log.Debug("Code_Load()\n");
        // Set before the reader runs, so it says that the chunk exists, not that it was read well.
        // Code_Load skips empty chunks, so an empty CODE chunk leaves it false.
        state.codePresent = true;
        // The layout comes from state.header, so the game header has to be read before this chunk.
        // The same holds for the variable chunk below.
        auto code =
            ReadCodeChunk(state.file(), chunk.dataOffset, chunk.length, state.header.newFormat);
        if (!code)
        {
            return code.error();
        }
        state.code = std::move(*code);
    }
    else if (tag == "VARI")
    {
        log.Debug("VARI_Load()\n");
        auto vari = ReadVariableChunk(state.file(), chunk.dataOffset, chunk.length,
                                      state.header.newFormat, state.codeSpan);
        if (!vari)
        {
            return vari.error();
        }
        state.variables = std::move(*vari);
        // Binds from state.variables, because the local result has just been moved from. The span
        // of the CODE chunk must already be known here, as binding works on the bytecode.
        auto bound = BindVariableChunk(state.file(), state.variables, state.codeSpan, binder);
        if (!bound)
        {
            return bound;
        }
    }
    else if (IsHeaderTag(tag))
    {
        auto header = ReadHeaderChunk(state, chunk, binder, log);
        if (!header)
        {
            return header;
        }
    }
    return {};
}

}  // namespace

int64_t LoadMemoryLimit(size_t fileSize)
{
    // A file of 1 MiB gives 64 MiB plus the allowance of 256 MiB, so 320 MiB. The allowance keeps
    // small files loadable, and the factor lets the limit grow with large ones.
    return kLoadMemoryFactor * static_cast<int64_t>(fileSize) + kLoadMemoryAllowance;
}

LoaderState& GameData()
{
    // Built on the first call and kept until the program exits, so references to it stay valid.
    static LoaderState state;
    return state;
}

void GameData_FillServices()
{
    // These functions look the state up when they are called, so they can be installed before a
    // game is loaded and follow a later load.
    g_saveAreaServices.gameName = [] { return GameData().header.gameName; };
    g_saveAreaServices.gamePath = [] { return GameData().gamePath; };
    g_debugOverlayServices.gameTitle = [] {
        const LoaderState& data = GameData();
        if (!data.hasHeader)
        {
            return std::string();
        }
        // A version part that is not set counts as 0, so a game "Demo" with major version 2 and no
        // minor version gives "Demo v2.0".
        return data.header.gameName + " v" + std::to_string(data.options.versionMajor.value_or(0)) +
               "." + std::to_string(data.options.versionMinor.value_or(0));
    };
}

bool Wad_Contains(const void* p)
{
    const auto file = GameData().file();
    const auto* b = static_cast<const std::byte*>(p);
    // The range is half open: with 100 bytes at address 1000, 1000 to 1099 are inside and 1100 is
    // not. A null pointer or an empty block gives false.
    return p != nullptr && !file.empty() && b >= file.data() && b < file.data() + file.size();
}

std::string DialogCaption()
{
    // Before the game header is read (or when it names nothing) the runner names itself.
    std::string caption = GameData().header.displayName.value_or(std::string());
    return caption.empty() ? std::string("runner") : caption;
}

// A backslash is looked for when the path has no '/'. The joining character is '/' either way, so
// "data\game.win" gives "data/options.ini".
std::optional<std::string> OptionsPathFor(std::string_view gamePath)
{
    size_t cut = gamePath.rfind('/');
    if (cut == std::string_view::npos)
    {
        cut = gamePath.rfind('\\');
    }
    if (cut == std::string_view::npos)
    {
        return std::nullopt;
    }
    return std::string(gamePath.substr(0, cut)) + "/options.ini";
}

Result<void> GameData_ReadFiles(LoaderState& state, const std::string& gamePath, LoadLog& log)
{
    state.gamePath = gamePath;
    state.optionsPath = OptionsPathFor(gamePath).value_or(std::string{});
    state.debugPath = DebugInfoPathFor(gamePath).value_or(std::string{});
    // Cleared first, so a game without debug information, or with a damaged file, does not keep
    // that of the game before it.
    state.debug = {};
    if (!state.debugPath.empty())
    {
        auto debug = LoadDebugInformation(state.debugPath, log);
        if (debug)
        {
            state.debug = std::move(*debug);
        }
        else
        {
            // Debug information is optional: the error is logged and loading goes on, while a game
            // file that cannot be read ends the call.
            log.Error(state.debugPath + ": " + debug.error().describe() + "\n");
        }
    }

    log.Debug("Reading File " + gamePath + "\n");
    auto bytes = ReadWholeFile(gamePath);
    if (!bytes)
    {
        log.Error("FAILED to load File " + gamePath + "\n");
        return Error{"Unable to find game!!: " + gamePath};
    }
    log.Debug("Loaded File " + gamePath + "(" + std::to_string(bytes->size()) + ")\n");
    // The size test keeps memcmp inside a file of fewer than 4 bytes. The result is just logged;
    // Code_Load decides whether the container is valid.
    if (bytes->size() >= 4 && std::memcmp(bytes->data(), "FORM", 4) == 0)
    {
        log.Debug("IFF wad found\n");
    }
    state.block = std::move(*bytes);
    return {};
}

Result<void> Code_Load(LoaderState& state, std::vector<std::byte> block, LoadBinder& binder,
                       LoadLog& log, const HeaderOptions& options)
{
    // The block is replaced before the chunk list and the code span are rebuilt, because both hold
    // offsets that are true for one block alone.
    state.block = std::move(block);
    state.chunks.clear();
    state.codeSpan = {};
    state.hasHeader = false;
    state.codePresent = false;
    state.headerOptions = options;
    state.memoryLimitReached = false;
    const LoadMemoryCeiling ceiling(state.block.size());

    auto chunks = WalkContainer(state.file(), "game data file");
    if (!chunks)
    {
        return chunks.error();
    }
    state.chunks = std::move(*chunks);
    auto order = CheckChunkOrder(state.chunks);
    if (!order)
    {
        return order;
    }
    // Found before the loop, so that readers get the span wherever the CODE chunk lies. With data
    // at 0x100 and a length of 0x40 it runs from 0x100 up to, not including, 0x140.
    if (const ChunkRef* code = FindChunk(state.chunks, "CODE"))
    {
        state.codeSpan = {code->dataOffset, code->dataOffset + code->length};
    }

    for (const ChunkRef& chunk : state.chunks)
    {
        if (chunk.length == 0)
        {
            continue;
        }
        auto read = ReadWithinLimit(state, chunk,
                                    [&] { return ReadHeaderPassChunk(state, chunk, binder, log); });
        if (!read)
        {
            return read;
        }
    }
    return {};
}

Result<void> Code_Load(LoaderState& state, LoadBinder& binder, LoadLog& log,
                       const HeaderOptions& options)
{
    // The block is moved out and passed on, and the other overload puts it back into the state, so
    // the file's bytes are not copied.
    std::vector<std::byte> block = std::move(state.block);
    return Code_Load(state, std::move(block), binder, log, options);
}

Result<void> ProcessChunks(LoaderState& state, LoadBinder& binder, LoadLog& log,
                           std::span<const ChunkTableRow> table)
{
    log.Debug("initialise everything!\n");
    binder.BeginChunkPass();
    if (state.block.empty())
    {
        return Error{"game data file: no file is loaded"};
    }
    state.memoryLimitReached = false;
    const LoadMemoryCeiling ceiling(state.block.size());
    // Defaults go in before the loop, so whatever a chunk reader sets afterwards is not
    // overwritten.
    Option_SetDefaults(state.options, OptionSwitches{state.headerOptions.inAWindow, false});
    state.audioEngineOn = state.options.audioEngine;
    // A data file without rooms or sprites leaves none of an earlier load behind.
    Room_Init(Room_Table());
    Sprite_Init();
    Font_Init();
    Sequence_Init();
    TimeLine_Init();

    std::optional<Error> unknown;
    for (const ChunkRef& chunk : state.chunks)
    {
        char line[96] = {};
        // The precision in %.4s stops after four characters, so the tag needs no terminator. The
        // size is divided by 1048576: 3145728 bytes print as 3.00MB.
        std::snprintf(line, sizeof line, "Process Chunk: %.4s   %d  (%4.2fMB)\n", chunk.tag,
                      static_cast<int32_t>(chunk.length), chunk.length / 1048576.0);
        log.Debug(line);
        if (chunk.length == 0)
        {
            continue;
        }
        const ChunkTableRow* row = FindChunkRow(table, chunk.tagText());
        if (row == nullptr)
        {
            std::snprintf(line, sizeof line, "unknown Chunk %.4s:%d\n", chunk.tag,
                          static_cast<int32_t>(chunk.tagValue));
            log.Error(line);
            // Keeps the first unknown chunk for the result; later ones are just logged.
            if (!unknown)
            {
                unknown = Error{"game data file: unknown chunk " + std::string(chunk.tagText()),
                                chunk.offset};
            }
            continue;
        }
        ChunkContext context{state, binder, log, state.file(), ChunkData(state.file(), chunk),
                             chunk};
        auto read = ReadWithinLimit(state, chunk, [&] { return row->reader(context); });
        if (!read)
        {
            const size_t at = read.error().offset;
            // An offset of -1 means that the error carries no position, and the start of the chunk
            // is reported instead.
            return Error{ChunkError(chunk, read.error()),
                         at == static_cast<size_t>(-1) ? chunk.offset : at};
        }
    }
    // Reached even when an unknown chunk was noted, so the binder finishes its pass before the
    // failure is returned. After a reader's error it is not reached.
    binder.EndChunkPass();
    if (unknown)
    {
        return *unknown;
    }
    return {};
}

Result<void> LoadGameData(LoaderState& state, LoadBinder& binder, LoadLog& log)
{
    log.Debug("LoadGameData()\n");
    return ProcessChunks(state, binder, log);
}

void GameData_Free(LoaderState& state)
{
    // The block goes first and the tables that may hold views into it follow, so nothing may read
    // those tables in between. The recorded game, options and debug paths are left as they are.
    state.block = {};
    state.chunks = {};
    state.codeSpan = {};
    state.hasHeader = false;
    state.header = {};
    // The format flags are the header's: they go with it.
    g_version2 = false;
    g_newFormat = false;
    RoomDraw_PickViewStrategy(false);
    state.strings = {};
    state.codePresent = false;
    state.code = {};
    state.variables = {};
    state.functions = {};
    state.scripts = {};
    state.globalScripts = {};
    state.gameEndCode = {};
    state.texturePageItems = {};
    state.options = {};
    Collision_SetWholePixel(false);
    state.languages = {};
    state.paths = {};
    Path_Free();
    Room_Init(Room_Table());
    state.audioEngineOn = false;
    state.debug = {};
    state.functionTable = nullptr;
}

std::span<const std::byte> DebugInfo_FindForCode(int codeIndex)
{
    // Looks in the runner's own state, so a LoaderState made elsewhere is not searched.
    return GameData().debug.FindForCode(codeIndex);
}

}  // namespace runner
