/*
 * Lets game code call functions in native libraries that lie in the game folder. DLL_Define
 * resolves the library name, loads the library, looks the export up and returns an index; DLL_Call
 * takes that index, turns the script values into native arguments and turns the answer back. Both
 * work on one shared list of definitions, whose entries outlive the library: DLL_Free only empties
 * their pointers, and a later DLL_Define of the same export fills them again under the same index.
 * DLL_LoadAndCall makes a single call without entering a definition.
 */
#include "Files/Support/Support_DLLM.h"

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/RValue.h"
#include "Files/Code/StringRef.h"
#include "Files/Support/Async_Requests.h"
#include "Files/Support/SaveArea.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Host/Dl/Dl.h"
#include "Platform/Console.h"

#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace runner
{

namespace
{

// A definition's position is the index handed to callers, so entries are appended and never erased
// or reordered. The unique_ptr keeps each definition at its address while the vector grows.
std::vector<std::unique_ptr<DllDefinition>> s_definitions;
bool s_callsDisabled = false;

// The names tried, in this order, when a library "name.ext" does not load: the stem with the
// platform's library suffix and the variants for other processors.
constexpr const char* kFallbackNames[] = {
    "%s.so",     "lib%s.so",     "%s_x64.so",   "lib%s_x64.so",
    "%s_arm.so", "lib%s_arm.so", "%s_arm64.so", "lib%s_arm64.so",
};

// Refuses any separator and any "..", even inside a name such as "a..b.so", so that the folder put
// in front decides where the library is loaded from.
bool IsPlainLibraryName(std::string_view name)
{
    return !name.empty() && name.find_first_of("/\\") == std::string_view::npos &&
           name.find("..") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::string GameFolder()
{
    std::string folder = GetGameDirectory();
    // A data file named without a folder lies in the current one; "./" keeps the loader from
    // searching the system's folders.
    return folder.empty() ? std::string("./") : folder;
}

// Loads the library at path, falling back to the other names of its stem in the same folder.
void* LoadLibraryAt(const std::string& path)
{
    host::LibraryLoadFailure failure;
    void* library = host::openLibrary(path, &failure);
    // GameFolder ends in '/', so a resolved path splits into that folder and the bare file name.
    const size_t slash = path.rfind('/');
    const std::string folder = path.substr(0, slash + 1);
    const std::string bare = path.substr(slash + 1);
    // The stem ends at the first dot: "sound.dll" gives "sound", then "sound.so", "libsound.so"
    // and so on, and "a.b.dll" gives "a". A name without a dot gets no second try.
    const size_t dot = bare.find('.');
    if (library == nullptr && dot != std::string::npos)
    {
        const std::string stem = bare.substr(0, dot);
        for (const char* pattern : kFallbackNames)
        {
            char name[1024] = {};
            std::snprintf(name, sizeof(name), pattern, stem.c_str());
            // This name has already failed as the path itself.
            if (folder + name == path)
            {
                continue;
            }
            // No failure record is passed here, so the error logged below is that of the name the
            // game asked for, not of the last fallback.
            library = host::openLibrary(folder + name, nullptr);
            if (library != nullptr)
            {
                break;
            }
        }
    }
    if (library == nullptr)
    {
        GetOutputConsole().Output("LoadLibraryW %s failed with error code %d\n", path.c_str(),
                                  failure.code);
        if (!failure.message.empty())
        {
            GetDebugConsole().Output("%s\n", failure.message.c_str());
        }
    }
    return library;
}

// The entry point of exportName with argument byte count bytes, and its form; null when the
// library exports none of its names.
void* FindEntry(void* library, const char* exportName, int bytes, int32_t* form)
{
    if (void* entry = host::findSymbol(library, exportName))
    {
        *form = kDllFormPlain;
        return entry;
    }
    // The byte count is part of this name: an export f taking two numbers and one string is looked
    // up as "_f@20" (8 + 8 + 4).
    char decorated[1100] = {};
    std::snprintf(decorated, sizeof(decorated), "_%s@%d", exportName, bytes);
    if (void* entry = host::findSymbol(library, decorated))
    {
        *form = kDllFormDecorated;
        return entry;
    }
    // Tried last. This form changes how DLL_Call makes the call: the function receives the script
    // values themselves instead of converted arguments.
    if (void* entry = host::findSymbol(library, DLL_BuiltinSignatureName(exportName).c_str()))
    {
        *form = kDllFormBuiltin;
        return entry;
    }
    return nullptr;
}

// Tells whether closing the library would leave another definition with a dangling entry pointer.
bool IsUsed(void* library)
{
    for (const auto& definition : s_definitions)
    {
        if (definition->library == library)
        {
            return true;
        }
    }
    return false;
}

// Hands a callback registration export the runner's four functions for posting results.
void RegisterCallbacks(const DllDefinition& definition)
{
    // The export is chosen by its name alone, and any name containing this text matches. It is
    // called with four pointers whatever argument count was declared for it, and their order is
    // fixed by what the library expects.
    if (definition.exportName.find("RegisterCallbacks") == std::string::npos)
    {
        return;
    }
    using Register = void (*)(void*, void*, void*, void*);
    reinterpret_cast<Register>(definition.entry)(reinterpret_cast<void*>(&Async_PostEvent),
                                                 reinterpret_cast<void*>(&DS_MapCreateFromTriples),
                                                 reinterpret_cast<void*>(&DS_MapAddRealLocked),
                                                 reinterpret_cast<void*>(&DS_MapAddStringLocked));
}

void SetReal(RValue* value, double number)
{
    // Releases what the value held before its fields are overwritten.
    FreeValue(value);
    value->real = number;
    value->flags = 0;
    value->kind = kKindReal;
}

bool IsNumberKind(uint32_t kind)
{
    return kind == kKindReal || kind == kKindInt32 || kind == kKindInt64 || kind == kKindBool;
}

}  // namespace

bool DLL_ResolveName(const char* name, std::string* path)
{
    if (name == nullptr || !IsPlainLibraryName(name))
    {
        return false;
    }
    *path = GameFolder() + name;
    return true;
}

std::string DLL_BuiltinSignatureName(const char* name)
{
    // void name(RValue&, CInstance*, CInstance*, int, RValue*) in the platform's C++ naming.
    return "_Z" + std::to_string(std::strlen(name)) + name + "R6RValueP9CInstanceS2_iPS_";
}

// Returns the definition's index, or -1 on failure; DLL_Call given -1 finds no definition and
// answers 0. Everything that can fail comes before a definition is added or changed, so a failed
// call leaves the list as it was.
int DLL_Define(const char* library, const char* exportName, int, int argc,
               const int32_t* stringFlags, bool resultIsString)
{
    if (exportName == nullptr)
    {
        return -1;
    }
    // Must come before the loop below, which writes into an array of this size.
    if (argc > kDllMaxArguments)
    {
        GetDebugConsole().Output(
            "ERROR :: DLL_Define :: function %s has too many parameters (limit 16) - has %d\n",
            exportName, argc);
        return -1;
    }
    int32_t flags[kDllMaxArguments] = {};
    bool anyString = false;
    for (int i = 0; i < argc; ++i)
    {
        flags[i] = stringFlags != nullptr ? stringFlags[i] : 0;
        anyString = anyString || flags[i] != 0;
    }
    // Above the smaller limit only all-number signatures are accepted; DLL_Call relies on this
    // when it ignores the string flags for such counts.
    if (argc > kDllMaxMixedArguments && anyString)
    {
        GetDebugConsole().Output(
            "ERROR :: DLL_Define :: function %s has more than 4 parameters "
            "and they are not all numbers\n",
            exportName);
        return -1;
    }
    std::string path;
    if (!DLL_ResolveName(library, &path))
    {
        GetOutputConsole().Output(
            "Library \"%s\" refused: only a file name in the game folder is loaded\n",
            library != nullptr ? library : "");
        return -1;
    }

    void* handle = nullptr;
    for (const auto& definition : s_definitions)
    {
        if (definition->path == path)
        {
            handle = definition->library;
        }
    }
    // Remembers whether this call opened the library, since only then may a failed lookup close it
    // again.
    const bool loaded = handle == nullptr;
    if (loaded)
    {
        handle = LoadLibraryAt(path);
        if (handle == nullptr)
        {
            return -1;
        }
    }

    int bytes = 0;
    for (int i = 0; i < argc; ++i)
    {
        // A string counts as a 4-byte pointer and a number as an 8-byte double, the sizes used in
        // the decorated export name.
        bytes += flags[i] != 0 ? 4 : 8;
    }
    int index = -1;
    for (size_t i = 0; i < s_definitions.size(); ++i)
    {
        // Path and export name together identify a definition, so defining the same pair again
        // updates its signature and returns the old index instead of adding a second entry.
        if (s_definitions[i]->path == path && s_definitions[i]->exportName == exportName)
        {
            index = static_cast<int>(i);
        }
    }
    DllDefinition* definition = nullptr;
    if (index >= 0)
    {
        definition = s_definitions[index].get();
        // A definition whose library was freed takes the library loaded again.
        if (definition->library == nullptr)
        {
            int32_t form = kDllFormPlain;
            void* entry = FindEntry(handle, exportName, bytes, &form);
            if (entry == nullptr)
            {
                // The handle is withheld while another definition still uses it.
                host::closeLibrary(IsUsed(handle) ? nullptr : handle);
                return -1;
            }
            definition->library = handle;
            definition->entry = entry;
            definition->form = form;
        }
    }
    else
    {
        int32_t form = kDllFormPlain;
        void* entry = FindEntry(handle, exportName, bytes, &form);
        if (entry == nullptr)
        {
            if (loaded)
            {
                // A handle taken from an earlier definition stays open, because that definition's
                // entry points into it.
                host::closeLibrary(handle);
            }
            return -1;
        }
        auto added = std::make_unique<DllDefinition>();
        added->path = path;
        added->library = handle;
        added->exportName = exportName;
        added->entry = entry;
        added->form = form;
        index = static_cast<int>(s_definitions.size());
        definition = added.get();
        s_definitions.push_back(std::move(added));
    }
    definition->argc = argc;
    // Copies the whole array, so flags beyond argc are zero and none survive from an earlier,
    // longer signature.
    std::memcpy(definition->stringFlags, flags, sizeof(flags));
    definition->resultIsString = resultIsString ? 1 : 0;
    RegisterCallbacks(*definition);
    return index;
}

void DLL_Call(VKObjectBase* self, VKObjectBase* other, int index, int argc, RValue* args,
              RValue* result)
{
    // Set first, so that each early return below leaves the number 0 as the result.
    SetReal(result, 0.0);
    const DllDefinition* definition = DLL_GetDefinition(index);
    if (definition == nullptr || definition->library == nullptr)
    {
        return;
    }
    if (definition->form == kDllFormBuiltin)
    {
        using Builtin = void (*)(RValue&, VKObjectBase*, VKObjectBase*, int, RValue*);
        // The function writes its own result and receives the argument count as given, so the
        // count check and the conversion below do not apply to it.
        reinterpret_cast<Builtin>(definition->entry)(*result, self, other, argc, args);
        return;
    }
    // The native function reads as many arguments as were declared, so a call with any other count
    // is dropped.
    if (argc != definition->argc || argc < 0)
    {
        return;
    }
    host::NativeArgument arguments[kDllMaxArguments];
    for (int i = 0; i < argc; ++i)
    {
        const RValue* arg = &args[i];
        const uint32_t kind = GetValueKind(arg);
        const bool asText = argc <= kDllMaxMixedArguments && definition->stringFlags[i] != 0;
        arguments[i].pointer = asText;
        if (IsNumberKind(kind))
        {
            arguments[i].number = GetArgReal(args, i);
        }
        if (kind == kKindPtr)
        {
            arguments[i].address = arg->ptr;
        }
        else if (kind == kKindString)
        {
            arguments[i].address = arg->str != nullptr ? arg->str->text : nullptr;
        }
    }
    // Tested just before the converted call; the builtin form has already returned by this point.
    if (s_callsDisabled)
    {
        return;
    }
    const host::NativeResult native =
        host::callNative(definition->entry, {arguments, static_cast<size_t>(argc)},
                         definition->resultIsString != 0 ? host::NativeResultKind::Pointer
                                                         : host::NativeResultKind::Double);
    if (definition->resultIsString != 0)
    {
        SetStringValue(result, static_cast<const char*>(native.pointer));
    }
    else
    {
        // Writing the number alone is enough, as SetReal has already given the result its kind.
        result->real = native.number;
    }
}

void DLL_Free(const char* library)
{
    if (library == nullptr)
    {
        return;
    }
    std::string resolved;
    const bool hasResolved = DLL_ResolveName(library, &resolved);
    void* freed = nullptr;
    for (const auto& definition : s_definitions)
    {
        // Accepts either the plain name given to DLL_Define or the full path stored in the
        // definition.
        const bool match =
            definition->path == library || (hasResolved && definition->path == resolved);
        if (match && definition->library != nullptr)
        {
            if (freed == nullptr)
            {
                freed = definition->library;
            }
            // The entry stays in the list without its library, which keeps other indices valid;
            // DLL_Call then answers 0 until DLL_Define loads the library again.
            definition->library = nullptr;
            definition->entry = nullptr;
        }
    }
    host::closeLibrary(freed);
}

int DLL_LoadAndCall(const char* library, const char* exportName, const char* argument)
{
    std::string path;
    if (exportName == nullptr || !DLL_ResolveName(library, &path))
    {
        return -1;
    }
    void* handle = LoadLibraryAt(path);
    if (handle == nullptr)
    {
        return -1;
    }
    int32_t form = kDllFormPlain;
    // 4 is the byte count of the single string argument, so the decorated name tried is "_name@4".
    void* entry = FindEntry(handle, exportName, 4, &form);
    if (entry == nullptr)
    {
        return -1;
    }
    // A null argument is passed as an empty text, so the function receives a readable string.
    const host::NativeArgument text{true, 0.0, argument != nullptr ? argument : ""};
    host::callNative(entry, {&text, 1}, host::NativeResultKind::Void);
    // 0 says that the function was found and called; whatever it returned is not looked at.
    return 0;
}

DllDefinition* DLL_GetDefinition(int index)
{
    return index >= 0 && static_cast<size_t>(index) < s_definitions.size()
               ? s_definitions[index].get()
               : nullptr;
}

// Includes definitions whose library was freed, so the valid indices run from 0 to this count less
// one.
int DLL_GetDefinitionCount()
{
    return static_cast<int>(s_definitions.size());
}

void DLL_SetCallsDisabled(bool disabled)
{
    s_callsDisabled = disabled;
}

}  // namespace runner
