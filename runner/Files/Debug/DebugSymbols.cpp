/*
 * Turns offsets in compiled code into source lines for the debugger, and writes two of its reply
 * frames: the symbol listing and the raw debug block. Debug_FillCodeServices has to run first,
 * since it stores the debug information and installs the hook that gives a CCode its source text
 * and line table. A code offset then goes through Debug_FindLineEntry to a LineEntry, whose text
 * position becomes a line number in Debug_MapSourceLine or the line's text in
 * Debug_GetSourceLineText. Line maps and tables are cached by the address of the data they were
 * built from, so that data must stay in place until Debug_ForgetLineMaps empties both caches.
 */
#include "Files/Debug/DebugSymbols.h"

#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/CCode.h"
#include "Files/Code/CScript.h"
#include "Files/Code/CodeServices.h"
#include "Files/Code/VM/VMBuffer.h"
#include "Files/Code/VM/VMExec.h"
#include "Files/Debug/DebugInfo.h"
#include "Files/Debug/DebugPacket.h"
#include "Files/Object/CGameObject.h"
#include "Files/Object/CObjectEvent.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/RoomTable.h"
#include "Files/Script/Script_Main.h"
#include "Files/TimeLine/TimeLine_Main.h"
#include "Platform/Console.h"

#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>

namespace runner
{

namespace
{

// The debug information of the loaded game, as the wiring hands it in; null: none.
const DebugInformation* g_debugInformation = nullptr;

}  // namespace

namespace
{

// Number of event groups written for each object, empty ones included; an event whose type is 15
// or higher goes into none of them.
constexpr int kEventTypeGroups = 15;

// Assembles the value byte by byte, lowest byte first, so p needs no alignment and the result does
// not depend on the host's byte order.
int32_t ReadS32(const uint8_t* p)
{
    return static_cast<int32_t>(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) |
                                (uint32_t(p[3]) << 24));
}

// The line maps by the address of their text, built on first use.
std::unordered_map<const char*, LineMap>& LineMaps()
{
    // The key is the pointer, not the characters: equal texts at two addresses get two maps.
    static std::unordered_map<const char*, LineMap> maps;
    return maps;
}

// The line tables of the code entries, by the address of their debug record; they live as long as
// the debug information does.
std::map<const void*, std::unique_ptr<LineTable>>& LineTables()
{
    static std::map<const void*, std::unique_ptr<LineTable>> tables;
    return tables;
}

// Decodes one UTF-8 code point at text[i]; i moves past it (a bad byte counts as one point).
uint32_t NextCodePoint(const char* text, size_t length, size_t* i)
{
    // Only the lead byte is examined and returned, and the callers here use just the advance of i.
    // A continuation byte (0x80 to 0xBF) matches no case below and counts as one point.
    const auto b = static_cast<uint8_t>(text[*i]);
    size_t n = 1;
    if (b >= 0xF0)
    {
        n = 4;
    }
    else if (b >= 0xE0)
    {
        n = 3;
    }
    else if (b >= 0xC0)
    {
        n = 2;
    }
    // A sequence cut off by the end of the text advances one byte, so i never passes length and
    // the callers' loops end exactly there.
    if (*i + n > length)
    {
        n = 1;
    }
    *i += n;
    return b;
}

const CCode* CodeOfEvent(const CObjectEvent* event)
{
    return event != nullptr ? event->code : nullptr;
}

}  // namespace

// ---- Line tables --------------------------------------------------------------------------------

LineEntry LineTable::At(int32_t i) const
{
    // Each entry takes 8 bytes, two 32-bit values; i is not checked and must lie in 0 to count -
    // 1.
    return {ReadS32(entries + 8 * size_t(i)), ReadS32(entries + 8 * size_t(i) + 4)};
}

