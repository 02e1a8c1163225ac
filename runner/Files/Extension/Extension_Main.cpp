#include "Files/Extension/Extension_Main.h"

#include "Files/Extension/Extension_Interface.h"

#include "Files/Code/CodeServices.h"
#include "Files/Code/RValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Instance/CInstance.h"
#include "Files/Object/CGameObject.h"
#include "Files/Script/Script_Main.h"
#include "Files/Support/Support_DLLM.h"
#include "Platform/ByteReader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace runner
{

namespace
{

std::vector<std::unique_ptr<CExtensionPackage>> s_packages;
// Extension function id -> its definition index (-1 when the definition failed), for the
// functions Extension_Prepare defined.
std::unordered_map<int32_t, int> s_definitions;

// Reads the fixed words of a record at offset and checks that `listed` further u32 words, the
// count read last, fit after them.
class RecordReader
{
public:
    RecordReader(std::span<const std::byte> file, uint32_t offset, const char* what)
        : file_(file), reader_(file), offset_(offset), what_(what)
    {
        ok_ = offset != 0 && reader_.seek(offset);
    }

    uint32_t u32()
    {
        const auto value = ok_ ? reader_.u32() : std::nullopt;
        ok_ = ok_ && value.has_value();
        return value.value_or(0);
    }

    // The text at the offset the next word holds: null for 0, and a failure when the offset
    // does not lead to a terminated text in the file.
    std::optional<std::string> text()
    {
        const uint32_t at = u32();
        if (!ok_ || at == 0)
        {
            return std::nullopt;
        }
        const auto text = ByteReader(file_).cstringAt(at);
        ok_ = text.has_value();
        return text ? std::optional<std::string>(std::string(*text)) : std::nullopt;
    }

    // True when count more u32 words fit in the file.
    bool fits(int64_t count)
    {
        ok_ = ok_ && count >= 0 && reader_.fits(static_cast<uint64_t>(count), 4);
        return ok_;
    }

    bool ok() const { return ok_; }
    Error error() const { return Error{std::string("EXTN: bad ") + what_ + " record", offset_}; }

private:
    std::span<const std::byte> file_;
    ByteReader reader_;
    uint32_t offset_ = 0;
    const char* what_ = "";
    bool ok_ = false;
};

const char* TextOrNull(const std::optional<std::string>& text)
{
    return text ? text->c_str() : nullptr;
}

Result<void> ReadFunction(std::span<const std::byte> file, uint32_t offset,
                          CExtensionFunction& function)
{
    RecordReader record(file, offset, "function");
    const auto name = record.text();
    const int32_t id = static_cast<int32_t>(record.u32());
    const int32_t kind = static_cast<int32_t>(record.u32());
    const int32_t result = static_cast<int32_t>(record.u32());
    const auto external = record.text();
    const int32_t argc = static_cast<int32_t>(record.u32());
    if (!record.fits(std::max(argc, 0)))
    {
        return record.error();
    }
    function.SetName(TextOrNull(name));
    function.SetId(id);
    function.SetKind(kind);
    function.SetReturnType(result);
    function.SetExternalName(TextOrNull(external));
    function.SetArgCount(argc);
    for (int32_t i = 0; i < argc; ++i)
    {
        function.SetArgType(i, static_cast<int32_t>(record.u32()));
    }
    return {};
}

Result<void> ReadFile(std::span<const std::byte> file, uint32_t offset, CExtensionFile& out)
{
    RecordReader record(file, offset, "file");
    const auto name = record.text();
    const auto final = record.text();
    const auto init = record.text();
    const int32_t kind = static_cast<int32_t>(record.u32());
    const uint32_t count = record.u32();
    if (!record.fits(count) || count > INT32_MAX)
    {
        return record.error();
    }
    out.SetFileName(TextOrNull(name));
    out.SetFinalFunction(TextOrNull(final));
    out.SetInitFunction(TextOrNull(init));
    out.SetKind(kind);
    out.SetFunctionCount(static_cast<int>(count));
    for (uint32_t i = 0; i < count; ++i)
    {
        // Function offsets are never 0: a 0 would point at the file's own header.
        if (auto read = ReadFunction(file, record.u32(), *out.GetFunction(static_cast<int>(i)));
            !read)
        {
            return read;
        }
    }
    return {};
}

Result<std::unique_ptr<CExtensionPackage>> ReadPackage(std::span<const std::byte> file,
                                                       uint32_t offset)
{
    RecordReader record(file, offset, "package");
    const auto name = record.text();
    const auto text2 = record.text();
    const auto text3 = record.text();
    const uint32_t count = record.u32();
    if (!record.fits(count) || count > INT32_MAX)
    {
        return record.error();
    }
    auto package = std::make_unique<CExtensionPackage>();
    package->SetName(TextOrNull(name));
    package->SetText2(TextOrNull(text2));
    package->SetText3(TextOrNull(text3));
    package->SetFileCount(static_cast<int>(count));
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint32_t fileOffset = record.u32();
        if (fileOffset == 0)
        {
            continue;
        }
        if (auto read = ReadFile(file, fileOffset, *package->GetFile(static_cast<int>(i))); !read)
        {
            return read.error();
        }
    }
    return package;
}

// The initialiser of a library, void VKExtensionInitialise(const VKRunnerInterface*, size_t),
// under the platform's C++ naming (which does not tell the result type apart, so the forms
// returning bool or double are found under the same name).
constexpr const char* kInitialiserName = "_Z21VKExtensionInitialisePK17VKRunnerInterfacem";

// Hands the file's library the runner interface when it exports an initialiser.
void CallInitialiser(const char* fileName)
{
    const int index = DLL_Define(fileName, kInitialiserName, 0, 0, nullptr, false);
    const DllDefinition* definition = DLL_GetDefinition(index);
    if (definition == nullptr || definition->entry == nullptr)
    {
        return;
    }
    // The table lives for the call only; a library copies what it keeps.
    VKRunnerInterface table{};
    Extension_FillRunnerInterface(&table);
    using Initialiser = void (*)(const VKRunnerInterface*, size_t);
    reinterpret_cast<Initialiser>(definition->entry)(&table, sizeof(table));
}

bool IsReserved(const CExtensionPackage* package)
{
    return package->GetName() != nullptr &&
           std::strcmp(package->GetName(), kReservedExtensionPackage) == 0;
}

// Runs the named initialisation or finalisation function of each file.
bool RunFileFunctions(const char* (CExtensionFile::*name)() const, const char* missing)
{
    for (const auto& package : s_packages)
    {
        if (package == nullptr)
        {
            continue;
        }
        for (int f = 0; f < package->GetFileCount(); ++f)
        {
            const char* function = (package->GetFile(f)->*name)();
            if (function == nullptr || *function == '\0')
            {
                continue;
            }
            const int script = Script_FindIndex(("kfl_Script_" + std::string(function)).c_str());
            const CExtensionFunction* found = script >= 0 ? nullptr : package->Find(function);
            if (script < 0 && found == nullptr)
            {
                ReportRuntimeError(missing, function);
                return false;
            }
            // A temporary instance of the internal object type is self and other.
            const std::unique_ptr<CInstance> temporary =
                std::make_unique<CInstance>(0.0f, 0.0f, 0, g_internalObjectIndex, false);
            RValue result{};
            SetUndefined(&result);
            if (script >= 0)
            {
                const bool ran =
                    Script_Call(script, temporary.get(), temporary.get(), 0, &result, nullptr);
                FreeValue(&result);
                if (!ran)
                {
                    ReportRuntimeError(missing, function);
                    return false;
                }
                continue;
            }
            const auto defined = s_definitions.find(found->GetId());
            if (defined != s_definitions.end())
            {
                DLL_Call(temporary.get(), temporary.get(), defined->second, 0, nullptr, &result);
                FreeValue(&result);
            }
        }
    }
    return true;
}

}  // namespace

