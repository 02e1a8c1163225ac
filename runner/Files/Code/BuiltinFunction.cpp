/*
 * Keeps the built-in functions in one growable array of records whose index serves as the function
 * id, with a hash map from name to index that is rebuilt lazily after registrations. A call by
 * index gathers the argument values into one array, sets the current built-in name and hands over
 * to CallBuiltinFunction, which pads missing arguments. Method calls sit on top: a numeric id is
 * first turned into a method object by the "method" built-in, itself called through the table, and
 * then runs either its compiled function or CallMethodObject. Registration has to come before
 * lookups and calls, because growing the array can move the records.
 */
#include "Files/Code/BuiltinFunction.h"

#include "Platform/MemoryManager.h"

#include "Files/Code/CCode.h"
#include "Files/Code/CScript.h"
#include "Files/Code/CScriptRef.h"
#include "Files/Code/CodeServices.h"
#include "Files/Code/GCObjectContainer.h"
#include "Files/Code/GarbageCollector.h"
#include "Files/Code/ObjectProtocol.h"
#include "Files/Code/ProfilerScope.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/ScriptTable.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VKObjectBase.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace runner
{

// Holds a borrowed pointer, during a table call one into the record itself, so the table must not
// grow or be freed while a built-in runs.
const char* g_currentBuiltinName = nullptr;

namespace
{

// Growth may move this block, so a record pointer or a name taken from a record is good only until
// the next growth or FreeBuiltinFunctions.
BuiltinFunctionRecord* s_records = nullptr;
int s_count = 0;
// Name to index, built on the first lookup after the table changed (the first record of a name
// wins, as a search from the start would find it). Its keys point into the records.
std::unordered_map<std::string_view, int>& NameIndex()
{
    // A function-local static is constructed on first use, so a registration or lookup during
    // static initialisation would still find a constructed map.
    static std::unordered_map<std::string_view, int> index;
    return index;
}
int s_indexed = -1;  // records in NameIndex(); -1: to be built
int s_capacity = 0;

// The length of the longest prefix of text, at most limit bytes, that does not end inside a
// UTF-8 character.
size_t Utf8Prefix(const char* text, size_t limit)
{
    // text[length] is the first byte left out, so text must have at least limit + 1 readable
    // bytes. With limit 63 and a three-byte character starting at byte 62, byte 63 is a
    // continuation byte and length drops to 62; byte 62 is the lead byte, which ends the loop and
    // is left out too.
    size_t length = limit;
    // Step back over continuation bytes, then over the lead byte of the cut character.
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
    {
        --length;
    }
    return length;
}

bool Grow()
{
    // Adds a fixed step instead of doubling: capacities run 0, 500, 1000 and so on.
    const int capacity = s_capacity + kBuiltinTableGrowth;
    // Works on a local copy of the pointer, so s_records and s_capacity change only once the
    // larger block exists and a failure leaves both as they were.
    void* block = s_records;
    if (MemoryManager::ReallocatePtr(&block, sizeof(BuiltinFunctionRecord) * capacity, __FILE__,
                                     __LINE__) == nullptr)
    {
        return false;
    }
    s_records = static_cast<BuiltinFunctionRecord*>(block);
    s_capacity = capacity;
    return true;
}

// Counted copies of call arguments, released when the call is over (also by an exception).
class ArgumentCopies
{
public:
    ArgumentCopies(int argc, RValue** args) : values_(argc > 0 ? argc : 0)
    {
        for (size_t i = 0; i < values_.size(); ++i)
        {
            // Each cell is made undefined first so that AssignValue meets a valid old value in it.
            SetUndefined(&values_[i]);
            AssignValue(&values_[i], args[i]);
        }
    }
    ~ArgumentCopies()
    {
        for (RValue& value : values_)
        {
            FreeValue(&value);
        }
    }
    ArgumentCopies(const ArgumentCopies&) = delete;
    ArgumentCopies& operator=(const ArgumentCopies&) = delete;

    RValue* data() { return values_.empty() ? nullptr : values_.data(); }

private:
    std::vector<RValue> values_;
};

// The table index of the "method" built-in, which turns a function id into a method value.
int MethodBuiltinIndex()
{
    static int cached = -1;
    // The cached index is checked against the name on each use, because the table can be freed and
    // filled again in another order. A failed lookup leaves -1, so the next call searches again.
    if (cached < 0 || cached >= s_count || std::strcmp(s_records[cached].name, "method") != 0)
    {
        cached = FindBuiltinIndex("method");
    }
    return cached;
}

}  // namespace

bool MakeMethodFromFunctionId(VKObjectBase* self, VKObjectBase* other, int id, RValue* out)
{
    FreeValue(out);
    SetUndefined(out);
    const int methodIndex = MethodBuiltinIndex();
    if (methodIndex < 0)
    {
        return false;
    }
    RValue madeArgs[2]{};
    // The first argument is the self to bind; undefined means none. Neither argument owns
    // anything, so nothing has to be released after the call.
    SetUndefined(&madeArgs[0]);
    madeArgs[1].real = id;
    madeArgs[1].kind = kKindReal;
    RValue* pointers[2] = {&madeArgs[0], &madeArgs[1]};
    CallBuiltinByIndex(self, other, out, 2, methodIndex, pointers);
    // The call can come back without a method, for example after a suppressed error, so the
    // result's kind is checked instead of assumed.
    return GetValueKind(out) == kKindObject && out->obj != nullptr &&
           out->obj->objectKind == kObjectKindMethod;
}

namespace
{

bool IsNumberLike(uint32_t kind)
{
    return kind == kKindReal || kind == kKindInt32 || kind == kKindInt64 || kind == kKindBool;
}

}  // namespace

// ---- Registry --------------------------------------------------------------------------------

void RegisterBuiltinFunction(const char* name, BuiltinFunction function, int argc, int)
{
    // Names are not checked for duplicates: a second registration gets its own index, which is
    // reachable by index but not by name.
    if (s_count == s_capacity && !Grow())
    {
        ReportRuntimeError("RegisterBuiltinFunction: out of memory registering %s",
                           name != nullptr ? name : "(null)");
        return;
    }
    BuiltinFunctionRecord& record = s_records[s_count];
    // A grown block is raw memory; clearing the record also makes longName null, which
    // GetBuiltinName relies on to choose the short field.
    record = {};
    if (name != nullptr)
    {
        const size_t length = std::strlen(name);
        // Strictly less, to leave room for the terminator: 63 bytes still fit the field, 64 go to
        // the long name.
        if (length < sizeof(record.name))
        {
            std::memcpy(record.name, name, length + 1);
        }
        else
        {
            const size_t kept = Utf8Prefix(name, sizeof(record.name) - 1);
            std::memcpy(record.name, name, kept);
            record.name[kept] = '\0';
            record.longName = DupString(name);
        }
    }
    record.function = function;
    record.argc = argc;
    record.reserved = -1;
    ++s_count;
    // Forces a rebuild on the next lookup. The map's keys may point into a block that Grow has
    // just given up, so they must not be searched again.
    s_indexed = -1;
}

void RegisterBuiltinRows(std::span<const BuiltinRow> rows)
{
    for (const BuiltinRow& row : rows)
    {
        RegisterBuiltinFunction(row.name, row.function, row.argc, 0);
    }
}

void ReplaceBuiltinFunction(const char* name, BuiltinFunction function)
{
    const int index = FindBuiltinIndex(name);
    if (index >= 0)
    {
        // The registered argument count stays, so calls to the new function are still padded to
        // the old count.
        s_records[index].function = function;
    }
}

void GetBuiltinRecord(int index, BuiltinFunctionRecord** record, BuiltinFunction* function,
                      int* argc)
{
    if (index < 0 || index >= s_count)
    {
        return;
    }
    *record = &s_records[index];
    *function = s_records[index].function;
    *argc = s_records[index].argc;
}

const char* GetBuiltinName(const BuiltinFunctionRecord* record)
{
    return record->longName != nullptr ? record->longName : record->name;
}

int GetBuiltinFunctionCount()
{
    return s_count;
}

int FindBuiltinIndex(const char* name)
{
    if (name == nullptr)
    {
        return -1;
    }
    std::unordered_map<std::string_view, int>& index = NameIndex();
    // After a registration s_indexed is -1, which no count equals, so even an empty table is
    // indexed once. Registering many rows in a sequence therefore costs a single rebuild.
    if (s_indexed != s_count)
    {
        index.clear();
        index.reserve(static_cast<size_t>(s_count));
        for (int i = 0; i < s_count; ++i)
        {
            // emplace keeps an existing key, which is what lets the first record of a name win.
            index.emplace(GetBuiltinName(&s_records[i]), i);
        }
        s_indexed = s_count;
    }
    const auto found = index.find(name);
    return found != index.end() ? found->second : -1;
}

bool FindFunctionId(const char* name, int* id)
{
    *id = -1;
    if (name == nullptr || *name == '\0')
    {
        return false;
    }
    const int script = Script_FindIndex(name);
    if (script >= 0)
    {
        *id = kScriptIdBase + script;
        return true;
    }
    // An id past the end of the function id space names nothing.
    const int extension = SERVICE_FILLED(g_codeServices, extensionFindFunction)
                              ? g_codeServices.extensionFindFunction(name)
                              : -1;
    // The upper bound keeps the addition below from overflowing int32.
    if (extension >= 0 && extension <= INT32_MAX - kExtensionIdBase)
    {
        *id = kExtensionIdBase + extension;
        return true;
    }
    const int builtin = FindBuiltinIndex(name);
    if (builtin >= 0)
    {
        *id = builtin;
        return true;
    }
    return false;
}

void FreeBuiltinFunctions()
{
    for (int i = 0; i < s_count; ++i)
    {
        Code_Free(s_records[i].longName);
    }
    MemoryManager::Free(s_records);
    s_records = nullptr;
    // The keys point into the records and long names just freed, so the map must not outlive them.
    NameIndex().clear();
    s_indexed = -1;
    s_count = 0;
    s_capacity = 0;
}

// ---- Calls -----------------------------------------------------------------------------------

RValue* CallBuiltinByIndex(VKObjectBase* self, VKObjectBase* other, RValue* result, int argc,
                           int index, RValue** args)
{
    // This happens before the arguments are copied, so result must not be one of the cells in
    // args: its value would be lost before the call.
    FreeValue(result);
    SetUndefined(result);
    const bool extension = index > kExtensionIdBase;
    if (!extension && (index < 0 || index >= s_count))
    {
        ReportRuntimeError("attempting to call invalid function with script index %d", index);
        return result;
    }
    if (argc < 0)
    {
        argc = 0;
    }

    // The callee borrows the values: a raw move, no counting.
    RValue onStack[kBuiltinStackArguments];
    std::vector<RValue> onHeap;
    RValue* values = onStack;
    if (argc > kBuiltinStackArguments)
    {
        onHeap.resize(argc);
        values = onHeap.data();
    }
    for (int i = 0; i < argc; ++i)
    {
        // The built-in works on these copies; whatever it stores in its argument array does not
        // reach the caller's cells.
        std::memcpy(&values[i], args[i], sizeof(RValue));
    }
    if (extension)
    {
        // A native extension function (compiled code binds extension names to these ids).
        if (SERVICE_FILLED(g_codeServices, extensionCall))
        {
            g_codeServices.extensionCall(self, other, index - kExtensionIdBase, argc, values,
                                         result);
        }
        return result;
    }

    const BuiltinFunctionRecord& record = s_records[index];
    const BuiltinNameScope name(GetBuiltinName(&record));
    // A record registered with a null function is callable and simply leaves result undefined.
    if (record.function != nullptr)
    {
        const ProfilerScope profiled(kProfilerBuiltin, index);
        CallBuiltinFunction(record.function, record.argc, result, self, other, argc, values);
    }
    return result;
}

RValue* CallMethodValue(VKObjectBase* self, VKObjectBase* other, RValue* result, int argc,
                        const RValue* method, RValue** args)
{
    // A function id held as a number is first made into a method value.
    RValue made{};
    // Undefined from the start, so the release below is valid on each way out, including when no
    // method is made.
    SetUndefined(&made);
    struct MadeRelease
    {
        RValue* value;
        ~MadeRelease() { FreeValue(value); }
    } madeRelease{&made};

    if (IsNumberLike(GetValueKind(method)))
    {
        // For example, 100003 is script index 3, while 12 is a built-in if the table has more than
        // 12 records.
        const int n = ValueToInt32(method);
        const bool builtin = n >= 0 && n < s_count;
        const bool script = n >= kScriptIdBase && Script_Exists(n - kScriptIdBase);
        if ((builtin || script) && MakeMethodFromFunctionId(self, other, n, &made))
        {
            method = &made;
        }
        else if (!builtin && !script)
        {
            // If errors are suppressed and this returns, method is still a number and the check
            // below reports it a second time before leaving.
            ReportRuntimeError("attempting to call invalid function with script index %d", n);
        }
    }

    MethodTarget target;
    if (GetValueKind(method) != kKindObject || method->obj == nullptr ||
        method->obj->objectKind != kObjectKindMethod || !GetMethodTarget(method->obj, &target))
    {
        ReportRuntimeError("argument is not a method, unable to call");
        return result;
    }

    // Only now is result touched, which keeps it unchanged on the errors above. The method and the
    // arguments are still read below, so they must not live in result.
    FreeValue(result);
    SetUndefined(result);
    if (argc < 0)
    {
        argc = 0;
    }
    if (target.compiled != nullptr)
    {
        // A bound self replaces the caller's self only when it is an object; other is passed on as
        // given. The arguments go to the compiled function as the caller's own pointers, without
        // counted copies.
        VKObjectBase* callSelf =
            GetValueKind(&target.boundSelf) == kKindObject ? target.boundSelf.obj : self;
        target.compiled(callSelf, other, result, argc, args);
        return result;
    }

    ArgumentCopies copies(argc, args);
    CallMethodObject(self, other, result, static_cast<CScriptRef*>(method->obj), argc,
                     copies.data());
    return result;
}

// ------------------------------------------------------------------------------------------------
// Method and struct values
// ------------------------------------------------------------------------------------------------

namespace
{

// Overwrites the cell without releasing it or telling the collector; code that stores into a
// collected object has to call WriteBarrier itself, as the method builders below do.
void SetObjectValue(RValue* value, VKObjectBase* object)
{
    value->obj = object;
    value->flags = 0;
    value->kind = kKindObject;
}

}  // namespace

VKObjectBase* MakeStructValue(RValue* value)
{
    VKObjectBase* object = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
    SetObjectValue(value, object);
    return object;
}

void MakeEmptyMethodValue(RValue* value)
{
    // Method objects belong to the collector, which deletes them.
    SetObjectValue(value, new CScriptRef());
}

void MakeMethodValue(RValue* value, CompiledScriptFunction function, VKObjectBase* boundSelf)
{
    auto* method = new CScriptRef();
    method->compiledFunction = function;
    if (boundSelf != nullptr)
    {
        SetObjectValue(&method->boundSelf, boundSelf);
        method->boundToInstance = boundSelf->objectKind == kObjectKindInstance;
        // The method now refers to another collected object, and the collector has to learn of
        // that reference.
        WriteBarrier(method, boundSelf);
    }
    // The script whose compiled row runs the function: a constructor's method may be used with
    // new and gives what it constructs the script's static struct as prototype.
    if (CScript* script = Script_FindByFunction(reinterpret_cast<GameFunction>(function)))
    {
        GiveScriptToMethod(method, script);
    }
    SetObjectValue(value, method);
}

void GiveScriptToMethod(CScriptRef* method, CScript* script)
{
    method->script = script;
    VKObjectBase* statics = script->GetStatics();
    SetObjectValue(&method->staticValue, statics);
    WriteBarrier(method, statics);
    if (script->IsConstructor())
    {
        method->flags |= kObjectFlagConstructor;
        // This is the same object as staticValue, for which the barrier above has already been
        // raised.
        method->constructPrototype = statics;
    }
}

VKObjectBase* GetScriptStatics(int id)
{
    if (id < kScriptIdBase)
    {
        return nullptr;
    }
    if (CScript* script = Script_Get(id - kScriptIdBase))
    {
        return script->GetStatics();
    }
    for (CCode* code = Code_GetList(); code != nullptr; code = code->next)
    {
        // Widened to 64 bits so that a large code index cannot overflow; code index 7 matches id
        // 100007.
        if (int64_t{code->codeIndex} + kScriptIdBase == id)
        {
            return code->GetStatics();
        }
    }
    return nullptr;
}

RValue* AllocScratchValue()
{
    // A ring of cells: a cell stays valid until 64 more have been handed out.
    static RValue cells[64] = {};
    static int next = 0;
    RValue* cell = &cells[next];
    next = (next + 1) % 64;
    // Whatever the cell's previous user left is released only here, when the ring comes round, so
    // users need not free a cell but its contents may be held for a long time.
    FreeValue(cell);
    SetUndefined(cell);
    return cell;
}

}  // namespace runner
