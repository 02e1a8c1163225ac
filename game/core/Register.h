// The registration of game code: each handler, script, method, global script file and room entry
// is one row {name, native function} of the game function table, named as the runner expects:
//
//   GAME_EVENT(obj_camera_manager, Step, 2) { ... }        "kfl_Object_obj_camera_manager_Step_2"
//   GAME_COLLISION(obj_x, obj_player_collision) { ... }
//   "kfl_Object_obj_x_Collision_obj_player_collision" GAME_SCRIPT(hp_set) { ... args[0] ... }
//   "kfl_Script_hp_set" GAME_METHOD(obj_npc, Create, 0, state_idle) { ... }
//   "kfl_Script_state_idle_kfl_Object_obj_npc_Create_0" GAME_SCRIPT_FILE(sc_hp_system) {
//   GAME_BIND(hp_set); }  "kfl_GlobalScript_sc_hp_system" GAME_ROOM_ENTRY(map_title, 0, PreCreate)
//   { ... }       "kfl_RoomCC_map_title_0_PreCreate"
//
// Every body sees `self` and `other` (Inst); scripts and methods also see `args` and return a
// Value. Rows are gathered before main by static registrars (the game logic is linked whole, so
// none is dropped) and numbered in the natural order of their names, so the code index of a
// row depends only on the set of rows, never on link order.
//
// Thread: registration before main; everything else on the main thread.
#pragma once

#include "game/core/Access.h"
#include "game/core/Call.h"
#include "game/core/Objects.h"
#include "game/core/Runtime.h"

#include <cstdint>
#include <vector>

namespace game
{

// Event types of the runner, by the names that rows use.
namespace events
{
enum : int32_t
{
    Create = 0,
    Destroy = 1,
    Alarm = 2,
    Step = 3,
    Collision = 4,
    Keyboard = 5,
    Mouse = 6,
    Other = 7,
    Draw = 8,
    KeyPress = 9,
    KeyRelease = 10,
    CleanUp = 12,
    Gesture = 13,
    PreCreate = 14,
};
}  // namespace events

enum class RowKind : uint8_t
{
    Event,
    Script,
    Method,
    GlobalScript,
    RoomEntry,
    RoomLayout,  // the settings of an instance a room's layout places (RoomLayout.h)
};

struct RoomEntryDecl;

struct RowDecl
{
    const char* name;
    RowFunction function;
    RowKind kind;
    int32_t object = -1;  // events and methods: the object type
    int32_t eventType = -1;
    int32_t eventNumber = -1;
    const char* room = nullptr;  // room entries: the room and the entry's place in it
    int32_t entry = -1;
    const RoomEntryDecl* roomEntry = nullptr;  // room entries made from data (RoomEntry.h)
};

struct RowRegistrar
{
    explicit RowRegistrar(const RowDecl& row);
};

// Every row, numbered: row i is code index i.
const std::vector<RowDecl>& GameRows();

// Binds a script of a script file to the global variable of its name, as a method value.
void BindScript(Var name, ScriptFunction function);

// The row of a method or script as a function pointer, for MakeMethod.
template <class F>
RowFunction AsRow(F* function)
{
    return reinterpret_cast<RowFunction>(function);
}

}  // namespace game

#define GAME_DETAIL_CAT2(a, b) a##b
#define GAME_DETAIL_CAT(a, b) GAME_DETAIL_CAT2(a, b)

// An event handler of an object type.
#define GAME_EVENT(object, type, number)                                                           \
    static void GameEventBody_##object##_##type##_##number(::game::Inst self, ::game::Inst other); \
    static void GameEventRow_##object##_##type##_##number(::game::Object* s, ::game::Object* o)    \
    {                                                                                              \
        ::game::ContextFrame frame("kfl_Object_" #object "_" #type "_" #number, s, o);             \
        GameEventBody_##object##_##type##_##number(::game::Inst(s), ::game::Inst(o));              \
    }                                                                                              \
    static const ::game::RowRegistrar GameEventReg_##object##_##type##_##number{                   \
        {"kfl_Object_" #object "_" #type "_" #number,                                              \
         reinterpret_cast<::game::RowFunction>(&GameEventRow_##object##_##type##_##number),        \
         ::game::RowKind::Event, ::game::object.index, ::game::events::type, number}};             \
    static void GameEventBody_##object##_##type##_##number([[maybe_unused]] ::game::Inst self,     \
                                                           [[maybe_unused]] ::game::Inst other)

