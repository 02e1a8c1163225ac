#include "Files/Run/ChunkTable.h"

#include "Files/Background/Background.h"
#include "Files/Extension/Extension_Main.h"
#include "Files/Font/Font_Main.h"
#include "Files/Graphics/DrawState.h"
#include "Files/Graphics/TextureGroup.h"
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Graphics_API/WinMetro/ShaderResource.h"
#include "Files/Graphics_API/WinMetro/WindowOperations.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventCodeBinding.h"
#include "Files/Instance/InstanceHooks.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Motion/CollisionTree.h"
#include "Files/Motion/InstanceBounds.h"
#include "Files/Object/CGameObject.h"
#include "Files/Object/ObjectChunk.h"
#include "Files/Option/GameOptions.h"
#include "Files/Option/LanguageTable.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Path/PathChunk.h"
#include "Files/Path/PathTable.h"
#include "Files/Room/RoomChunk.h"
#include "Files/Room/RoomDraw.h"
#include "Files/Room/RoomTable.h"
#include "Files/Run/GameHeader.h"
#include "Files/Run/LoaderState.h"
#include "Files/Script/Script_Main.h"
#include "Files/Sequence/SequenceChunk.h"
#include "Files/Shader/EffectDescription.h"
#include "Files/Sound/Audio_Group.h"
#include "Files/Sound/Audio_Sound.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Tags/TagManager.h"
#include "Files/TimeLine/TimeLine_Main.h"
#include "Platform/Timing.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <string>

