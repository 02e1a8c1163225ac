/*
 * Builds the exception value that game code sees, converts between it and the native
 * VKKFLException, and ends the process when nothing caught one. A runner error enters at
 * ThrowScriptException, which collects the stack texts, has CreateKFLException make the struct and
 * throws a native exception carrying both forms. MakeNativeException goes the other way and
 * recognises the struct through ReadKFLExceptionObject. Both HandleUnhandledException overloads
 * end in HandleUnhandled, which tries the game's handler first and otherwise sends a report
 * gathered in a TErrStreamConsole to ShowError.
 */
#include "Files/Code/ScriptException.h"

#include "Platform/MemoryManager.h"

#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/GarbageCollector.h"
#include "Files/Code/ObjectConvert.h"
#include "Files/Code/ObjectProtocol.h"
#include "Files/Code/RValue.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Code/ValueText.h"
#include "Files/Code/VariableAccess.h"
#include "Files/Code/VariableNames.h"
#include "Platform/ProcessExit.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace runner
{

RValue g_unhandledExceptionHandler{{0}, 0, kKindUndefined};

namespace
{

constexpr int32_t kErrorConsoleCapacity = 102400;
constexpr size_t kErrorConsoleFormatSize = 16384;

// The formatting buffer shared by every error console.
char s_errorConsoleFormat[kErrorConsoleFormatSize];

const char kNumberSignLine[] =
    "############################################################################################"
    "\n";
// sizeof also counts the newline and the terminating zero, so the array measures 92 + 2 = 94.
static_assert(sizeof(kNumberSignLine) == 92 + 2, "the report line holds 92 number signs");

// The "toString" of the exception's prototype: the struct's text.
void ExceptionToString(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue*)
{
    Struct_ToString(result, self);
}

// The object's own property of that name, null when it has none (nothing is made).
const RValue* OwnProperty(VKObjectBase* object, const char* name)
{
    const int32_t id = LookupVariableId(name);
    // A negative id means the name has no variable id, so there is nothing to search the object
    // for.
    if (id < 0)
    {
        return nullptr;
    }
    const RValue* slot = object->FindProperty(id);
    // A slot can exist and still be of the unset kind. It counts as absent, so callers need to
    // test only for null.
    return slot != nullptr && GetValueKind(slot) != kKindUnset ? slot : nullptr;
}

// Runs the game's handler on the exception. True with its exit code when a handler ran.
bool RunGameHandler(const RValue* exception, int* exitCode)
{
    if (!JS_IsCallable(&g_unhandledExceptionHandler))
    {
        return false;
    }
    VKObjectBase* global = GetGlobalObject();
    RValue argument{};
    // The handler gets a copy of its own, which is freed below whether the call returned or threw;
    // the caller's value stays usable for the report.
    InitValueCopy(&argument, exception);
    RValue* arguments[1] = {&argument};
    RValue result{};
    // Gives the result a defined kind before the call, so that freeing it is valid even when the
    // handler threw before returning anything.
    SetUndefined(&result);
    bool ran = true;
    try
    {
        CallMethodValue(global, global, &result, 1, &g_unhandledExceptionHandler, arguments);
    }
    catch (const VKKFLException&)
    {
        // A handler that fails itself leaves the report of the original exception to be made.
        ran = false;
    }
    FreeValue(&argument);
    if (ran)
    {
        // Reached only when the handler ran to its end. Its return value becomes the process exit
        // code, so a handler returning 3 ends the process with 3.
        g_errorSuppressed = true;
        *exitCode = ValueToInt32(&result);
    }
    FreeValue(&result);
    return ran;
}

// No newline follows the long message, so the closing number signs start right behind its last
// character unless the message ends in one. The texts are passed through "%s" because a percent
// sign in them would otherwise be read as a format.
void WriteReport(TErrStreamConsole& console, const std::string& longMessage,
                 const std::vector<std::string>& stacktrace)
{
    console.Output("%s", kNumberSignLine);
    console.Output("%s", longMessage.c_str());
    console.Output("%s", kNumberSignLine);
    for (const std::string& entry : stacktrace)
    {
        console.Output("%s\n", entry.c_str());
    }
}

// The unhandled-exception path. native holds the runner's own fields when the value is not the
// exception struct (the object layer could not make one).
[[noreturn]] void HandleUnhandled(const RValue* exception, const VKKFLException* native)
{
    int exitCode = 1;
    if (!RunGameHandler(exception, &exitCode))
    {
        TErrStreamConsole console;
        std::string longMessage;
        std::vector<std::string> stacktrace;
        // The sources are tried from richest to poorest: the struct's own properties, then the
        // native fields, then the value's text, as for a thrown number or string.
        if (ReadKFLExceptionObject(exception, &longMessage, &stacktrace))
        {
            WriteReport(console, longMessage, stacktrace);
        }
        else if (native != nullptr)
        {
            WriteReport(console, native->longMessage(), native->stacktrace());
        }
        else
        {
            RValue text{};
            SetUndefined(&text);
            JS_ToString(&text, exception);
            console.Output("%s\n", GetValueString(&text));
            FreeValue(&text);
        }
        // The text still belongs to the console, so it has to be shown before the console's scope
        // ends.
        ShowError(console.GetText(), true);
        exitCode = 1;
    }
    EndProcessWithExitCode(exitCode);
}

}  // namespace

void CreateKFLException(RValue* out, const char* message, const char* longMessage,
                        const char* script, int line, char** frameTexts, int count)
{
    // The prototype, made with the exception: a struct whose "toString" prints the exception.
    VKObjectBase* prototype = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
    prototype->className = "[[VKKFLException]]";
    prototype->flags |= kObjectFlagExtensible;
    prototype->AddPropertyObject("toString", CreateFunctionObject(ExceptionToString, 0, false),
                                 kPropertyConfigurable | kPropertyWritable);
    prototype->getOwnProperty = JS_DefaultGetOwnProperty;

    RValue exception{};
    SetUndefined(&exception);
    Function_Construct(&exception);
    VKObjectBase* object = exception.obj;
    object->className = "VKKFLException";
    object->prototype = prototype;
    // The prototype is stored straight into the field, so the collector has to be told of the new
    // reference here.
    WriteBarrier(object, prototype);

    // A null text is stored as the empty string, so the property is there in either case.
    object->AddPropertyString("message", message != nullptr ? message : "", 0);
    object->AddPropertyString("longMessage", longMessage != nullptr ? longMessage : "", 0);
    object->AddPropertyString("script", script != nullptr ? script : "", 0);
    object->AddPropertyReal("line", line, 0);

    RValue stacktrace{};
    stacktrace.arr = CreateArrayObject();
    stacktrace.kind = kKindArray;
    // Runs from the last frame down so that the first write already grows the array to its full
    // size: with 3 frames, index 2 makes room for three elements and indices 1 and 0 then fit.
    for (int n = count - 1; n >= 0; --n)
    {
        RValue text{};
        SetStringValue(&text, frameTexts[n] != nullptr ? frameTexts[n] : "");
        SetValueAtIndex(&stacktrace, &text, object, n);
        FreeValue(&text);
        // The block is released only after the string value was made from it and stored. Clearing
        // the entry leaves the caller's list without a dangling pointer.
        Code_Free(frameTexts[n]);
        frameTexts[n] = nullptr;
    }
    object->AddPropertyValue("stacktrace", &stacktrace, 0);
    // Drops the reference this function got from CreateArrayObject; the property has to hold one
    // of its own.
    FreeValue(&stacktrace);

    // The old content of out is released last, after the input texts have been read. The plain
    // copy that follows hands over the reference, so the local exception must not be freed as
    // well.
    FreeValue(out);
    *out = exception;
}

// The stack texts are needed in two forms: as separate blocks that CreateKFLException consumes,
// and as strings for the native exception. The blocks are therefore duplicates, and the vector
// itself is moved only at the end.
void ThrowScriptException(const char* message, const char* longMessage, const char* script,
                          int line)
{
    std::vector<std::string> stacktrace = GetStackTraceTexts();
    if (script == nullptr)
    {
        // Without a running function the name is "unknown"; a frame whose function name is null
        // gives "(null)". A name passed by the caller is used as it is.
        script = g_stackTraceHead != nullptr ? g_stackTraceHead->functionName : "unknown";
        script = script != nullptr ? script : "(null)";
    }
    // Null texts are replaced before either form is built, so the struct and the native exception
    // agree.
    message = message != nullptr ? message : "";
    longMessage = longMessage != nullptr ? longMessage : "";

    // CreateKFLException takes the frame texts as blocks of its own and frees them.
    std::vector<char*> frameTexts;
    frameTexts.reserve(stacktrace.size());
    for (const std::string& text : stacktrace)
    {
        frameTexts.push_back(DupString(text.c_str()));
    }
    RValue value{};
    SetUndefined(&value);
    CreateKFLException(&value, message, longMessage, script, line, frameTexts.data(),
                       static_cast<int>(frameTexts.size()));

    VKKFLException exception(message, longMessage, script, line, std::move(stacktrace), value);
    // Freed before the throw, since no statement after it would run.
    FreeValue(&value);
    throw exception;
}

VKKFLException MakeNativeException(const RValue& value)
{
    std::string longMessage;
    std::vector<std::string> stacktrace;
    // On false both outputs are still empty and the value is wrapped unchanged. On true the value
    // is known to hold a non-null object, which the property reads below depend on.
    if (!ReadKFLExceptionObject(&value, &longMessage, &stacktrace))
    {
        return VKKFLException(value);
    }
    const RValue* message = OwnProperty(value.obj, "message");
    const RValue* script = OwnProperty(value.obj, "script");
    const RValue* line = OwnProperty(value.obj, "line");
    // The line is stored as a real and cut to an int, so 12.0 gives 12; a missing line or one of
    // another kind gives 0.
    return VKKFLException(
        message != nullptr ? GetValueString(message) : "", longMessage,
        script != nullptr ? GetValueString(script) : "",
        line != nullptr && GetValueKind(line) == kKindReal ? static_cast<int>(line->real) : 0,
        std::move(stacktrace), value);
}

bool ReadKFLExceptionObject(const RValue* value, std::string* longMessage,
                            std::vector<std::string>* stacktrace)
{
    // The struct is recognised by the text of its class name alone. The order of the tests
    // matters, because each one makes the next pointer valid to follow.
    if (GetValueKind(value) != kKindObject || value->obj == nullptr ||
        value->obj->className == nullptr ||
        std::strcmp(value->obj->className, "VKKFLException") != 0)
    {
        return false;
    }
    VKObjectBase* object = value->obj;
    const RValue* text = OwnProperty(object, "longMessage");
    if (text != nullptr && GetValueKind(text) == kKindString)
    {
        *longMessage = GetValueString(text);
    }
    const RValue* frames = OwnProperty(object, "stacktrace");
    if (frames != nullptr && GetValueKind(frames) == kKindArray && frames->arr != nullptr)
    {
        // Frames are appended in array order to whatever the vector holds, so callers pass an
        // empty one.
        for (int i = 0; i < frames->arr->length; ++i)
        {
            const RValue* frame = frames->arr->ElementAt(i);
            stacktrace->push_back(GetValueKind(frame) == kKindString ? GetValueString(frame) : "");
        }
    }
    return true;
}

void HandleUnhandledException(const RValue* exception)
{
    HandleUnhandled(exception, nullptr);
}

void HandleUnhandledException(const VKKFLException& exception)
{
    // The native fields are handed on only when a runner error carries no object. A number thrown
    // by game code goes without them and is reported by its text.
    const bool nativeOnly =
        exception.IsRunnerError() && GetValueKind(&exception.value()) != kKindObject;
    HandleUnhandled(&exception.value(), nativeOnly ? &exception : nullptr);
}

// ---- Error console ---------------------------------------------------------------------------

TErrStreamConsole::TErrStreamConsole()
{
    // Cleared memory makes the block an empty string from the start. If the allocation fails, the
    // capacity stays 0 and Output tries to get a block itself.
    text_ = static_cast<char*>(RUNNER_ALLOC_CLEAR(kErrorConsoleCapacity));
    capacity_ = text_ != nullptr ? kErrorConsoleCapacity : 0;
}

TErrStreamConsole::~TErrStreamConsole()
{
    MemoryManager::Free(text_);
}

const char* TErrStreamConsole::Output(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // Longer text is cut to 16383 characters and a terminator. The length is then measured from
    // the buffer, because the return value of vsnprintf would count the part that was cut off.
    std::vsnprintf(s_errorConsoleFormat, sizeof(s_errorConsoleFormat), format, args);
    va_end(args);
    const int32_t added = static_cast<int32_t>(std::strlen(s_errorConsoleFormat));

    // With capacity 102400 and length 102390, adding 8 characters gives 102390 + 8 + 2 = 102400,
    // which reaches the capacity and grows it to 102400 + 8 + 1024 = 103432.
    if (text_ == nullptr || length_ + added + 2 >= capacity_)
    {
        const int32_t capacity = capacity_ + added + 1024;
        void* block = text_;
        // Works on a copy of the pointer, so text_ and capacity_ change together and only on
        // success. On failure this piece is not appended and the empty string is returned.
        if (MemoryManager::ReallocatePtr(&block, static_cast<uint64_t>(capacity), __FILE__,
                                         __LINE__) == nullptr)
        {
            return "";
        }
        text_ = static_cast<char*>(block);
        capacity_ = capacity;
    }
    char* appended = text_ + length_;
    // The terminator is copied too but not counted in length_, so the next output starts on top of
    // it and the text stays one string.
    std::memcpy(appended, s_errorConsoleFormat, static_cast<size_t>(added) + 1);
    length_ += added;
    return appended;
}

}  // namespace runner