// The variable definitions (PreCreate) of an object type that only runs its parent's.
#define GAME_INHERITED_PRECREATE(object) \
    GAME_EVENT(object, PreCreate, 0)     \
    {                                    \
        ::game::event_inherited();       \
    }

// The collision event of an object type with another.
#define GAME_COLLISION(object, with_object)                                                        \
    static void GameCollisionBody_##object##_##with_object(::game::Inst self, ::game::Inst other); \
    static void GameCollisionRow_##object##_##with_object(::game::Object* s, ::game::Object* o)    \
    {                                                                                              \
        ::game::ContextFrame frame("kfl_Object_" #object "_Collision_" #with_object, s, o);        \
        GameCollisionBody_##object##_##with_object(::game::Inst(s), ::game::Inst(o));              \
    }                                                                                              \
    static const ::game::RowRegistrar GameCollisionReg_##object##_##with_object{                   \
        {"kfl_Object_" #object "_Collision_" #with_object,                                         \
         reinterpret_cast<::game::RowFunction>(&GameCollisionRow_##object##_##with_object),        \
         ::game::RowKind::Event, ::game::object.index, ::game::events::Collision,                  \
         ::game::with_object.index}};                                                              \
    static void GameCollisionBody_##object##_##with_object([[maybe_unused]] ::game::Inst self,     \
                                                           [[maybe_unused]] ::game::Inst other)

// The declaration of a script, for the header of its script file: the function other game code
// calls directly (with Args or with plain arguments) and its row.
#define GAME_SCRIPT_DECL(name)                                                       \
    ::game::Value name(const ::game::Args& args);                                    \
    ::game::RuntimeValue* GameScriptRow_##name(::game::Object* s, ::game::Object* o, \
                                               ::game::RuntimeValue* r, int argc,    \
                                               ::game::RuntimeValue** argv);         \
    template <class... A>                                                            \
    ::game::Value name(const A&... a)                                                \
    {                                                                                \
        ::game::ArgPack<sizeof...(A)> pack(a...);                                    \
        return name(pack.args());                                                    \
    }

