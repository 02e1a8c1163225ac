// Reads and writes of variables by id: on one object (a struct or an instance), on the instances
// an instance selector picks, on the global object, or on a target value (an object, or a number
// that is a selector).
//
// Selectors: -1 self, -2 other, -3 all, -4 noone, -5 global, 0 to 99999 an object index (the
// instances of that object type and of its descendants), 100000 and above an instance id.
// Instances, their lists and the room they live in belong to the instance layer, which plugs in
// through InstanceSelectionSource; without one, only struct, global and noone accesses find
// anything.
//
// "out" values must hold a value when passed (they are released and start unset). Reads return
// true when something was read. Failures are reported through ReportRuntimeError with the texts
// below; with errors suppressed the caller still gets false.
//
// Thread: main thread.
#pragma once

#include "Files/Code/RValue.h"
#include "Files/Code/SlotAccess.h"

#include <cstdint>

namespace runner
{

// The global object (g_globalObject).
VKObjectBase* GetGlobalObject();

constexpr int32_t kSelectorSelf = -1;
constexpr int32_t kSelectorOther = -2;
constexpr int32_t kSelectorAll = -3;
constexpr int32_t kSelectorNoone = -4;
constexpr int32_t kSelectorGlobal = -5;
constexpr int32_t kSelectorFirstInstanceId = 100000;

// Instance flag bits that make an instance invalid for selection.
constexpr uint32_t kSelectionFlagDestroyed = 0x1;
constexpr uint32_t kSelectionFlagDeactivated = 0x2;

// The instance lists a selector walks.
enum class SelectionList
{
    RoomActive,        // the current room's active instances
    Object,            // an object type's own and descendants' instances
    InstanceChange,    // the deferred list of instances that change object type
    ActivationChange,  // the deferred list of instances being activated or deactivated
};

// How an instance of a deferred list matches an object index.
enum class SelectionMatch
{
    Exact,     // its own object index
    Ancestry,  // its object type or one of its ancestors
};

class SelectionVisitor
{
public:
    virtual ~SelectionVisitor() = default;
    // flags is the instance's flag word; return false to stop the walk.
    virtual bool Visit(VKObjectBase* instance, uint32_t flags) = 0;
};

// What the variable operations need of the instance layer.
class InstanceSelectionSource
{
public:
    virtual ~InstanceSelectionSource() = default;
    virtual bool HasCurrentRoom() = 0;
    // Visits every instance of a list in order, destroyed and deactivated ones included. The
    // object index and match apply to every list but the room's.
    virtual void VisitInstances(SelectionList list, int32_t objectIndex, SelectionMatch match,
                                SelectionVisitor& visitor) = 0;
    // The instance with an id (destroyed ones included), its flag word in *flags; null if none.
    virtual VKObjectBase* FindInstanceById(int32_t id, uint32_t* flags) = 0;
    // The id of an instance.
    virtual int32_t InstanceId(VKObjectBase* instance) = 0;
    // The name of an object type, null for an index that names none.
    virtual const char* ObjectName(int32_t objectIndex) = 0;
    // The name of an instance's object type, null when it has none.
    virtual const char* InstanceObjectName(VKObjectBase* instance) = 0;
};

// The instance layer's source (null: no instances).
void SetInstanceSelectionSource(InstanceSelectionSource* source);
InstanceSelectionSource* GetInstanceSelectionSource();

// Set when a selector selected no instance; read by the error texts.
extern bool g_variableNotFound;

// ---- One object ---------------------------------------------------------------------------------

// An instance's built-in instance rows first; then the own slot, the prototype's own slot, and
// with create a new empty array in an own slot (used by array writes through a read; flag is
// handed to the slot read).
bool GetObjectVariable(VKObjectBase* object, int32_t id, int32_t arrayIndex, RValue* out,
                       bool create, bool flag);
// An instance's built-in instance rows through their setters (a read-only row raises "unable to
// set built in variable %s\n" and gives false); otherwise the own slot, a native property of the
// prototype, or a new own slot is written. True.
bool SetObjectVariable(VKObjectBase* object, int32_t id, int32_t arrayIndex, const RValue* value);

// ---- Selectors ----------------------------------------------------------------------------------

// The first valid instance the selector picks, read with GetObjectVariable.
bool FindFirstInstanceVariable(int32_t selector, int32_t id, int32_t arrayIndex, RValue* out,
                               bool create, bool flag);
// The read of compiled code's `selector.variable`; reports its failures.
bool GetVariableById(int32_t selector, int32_t id, int32_t arrayIndex, RValue* out, bool create,
                     bool flag);
// Writes own slots of every selected instance; no built-in rows, nothing reported.
bool SetVariableById(int32_t selector, int32_t id, int32_t arrayIndex, const RValue* value);
// Writes through SetObjectVariable (built-in rows included) and reports when nothing is found.
// Returns the last write's result.
bool SetVariableByIdChecked(int32_t selector, int32_t id, int32_t arrayIndex, const RValue* value);

// ---- Target values ------------------------------------------------------------------------------

bool GetTargetVariable(const RValue* target, int32_t id, int32_t arrayIndex, RValue* out,
                       bool create, bool flag);
void SetTargetVariable(const RValue* target, int32_t id, int32_t arrayIndex, const RValue* value);
bool SetTargetVariableChecked(const RValue* target, int32_t id, int32_t arrayIndex,
                              const RValue* value);

// The first instance of an object index (deferred changes considered) or the instance of an id;
// reports and gives null when there is none.
VKObjectBase* FindFirstInstance(int32_t n);
// The name shown for what a selector refers to in error messages.
const char* GetTargetObjectName(VKObjectBase* self, VKObjectBase* other, int32_t selector);

// ---- Global variables ---------------------------------------------------------------------------

bool GetGlobalVariable(int32_t id, int32_t arrayIndex, RValue* out, bool create);
void SetGlobalVariable(int32_t id, int32_t arrayIndex, const RValue* value);
// The global scope chain, which holds the global object alone.
bool GetScopedVariable(int32_t id, int32_t arrayIndex, RValue* out);
void SetScopedVariable(int32_t id, int32_t arrayIndex, const RValue* value);
bool DeleteScopedVariable(int32_t id);

// ---- Saved games --------------------------------------------------------------------------------

// The value writer and reader of a save buffer.
class GlobalVariableBuffer
{
public:
    virtual ~GlobalVariableBuffer() = default;
    virtual void WriteValue(const RValue* value) = 0;
    // Reads the next value into a fresh value; false when the buffer holds no more.
    virtual bool ReadValue(RValue* value) = 0;
};

// The global count, the global variables (ids 100000 up) in order, the flag table's length and
// its bytes; numbers are written as real values.
void SaveGlobalVariables(GlobalVariableBuffer& buffer);
// Reads what SaveGlobalVariables wrote. A different global count raises "Save game format has
// changed"; that and a damaged record give false with nothing changed.
bool LoadGlobalVariables(GlobalVariableBuffer& buffer);

}  // namespace runner