// The record is a 32-bit byte size followed by that many bytes of entries: size 16 in a 20-byte
// record gives 2 entries. The table borrows the record's memory instead of copying it, and is left
// untouched when the result is false.
bool Debug_ParseLineTable(std::span<const std::byte> record, LineTable* table)
{
    if (record.size() < 4)
    {
        return false;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(record.data());
    const auto size = static_cast<uint32_t>(ReadS32(bytes));
    // The size is unsigned here, so a negative value turns huge and is rejected. The subtraction
    // cannot wrap, because records under 4 bytes have already returned. Size 0 passes and gives an
    // empty table.
    if (size % 8 != 0 || size > record.size() - 4)
    {
        return false;
    }
    table->entries = bytes + 4;
    table->count = static_cast<int32_t>(size / 8);
    return true;
}

// Finds the last entry at or before codeOffset: with entries at 0, 8 and 20, offset 12 gives the
// one at 8. The scan stops at the first larger offset, so the entries must be in ascending order.
// An offset before the first entry returns false and leaves entry unchanged.
bool Debug_FindLineEntry(const LineTable* table, int32_t codeOffset, LineEntry* entry)
{
    if (table == nullptr || table->count == 0)
    {
        return false;
    }
    bool found = false;
    for (int32_t i = 0; i < table->count; ++i)
    {
        const LineEntry at = table->At(i);
        if (at.codeOffset > codeOffset)
        {
            break;
        }
        *entry = at;
        found = true;
    }
    return found;
}

// Splits the text into ranges, each running from its entry's position to that of the next one.
// Positions count code points, not bytes, to be comparable with LineEntry::textPosition: in a text
// of one two-byte character, a newline and x, the second line's entry has position 1.
LineMap Debug_BuildLineMap(const char* text)
{
    LineMap map;
    const size_t length = std::strlen(text);
    map.length = static_cast<int64_t>(length);
    int32_t newlines = 0;
    for (size_t i = 0; i < length; ++i)
    {
        newlines += text[i] == '\n' ? 1 : 0;
    }
    map.lineCount = newlines + 1;
    // Room for the first line, one entry per newline and the closing entry.
    map.entries.reserve(size_t(newlines) + 2);
    map.entries.push_back({0, 1, {}});
    int32_t line = 1;
    std::string name;
    int32_t position = 0;
    size_t i = 0;
    while (i < length)
    {
        const bool newline = text[i] == '\n';
        NextCodePoint(text, length, &i);
        ++position;
        if (!newline)
        {
            continue;
        }
        // A directive begins at the next line's second character.
        if (i + 1 < length && std::strncmp(text + i + 1, "#line ", 6) == 0)
        {
            size_t at = i + 1 + 6;
            while (at < length && text[at] == ' ')
            {
                ++at;
            }
            const size_t nameStart = at;
            while (at < length && text[at] != ' ' && text[at] != '\n' && text[at] != '\t')
            {
                ++at;
            }
            std::string directiveName(text + nameStart, at - nameStart);
            while (at < length && text[at] == ' ')
            {
                ++at;
            }
            const int32_t number = std::atoi(text + at);
            // One less than the directive's number, because the increment below applies to this
            // line too: with 10, line becomes 9 and the entry gets 10. The name stays in force for
            // later lines until another directive replaces it.
            line = number - 1;
            name = std::move(directiveName);
        }
        ++line;
        // The position has already moved past the newline, so minus 1 makes the new range start at
        // the newline itself.
        map.entries.push_back({position - 1, line, name});
    }
    // Closing entry that only marks where the last line ends; lookups read its position and never
    // return its line.
    map.entries.push_back({position, line, {}});
    return map;
}

// Binary search for the range holding the entry's text position, building the text's map on the
// first request. Returns -1 for null input and for a position that is negative or at or past the
// end of the text.
int32_t Debug_MapSourceLine(const LineEntry* entry, const char* text, std::string* name)
{
    if (entry == nullptr || text == nullptr)
    {
        return -1;
    }
    auto& maps = LineMaps();
    auto found = maps.find(text);
    if (found == maps.end())
    {
        found = maps.emplace(text, Debug_BuildLineMap(text)).first;
    }
    const LineMap& map = found->second;
    const int32_t p = entry->textPosition;
    int32_t low = 0;
    // Minus 2 leaves out the closing entry, so middle + 1 is a valid index in every step.
    int32_t high = static_cast<int32_t>(map.entries.size()) - 2;
    while (low <= high)
    {
        const int32_t middle = low + (high - low) / 2;
        const LineMapEntry& here = map.entries[size_t(middle)];
        const LineMapEntry& next = map.entries[size_t(middle) + 1];
        if (p < here.position)
        {
            high = middle - 1;
        }
        else if (p >= next.position)
        {
            low = middle + 1;
        }
        else
        {
            // Lines ahead of the first directive carry no name; name then keeps whatever the
            // caller put there.
            if (name != nullptr && !here.name.empty())
            {
                *name = here.name;
            }
            return here.line;
        }
    }
    return -1;
}

// Walks the text itself instead of using the line map, so line directives have no effect here. The
// result holds at most 255 bytes and no newline.
std::string Debug_GetSourceLineText(const LineEntry* entry, const char* text)
{
    if (entry == nullptr || text == nullptr)
    {
        return "<unknown source line>";
    }
    const size_t length = std::strlen(text);
    // Count the code points, then find the start of the line holding min(p, c - 1).
    size_t points = 0;
    for (size_t i = 0; i < length;)
    {
        NextCodePoint(text, length, &i);
        ++points;
    }
    // Clamps the position into the text. For "ab", newline, "cd" there are 5 points: position 3
    // gives "cd", 99 is cut to 4 and also gives "cd", and 2, the newline, still gives "ab".
    const size_t target =
        points == 0 ? 0 : std::min<size_t>(size_t(std::max(entry->textPosition, 0)), points - 1);
    size_t lineStart = 0;
    size_t i = 0;
    for (size_t point = 0; point < target && i < length; ++point)
    {
        const bool newline = text[i] == '\n';
        NextCodePoint(text, length, &i);
        if (newline)
        {
            lineStart = i;
        }
    }
    size_t end = lineStart;
    while (end < length && text[end] != '\n')
    {
        ++end;
    }
    std::string line(text + lineStart, std::min<size_t>(end - lineStart, 255));
    return line;
}

// Frees the tables that CCode::lineTable points to, so those pointers must not be used afterwards
// until Debug_AttachDebugInfo sets them again.
void Debug_ForgetLineMaps()
{
    LineMaps().clear();
    LineTables().clear();
}

// Sets the source text and the line table independently: a code entry with no record, or with one
// that does not parse, still keeps its text.
void Debug_AttachDebugInfo(CCode* code)
{
    if (code == nullptr)
    {
        return;
    }
    if (g_debugInformation == nullptr || !g_debugInformation->chunksUsed())
    {
        return;
    }
    if (const auto text = g_debugInformation->SourceText(code->codeIndex))
    {
        // The texts end with their terminator inside the debug block.
        code->sourceText = text->data();
    }
    const std::span<const std::byte> record = g_debugInformation->FindForCode(code->codeIndex);
    if (record.empty())
    {
        return;
    }
    auto& tables = LineTables();
    auto found = tables.find(record.data());
    if (found == tables.end())
    {
        auto table = std::make_unique<LineTable>();
        if (!Debug_ParseLineTable(record, table.get()))
        {
            return;
        }
        // The map owns the table and the code entry gets a plain pointer. Code entries sharing a
        // record share one table.
        found = tables.emplace(record.data(), std::move(table)).first;
    }
    code->lineTable = found->second.get();
}

// ---- The symbol frame ---------------------------------------------------------------------------

void Debug_WriteSymbols(DebugWriter& out)
{
    out.BeginFrame(2);
    out.U32(kSymbolVersion);
    out.U32(16);
    out.U32(0);

    out.U32(kSymbolCode);
    // The count goes before the entries but is known only after the list has been walked, so a
    // slot is reserved here and patched afterwards. The other placeholders in this frame work the
    // same way.
    const size_t codeCount = out.Placeholder();
    uint32_t codes = 0;
    for (CCode* code = Code_GetList(); code != nullptr; code = code->next)
    {
        out.U32(static_cast<uint32_t>(code->codeIndex));
        out.CountedString(code->name);
        ++codes;
    }
    out.Patch(codeCount, codes);
    GetDebugConsole().Output("%d code buffers added (%d)\n", int(codes), int(out.Size()));

    out.U32(kSymbolObjects);
    const size_t objectCount = out.Placeholder();
    uint32_t objects = 0;
    if (g_objectTable != nullptr)
    {
        g_objectTable->ForEach([&](int, CGameObject* object) {
            if (object == nullptr)
            {
                return;
            }
            out.U32(static_cast<uint32_t>(object->index));
            out.U32(static_cast<uint32_t>(object->flags));
            out.U32(static_cast<uint32_t>(object->sprite));
            out.U32(static_cast<uint32_t>(object->mask));
            out.U32(static_cast<uint32_t>(object->depth));
            out.U32(static_cast<uint32_t>(object->parentIndex));
            out.CountedString(object->name);
            for (int type = 0; type < kEventTypeGroups; ++type)
            {
                const size_t handlerCount = out.Placeholder();
                uint32_t handlers = 0;
                for (const auto& entry : object->events)
                {
                    // The upper half of the key is the event type and the lower half the number
                    // within it: key 0x0000000300000002 is written in group 3 with number 2. The
                    // events are scanned again for each group, which keeps the groups in order
                    // whatever the order of the table.
                    if (static_cast<int>(entry.key >> 32) != type || entry.value == nullptr)
                    {
                        continue;
                    }
                    const CCode* code = CodeOfEvent(entry.value);
                    out.U32(static_cast<uint32_t>(entry.key & 0xFFFFFFFFu));
                    out.U32(code != nullptr ? static_cast<uint32_t>(code->codeIndex) : 0xFFFFFFFFu);
                    out.U64(Debug_CodeKey(const_cast<CCode*>(code)));
                    out.CountedString(code != nullptr ? code->name : nullptr);
                    ++handlers;
                }
                out.Patch(handlerCount, handlers);
            }
            ++objects;
        });
    }
    out.Patch(objectCount, objects);

    out.U32(kSymbolScripts);
    const int scriptCount = Script_GetCount();
    out.U32(static_cast<uint32_t>(std::max(scriptCount, 0)));
    for (int i = 0; i < scriptCount; ++i)
    {
        CScript* script = Script_Get(i);
        CCode* code = script != nullptr ? script->code : nullptr;
        if (code == nullptr)
        {
            // A script without code writes this marker and no keys, so a reader must test the
            // index before it expects the two 64-bit values.
            out.U32(0xFFFFFFFFu);
        }
        else
        {
            const uint64_t key = Debug_CodeKey(code);
            // Clearing the top bit keeps a real entry distinct from the marker above: an index of
            // -1 would go out as 0x7FFFFFFF.
            out.U32(static_cast<uint32_t>(code->codeIndex) & 0x7FFFFFFFu);
            out.U64(key);
            out.U64(key + code->entryOffset);
        }
        out.CountedString(script != nullptr ? script->name : nullptr);
    }

    out.U32(kSymbolFunctions);
    const int builtins = GetBuiltinFunctionCount();
    out.U32(static_cast<uint32_t>(std::max(builtins, 0)));
    for (int i = 0; i < builtins; ++i)
    {
        BuiltinFunctionRecord* record = nullptr;
        BuiltinFunction function = nullptr;
        int argc = 0;
        GetBuiltinRecord(i, &record, &function, &argc);
        out.CountedString(record != nullptr ? GetBuiltinName(record) : nullptr);
    }
    const size_t namedCount = out.Placeholder();
    uint32_t named = 0;
    for (int i = 0; i < scriptCount; ++i)
    {
        const CScript* script = Script_Get(i);
        if (script != nullptr && script->name != nullptr && script->name[0] != '\0')
        {
            // Unnamed scripts are left out of this list, so each entry carries its own number:
            // script 7 is sent as 100007.
            out.S32(100000 + i);
            out.CountedString(script->name);
            ++named;
        }
    }
    out.Patch(namedCount, named);

    out.U32(kSymbolRooms);
    const int32_t rooms = Room_GetCount();
    out.U32(static_cast<uint32_t>(std::max(rooms, 0)));
    static const std::vector<std::optional<std::string_view>> kNoTexts;
    const auto& instanceTexts =
        g_debugInformation != nullptr ? g_debugInformation->InstanceTexts() : kNoTexts;
    // Runs on across all rooms without being reset, since the instance texts form one list for the
    // whole game.
    size_t instanceText = 0;
    for (int32_t r = 0; r < rooms; ++r)
    {
        CGameRoom* room = Room_Get(r);
        out.CountedString(room != nullptr && !room->name.empty() ? room->name.c_str() : nullptr);
        CCode* creation = room != nullptr ? room->creationCode : nullptr;
        if (creation != nullptr)
        {
            out.U32(static_cast<uint32_t>(creation->codeIndex));
            out.U64(Debug_CodeKey(creation));
        }
        else
        {
            out.U32(0xFFFFFFFFu);
        }
        const size_t placedCount = out.Placeholder();
        uint32_t placed = 0;
        if (room != nullptr && room->instanceEntries != nullptr)
        {
            for (const RoomInstanceEntry& entry : *room->instanceEntries)
            {
                CCode* code =
                    entry.creationCode >= 0 ? GetCodeByIndex(entry.creationCode) : nullptr;
                // Skipped before the text counter moves: only instances that are written use up a
                // text, which keeps texts and instances in step.
                if (entry.id <= 0 || code == nullptr)
                {
                    continue;
                }
                const char* text = nullptr;
                if (instanceText < instanceTexts.size() && instanceTexts[instanceText])
                {
                    text = instanceTexts[instanceText]->data();
                }
                ++instanceText;
                out.U32(static_cast<uint32_t>(code->codeIndex));
                out.U64(Debug_CodeKey(code));
                out.CountedString(text);
                out.U32(static_cast<uint32_t>(entry.id));
                ++placed;
            }
        }
        out.Patch(placedCount, placed);
    }

    out.U32(kSymbolTimelines);
    const int32_t timelines = TimeLine_Count();
    out.U32(static_cast<uint32_t>(std::max(timelines, 0)));
    for (int32_t t = 0; t < timelines; ++t)
    {
        out.CountedString(TimeLine_GetName(t));
        const CTimeLine* timeline = TimeLine_Get(t);
        // A missing timeline counts as zero moments, which also keeps the loop below from using
        // the null pointer.
        const int32_t moments = timeline != nullptr ? timeline->GetMomentCount() : 0;
        out.U32(static_cast<uint32_t>(moments));
        for (int32_t m = 0; m < moments; ++m)
        {
            // The word is taken as a CObjectEvent pointer only when it is nonzero and its lowest
            // bit is clear; otherwise the moment has no code. Unlike scripts and rooms, a moment
            // without code still writes its key, as 0.
            const uintptr_t word = timeline->GetMomentEvent(m);
            CCode* code = (word != 0 && (word & 1) == 0)
                              ? reinterpret_cast<CObjectEvent*>(word)->code
                              : nullptr;
            out.U32(static_cast<uint32_t>(timeline->GetMomentTime(m)));
            out.U32(code != nullptr ? static_cast<uint32_t>(code->codeIndex) : 0xFFFFFFFFu);
            out.U64(Debug_CodeKey(code));
        }
    }
    out.FinishFrame();
}

void Debug_WriteVKDebug(DebugWriter& out)
{
    out.BeginFrame(21);
    const std::span<const std::byte> block =
        g_debugInformation != nullptr ? g_debugInformation->block() : std::span<const std::byte>();
    if (block.empty())
    {
        // With no debug block the frame carries a single zero word instead of being empty.
        out.U32(0);
    }
    else
    {
        out.Bytes(std::span(reinterpret_cast<const uint8_t*>(block.data()), block.size()));
    }
    out.FinishFrame();
    GetDebugConsole().Output("Debug_SendVKDebug: packet size %d\n", int(out.Size()));
}

// The body stays owned by the code entry or the VM; callers must not free it.
VMBuffer* Debug_CodeBody(CCode* code)
{
    if (code == nullptr)
    {
        return nullptr;
    }
    return code->HasBytecode() ? VM_CodeBody(code) : code->vmBody.get();
}

// The key is the address of the body's code in this process, so it holds only while that body
// exists. Code entries with the same body get the same key, and 0 means there is no body.
uint64_t Debug_CodeKey(CCode* code)
{
    const VMBuffer* body = Debug_CodeBody(code);
    return body != nullptr ? reinterpret_cast<uint64_t>(body->Code()) : 0;
}

// Keeps the pointer without taking ownership, so the information must outlive its use here. Null
// is accepted: attaching then does nothing and the frames go out without texts or block. The line
// caches are not touched.
void Debug_FillCodeServices(const DebugInformation* information)
{
    g_debugInformation = information;
    g_codeServices.attachDebugInfo = &Debug_AttachDebugInfo;
}

}  // namespace runner
