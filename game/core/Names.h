// Names that game code binds once at load and then uses by id: variables and built-ins.
//
// A variable is written "hp"_v and a built-in is called through its wrapper (Builtins.h). Each
// distinct name has exactly one slot {name, id} in the whole program, made the first time any
// file uses the name; the loader writes the id into every slot when the game starts (variables:
// a built-in variable's row or 100000 + a user slot; built-ins: the function id). Using a name
// costs one load of its id: there is no lookup by name at run time.
//
// Thread: slots are made before main and bound by the loader on the main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace game
{

// A text usable as a template argument ("hp"_v, Builtin<"ds_list_add">).
template <size_t N>
struct FixedString
{
    char text[N]{};
    constexpr FixedString(const char (&source)[N])
    {
        for (size_t i = 0; i < N; ++i)
        {
            text[i] = source[i];
        }
    }
};

// A name and the id the loader binds to it: -1 (variables) or 0 (built-ins) until then. The
// runtime's loader writes the id as into its own name slots, which are the same two fields
// (game/core's sources check it).
struct NameRecord
{
    const char* name;
    int id;
};

// The slot lists that the game function table hands to the loader.
enum class SlotKind
{
    Variable,
    Builtin,
};
std::vector<NameRecord*>& NameSlots(SlotKind kind);

// One program-wide slot, registered into its list when it is made.
struct NameSlot
{
    NameSlot(const char* name, SlotKind kind);
    NameRecord slot;
};

template <FixedString S>
inline NameSlot g_variableSlot{S.text, SlotKind::Variable};
template <FixedString S>
inline NameSlot g_builtinSlot{S.text, SlotKind::Builtin};

// A variable of game code: its slot, whose id the loader fills.
struct Var
{
    const NameRecord* slot;
    int32_t id() const { return slot->id; }
    const char* name() const { return slot->name; }
};

template <FixedString S>
constexpr Var operator""_v()
{
    return Var{&g_variableSlot<S>.slot};
}

// A built-in of the runtime, called through its id.
struct Fn
{
    const NameRecord* slot;
    int32_t id() const { return slot->id; }
    const char* name() const { return slot->name; }
};

template <FixedString S>
Fn BuiltinFn()
{
    return Fn{&g_builtinSlot<S>.slot};
}

}  // namespace game
