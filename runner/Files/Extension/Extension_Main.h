// Extension_Main: the package table read from the data file's "EXTN" chunk, the lookups by name
// the rest of the runner uses, and the extension functions game code calls by id: defined from
// the packages while the game is prepared, with each file's initialisation and finalisation
// functions run when the game starts and ends.
//
// The chunk (all values u32 little-endian; text and record references are offsets from the
// start of the data file, a text offset of 0 meaning no text):
//   body      N, N package offsets (0 leaves a null table entry)
//   package   name, text 2, text 3, file count F, F file offsets (0 leaves a default file)
//   file      file name, finalisation name, initialisation name, kind, function count K,
//             K function offsets
//   function  name, id (int32), kind, result type, external name, argument count A (int32),
//             A argument types (the first 16 are kept)
// Every count, record and text is checked against the file: a damaged chunk is refused whole
// and leaves the table empty.
//
// Main thread only.
#pragma once

#include "Files/Extension/Extension_Class.h"
#include "Platform/Result.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace runner
{

// The package that Extension_Prepare skips.
constexpr const char* kReservedExtensionPackage = "VeskGames";

// Reads the chunk whose data lies at [chunkOffset, chunkOffset + chunkLength) of the file into
// the package table, which it replaces.
Result<void> Extension_Load(std::span<const std::byte> file, size_t chunkOffset,
                            size_t chunkLength);
// Empties the package table (a new data file).
void Extension_Clear();

// The table: its size and entry i (null for an empty entry or i outside the table).
int Extension_GetPackageCount();
CExtensionPackage* Extension_GetPackage(int i);

// The id of the first function named exactly name, packages in table order (the reserved one
// included); -1 when none.
int Extension_FindFunctionId(const char* name);
// True when some package declares a function with this id.
bool Extension_IsDeclared(int32_t id);

class VKObjectBase;
struct RValue;

// Defines every function of every package but the reserved one through DLL_Define (library:
// the file's name in the game folder), and hands each library that exports an initialiser the
// runner interface. Always true.
bool Extension_Prepare();
// Calls extension function id (function id - 500000) with the arguments: false, leaving the
// result as it was, for an id that was not prepared.
bool Extension_Call(VKObjectBase* self, VKObjectBase* other, int32_t id, int argc, RValue* args,
                    RValue* result);
// Runs each file's initialisation (finalisation) function: the script "kfl_Script_<name>" when
// there is one, else the package's extension function of that name. False, after raising a
// runtime error, when one cannot be found.
bool Extension_RunInitialisers();
bool Extension_RunFinalisers();

// Gives the script runtime's calls by name and id the extension functions (g_codeServices).
void Extension_FillCodeServices();

}  // namespace runner