Result<void> Extension_Load(std::span<const std::byte> file, size_t chunkOffset, size_t chunkLength)
{
    Extension_Clear();
    const ByteReader whole(file);
    const auto data = whole.slice(chunkOffset, chunkLength);
    if (!data)
    {
        return Error{"EXTN: chunk lies outside the file", chunkOffset};
    }
    ByteReader chunk(*data);
    const auto count = chunk.u32();
    if (!count || !chunk.fits(*count, 4))
    {
        return Error{"EXTN: bad package count", chunkOffset};
    }
    std::vector<std::unique_ptr<CExtensionPackage>> packages(*count);
    for (uint32_t i = 0; i < *count; ++i)
    {
        const uint32_t offset = chunk.u32().value_or(0);  // fits() checked the whole list
        if (offset == 0)
        {
            continue;
        }
        auto package = ReadPackage(file, offset);
        if (!package)
        {
            return package.error();
        }
        packages[i] = std::move(*package);
    }
    s_packages = std::move(packages);
    return {};
}

void Extension_Clear()
{
    s_packages.clear();
    s_definitions.clear();
}

int Extension_GetPackageCount()
{
    return static_cast<int>(s_packages.size());
}

CExtensionPackage* Extension_GetPackage(int i)
{
    return i >= 0 && static_cast<size_t>(i) < s_packages.size() ? s_packages[i].get() : nullptr;
}

