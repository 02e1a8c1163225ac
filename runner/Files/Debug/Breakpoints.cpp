#include "Files/Debug/Breakpoints.h"

#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/CCode.h"
#include "Files/Code/RValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VM/VMBreakpoints.h"
#include "Files/Code/VM/VMBuffer.h"
#include "Files/Code/VM/VMExec.h"
#include "Files/Code/VariableNames.h"
#include "Files/Debug/DebugLinkState.h"
#include "Files/Debug/DebugPacket.h"
#include "Files/Debug/DebugRecords.h"
#include "Files/Debug/DebugSymbols.h"
#include "Files/Debug/Profiler.h"
#include "Files/Instance/CInstance.h"
#include "Platform/MemoryManager.h"

#include <cstring>
#include <memory>

namespace runner
{

namespace
{

constexpr uint32_t kCallOpcode = 0xD9;
constexpr uint32_t kDebugStringPush = 0xC0070000u;
constexpr uint32_t kVarRefKeepBits = 0xF8000000u;
// Counts the debugger may send in one block, far above any real expression.
constexpr uint32_t kMaxBlockItems = 65536;

uint32_t ReadWord(const std::vector<uint8_t>& code, size_t at)
{
    uint32_t w = 0;
    std::memcpy(&w, code.data() + at, 4);
    return w;
}

void WriteWord(std::vector<uint8_t>& code, size_t at, uint32_t w)
{
    std::memcpy(code.data() + at, &w, 4);
}

void FreeCondition(BreakpointEntry& entry)
{
    if (entry.condition != nullptr)
    {
        RUNNER_FREE(entry.condition);
    }
    entry.condition = nullptr;
    entry.conditionLength = 0;
}

void FreeEntry(BreakpointEntry& entry)
{
    auto* at = reinterpret_cast<uint8_t*>(entry.address);
    if (VM_Read<uint32_t>(at) == kVMBreakWord)
    {
        VM_Write<uint32_t>(at, entry.savedWord);
    }
    FreeCondition(entry);
    entry.address = kBreakpointFree;
    entry.savedWord = 0;
}

void Unset(RValue* value)
{
    *value = RValue{{0}, 0, kKindUnset};
}

double QuietReal(const RValue* value)
{
    const SuppressedErrorScope quiet;
    return ValueToReal(value);
}

// The spare instance of watches run outside any frame.
CInstance* SpareInstance()
{
    static CInstance* spare = nullptr;
    if (spare == nullptr)
    {
        spare = new CInstance(0.0f, 0.0f, 0, -1, false);
    }
    return spare;
}

}  // namespace

// ---- Code addresses ---------------------------------------------------------------------------

namespace
{

// The body of an entry that runs bytecode: the data file's (made on first use) or one given.
}  // namespace

std::optional<CodeAddress> Debug_FindCodeAddress(uint64_t address)
{
    for (CCode* code = Code_GetList(); code != nullptr; code = code->next)
    {
        VMBuffer* body = Debug_CodeBody(code);
        if (body == nullptr || body->Length() <= 0)
        {
            continue;
        }
        const auto start = reinterpret_cast<uint64_t>(body->Code());
        if (address < start || address >= start + uint64_t(body->Length()))
        {
            continue;
        }
        const auto offset = static_cast<int32_t>(address - start);
        // Only the start of an instruction may take a break word.
        int32_t at = 0;
        while (at < offset)
        {
            at += VM_InstructionLength(Breakpoints_OriginalWord(body->Code() + at));
        }
        if (at != offset || offset + 4 > body->Length())
        {
            return std::nullopt;
        }
        return CodeAddress{code, const_cast<uint8_t*>(body->Code()) + offset, offset};
    }
    return std::nullopt;
}

// ---- The table ----------------------------------------------------------------------------------

void Breakpoints_RestoreCode()
{
    for (int i = kBreakpointCount - 1; i >= 0; --i)
    {
        BreakpointEntry& entry = g_breakpoints[i];
        if (entry.address != kBreakpointFree)
        {
            VM_Write<uint32_t>(reinterpret_cast<uint8_t*>(entry.address), entry.savedWord);
        }
    }
}

void Breakpoints_InsertCode()
{
    if (!g_breakpointsChanging)
    {
        Breakpoints_Patch();
    }
}

void Breakpoints_Remove(uint64_t address)
{
    for (BreakpointEntry& entry : g_breakpoints)
    {
        if (entry.address != kBreakpointFree && entry.address == address)
        {
            FreeEntry(entry);
            return;
        }
    }
}

void Breakpoints_ClearAll()
{
    for (BreakpointEntry& entry : g_breakpoints)
    {
        if (entry.address != kBreakpointFree)
        {
            FreeEntry(entry);
        }
        else
        {
            FreeCondition(entry);
        }
    }
    Breakpoints_Clear();
}

void Debug_SetBreakpoints(DebugReader& request, bool newFormat)
{
    GetDebugLinkState().breakpointsReceived = true;
    const uint32_t n = request.U32();
    for (uint32_t i = 0; i < n && !request.Failed(); ++i)
    {
        const uint64_t address = request.U64();
        const uint32_t set = request.U32();
        std::vector<uint8_t> condition;
        if (newFormat)
        {
            const uint32_t length = request.U32();
            if (length > request.Remaining())
            {
                return;
            }
            condition.resize(length);
            for (uint32_t b = 0; b < length; ++b)
            {
                condition[b] = request.U8();
            }
        }
        if (request.Failed())
        {
            return;
        }
        if (set == 0)
        {
            Breakpoints_Remove(address);
            continue;
        }
        const std::optional<CodeAddress> at = Debug_FindCodeAddress(address);
        if (!at)
        {
            continue;
        }
        bool known = false;
        for (const BreakpointEntry& entry : g_breakpoints)
        {
            known = known || entry.address == reinterpret_cast<uintptr_t>(at->address);
        }
        if (known)
        {
            continue;
        }
        uint8_t* bytes = nullptr;
        if (!condition.empty())
        {
            bytes = static_cast<uint8_t*>(RUNNER_ALLOC(condition.size()));
            std::memcpy(bytes, condition.data(), condition.size());
        }
        Breakpoints_Add(at->address, static_cast<int32_t>(condition.size()), bytes);
        bool added = false;
        for (const BreakpointEntry& entry : g_breakpoints)
        {
            added = added || (entry.address == reinterpret_cast<uintptr_t>(at->address) &&
                              entry.condition == bytes);
        }
        if (!added && bytes != nullptr)
        {
            RUNNER_FREE(bytes);  // the table was full
        }
    }
}

// ---- Code blocks --------------------------------------------------------------------------------

std::optional<DebugCodeBlock> Debug_ReadCodeBlock(DebugReader& request)
{
    DebugCodeBlock block;
    block.text = request.CountedString();
    const uint32_t length = request.U32();
    if (request.Failed() || length > request.Remaining() || length % 4 != 0)
    {
        return std::nullopt;
    }
    block.code.resize(length);
    for (uint32_t i = 0; i < length; ++i)
    {
        block.code[i] = request.U8();
    }

    const uint32_t groups = request.U32();
    for (uint32_t g = 0; g < groups && g < kMaxBlockItems && !request.Failed(); ++g)
    {
        const std::string name = request.CountedString();
        const uint32_t count = request.U32();
        for (uint32_t k = 0; k < count && k < kMaxBlockItems && !request.Failed(); ++k)
        {
            const int32_t kind = request.S32();
            const uint32_t offset = request.U32();
            if (request.Failed() || offset % 4 != 0 || uint64_t(offset) + 8 > length)
            {
                return std::nullopt;
            }
            const int32_t id = ResolveVariableName(name.c_str(), kind);
            const uint32_t word = ReadWord(block.code, offset + 4);
            WriteWord(block.code, offset + 4,
                      (word & kVarRefKeepBits) | (uint32_t(id) & ~kVarRefKeepBits));
        }
    }

    const uint32_t functions = request.U32();
    for (uint32_t f = 0; f < functions && f < kMaxBlockItems && !request.Failed(); ++f)
    {
        const std::string name = request.CountedString();
        int id = -1;
        FindFunctionId(name.c_str(), &id);
        const uint32_t count = request.U32();
        for (uint32_t k = 0; k < count && k < kMaxBlockItems && !request.Failed(); ++k)
        {
            const uint32_t offset = request.U32();
            if (request.Failed() || offset % 4 != 0 || uint64_t(offset) + 4 > length)
            {
                return std::nullopt;
            }
            // The id goes into the call's operand word, whichever of the two the offset names.
            size_t operand = 0;
            if (uint64_t(offset) + 8 <= length &&
                (ReadWord(block.code, offset) >> 24) == kCallOpcode)
            {
                operand = offset + 4;
            }
            else if (offset >= 4 && (ReadWord(block.code, offset - 4) >> 24) == kCallOpcode)
            {
                operand = offset;
            }
            else
            {
                return std::nullopt;
            }
            WriteWord(block.code, operand, uint32_t(id));
        }
    }

    const uint32_t strings = request.U32();
    for (uint32_t s = 0; s < strings && !request.Failed(); ++s)
    {
        if (s >= kMaxBlockItems)
        {
            return std::nullopt;
        }
        block.strings.push_back(request.CountedString());
    }

    const uint32_t pushes = request.U32();
    for (uint32_t p = 0; p < pushes && p < kMaxBlockItems && !request.Failed(); ++p)
    {
        const uint32_t offset = request.U32();
        if (request.Failed() || offset % 4 != 0 || offset < 4 || uint64_t(offset) + 4 > length)
        {
            return std::nullopt;
        }
        WriteWord(block.code, offset - 4, kDebugStringPush);
    }
    if (request.Failed())
    {
        return std::nullopt;
    }
    return block;
}

bool Debug_EvaluateWatch(const DebugCodeBlock& block, RValue* value)
{
    DebugLinkState& s = GetDebugLinkState();
    Unset(value);
    if (!s.runPeerCode)
    {
        MakeStringValue(value, "Unable to evaluate");
        return false;
    }
    // Held in a frame, the watch may name any of its locals (they live in the frame's locals
    // object, by variable id); outside one it has none.
    const bool frameLocals = g_vmCurrentRun != nullptr && g_vmCurrentRun->locals != nullptr;
    VMBuffer body(block.code, frameLocals ? static_cast<int32_t>(kVarRefIdMask) + 1 : 0, 0);
    std::vector<const char*> strings;
    strings.reserve(block.strings.size());
    for (const std::string& text : block.strings)
    {
        strings.push_back(text.c_str());
    }
    const int32_t savedMode = s.stepMode;
    s.stepMode = -1;
    std::string error;
    CInstance* spare = g_vmCurrentRun == nullptr ? SpareInstance() : nullptr;
    const bool ok = VM_RunDebugBuffer(body, strings, spare, spare, value, &error);
    s.stepMode = savedMode;
    body.ReleasePrepared();
    if (!ok)
    {
        FreeValue(value);
        MakeStringValue(value, "Unable to evaluate");
    }
    return ok;
}

void Debug_EvaluateWatches(DebugReader& request, DebugWriter& reply)
{
    // The count written is the number of watches the request really holds.
    const uint32_t n = request.U32();
    const size_t count = reply.Placeholder();
    uint32_t written = 0;
    for (uint32_t i = 0; i < n && !request.Failed(); ++i)
    {
        const uint32_t id = request.U32();
        request.CountedString();
        if (request.Failed())
        {
            break;
        }
        RValue value{};
        Unset(&value);
        if (std::optional<DebugCodeBlock> block = Debug_ReadCodeBlock(request))
        {
            Debug_EvaluateWatch(*block, &value);
        }
        else
        {
            MakeStringValue(&value, "Unable to evaluate");
        }
        reply.U32(id);
        Debug_WriteValue(reply, &value);
        FreeValue(&value);
        ++written;
    }
    reply.Patch(count, written);
}

bool Debug_BreakCondition(const uint8_t* condition, int32_t length, VMExec*)
{
    DebugReader request(std::span(condition, size_t(length)));
    const std::optional<DebugCodeBlock> block = Debug_ReadCodeBlock(request);
    bool stop = true;
    if (block)
    {
        RValue value{};
        Unset(&value);
        if (Debug_EvaluateWatch(*block, &value))
        {
            stop = QuietReal(&value) > 0.5;
        }
        FreeValue(&value);
    }
    if (stop)
    {
        Profiler::Pause(true);
    }
    return stop;
}

// ---- Stepping -----------------------------------------------------------------------------------

int32_t Debug_CurrentLine(const VMExec* exec)
{
    if (exec == nullptr || exec->lineTable == nullptr || exec->sourceText == nullptr)
    {
        return -1;
    }
    LineEntry entry;
    if (!Debug_FindLineEntry(static_cast<const LineTable*>(exec->lineTable), exec->pc, &entry))
    {
        return -1;
    }
    return Debug_MapSourceLine(&entry, exec->sourceText, nullptr);
}

int32_t Debug_CurrentDepth(const VMExec* exec)
{
    int32_t depth = 0;
    for (const VMExec* run = exec; run != nullptr; run = run->caller)
    {
        depth += run->callDepth + 1;
    }
    return depth;
}

void Debug_StepCommand(uint32_t mode)
{
    DebugLinkState& s = GetDebugLinkState();
    const VMExec* exec = g_vmCurrentRun;
    if (exec != nullptr)
    {
        s.stepStartLine = Debug_CurrentLine(exec);
        s.stepStartCode = exec->sourceText;
        s.stepStartDepth = Debug_CurrentDepth(exec);
    }
    else
    {
        s.stepStartLine = -1;
        s.stepStartCode = nullptr;
        s.stepStartDepth = 0;
    }
    s.paused = false;
    Profiler::Pause(false);
    s.stepMode = static_cast<int32_t>(mode);
}

}  // namespace runner
