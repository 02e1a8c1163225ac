/*
 * Flattens the tables of the game's registered content into one text, a record to a line, each
 * line opening with a word that tells its sort. GameManifest walks the tables one after another
 * and appends through AppendLine, while two small helpers turn enum kinds into the words and
 * letters the text uses. Rows come from GameRows, so the numbers written here are the code indices
 * of the function table.
 */
#include "game/core/Manifest.h"

#include "game/core/Register.h"
#include "game/core/RoomEntry.h"
#include "game/core/StoryKeys.h"
#include "game/core/Table.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace game
{

namespace
{

const char* AssetKindName(AssetKind kind)
{
    switch (kind)
    {
        case AssetKind::Sprite:
            return "sprite";
        case AssetKind::Sound:
            return "sound";
        case AssetKind::Shader:
            return "shader";
        case AssetKind::Sequence:
            return "sequence";
        case AssetKind::Curve:
            return "curve";
    }
    return "?";
}

// The letters are part of the text's format, so changing one changes what a reader of the manifest
// must accept. A value outside the enum gives '?'.
char RowKindLetter(RowKind kind)
{
    switch (kind)
    {
        case RowKind::Event:
            return 'E';
        case RowKind::Script:
            return 'S';
        case RowKind::Method:
            return 'M';
        case RowKind::GlobalScript:
            return 'G';
        case RowKind::RoomEntry:
            return 'R';
        case RowKind::RoomLayout:
            return 'L';
    }
    return '?';
}

// The attribute has the compiler check the arguments against the format, which is parameter 2,
// with the values starting at parameter 3.
void AppendLine(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void AppendLine(std::string& out, const char* format, ...)
{
    // A line holds at most 511 characters before its newline; vsnprintf cuts what goes beyond that
    // and still ends the text with a null.
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    out += line;
    out += '\n';
}

}  // namespace

std::string GameManifest()
{
    std::string out;
    out.reserve(1 << 18);
    AppendLine(out, "manifest 1");
    for (const ObjectDecl& o : ObjectTable())
    {
        AppendLine(out, "object %d %s %d %d %d %d %d %d %d", o.index, o.name, o.parent, o.sprite,
                   o.mask, o.depth, o.visible ? 1 : 0, o.solid ? 1 : 0, o.persistent ? 1 : 0);
    }
    for (const RoomDecl& r : RoomTable())
    {
        AppendLine(out, "room %d %s", r.index, r.name);
    }
    for (const AssetDecl& a : AssetTable())
    {
        // Fields are split by spaces, so an empty name is written as "-" to keep the field count
        // the same.
        AppendLine(out, "asset %s %d %s", AssetKindName(a.kind), a.index,
                   a.name[0] != '\0' ? a.name : "-");
    }
    // Rows in code order, then the script table: every script and method by its row's name and
    // every script file (its global script's row) by the file's name, in code order.
    const std::vector<RowDecl>& rows = GameRows();
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const RowDecl& r = rows[i];
        AppendLine(out, "row %zu %c %s %d %d %d %s %d", i, RowKindLetter(r.kind), r.name, r.object,
                   r.eventType, r.eventNumber, r.room != nullptr ? r.room : "-", r.entry);
    }
    constexpr char kGlobalPrefix[] = "kfl_GlobalScript_";
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const RowDecl& r = rows[i];
        // i is still the index into all rows, not a count of scripts, so a script line and its row
        // line carry the same number. Events and room rows get no script line.
        if (r.kind == RowKind::Script || r.kind == RowKind::Method)
        {
            AppendLine(out, "script %s %zu", r.name, i);
        }
        else if (r.kind == RowKind::GlobalScript)
        {
            // sizeof counts the closing null, so 18 - 1 skips the 17 characters of the prefix:
            // "kfl_GlobalScript_sc_hp_system" is written as "sc_hp_system".
            AppendLine(out, "script %s %zu", r.name + sizeof(kGlobalPrefix) - 1, i);
        }
    }
    // The placed instances of the rooms that have entries or a layout, in each room's creation
    // order, after the room's size where its layout gives one.
    for (const RoomPlacement& room : RoomPlacements())
    {
        if (room.width > 0)
        {
            AppendLine(out, "size %s %d %d", room.room, room.width, room.height);
        }
        for (const RoomPlacedInstance& p : room.instances)
        {
            // The scales are written only when one differs from 1: 2 by 1 ends the line with "2
            // 1", while 1 by 1 ends it at the layer.
            if (p.placed && (p.xscale != 1 || p.yscale != 1))
            {
                AppendLine(out, "place %s %d %d %d %d %d %d %s %d %d", room.room, p.object, p.id,
                           p.preCreationCode, p.creationCode, p.x, p.y, p.layer, p.xscale,
                           p.yscale);
                continue;
            }
            if (p.placed)
            {
                AppendLine(out, "place %s %d %d %d %d %d %d %s", room.room, p.object, p.id,
                           p.preCreationCode, p.creationCode, p.x, p.y, p.layer);
                continue;
            }
            // An instance that is not placed gets the short form, without position or layer.
            AppendLine(out, "place %s %d %d %d %d", room.room, p.object, p.id, p.preCreationCode,
                       p.creationCode);
        }
    }
    // Every room's story tag, and the story texts that the openers it places ask for.
    for (const RoomDecl& r : RoomTable())
    {
        AppendLine(out, "tag %s %s", r.name, RoomStoryTag(r.name).c_str());
        for (const RoomStoryText& text : RoomStoryTexts(r.name))
        {
            AppendLine(out, "story %s %s %s", r.name, text.object.c_str(), text.key.c_str());
        }
    }
    return out;
}

}  // namespace game