bool Extension_IsDeclared(int32_t id)
{
    for (const auto& package : s_packages)
    {
        for (int f = 0; package != nullptr && f < package->GetFileCount(); ++f)
        {
            const CExtensionFile* file = package->GetFile(f);
            for (int i = 0; i < file->GetFunctionCount(); ++i)
            {
                if (file->GetFunction(i)->GetId() == id)
                {
                    return true;
                }
            }
        }
    }
    return false;
}

int Extension_FindFunctionId(const char* name)
{
    for (const auto& package : s_packages)
    {
        if (package == nullptr)
        {
            continue;
        }
        if (const CExtensionFunction* function = package->Find(name))
        {
            return function->GetId();
        }
    }
    return -1;
}

}  // namespace runner

namespace runner
{

bool Extension_Prepare()
{
    s_definitions.clear();
    for (const auto& package : s_packages)
    {
        if (package == nullptr || IsReserved(package.get()))
        {
            continue;
        }
        for (int f = 0; f < package->GetFileCount(); ++f)
        {
            const CExtensionFile* file = package->GetFile(f);
            for (int i = 0; i < file->GetFunctionCount(); ++i)
            {
                CExtensionFunction* function = file->GetFunction(i);
                function->SetPackage(package.get());
                // A negative id names no slot of the function id space.
                if (function->GetId() < 0)
                {
                    continue;
                }
                int32_t flags[kExtensionArgTypeCount + 1] = {};
                for (int l = 0; l <= kExtensionArgTypeCount; ++l)
                {
                    flags[l] = function->GetArgType(l) == kExtensionTypeString ? 1 : 0;
                }
                const int argc = std::min(function->GetArgCount(), kExtensionArgTypeCount + 1);
                s_definitions[function->GetId()] =
                    DLL_Define(file->GetFileName(), function->GetExternalName(), 0, argc, flags,
                               function->GetReturnType() == kExtensionTypeString);
            }
            CallInitialiser(file->GetFileName());
        }
    }
    return true;
}

bool Extension_Call(VKObjectBase* self, VKObjectBase* other, int32_t id, int argc, RValue* args,
                    RValue* result)
{
    const auto defined = s_definitions.find(id);
    if (defined == s_definitions.end())
    {
        return false;
    }
    DLL_Call(self, other, defined->second, argc, args, result);
    return true;
}

bool Extension_RunInitialisers()
{
    return RunFileFunctions(&CExtensionFile::GetInitFunction,
                            "Could not locate initialization function %s");
}

bool Extension_RunFinalisers()
{
    return RunFileFunctions(&CExtensionFile::GetFinalFunction,
                            "Could not locate finalization function %s");
}

void Extension_FillCodeServices()
{
    g_codeServices.extensionFindFunction = &Extension_FindFunctionId;
    g_codeServices.extensionIsDeclared = &Extension_IsDeclared;
    g_codeServices.extensionCall = &Extension_Call;
}

}  // namespace runner
