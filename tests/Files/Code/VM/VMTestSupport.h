// Helpers for the interpreter tests: a clean runtime per test (a global object, a self and an
// other struct, errors raised, exits and error displays captured), code entries over assembled
// bytecode, and a run that gives its result or the error text.
#pragma once

#include "Entry/ProgramEntry.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/CCode.h"
#include "Files/Code/GCObjectContainer.h"
#include "Files/Code/ObjectProtocol.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Code/VM/VMBreakpoints.h"
#include "Files/Code/VM/VMBuffer.h"
#include "Files/Code/VM/VMExec.h"
#include "Files/Code/VariableAccess.h"
#include "Files/Instance/WithStatement.h"
#include "Files/Run/ErrorReporting.h"
#include "Files/Script/Script_Main.h"
#include "wadgen/Assembler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace runner::test
{

// The process exit, caught: the exit hook throws this instead of ending the test program.
struct ExitRequest
{
    int code;
};

[[noreturn]] inline void ThrowExit(int code)
{
    throw ExitRequest{code};
}

inline std::string& ShownErrors()
{
    static std::string shown;
    return shown;
}

inline void CaptureShowError(const char* text, bool)
{
    ShownErrors() += text != nullptr ? text : "";
    ShownErrors() += '\n';
}

// What a run gave: its result, or the text of the error that ended it.
struct RunOutcome
{
    bool ok = false;
    RValue result{{0}, 0, kKindUndefined};
    std::string error;
    int exitCode = 0;  // set when the run ended the process
};

class VMTest : public testing::Test
{
protected:
    void SetUp() override
    {
        FreeBuiltinFunctions();
        g_errorSuppressed = false;
        g_errorPending = false;
        g_stackTraceHead = nullptr;
        SetProcessExitHook(ThrowExit);
        SetShowErrorHook(CaptureShowError);
        ShownErrors().clear();
        savedGlobal_ = g_globalObject;
        g_globalObject = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
        self_ = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
        other_ = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
        AddGCRoot(g_globalObject);
        AddGCRoot(self_);
        AddGCRoot(other_);
        Script_Init();
        // The with statement selects instances and structs as the runner's does, and native
        // calls of methods of bytecode reach the interpreter.
        WithStatement_FillCodeServices();
        VM_FillCodeServices();
        ObjectProtocol_FillCodeServices();
    }

    void TearDown() override
    {
        Script_Free();
        codes_.clear();
        RemoveGCRoot(self_);
        RemoveGCRoot(other_);
        RemoveGCRoot(g_globalObject);
        g_globalObject = savedGlobal_;
        FreeBuiltinFunctions();
        SetProcessExitHook(nullptr);
        SetShowErrorHook(nullptr);
        g_errorSuppressed = false;
        g_errorPending = false;
        g_stackTraceHead = nullptr;
        g_vmDebuggerAttached = false;
        g_vmHeadless = false;
    }

    // A code entry over the assembled code (owned by the test).
    CCode* MakeCode(const wadgen::Assembler& code, int locals = 4, int arguments = 0,
                    const char* name = "gml_Script_test")
    {
        auto entry = std::make_unique<CCode>(0, 0);
        entry->vmBody = std::make_shared<VMBuffer>(code.finish(), locals, arguments);
        entry->localsCount = static_cast<uint32_t>(locals);
        entry->argumentCount = static_cast<uint32_t>(arguments);
        entry->name = name;
        codes_.push_back(std::move(entry));
        return codes_.back().get();
    }

    // Makes scripts 0..n-1 of the script table from the given bodies.
    void MakeScripts(const std::vector<std::pair<wadgen::Assembler, int>>& bodies)
    {
        names_.clear();
        for (size_t i = 0; i < bodies.size(); ++i)
        {
            names_.push_back("gml_Script_s" + std::to_string(i));
        }
        std::vector<std::optional<ScriptRecord>> records;
        for (size_t i = 0; i < bodies.size(); ++i)
        {
            records.push_back(ScriptRecord{names_[i], static_cast<uint32_t>(i)});
        }
        Script_Load(records);
        for (size_t i = 0; i < bodies.size(); ++i)
        {
            auto entry = std::make_unique<CCode>(static_cast<int>(i), 0);
            entry->vmBody =
                std::make_shared<VMBuffer>(bodies[i].first.finish(), 4, bodies[i].second);
            entry->localsCount = 4;
            entry->argumentCount = static_cast<uint32_t>(bodies[i].second);
            entry->name = names_[i].c_str();
            Script_Get(static_cast<int>(i))->code = entry.release();
        }
    }

    RunOutcome Run(CCode* code, std::vector<RValue> args = {})
    {
        RunOutcome outcome;
        try
        {
            VM_Execute(code, self_, other_, &outcome.result, nullptr, static_cast<int>(args.size()),
                       args.data());
            outcome.ok = true;
        }
        catch (const VKKFLException& e)
        {
            outcome.error = e.message();
        }
        catch (const ExitRequest& exit)
        {
            outcome.exitCode = exit.code;
            outcome.error = ShownErrors();
        }
        return outcome;
    }

    RunOutcome Run(const wadgen::Assembler& code, int locals = 4)
    {
        return Run(MakeCode(code, locals));
    }

    static RValue Real(double value)
    {
        RValue v{{0}, 0, kKindReal};
        v.real = value;
        return v;
    }

    VKObjectBase* self_ = nullptr;
    VKObjectBase* other_ = nullptr;
    VKObjectBase* savedGlobal_ = nullptr;
    std::vector<std::unique_ptr<CCode>> codes_;
    std::vector<std::string> names_;
};

}  // namespace runner::test
