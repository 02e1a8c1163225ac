// The built-in functions of the runner and the calls by function id.
//
// Each subsystem registers its built-ins by name while the data file's header is read; game
// logic and the interpreter then call them by table index, in the id space of FunctionIds.h.
//
// Also here: method values (script functions held as values) and their calls.
//
// Thread: registration happens on the main thread during start-up; calls run on the main thread.
#pragma once

#include "Files/Code/BuiltinCall.h"
#include "Files/Code/CallForms.h"
#include "Files/Code/FunctionIds.h"
#include "Files/Code/RValue.h"

#include <cstdint>
#include <span>

namespace runner
{

class CScript;
class CScriptRef;

constexpr int kBuiltinNameSize = 64;  // the record's name field, terminator included
constexpr int kBuiltinTableGrowth = 500;

struct BuiltinFunctionRecord
{
    char name[kBuiltinNameSize];  // NUL-terminated; the first 63 bytes of a longer name
    BuiltinFunction function;
    int32_t argc;      // the number of arguments expected, -1 for any number
    int32_t reserved;  // -1 from registration; not read by the runtime
    char* longName;    // the whole name when it did not fit name, else null
};

// The name of the built-in being executed (null outside a call); errors of the argument
// fetchers name it.
extern const char* g_currentBuiltinName;

// Sets the current built-in name for a call and restores the previous one when the call is
// over, also when it ends by an exception.
class BuiltinNameScope
{
public:
    explicit BuiltinNameScope(const char* name) : saved_(g_currentBuiltinName)
    {
        g_currentBuiltinName = name;
    }
    ~BuiltinNameScope() { g_currentBuiltinName = saved_; }
    BuiltinNameScope(const BuiltinNameScope&) = delete;
    BuiltinNameScope& operator=(const BuiltinNameScope&) = delete;

private:
    const char* saved_;
};

// ---- Registry --------------------------------------------------------------------------------

// Appends a record; the table grows by 500 records when full. The flag is not stored. A name of
// 64 bytes or more keeps its first 63 bytes in the record's field (cut before a partial UTF-8
// character) and the whole name beside it, so lookups still match the whole name only.
void RegisterBuiltinFunction(const char* name, BuiltinFunction function, int argc, int flag);

// One row of a module's table of built-ins.
struct BuiltinRow
{
    const char* name;
    BuiltinFunction function;
    int argc;
};
// Registers every row in order (flag 0).
void RegisterBuiltinRows(std::span<const BuiltinRow> rows);
// Gives the first record named exactly name the new function; nothing when there is none.
void ReplaceBuiltinFunction(const char* name, BuiltinFunction function);
// Fills the outputs for an index in 0..count-1; any other index leaves them unchanged.
void GetBuiltinRecord(int index, BuiltinFunctionRecord** record, BuiltinFunction* function,
                      int* argc);
// The whole name of a record (its field, or the long name when the name did not fit).
const char* GetBuiltinName(const BuiltinFunctionRecord* record);
int GetBuiltinFunctionCount();
// The table index of the first built-in named exactly name, -1 when none.
int FindBuiltinIndex(const char* name);
// id := the function id of name: a script shadows an extension function, and both shadow a
// built-in of the same name. False (id -1) for a null or empty name or when nothing matches.
bool FindFunctionId(const char* name, int* id);
// Frees the table; count and capacity become 0.
void FreeBuiltinFunctions();

// ---- Calls -----------------------------------------------------------------------------------

// Calls the built-in at index: the argument values are moved (16 raw bytes each, no counting)
// into one contiguous array, the result is released and made undefined, and the current
// built-in name is the record's during the call. An index above 500000 calls the extension
// function of index - 500000 (Extension_Call). Any other index outside the table raises
// "attempting to call invalid function with script index %d" and leaves result undefined.
RValue* CallBuiltinByIndex(VKObjectBase* self, VKObjectBase* other, RValue* result, int argc,
                           int index, RValue** args);

// Calls a method value. A number, int32, int64 or bool naming a built-in index or an existing
// script id is first made into a method by the "method" built-in. A method with a compiled
// function is called directly with its bound self (when bound) in place of self; any other is
// run by CallMethodObject on counted copies of the arguments. A value that is no method raises
// "argument is not a method, unable to call" and leaves result unchanged.
RValue* CallMethodValue(VKObjectBase* self, VKObjectBase* other, RValue* result, int argc,
                        const RValue* method, RValue** args);

// out := a method value for the function id with no bound self, made by the "method" built-in
// (what out held is released); false (out undefined) when that built-in is not registered or
// the id names nothing.
bool MakeMethodFromFunctionId(VKObjectBase* self, VKObjectBase* other, int id, RValue* out);

// ---- Method and struct values ----------------------------------------------------------------
// Each makes value an object value (flags 0) without releasing what it held: for values that hold
// nothing.

// A new empty struct (object kind 0, default kind unset); returns it.
VKObjectBase* MakeStructValue(RValue* value);
// A new method object with no function.
void MakeEmptyMethodValue(RValue* value);
// A new method object running the compiled function, bound to boundSelf when it is not null.
// When a script's compiled row runs the function the method carries that script (its name and
// static struct); a constructor script's method may be used with new, and what it constructs
// gets the script's static struct as prototype.
void MakeMethodValue(RValue* value, CompiledScriptFunction function, VKObjectBase* boundSelf);
// Gives a method its script: the record, the static struct as its static value and, for a
// constructor, the constructor flag and the static struct as the prototype of what it constructs.
void GiveScriptToMethod(CScriptRef* method, CScript* script);
// The static struct of a script id (100000 + script index), made on first use; for an id that
// names no script, that of the code entry whose code index + 100000 is the id. Null for ids below
// 100000 and for ids that name neither.
VKObjectBase* GetScriptStatics(int id);

// A value cell from the built-in call layer's scratch area; undefined when handed out. A cell
// stays valid until 64 more have been handed out.
RValue* AllocScratchValue();

}  // namespace runner
