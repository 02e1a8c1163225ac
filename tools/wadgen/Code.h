// Code: the chunks that carry bytecode and bind it: "CODE", "VARI" and "FUNC".
//
// A CodeProgram lists the code entries with their bytecode, and the variables and functions
// with the places in that bytecode that use them. Each use is a reference; the writers link the
// uses of one name into a chain by writing, into each use's chain word, the distance to the
// next use (the last gets 0), and point the name's entry at the first use:
//   VARI, format 15 and up: word at use + 4, distance in its low 28 bits
//   VARI, older:            word at use + 4, distance in its low 29 bits
//   FUNC, format 15 and up: word at use, the whole word
//   FUNC, older:            word at use + 4, the whole word
// The bits of a variable's chain word above the distance are those the bytecode already holds
// there, with Variable::operandBits added.
//
// CODE records, format 15 and up: {u32 name, u32 length, u16 locals, u16 argument word, i32
// block offset relative to that field, u32 entry offset}; each entry's bytecode follows the
// records as its own block. Older: {u32 name, u32 length} and the bytecode right after.
// VARI, format 15 and up: {u32 global count, u32 instance count, u32 largest local count}, then
// 20-byte entries {name, instance kind, variable id, occurrences, first use}. Older: 12-byte
// entries {name, occurrences, first use}.
// FUNC, format 15 and up: u32 count, 12-byte entries {name, occurrences, first use}, then the
// code-locals list {u32 count, per code {i32 n, u32 name, n x {i32 0, u32 local name}}}. Older:
// the 12-byte entries only.
//
// Write CODE first: the other two refer to the labels it binds.
#pragma once

#include "wadgen/Assembler.h"
#include "wadgen/DataFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wadgen
{

constexpr uint8_t kNewCodeFormat = 15;

// A place in a code entry's bytecode: entry index and byte offset.
struct CodeRef
{
    uint32_t entry = 0;
    uint32_t offset = 0;
};

struct CodeEntry
{
    bool present = true;  // false: the record offset is 0
    std::optional<std::string> name = "code";
    Bytes bytecode;
    uint16_t localsCount = 0;   // format 15 and up
    uint16_t argumentWord = 0;  // format 15 and up: bits 0-12 arguments, 13-15 flags
    uint32_t entryOffset = 0;   // format 15 and up
};

struct Variable
{
    std::string name;
    int32_t instanceKind = -1;  // format 15 and up
    int32_t variableId = 0;     // format 15 and up
    std::vector<CodeRef> uses;
    uint32_t operandBits = 0;  // kept above the distance in each chain word
};

struct Function
{
    std::string name;
    std::vector<CodeRef> uses;
};

struct CodeLocalsRow
{
    std::optional<std::string> codeName;
    std::vector<std::optional<std::string>> localNames;
};

struct CodeProgram
{
    std::vector<CodeEntry> code;
    uint32_t globalCount = 0;  // VARI header, format 15 and up
    uint32_t instanceCount = 0;
    uint32_t largestLocalCount = 0;
    std::vector<Variable> variables;
    std::vector<Function> functions;
    std::vector<CodeLocalsRow> codeLocals;  // FUNC, format 15 and up
};

// Labels the CODE writer binds at the start of each entry's bytecode.
struct CodeLayout
{
    std::vector<Label> bytecode;
};

// Writes CODE, with every chain word of the program's variables and functions filled in.
CodeLayout addCodeChunk(DataFile& file, const CodeProgram& program, uint8_t formatVersion);
void addVariableChunk(DataFile& file, const CodeProgram& program, const CodeLayout& layout,
                      uint8_t formatVersion);
void addFunctionChunk(DataFile& file, const CodeProgram& program, const CodeLayout& layout,
                      uint8_t formatVersion);

// The three chunks in the order CODE, VARI, FUNC.
void addCodeChunks(DataFile& file, const CodeProgram& program, uint8_t formatVersion);

// Appends a code entry whose bytecode an Assembler wrote, and the uses of the variables and
// functions it named to the program's VARI and FUNC entries (one entry per name; a variable's
// VARI entry takes the scope of its first use as instance kind). Returns the entry's code index.
uint32_t addAssembledCode(CodeProgram& program, std::optional<std::string> name,
                          const Assembler& code, uint8_t formatVersion, uint16_t localsCount = 0,
                          uint16_t argumentWord = 0);

}  // namespace wadgen
