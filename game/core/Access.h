// Variables of instances, structs, object types and the global object, and the with loop.
//
//   self["hp"_v] -= 1;                        the running instance (or struct)
//   other["damage"_v]                         the other instance of the event
//   global["difficulty"_v] = "normal";        the global object
//   global["room"_v]                          a built-in global variable (room, score, ...)
//   of(obj_camera_manager)["view_w"_v]        the first instance of a type (and its children)
//   of(self["box"_v])["text"_v] = "...";      the instance, struct or id a value holds
//   for (Inst self : with(obj_player)) {...}  every instance a target selects, as self
//
// Reads and writes go through the runtime's variable access (built-in variables through their
// getters and setters) with its error texts: a read of a variable an instance never set raises
// "Variable Get %d (%d, %d)", a read through an object type with no instance "Unable to find any
// instance for object index '%d' name '%s'". Writes through an object type or id write every
// selected instance and raise when there is none.
//
// Thread: main thread.
#pragma once

#include "game/core/Names.h"
#include "game/core/Obj.h"
#include "game/core/Runtime.h"
#include "game/core/Value.h"

#include <cstddef>
#include <cstdint>

namespace game
{

// The variable ids and element index as the runtime numbers them (Access.cpp checks them): the
// ids up to kLastBuiltinVariableId are the built-in variables' rows, and kNoArrayIndex reads a
// variable whole.
inline constexpr int32_t kLastBuiltinVariableId = 9999;
inline constexpr int32_t kNoArrayIndex = static_cast<int32_t>(0x80000000u);

namespace detail
{
// A variable of the game on one instance or struct, read as the runtime reads it; false (and
// nothing read) when the object never set it. The write sets it.
bool ReadObjectVariable(Object* object, int32_t id, int32_t index, RawValue* out);
void WriteObjectVariable(Object* object, int32_t id, int32_t index, const RawValue* value);
}  // namespace detail

// The running code's self and other. Self is the runtime's current self (arrays take it as
// owner); other is the game code's own. Event, script and method frames set both and put them
// back when they end.
struct Context
{
    static Object* self();
    static Object* other();
};
extern Object* g_other;

// An object type of the table (game/core/Objects.h); as a value it is its index.
inline Obj::operator Value() const
{
    return Value(static_cast<double>(index));
}

// Where a variable lives.
enum class SlotPlace : uint8_t
{
    Object,  // one instance or struct
    Global,  // the global object
    Target,  // an object index, instance id or object held in a value
};

// One variable (or one element of an array variable) of one place; reading converts to Value,
// assigning writes.
class Slot
{
public:
    // Made inline: every variable access of game code makes one.
    Slot(SlotPlace place, Object* object, const RawValue& target, Var var, int32_t index)
        : place_(place), object_(object), target_(target), var_(var), index_(index)
    {}

    // A variable of the game (not a built-in) on one instance or struct, the usual access, runs
    // inline; everything else out of line.
    Value get() const
    {
        const int32_t id = var_.id();
        if (place_ == SlotPlace::Object && object_ != nullptr && id > kLastBuiltinVariableId)
            [[likely]]
        {
            RawValue out;
            if (detail::ReadObjectVariable(object_, id, index_, &out)) [[likely]]
            {
                return Value::Adopt(out);
            }
            ReportFailedObjectRead(object_, id, index_);
            return Value();
        }
        return getAny();
    }
    void set(const Value& value) const
    {
        const int32_t id = var_.id();
        if (place_ == SlotPlace::Object && object_ != nullptr && id > kLastBuiltinVariableId)
            [[likely]]
        {
            detail::WriteObjectVariable(object_, id, index_, &value.raw());
            return;
        }
        setAny(value);
    }
    // True when the variable exists (an instance variable that was set, a built-in variable).
    bool exists() const;

    operator Value() const { return get(); }
    explicit operator bool() const { return get().truthy(); }
    const Slot& operator=(const Value& value) const
    {
        set(value);
        return *this;
    }
    const Slot& operator=(const Slot& other) const
    {
        set(other.get());
        return *this;
    }
    const Slot& operator+=(const Value& v) const
    {
        set(get() + v);
        return *this;
    }
    const Slot& operator-=(const Value& v) const
    {
        set(get() - v);
        return *this;
    }
    const Slot& operator*=(const Value& v) const
    {
        set(get() * v);
        return *this;
    }
    const Slot& operator/=(const Value& v) const
    {
        set(get() / v);
        return *this;
    }
    // The element index of an array variable.
    Slot operator[](int32_t element) const { return Slot(place_, object_, target_, var_, element); }

private:
    Value getAny() const;
    void setAny(const Value& value) const;
    // Raises the text of a failed read of variable id of one instance or struct.
    [[gnu::cold, gnu::noinline]] static void ReportFailedObjectRead(Object* object, int32_t id,
                                                                    int32_t index);

    SlotPlace place_;
    Object* object_;
    RawValue target_;  // Target: a number or an object (not counted: the slot is a temporary)
    Var var_;
    int32_t index_;
};

// An instance or struct that code names (self, other, the target of a with loop).
class Inst
{
public:
    Inst() = default;
    explicit Inst(Object* object) : object_(object) {}
    Slot operator[](Var var) const;
    Object* get() const { return object_; }
    // The same instance or struct (or none on both sides).
    bool operator==(const Inst& other) const = default;
    // The instance as a value: an object value (what variables and built-ins take).
    operator Value() const;

private:
    Object* object_ = nullptr;
};

class GlobalScope
{
public:
    Slot operator[](Var var) const;
};

// The target value of a slot that has none.
inline RawValue NoTarget()
{
    RawValue value;
    value.i64 = 0;
    value.flags = 0;
    value.kind = RawValue::kUnset;
    return value;
}

inline Slot Inst::operator[](Var var) const
{
    return Slot(SlotPlace::Object, object_, NoTarget(), var, kNoArrayIndex);
}

inline Slot GlobalScope::operator[](Var var) const
{
    return Slot(SlotPlace::Global, nullptr, NoTarget(), var, kNoArrayIndex);
}
inline constexpr GlobalScope global{};

// The instances, struct or global object that a target names.
class Target
{
public:
    explicit Target(const Value& target) : target_(target) {}
    Slot operator[](Var var) const;

private:
    Value target_;
};
inline Target of(const Value& target)
{
    return Target(target);
}
inline Target of(Obj object)
{
    return Target(Value(object));
}

// ---- with ---------------------------------------------------------------------------------------

// The targets of a with statement, run as a range: self (and the runtime's current self) is each
// target in turn and other the surrounding self; both come back when the loop ends in any way
// (the end, break, return or an exception).
class With
{
public:
    explicit With(const Value& target);
    ~With();
    With(const With&) = delete;
    With& operator=(const With&) = delete;

    class Iterator
    {
    public:
        explicit Iterator(With* with) : with_(with) {}
        Inst operator*() const;
        Iterator& operator++();
        bool operator!=(const Iterator& other) const { return with_ != other.with_; }

    private:
        With* with_;
    };
    Iterator begin() { return Iterator(count_ > 0 ? this : nullptr); }
    Iterator end() { return Iterator(nullptr); }

    // Room for the runtime's state of a with statement (Access.cpp checks the size).
    static constexpr size_t kStateSize = 4 * sizeof(void*);

private:
    friend class Iterator;
    alignas(void*) unsigned char state_[kStateSize]{};
    int count_ = 0;
};
inline With with(const Value& target)
{
    return With(target);
}

}  // namespace game
