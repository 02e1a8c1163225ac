/*
 * Builds code entries and keeps the two collections that hold them. The constructor binds an entry
 * to a bytecode record or a compiled row, using what Code_SetGameFunctionTable and
 * Code_SetBytecodeSource stored, so both must be called first; a later call does not rebind
 * entries already made. Every new entry goes on the linked code list, while those made by AddCode
 * also take a slot in the code table, which owns them until Code_FreeTable.
 */
#include "Files/Code/CCode.h"

#include "Files/Code/BuiltinVariableTable.h"
#include "Files/Code/CodeServices.h"
#include "Files/Code/GCObjectContainer.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StaticStruct.h"
#include "Files/Code/VKObjectBase.h"

#include <cstring>
#include <vector>

namespace runner
{

CodeGates g_codeGates;

namespace
{

const GameFunctionTable* s_functionTable = nullptr;
std::span<const std::byte> s_bytecodeFile;
const CodeChunk* s_bytecodeRecords = nullptr;

CCode* s_codeList = nullptr;
int s_codeListCount = 0;

struct CodeTable
{
    std::vector<CCode*> entries;
    size_t capacity = 0;
};

CodeTable& Table()
{
    static CodeTable table;
    return table;
}

// The CODE record of a code index when it carries a body, else null.
const CodeRecord* BytecodeRecordOf(int32_t codeIndex)
{
    if (s_bytecodeRecords == nullptr || codeIndex < 0 ||
        static_cast<size_t>(codeIndex) >= s_bytecodeRecords->records.size())
    {
        return nullptr;
    }
    const std::optional<CodeRecord>& record =
        s_bytecodeRecords->records[static_cast<size_t>(codeIndex)];
    // The pointer leads into the records vector, so that vector must stay unchanged while entries
    // hold it. A record of length 0 counts as having no body.
    return record && record->length > 0 ? &*record : nullptr;
}

// True when the row is the compiled form of the record's code: they bear the same name (a record
// without a name names no other code).
bool RowMatchesRecord(const GameFunctionRow& row, const CodeRecord& record)
{
    return !record.name || (row.name != nullptr && *record.name == row.name);
}

}  // namespace

bool IsScriptFunctionName(const char* name)
{
    return name != nullptr && (std::strncmp(name, "kfl_Script", 10) == 0 ||
                               std::strncmp(name, "kfl_GlobalScript", 16) == 0);
}

// ---- CCode --------------------------------------------------------------------------------------

CCode::CCode(int index, unsigned kindIn)
{
    const uint32_t word = static_cast<uint32_t>(index);
    // Bit 31 is split off: 0x80000005 gives codeIndex 5 and flags 0x80000000. The masked index
    // cannot be negative, so the row lookup below tests only the upper bound.
    codeIndex = static_cast<int32_t>(word & 0x7FFFFFFFu);
    flags = word & kCodeFlagConstructor;
    const GameFunctionTable* table = s_functionTable;
    const GameFunctionRow* tableRow =
        table != nullptr && table->rows != nullptr && codeIndex < table->codeCount
            ? &table->rows[codeIndex]
            : nullptr;
    const CodeRecord* record = BytecodeRecordOf(codeIndex);
    // The record wins when there is no row or the row bears another name. A nameless record beside
    // a row counts as a match, so the compiled row is taken.
    if (record != nullptr && (tableRow == nullptr || !RowMatchesRecord(*tableRow, *record)))
    {
        bytecode = record;
        name = record->name ? record->name->data() : nullptr;
        // With the older layout the entry offset and both counts stay 0.
        if (s_bytecodeRecords->newLayout)
        {
            entryOffset = record->entryOffset;
            localsCount = record->localsCount;
            argumentCount = record->ArgumentCount();
            // Added with OR so that the constructor bit set above survives.
            flags |= record->Flags();
        }
    }
    else if (tableRow != nullptr)
    {
        row = tableRow;
        name = row->name;
        scriptFlag = IsScriptFunctionName(name) ? 1 : 0;
    }
    sourceText = "";
    // The debug information's source text and line table, when the game has them.
    if (SERVICE_FILLED(g_codeServices, attachDebugInfo))
    {
        // Runs after the binding, so the service can read the index and name; kind, valid and the
        // list link are not set yet.
        g_codeServices.attachDebugInfo(this);
    }
    valid = 1;
    // Only the low byte counts: 0 gives kind 1, and so does 256.
    kind = static_cast<int32_t>(static_cast<uint8_t>(kindIn)) + 1;
    // Script rows also take a result and arguments, so they must not be cast to the form called
    // with self and other alone.
    if (row != nullptr && row->function != nullptr && scriptFlag == 0 && (kind == 1 || kind == 2))
    {
        plainEvent = AsEventFunction(row->function);
    }
    next = s_codeList;
    s_codeList = this;
    ++s_codeListCount;
}

CCode::~CCode()
{
    if (keepInList == 0)
    {
        // link addresses the pointer that leads to an entry, so removing the head needs no
        // separate case.
        for (CCode** link = &s_codeList; *link != nullptr; link = &(*link)->next)
        {
            if (*link == this)
            {
                *link = next;
                --s_codeListCount;
                break;
            }
        }
    }
    FreeValue(&constant);
}

VKObjectBase* CCode::GetStatics()
{
    if (staticStruct == nullptr)
    {
        staticStruct = CreateStaticStruct();
    }
    return staticStruct;
}

void Code_SetGameFunctionTable(const GameFunctionTable* table)
{
    s_functionTable = table;
}

const GameFunctionTable* Code_GetGameFunctionTable()
{
    return s_functionTable;
}

void Code_SetBytecodeSource(std::span<const std::byte> file, const CodeChunk* records)
{
    s_bytecodeFile = file;
    s_bytecodeRecords = records;
}

std::span<const std::byte> Code_GetBytecodeFile()
{
    return s_bytecodeFile;
}

const CodeChunk* Code_GetBytecodeRecords()
{
    return s_bytecodeRecords;
}

CCode* Code_GetList()
{
    return s_codeList;
}

int Code_GetListCount()
{
    return s_codeListCount;
}

// ---- Code table ---------------------------------------------------------------------------------

int AddCode(int codeIndex, unsigned kind)
{
    CodeTable& t = Table();
    if (t.entries.size() == t.capacity)
    {
        const GameFunctionTable* table = s_functionTable;
        const size_t codeCount =
            table != nullptr && table->codeCount > 0 ? static_cast<size_t>(table->codeCount) : 0;
        // With a code count of 100 the capacity goes 100, 150, 225. Without a code count the first
        // step gives 0, which the check below raises to 1.
        t.capacity = t.capacity == 0 ? codeCount : (t.capacity * 3 + 1) / 2;
        if (t.capacity <= t.entries.size())
        {
            t.capacity = t.entries.size() + 1;
        }
        t.entries.reserve(t.capacity);
    }
    // Index -1 still uses up a slot, so later entries keep their expected table indexes.
    t.entries.push_back(codeIndex != -1 ? new CCode(codeIndex, kind) : nullptr);
    return static_cast<int>(t.entries.size()) - 1;
}

CCode* GetCodeByIndex(int tableIndex)
{
    const CodeTable& t = Table();
    if (tableIndex < 0 || static_cast<size_t>(tableIndex) >= t.entries.size())
    {
        return nullptr;
    }
    return t.entries[static_cast<size_t>(tableIndex)];
}

int Code_GetTableCount()
{
    return static_cast<int>(Table().entries.size());
}

void Code_FreeTable()
{
    CodeTable& t = Table();
    for (CCode* code : t.entries)
    {
        // Null slots are harmless to delete. Entries made outside AddCode are not touched and stay
        // on the code list.
        delete code;
    }
    t.entries.clear();
    t.entries.shrink_to_fit();
    t.capacity = 0;
}

// ---- Running ------------------------------------------------------------------------------------

}  // namespace runner