// A script: a function of game code, bound to the global variable of its name by its file.
#define GAME_SCRIPT(name)                                                                          \
    static ::game::Value GameScriptBody_##name(::game::Inst self, ::game::Inst other,              \
                                               const ::game::Args& args);                          \
    ::game::Value name(const ::game::Args& args)                                                   \
    {                                                                                              \
        ::game::CallFrame frame("kfl_Script_" #name);                                              \
        return GameScriptBody_##name(::game::Inst(::game::Context::self()),                        \
                                     ::game::Inst(::game::Context::other()), args);                \
    }                                                                                              \
    ::game::RuntimeValue* GameScriptRow_##name(::game::Object* s, ::game::Object* o,               \
                                               ::game::RuntimeValue* r, int argc,                  \
                                               ::game::RuntimeValue** argv)                        \
    {                                                                                              \
        ::game::ContextFrame frame("kfl_Script_" #name, s, o);                                     \
        return ::game::ReturnTo(                                                                   \
            r, GameScriptBody_##name(::game::Inst(s), ::game::Inst(o), ::game::Args(argc, argv))); \
    }                                                                                              \
    static const ::game::RowRegistrar GameScriptReg_##name{                                        \
        {"kfl_Script_" #name, ::game::AsRow(&GameScriptRow_##name), ::game::RowKind::Script}};     \
    static ::game::Value GameScriptBody_##name([[maybe_unused]] ::game::Inst self,                 \
                                               [[maybe_unused]] ::game::Inst other,                \
                                               [[maybe_unused]] const ::game::Args& args)

// A method made inside an event of an object type: bind it with
// MakeMethod(GAME_METHOD_FN(object, type, number, method), self).
#define GAME_METHOD_FN(object, type, number, method) \
    GameMethodRow_##object##_##type##_##number##_##method
#define GAME_METHOD(object, type, number, method)                                                 \
    static ::game::Value GameMethodBody_##object##_##type##_##number##_##method(                  \
        ::game::Inst self, ::game::Inst other, const ::game::Args& args);                         \
    static ::game::RuntimeValue* GAME_METHOD_FN(object, type, number, method)(                    \
        ::game::Object * s, ::game::Object * o, ::game::RuntimeValue * r, int argc,               \
        ::game::RuntimeValue** argv)                                                              \
    {                                                                                             \
        ::game::ContextFrame frame(                                                               \
            "kfl_Script_" #method "_kfl_Object_" #object "_" #type "_" #number, s, o);            \
        return ::game::ReturnTo(r,                                                                \
                                GameMethodBody_##object##_##type##_##number##_##method(           \
                                    ::game::Inst(s), ::game::Inst(o), ::game::Args(argc, argv))); \
    }                                                                                             \
    static const ::game::RowRegistrar GameMethodReg_##object##_##type##_##number##_##method{      \
        {"kfl_Script_" #method "_kfl_Object_" #object "_" #type "_" #number,                      \
         ::game::AsRow(&GAME_METHOD_FN(object, type, number, method)), ::game::RowKind::Method,   \
         ::game::object.index, ::game::events::type, number}};                                    \
    static ::game::Value GameMethodBody_##object##_##type##_##number##_##method(                  \
        [[maybe_unused]] ::game::Inst self, [[maybe_unused]] ::game::Inst other,                  \
        [[maybe_unused]] const ::game::Args& args)

// A script file's global script: runs once at start with the global object as self, and binds
// the file's scripts (GAME_BIND) to global variables in the order the file gives.
#define GAME_SCRIPT_FILE(file)                                                                  \
    static void GameScriptFileBody_##file();                                                    \
    static ::game::RuntimeValue* GameScriptFileRow_##file(::game::Object* s, ::game::Object* o, \
                                                          ::game::RuntimeValue* r, int,         \
                                                          ::game::RuntimeValue**)               \
    {                                                                                           \
        ::game::ContextFrame frame("kfl_GlobalScript_" #file, s, o);                            \
        GameScriptFileBody_##file();                                                            \
        return r;                                                                               \
    }                                                                                           \
    static const ::game::RowRegistrar GameScriptFileReg_##file{                                 \
        {"kfl_GlobalScript_" #file, ::game::AsRow(&GameScriptFileRow_##file),                   \
         ::game::RowKind::GlobalScript}};                                                       \
    static void GameScriptFileBody_##file()
#define GAME_BIND(name) \
    ::game::BindScript(::game::Var{&::game::g_variableSlot<#name>.slot}, &GameScriptRow_##name)

// A room's creation entry n: the PreCreate overrides (or the Create code) of one placed instance.
// The game's rooms write their entries as data instead (game/core/RoomEntry.h).
#define GAME_ROOM_ENTRY(room, n, type)                                                       \
    static void GameRoomEntryBody_##room##_##n##_##type(::game::Inst self);                  \
    static void GameRoomEntryRow_##room##_##n##_##type(::game::Object* s, ::game::Object* o) \
    {                                                                                        \
        ::game::ContextFrame frame("kfl_RoomCC_" #room "_" #n "_" #type, s, o);              \
        GameRoomEntryBody_##room##_##n##_##type(::game::Inst(s));                            \
    }                                                                                        \
    static const ::game::RowRegistrar GameRoomEntryReg_##room##_##n##_##type{                \
        {"kfl_RoomCC_" #room "_" #n "_" #type,                                               \
         reinterpret_cast<::game::RowFunction>(&GameRoomEntryRow_##room##_##n##_##type),     \
         ::game::RowKind::RoomEntry, -1, ::game::events::type, -1, #room, n}};               \
    static void GameRoomEntryBody_##room##_##n##_##type([[maybe_unused]] ::game::Inst self)
