/*
 * Turns a function id into a new method object, binds it to the target when that is an object, and
 * hands it out through result. A built-in id gives the method a native function, while other ids
 * are resolved to a script, which may also bring a compiled function. The arguments are checked
 * and the id resolved before result is touched, so a failed lookup leaves it as it was.
 */
#include "Files/Function/Function_Method.h"

#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/CScriptRef.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Code/ValueSeams.h"
#include "Files/Script/Script_Class.h"
#include "Files/Script/Script_Main.h"

namespace runner
{

namespace
{

bool IsNumberLike(const RValue* value)
{
    const uint32_t kind = GetValueKind(value);
    return kind == kKindReal || kind == kKindInt32 || kind == kKindInt64 || kind == kKindBool;
}

// The script a non-built-in function id names: 100000 on the script index, below that the code
// index of its code entry.
CScript* ScriptOfFunctionId(int id)
{
    if (id >= kScriptIdBase)
    {
        return Script_Get(id - kScriptIdBase);
    }
    return id >= 0 ? Script_FindByCode(id) : nullptr;
}

}  // namespace

void F_Method(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    if (argc < 2 || !IsNumberLike(&args[1]))
    {
        return;
    }
    const int id = ValueToInt32(&args[1]);
    CScriptRef* method = nullptr;
    // Built-in ids are tested first, so a code index below the built-in count cannot be reached as
    // a number here.
    if (id >= 0 && id < GetBuiltinFunctionCount())
    {
        BuiltinFunctionRecord* record = nullptr;
        BuiltinFunction function = nullptr;
        int expected = 0;
        GetBuiltinRecord(id, &record, &function, &expected);
        // Method objects belong to the collector, which deletes them.
        method = new CScriptRef();
        method->nativeFunction = function;
    }
    else if (CScript* script = ScriptOfFunctionId(id))
    {
        method = new CScriptRef();
        if (script->row != nullptr && script->row->function != nullptr)
        {
            method->compiledFunction =
                reinterpret_cast<CompiledScriptFunction>(script->row->function);
        }
        GiveScriptToMethod(method, script);
    }
    else
    {
        return;
    }
    const RValue* target = &args[0];
    if (GetValueKind(target) == kKindObject && target->obj != nullptr)
    {
        method->boundSelf.obj = target->obj;
        method->boundSelf.flags = 0;
        method->boundSelf.kind = kKindObject;
        // Tells the collector that the method now refers to the target, since boundSelf was filled
        // in by hand.
        WriteBarrier(method, target->obj);
    }
    FreeValue(result);
    result->obj = method;
    result->flags = 0;
    result->kind = kKindObject;
}

void RegisterMethodFunctions()
{
    static const BuiltinRow kRows[] = {
        {"method", F_Method, 2},
    };
    RegisterBuiltinRows(kRows);
}

}  // namespace runner
