/*
 * Carries out game code's variable reads and writes, its with loops and its lookups of self and
 * other through the runtime's variable access. Slot::get and Slot::set handle game variables on
 * one object through the two detail functions; other cases reach getAny and setAny, which split
 * off built-in globals first and then switch on the place. Reads start from a value marked unset,
 * so one still unset afterwards tells that nothing was found. The running self lives in
 * runner::g_currentSelf and other in g_other, and a With changes both for the length of its loop.
 */
#include "game/core/Access.h"

#include "Files/Code/BuiltinVariableTable.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Code/VariableAccess.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/WithStatement.h"

#include <new>

namespace game
{

// The core's numbers and room are the runtime's.
static_assert(kLastBuiltinVariableId == runner::kLastBuiltinVariableId);
static_assert(kNoArrayIndex == runner::kNoArrayIndex);
// With builds the runtime's state inside its own byte array, so a WithState that outgrows the
// array or its alignment must stop the build here.
static_assert(sizeof(runner::WithState) <= With::kStateSize &&
              alignof(runner::WithState) <= alignof(void*));

runner::VKObjectBase* g_other = nullptr;

runner::VKObjectBase* Context::self()
{
    return runner::g_currentSelf;
}

runner::VKObjectBase* Context::other()
{
    return g_other;
}

namespace
{

using runner::RValue;

// Start value for a read's output. Unset is kept apart from undefined, so a variable that holds
// undefined still counts as found.
RValue Unset()
{
    RValue value{};
    value.kind = runner::kKindUnset;
    return value;
}

// The number shown for an object in the "Variable Get" text: an instance's id, else -1 (self).
int32_t ShownTarget(runner::VKObjectBase* object)
{
    if (object != nullptr && object->objectKind == runner::kObjectKindInstance)
    {
        return static_cast<runner::CInstance*>(object)->id;
    }
    return runner::kSelectorSelf;
}

// Raises the text of a failed read of variable id from the target shown.
void ReportFailedRead(int32_t shown, int32_t id, int32_t index)
{
    if (runner::ArrayIndexError.pending)
    {
        // Copied and cleared before the report, so the flag is down however the report ends and a
        // later failure is not taken for an index error.
        const runner::ArrayIndexErrorRecord pending = runner::ArrayIndexError;
        runner::ArrayIndexError.pending = false;
        runner::ReportRuntimeError("Variable Index [%d] out of range [%d] - %d.%d(%d,%d)",
                                   pending.index, pending.length, shown, id, id, index);
        return;
    }
    runner::ReportRuntimeError("Variable Get %d (%d, %d)", shown, id, index);
}

// Whatever is not an object value is used as a number to select by, such as an object index or an
// instance id.
bool IsSelector(const RValue& target)
{
    const uint32_t kind = runner::GetValueKind(&target);
    return kind != runner::kKindObject;
}

// A built-in instance variable (x, image_xscale, layer, ...) read through an id or object index:
// the runtime's read by selector sees own slots only, so these are read from the first instance
// the selector picks, through the variable's getter. Noone keeps the selector read (undefined).
bool IsBuiltinThroughSelector(const RValue& target, int32_t id)
{
    // Instance variables take the ids from 0 up to one below the count; the count itself is the
    // first id that IsBuiltinGlobal accepts.
    return id >= 0 && id < runner::GetBuiltinInstanceVariableCount() &&
           runner::ValueToInt32(&target) != runner::kSelectorNoone;
}

// A built-in variable of the game rather than of an instance (room_width, view_camera,
// application_surface, ...): the rows after the instance ones. Scripts name them bare, as on
// self; they read and write through their getters and setters whatever the object.
// The game's own variables (ids from 100000 on) are told apart by one comparison, before the
// built-in table is asked.
bool IsBuiltinGlobal(int32_t id)
{
    return id <= runner::kLastBuiltinVariableId &&
           id >= runner::GetBuiltinInstanceVariableCount() &&
           id < runner::GetBuiltinVariableCount();
}

void SetBuiltinGlobal(runner::VKObjectBase* object, int32_t id, int32_t index, const RValue* value)
{
    const runner::BuiltinVariableRecord* row = runner::GetBuiltinVariableRecord(id);
    if (row == nullptr || row->writable == 0)
    {
        runner::ReportRuntimeError("unable to set built in variable %s\n",
                                   runner::GetBuiltinVariableName(id));
        return;
    }
    runner::SetBuiltinVariable(object, id, index, value);
}

// The runtime's state of a with statement that a With holds.
runner::WithState* WithStateIn(unsigned char* storage)
{
    // The state was made by placement new in an array of bytes, so launder is needed to get a
    // valid pointer to the object living there.
    return std::launder(reinterpret_cast<runner::WithState*>(storage));
}

}  // namespace

// ---- Slot ---------------------------------------------------------------------------------------

bool detail::ReadObjectVariable(Object* object, int32_t id, int32_t index, RawValue* out)
{
    // Cleared first, so that a failure reported after this read cannot pick up an index error left
    // by an earlier one.
    runner::ArrayIndexError.pending = false;
    runner::RValue* value = out->runtime();
    value->i64 = 0;
    value->flags = 0;
    value->kind = runner::kKindUnset;
    return runner::GetObjectVariable(object, id, index, value, false, false) &&
           runner::GetValueKind(value) != runner::kKindUnset;
}

void detail::WriteObjectVariable(Object* object, int32_t id, int32_t index, const RawValue* value)
{
    runner::SetObjectVariable(object, id, index, value->runtime());
}

// Must follow the failed read directly, because the text it raises depends on the index error
// record which that read left behind.
void Slot::ReportFailedObjectRead(runner::VKObjectBase* object, int32_t id, int32_t index)
{
    ReportFailedRead(ShownTarget(object), id, index);
}

Value Slot::getAny() const
{
    RValue out = Unset();
    const int32_t id = var_.id();
    // Object and Global places share this path, so global["room"_v] and self["room"_v] reach the
    // same getter. A Target goes by its selector or object instead.
    if (place_ != SlotPlace::Target && IsBuiltinGlobal(id))
    {
        runner::GetBuiltinVariable(object_, id, index_, &out);
        if (runner::GetValueKind(&out) == runner::kKindUnset)
        {
            runner::SetUndefined(&out);
        }
        return Value::Adopt(*RawValue::Of(&out));
    }
    switch (place_)
    {
        case SlotPlace::Object:
            runner::ArrayIndexError.pending = false;
            if (object_ == nullptr)
            {
                runner::ReportRuntimeError("Variable Get %d (%d, %d)", runner::kSelectorNoone, id,
                                           index_);
                return Value();
            }
            if (!runner::GetObjectVariable(object_, id, index_, &out, false, false) ||
                runner::GetValueKind(&out) == runner::kKindUnset)
            {
                ReportFailedRead(ShownTarget(object_), id, index_);
                return Value();
            }
            break;
        case SlotPlace::Global:
            runner::ArrayIndexError.pending = false;
            if (!runner::GetGlobalVariable(id, index_, &out, false) ||
                runner::GetValueKind(&out) == runner::kKindUnset)
            {
                ReportFailedRead(runner::kSelectorGlobal, id, index_);
                return Value();
            }
            break;
        case SlotPlace::Target:
            // Three ways to read: a built-in instance variable through a selector, any other
            // variable through a selector, and a variable of an object value. With an object index
            // as target, x takes the first way and a game variable such as hp the second.
            if (IsSelector(*target_.runtime()) && IsBuiltinThroughSelector(*target_.runtime(), id))
            {
                // Reports its own failures (no instance).
                runner::GetFirstInstanceVariable(runner::ValueToInt32(target_.runtime()), id,
                                                 index_, &out);
                if (runner::GetValueKind(&out) == runner::kKindUnset)
                {
                    runner::SetUndefined(&out);
                }
            }
            else if (IsSelector(*target_.runtime()))
            {
                // The read through an id reports its own failures (no instance, no variable).
                runner::GetVariableById(runner::ValueToInt32(target_.runtime()), id, index_, &out,
                                        false, false);
                if (runner::GetValueKind(&out) == runner::kKindUnset)
                {
                    runner::SetUndefined(&out);
                }
            }
            else if (!runner::GetTargetVariable(target_.runtime(), id, index_, &out, false,
                                                false) ||
                     runner::GetValueKind(&out) == runner::kKindUnset)
            {
                // The selector branches came first, so the target holds an object here and obj is
                // the member to read.
                ReportFailedRead(ShownTarget(target_.runtime()->obj), id, index_);
                return Value();
            }
            break;
    }
    return Value::Adopt(*RawValue::Of(&out));
}

// Follows the same split as getAny, but a Target needs no separate case for built-in instance
// variables: one runtime call takes selectors and objects alike.
void Slot::setAny(const Value& value) const
{
    const int32_t id = var_.id();
    if (place_ != SlotPlace::Target && IsBuiltinGlobal(id))
    {
        SetBuiltinGlobal(object_, id, index_, value.runtime());
        return;
    }
    switch (place_)
    {
        case SlotPlace::Object:
            if (object_ == nullptr)
            {
                runner::ReportRuntimeError("Unable to find any instance for object index '%d'",
                                           runner::kSelectorNoone);
                return;
            }
            runner::SetObjectVariable(object_, id, index_, value.runtime());
            break;
        case SlotPlace::Global:
            runner::SetGlobalVariable(id, index_, value.runtime());
            break;
        case SlotPlace::Target:
            runner::SetTargetVariableChecked(target_.runtime(), id, index_, value.runtime());
            break;
    }
}

bool Slot::exists() const
{
    // Has to be made before the reads below, which can raise errors of their own when no instance
    // or variable is found.
    runner::SuppressedErrorScope quiet;
    RValue out = Unset();
    const int32_t id = var_.id();
    if (place_ != SlotPlace::Target && IsBuiltinGlobal(id))
    {
        return true;
    }
    bool read = false;
    switch (place_)
    {
        case SlotPlace::Object:
            read = object_ != nullptr &&
                   runner::GetObjectVariable(object_, id, index_, &out, false, false);
            break;
        case SlotPlace::Global:
            read = runner::GetGlobalVariable(id, index_, &out, false);
            break;
        case SlotPlace::Target:
            read =
                IsSelector(*target_.runtime()) && IsBuiltinThroughSelector(*target_.runtime(), id)
                    ? runner::FindFirstInstanceVariable(runner::ValueToInt32(target_.runtime()), id,
                                                        index_, &out, false, false)
                    : runner::GetTargetVariable(target_.runtime(), id, index_, &out, false, false);
            break;
    }
    const bool set = read && runner::GetValueKind(&out) != runner::kKindUnset;
    // No Value adopts the result here, unlike in getAny, so a reference that the read put in out
    // must be released by hand.
    if (runner::HoldsReference(out.kind))
    {
        runner::FreeValue(&out);
    }
    return set;
}

// ---- Places -------------------------------------------------------------------------------------

Inst::operator Value() const
{
    if (object_ == nullptr)
    {
        return Value(noone);
    }
    // An instance becomes its id as a number, so id 100001 gives 100001.0, which a Target then
    // treats as a selector. Other objects, such as structs, go on as object values.
    if (object_->objectKind == runner::kObjectKindInstance)
    {
        return Value(static_cast<double>(static_cast<runner::CInstance*>(object_)->id));
    }
    RValue value{};
    value.obj = object_;
    value.kind = runner::kKindObject;
    // Copied and not adopted, because object_ is only a borrowed pointer and this function has no
    // reference to give away.
    return Value::Copy(*RawValue::Of(&value));
}

// The slot holds the target's raw value without counting it, so the Target must outlive the slot.
// In of(v)["hp"_v] = 1 both last until the end of the full expression.
Slot Target::operator[](Var var) const
{
    return Slot(SlotPlace::Target, nullptr, target_.raw(), var, runner::kNoArrayIndex);
}

// ---- with ---------------------------------------------------------------------------------------

With::With(const Value& target)
{
    new (state_) runner::WithState{};
    // The runtime gets the addresses of self and other so that it can switch them itself. A count
    // of 0 makes begin() equal end(), and the loop body never runs.
    count_ =
        runner::WithBegin(WithStateIn(state_), &runner::g_currentSelf, &g_other, target.runtime());
}

// Pairs with the WithBegin of the constructor even when nothing was selected.
With::~With()
{
    runner::WithEnd(WithStateIn(state_), &runner::g_currentSelf, &g_other);
}

Inst With::Iterator::operator*() const
{
    return Inst(runner::g_currentSelf);
}

// Moves the current self to the next target. When none is left, with_ becomes null, which equals
// end() and stops the loop; an iterator in that state must not be advanced again.
With::Iterator& With::Iterator::operator++()
{
    if (!runner::WithNext(WithStateIn(with_->state_), &runner::g_currentSelf))
    {
        with_ = nullptr;
    }
    return *this;
}

}  // namespace game
