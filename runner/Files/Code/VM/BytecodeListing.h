// The bytecode listing: one console line per instruction with its offset, its raw bytes, its
// mnemonic and type suffixes and its operand in readable form:
//   "[%08x] %08x : " offset and word, "%02x" per byte of the instruction, spaces up to column 36,
//   the mnemonic and suffixes, spaces up to column 46, the operand, "\n".
// The interpreter lists a script's body before it runs when its listing switch is on.
//
// Thread: main thread.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace runner
{

class tagIConsole;

// Operand bytes of an instruction by its first data type: 8 for 0 and 3, 4 for 1, 2 and 4 to 7.
int32_t Bytecode_OperandSize(uint32_t type);
// ".d", ".f", ".i", ".l", ".b", ".v", ".s", ".ds", ".~", ".u", ".e" by data type, else "".
const char* Bytecode_TypeSuffix(uint32_t type);
// The mnemonic of an opcode; the break family by the word's signed low 16 bits.
const char* Bytecode_Mnemonic(uint32_t opcode, uint32_t word);

// One instruction's line (with its "\n") and the offset of the next; an instruction cut off by
// the end of the code is listed with the bytes that are there. strings: the running watch block's
// string table (type-7 operands).
std::string Debug_ListInstruction(std::span<const uint8_t> code, int32_t offset, int32_t* next,
                                  std::span<const std::string> strings = {});
// Lists the whole body on the console.
void Debug_ListBytecode(const char* text, std::span<const uint8_t> code, tagIConsole& console,
                        std::span<const std::string> strings = {});

}  // namespace runner
