// The descriptor of the compiled game logic, through which the loader binds the game's native
// functions and the ids they read to the data file.
//
// The game logic fills one GameFunctionTable (GameFunctionTable_Init) before anything is read.
// Row i is code index i of the data file: object events, scripts and room creation code in the
// data file name their code by this index. The loader writes ids into the NameIdSlot records;
// the game logic reads variables and calls built-ins through them.
#pragma once

namespace runner
{

struct RValue;
class VKObjectBase;
struct StackTraceFrame;

// A native function of the game logic, stored in one type. The code entry calls it in one of two
// forms, chosen by the row's name: compiled scripts ("kfl_Script_...", "kfl_GlobalScript_...")
// in the script form, everything else in the event form.
//
// Self and other are the calling instances or structs. Object events get instances; the global
// script files and the game-end code run in the global scope, whose self and other are the
// global object, which has no instance fields. Code reaches instance fields through the
// built-in variable table or InstanceOf (Files/Instance/InstanceOf.h), never by a cast.
using GameFunction = void (*)();
using GameScriptFunction = RValue& (*)(VKObjectBase* self, VKObjectBase* other, RValue& result,
                                       int argumentCount, RValue** arguments);
using GameEventFunction = void (*)(VKObjectBase* self, VKObjectBase* other);

// A name and the id bound to it: -1 (variables) or 0 (built-ins) until the loader binds it.
struct NameIdSlot
{
    const char* name;
    int id;
};

// One compiled function: {name, native function, id slot}. The slot holds 100000 + row index
// until binding.
struct GameFunctionRow
{
    const char* name;
    GameFunction function;
    NameIdSlot* slot;
};

struct GameFunctionTable
{
    int variableNameCount;             // variable-name slots bound as globals at load
    int userVariableCount;             // size of the user-variable table
    int codeCount;                     // rows of `rows`, the code entry count of the game
    NameIdSlot** variableNameSlots;    // null-terminated; ids -1 until bound
    NameIdSlot** builtinNameSlots;     // null-terminated; ids 0 until bound
    GameFunctionRow* rows;             // codeCount rows
    StackTraceFrame** stackTraceHead;  // head pointer of the script call-frame chain
};

inline GameFunction AsGameFunction(GameScriptFunction f)
{
    return reinterpret_cast<GameFunction>(f);
}
inline GameFunction AsGameFunction(GameEventFunction f)
{
    return reinterpret_cast<GameFunction>(f);
}
inline GameScriptFunction AsScriptFunction(GameFunction f)
{
    return reinterpret_cast<GameScriptFunction>(f);
}
inline GameEventFunction AsEventFunction(GameFunction f)
{
    return reinterpret_cast<GameEventFunction>(f);
}

// Fills the descriptor with the game's table; defined by the game logic.
void GameFunctionTable_Init(GameFunctionTable& table);

}  // namespace runner