namespace runner
{

namespace
{

// ---------------------------------------------------------------------------------------------
// Readers the loader owns
// ---------------------------------------------------------------------------------------------

// GEN8_Load: the header again, for the values the chunk pass starts from (format version, game
// id and GUID, the id counters, the window settings, the room order and the game speed).
Result<void> GEN8_Load(ChunkContext& c)
{
    auto header = ReadGameHeader(c.file, c.data, c.chunk.dataOffset, c.chunk.tagText(),
                                 c.state.headerOptions);
    if (!header)
    {
        return header.error();
    }
    c.state.header = std::move(*header);
    c.state.hasHeader = true;
    // The header values the object and instance code read while the game runs.
    g_functionClassificationMask = c.state.header.functionClassMask;
    g_version2 = c.state.header.version2;
    g_newFormat = c.state.header.newFormat;
    RoomDraw_PickViewStrategy(g_version2);
    // The id counters continue after the ids the build gave the rooms' instances and tiles.
    // Instance ids below the first instance id would read as object indices, so the counter
    // never starts below it.
    g_lastInstanceId =
        std::max(static_cast<int32_t>(c.state.header.lastInstanceId), kFirstInstanceId - 1);
    g_lastTileId = static_cast<int32_t>(c.state.header.lastTileId);
    return {};
}

Result<void> ReadScripts(ChunkContext& c)
{
    auto scripts = ReadScriptChunk(c.file, c.chunk.dataOffset, c.chunk.length);
    if (!scripts)
    {
        return scripts.error();
    }
    Script_Load(*scripts);
    c.state.scripts = std::move(*scripts);
    return {};
}

Result<void> ReadGlobalScripts(ChunkContext& c)
{
    auto list = ReadCodeIndexList(c.data, c.chunk.dataOffset, "GLOB");
    if (!list)
    {
        return list.error();
    }
    c.state.globalScripts = std::move(*list);
    return {};
}

Result<void> ReadGameEndCode(ChunkContext& c)
{
    auto list = ReadCodeIndexList(c.data, c.chunk.dataOffset, "KFEN");
    if (!list)
    {
        return list.error();
    }
    c.state.gameEndCode = std::move(*list);
    return {};
}

Result<void> ReadTexturePages(ChunkContext& c)
{
    auto list = ReadTexturePageList(c.file, c.chunk.dataOffset, c.chunk.length);
    if (!list)
    {
        return list.error();
    }
    c.state.texturePageItems = std::move(*list);
    return TexturePage_ReadEntries(c.file, c.state.texturePageItems);
}

// FUNC_Load: binds the function references and hands on the code-locals list.
Result<void> FUNC_Load(ChunkContext& c)
{
    auto chunk = ReadFunctionChunk(c.file, c.chunk.dataOffset, c.chunk.length,
                                   c.state.header.newFormat, c.state.codeSpan);
    if (!chunk)
    {
        return chunk.error();
    }
    c.state.functions = std::move(*chunk);
    return BindFunctionChunk(c.file, c.state.functions, c.state.codeSpan, c.binder);
}

// The code records were read by the header pass. A code entry in bytecode mode makes its body
// when it first runs, after every reference in the code is bound (the older layout's opcodes are
// remapped into a copy then), so nothing is prepared here.
Result<void> ReadCode(ChunkContext&)
{
    return {};
}

// Read by the header pass (VARI, STRG), or chunks the runner has no use for.
Result<void> Ignore(ChunkContext&)
{
    return {};
}

Result<void> ReadNineSlices(ChunkContext& c)
{
    c.log.Error("Nine-slice resource type not handled yet\n");
    return {};
}

// ---------------------------------------------------------------------------------------------
// Readers of other subsystems. Each accepts its chunk until its subsystem hands the records to
// its own table; the TODO names the call that goes there.
// ---------------------------------------------------------------------------------------------

// What the options chunk asks of other subsystems, at once: the newer layout's window colour, the
// sleep margin of the timed waits (which wins over the command line and the options file, both
// read earlier; a negative one counts as 0, as there) and the draw colour.
void ApplyOptions(const GameOptions& options)
{
    if (options.applyWindowColour)
    {
        GR_Window_SetColour(options.windowColour);
    }
    if (options.sleepMargin)
    {
        Timing_SetSleepMargin(std::max(0, *options.sleepMargin));
    }
    if (options.drawColour)
    {
        Graphics_DrawSetColour(*options.drawColour);
    }
    Collision_SetWholePixel(options.collisionOption);
}

// Option_Load: the options over the defaults; it also decides whether audio groups are read.
Result<void> ReadOptions(ChunkContext& c)
{
    const OptionSwitches switches{c.state.headerOptions.inAWindow, false};
    auto read = Option_Load(c.state.options, c.file, c.chunk.dataOffset, c.chunk.length,
                            c.state.header.formatVersion, switches);
    if (!read)
    {
        return read.error();
    }
    c.state.audioEngineOn = c.state.options.audioEngine;
    ApplyOptions(c.state.options);
    return {};
}

Result<void> ReadLanguages(ChunkContext& c)
{
    auto table = Language_Load(c.file, c.chunk.dataOffset, c.chunk.length);
    if (!table)
    {
        return table.error();
    }
    c.state.languages = std::move(*table);
    return {};
}
// Extension_Load: the extension packages; a damaged chunk stops the load.
Result<void> ReadExtensions(ChunkContext& c)
{
    return Extension_Load(c.file, c.chunk.dataOffset, c.chunk.length);
}
// Audio_Load: the sound table. A damaged chunk is logged by the reader and leaves the game
// without sounds; the load goes on.
Result<void> ReadSounds(ChunkContext& c)
{
    Audio_Load(c.file, c.chunk.dataOffset, c.chunk.length);
    return {};
}
// Audio groups are read only when the options chunk turned the audio engine on.
Result<void> ReadAudioGroups(ChunkContext& c)
{
    if (!c.state.audioEngineOn)
    {
        return {};
    }
    // A damaged chunk is logged by the reader and leaves the game without audio groups.
    AudioGroup_Load(c.file, c.chunk.dataOffset, c.chunk.length);
    return {};
}
// Sprite_LoadChunk: the sprite table from the entries; the payloads of the extended entry form
// depend on the version-2 flag of the header.
Result<void> ReadSprites(ChunkContext& c)
{
    return Sprite_LoadChunk(c.file, c.chunk.dataOffset, c.chunk.length, c.state.header.version2,
                            c.log);
}
// Background_Load: the backgrounds and tilesets; the tileset fields only with the version-2
// flag.
Result<void> ReadBackgrounds(ChunkContext& c)
{
    return Background_Load(c.file, c.chunk.dataOffset, c.chunk.length, c.state.header.version2);
}
// The path records; the path table takes them when it is built.
Result<void> ReadPaths(ChunkContext& c)
{
    auto paths = ReadPathChunk(c.file, c.chunk.dataOffset, c.chunk.length);
    if (!paths)
    {
        return paths.error();
    }
    c.state.paths = std::move(*paths);
    Path_Load(c.state.paths);
    return {};
}
// Shader_LoadChunk: the shader records, each with its device shader prepared.
Result<void> ReadShaders(ChunkContext& c)
{
    return Shader_LoadChunk(c.file, c.chunk.dataOffset, c.chunk.length);
}
// Font_LoadChunk: the font table; the entry layout depends on the header's format version.
Result<void> ReadFonts(ChunkContext& c)
{
    return Font_LoadChunk(c.file, c.chunk.dataOffset, c.chunk.length, c.state.header.formatVersion);
}
// TimeLine_Load: the timelines, each moment an event entry running a code entry.
Result<void> ReadTimelines(ChunkContext& c)
{
    // The moments' event objects make their code entries while they are read.
    BindEventCodeToCodeTable();
    return TimeLine_Load(c.file, c.chunk.dataOffset, c.chunk.length);
}
// Object_Load: the object types, linked, become the runtime's object table; their handlers
// run the code entries of the game function table.
Result<void> ReadObjects(ChunkContext& c)
{
    int64_t linkMicroseconds = 0;
    auto table = Object_Load(c.file, c.chunk.dataOffset, c.chunk.length,
                             c.state.header.formatVersion, &linkMicroseconds);
    if (!table)
    {
        return table.error();
    }
    char line[64] = {};
    std::snprintf(line, sizeof(line), "Collision Event time(microsecs)=%" PRId64 "\n",
                  linkMicroseconds);
    c.log.Debug(line);
    BindEventCodeToCodeTable();
    Object_InstallTable(*table);
    // No object of the new table has entered the collision tree yet, nor has the every-instance
    // query: a game loaded before in this process leaves neither its tree nor that mark behind.
    CollisionTree_Free();
    g_allInstancesInTree = false;
    return {};
}
// The room entries, checked, become the room table's templates; the header's room order goes
// with them.
Result<void> ReadRooms(ChunkContext& c)
{
    auto rooms =
        ReadRoomChunk(c.file, c.chunk.dataOffset, c.chunk.length, c.state.header.formatVersion);
    if (!rooms)
    {
        return rooms.error();
    }
    Room_Load(Room_Table(), std::move(*rooms), c.state.header.gameSpeed.value_or(0.0));
    Room_LoadOrder(Room_Table(), c.state.header.roomOrder);
    return {};
}
// TXTR: one texture per page; the texture-page items and the texture groups then name their
// pages by texture id.
Result<void> ReadTextures(ChunkContext& c)
{
    auto pages =
        TexturePage_LoadChunk(c.file, c.chunk.dataOffset, c.chunk.length, c.state.header.version2);
    if (!pages)
    {
        return pages.error();
    }
    TextureGroup_RemapTextures(*pages);
    return {};
}
// Audio_WAVs: the data file's audio list gives the sounds of group 0 their wave entries.
Result<void> ReadAudioData(ChunkContext& c)
{
    Audio_WAVs(c.file, c.chunk.dataOffset, c.chunk.length, 0);
    return {};
}
// EMBI: the embedded images; the particle shapes that they replace are looked up at once.
Result<void> ReadEmbeddedImages(ChunkContext& c)
{
    auto loaded = EmbeddedImage_LoadChunk(c.file, c.chunk.dataOffset, c.chunk.length);
    if (!loaded)
    {
        return loaded.error();
    }
    Particle_FindEmbeddedShapes();
    return {};
}
Result<void> ReadTextureGroups(ChunkContext& c)
{
    return TextureGroup_LoadChunk(c.file, c.chunk.dataOffset, c.chunk.length);
}
// Tags_Load: a TAGS chunk of an unknown version is logged and leaves the tag store empty; the
// load goes on.
Result<void> ReadTags(ChunkContext& c)
{
    auto loaded = Tags_Load(c.file, c.chunk.dataOffset, c.chunk.length, c.log);
    if (!loaded)
    {
        return loaded.error();
    }
    return {};
}
// FEDS: the layer-effect descriptions.
Result<void> ReadFilterEffects(ChunkContext& c)
{
    return EffectsManager_LoadChunk(c.file, c.chunk.dataOffset, c.chunk.length);
}
// Sequence_LoadChunk: the sequences, with their tracks, keyframes and embedded curves.
Result<void> ReadSequences(ChunkContext& c)
{
    return Sequence_LoadChunk(c.file, c.chunk.dataOffset, c.chunk.length);
}
// AnimCurve_LoadChunk: the animation curves of the curve table.
Result<void> ReadAnimationCurves(ChunkContext& c)
{
    return AnimCurve_LoadChunk(c.file, c.chunk.dataOffset, c.chunk.length);
}

constexpr ChunkTableRow kChunkTable[] = {
    {"GEN8", &GEN8_Load},
    {"GEN7", &GEN8_Load},
    {"GENL", &GEN8_Load},
    {"OPTN", &ReadOptions},
    {"LANG", &ReadLanguages},
    {"EXTN", &ReadExtensions},
    {"SOND", &ReadSounds},
    {"AGRP", &ReadAudioGroups},
    {"SPRT", &ReadSprites},
    {"BGND", &ReadBackgrounds},
    {"PATH", &ReadPaths},
    {"SCPT", &ReadScripts},
    {"GLOB", &ReadGlobalScripts},
    {"SHDR", &ReadShaders},
    {"FONT", &ReadFonts},
    {"TMLN", &ReadTimelines},
    {"OBJT", &ReadObjects},
    {"ROOM", &ReadRooms},
    {"TPAG", &ReadTexturePages},
    {"CODE", &ReadCode},
    {"VARI", &Ignore},
    {"STRG", &Ignore},
    {"FUNC", &FUNC_Load},
    {"TXTR", &ReadTextures},
    {"AUDO", &ReadAudioData},
    {"KFEN", &ReadGameEndCode},
    {"EMBI", &ReadEmbeddedImages},
    {"TGIN", &ReadTextureGroups},
    {"TAGS", &ReadTags},
    {"FEDS", &ReadFilterEffects},
    {"SEQN", &ReadSequences},
    {"ACRV", &ReadAnimationCurves},
    {"NINE", &ReadNineSlices},
    {"DAFL", &Ignore},
    {"HELP", &Ignore},
    {"RASP", &Ignore},
    {"PSPS", &Ignore},
    {"STAT", &Ignore},
};

// Chunks whose layout depends on the header's format version or flags.
constexpr std::string_view kNeedHeader[] = {"OPTN", "OBJT", "ROOM", "FONT", "VARI",
                                            "FUNC", "CODE", "TXTR", "BGND"};

struct OrderRule
{
    std::string_view later;
    std::string_view earlier;
};

// Chunks that must come before another when both are present.
constexpr OrderRule kOrderRules[] = {
    {"TXTR", "TPAG"},
    {"TXTR", "TGIN"},
    {"EMBI", "TPAG"},
    {"AGRP", "OPTN"},
};

}  // namespace

std::span<const ChunkTableRow> ChunkTable()
{
    return kChunkTable;
}

const ChunkTableRow* FindChunkRow(std::span<const ChunkTableRow> table, std::string_view tag)
{
    for (const ChunkTableRow& row : table)
    {
        if (row.tag == tag)
        {
            return &row;
        }
    }
    return nullptr;
}

bool IsHeaderTag(std::string_view tag)
{
    return tag == "GEN8" || tag == "GEN7" || tag == "GENL";
}

Result<void> CheckChunkOrder(const std::vector<ChunkRef>& chunks)
{
    // Position of the first non-empty chunk of a tag, or SIZE_MAX.
    auto firstOf = [&](std::string_view tag) {
        for (size_t i = 0; i < chunks.size(); ++i)
        {
            if (chunks[i].length != 0 && chunks[i].tagText() == tag)
            {
                return i;
            }
        }
        return SIZE_MAX;
    };
    size_t header = SIZE_MAX;
    for (size_t i = 0; i < chunks.size(); ++i)
    {
        if (chunks[i].length == 0 || !IsHeaderTag(chunks[i].tagText()))
        {
            continue;
        }
        // Every reader after the header reads its layout from it: a second one would change
        // the rules halfway through the file.
        if (header != SIZE_MAX)
        {
            return Error{"game data file: a second game header chunk (" +
                             std::string(chunks[i].tagText()) + ")",
                         chunks[i].offset};
        }
        header = i;
    }
    if (header == SIZE_MAX)
    {
        return Error{"game data file: no game header chunk (GEN8)"};
    }
    for (const std::string_view tag : kNeedHeader)
    {
        const size_t at = firstOf(tag);
        if (at < header)
        {
            return Error{"chunk " + std::string(tag) + " comes before the game header chunk",
                         chunks[at].offset};
        }
    }
    for (const OrderRule& rule : kOrderRules)
    {
        const size_t later = firstOf(rule.later);
        const size_t earlier = firstOf(rule.earlier);
        if (later != SIZE_MAX && earlier != SIZE_MAX && later < earlier)
        {
            return Error{"chunk " + std::string(rule.later) + " comes before chunk " +
                             std::string(rule.earlier) + ", which it needs",
                         chunks[later].offset};
        }
    }
    return {};
}

}  // namespace runner
