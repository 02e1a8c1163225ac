// Debug symbols and source lines.
//
// The symbol frame (command 2) tells the debugger what code the game holds: a version section,
// the code entries, the object types with their event handlers, the scripts, the built-in and
// script function names, the rooms with their creation code and that of their placed instances,
// and the timelines. Sections are tagged with u32 values whose four characters show reversed on
// the wire ("VER_" is 5F 52 45 56). Code is named by its code key, the address of its bytecode.
// Command 21 sends the debug-information file (".vkdebug") as it was loaded, or u32 0.
//
// The same debug information maps bytecode positions to source lines. A code entry's line table
// is its debug record: u32 byte size, then 8-byte entries {s32 code offset, s32 text position} in
// ascending code offset, the text position counting code points of the entry's source text. A
// LineMap, built once per source text, maps text positions to lines; a "#line NAME N" directive
// that starts at the second character of a line makes the next line N of script NAME.
//
// Thread: the main thread (the line-map cache and the source-line buffer are single-threaded).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace runner
{

class DebugInformation;

class CCode;
class DebugWriter;
class VMBuffer;

constexpr uint32_t kSymbolVersion = 0x5645525F;
constexpr uint32_t kSymbolCode = 0x434F4445;
constexpr uint32_t kSymbolObjects = 0x4F424A5F;
constexpr uint32_t kSymbolScripts = 0x53435254;
constexpr uint32_t kSymbolFunctions = 0x46554E43;
constexpr uint32_t kSymbolRooms = 0x43434F44;
constexpr uint32_t kSymbolTimelines = 0x544D4C4E;

// One line-table entry.
struct LineEntry
{
    int32_t codeOffset = 0;
    int32_t textPosition = 0;
};

// A line table as attached to a code entry: its entries (a view into the debug information).
struct LineTable
{
    const uint8_t* entries = nullptr;  // 8 bytes each, little-endian
    int32_t count = 0;
    LineEntry At(int32_t i) const;
};

// The line table of a debug record (u32 byte size, then the entries); none when the size is not
// a whole number of entries or passes the record.
bool Debug_ParseLineTable(std::span<const std::byte> record, LineTable* table);
// The entry of the last instruction at or before the offset; false when none.
bool Debug_FindLineEntry(const LineTable* table, int32_t codeOffset, LineEntry* entry);

struct LineMapEntry
{
    int32_t position = 0;
    int32_t line = 0;
    std::string name;  // empty: none
};
struct LineMap
{
    int32_t lineCount = 0;
    int64_t length = 0;
    std::vector<LineMapEntry> entries;
};
LineMap Debug_BuildLineMap(const char* text);
// The source line of an entry's text position (-1 when unknown); name receives the script name
// of a "#line" directive when one covers it.
int32_t Debug_MapSourceLine(const LineEntry* entry, const char* text, std::string* name);
// The text of the source line holding the entry's position, at most 255 bytes; "<unknown source
// line>" without an entry.
std::string Debug_GetSourceLineText(const LineEntry* entry, const char* text);
// Forgets the cached line maps (a new game).
void Debug_ForgetLineMaps();

// Attaches the debug information's source text and line table to a new code entry.
void Debug_AttachDebugInfo(CCode* code);
// Makes new code entries carry the game's debug information (g_codeServices), and the symbol
// frames send it; null: the game has none.
void Debug_FillCodeServices(const DebugInformation* information);

// The body of a code entry the debugger addresses: its bytecode's, else its own interpreter
// body; null without one.
VMBuffer* Debug_CodeBody(CCode* code);
// The code key of an entry: the address of its body's bytes; 0 without one.
uint64_t Debug_CodeKey(CCode* code);

// The symbol frame and the debug-information frame, built into reply.
void Debug_WriteSymbols(DebugWriter& reply);
void Debug_WriteVKDebug(DebugWriter& reply);

}  // namespace runner
