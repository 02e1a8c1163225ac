// The interpreter against compiled code: the sum of 1..N with one call per step, once as bytecode
// (a loop that calls an interpreted script per step) and once as C++ (a loop that calls the same
// step through the built-in table). The ratio benchmark runs both in one process and reports
// interpreted time over compiled time.
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/CCode.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Code/VM/VMAssembler.h"
#include "Files/Code/VM/VMBuffer.h"
#include "Files/Code/VM/VMExec.h"
#include "Files/Script/Script_Class.h"
#include "Files/Script/Script_Main.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace runner;

namespace
{

constexpr int16_t kSteps = 1000;

void Step(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    result->real = GetArgReal(args, 0) + GetArgReal(args, 1);
    result->kind = kKindReal;
}

struct Programs
{
    std::unique_ptr<CCode> loop;
    int stepBuiltin = -1;
    std::string scriptName = "gml_Script_step";
};

Programs& Setup()
{
    static Programs programs;
    if (programs.loop)
    {
        return programs;
    }
    FreeBuiltinFunctions();
    RegisterBuiltinFunction("bench_step", Step, 2, 0);
    programs.stepBuiltin = FindBuiltinIndex("bench_step");

    // Script 0 (step): argument0 + argument1.
    Script_Init();
    std::vector<std::optional<ScriptRecord>> records = {ScriptRecord{programs.scriptName, 0}};
    Script_Load(records);
    VMAssembler step;
    step.PushVar(kInstArgumentScope, 0).PushVar(kInstArgumentScope, 1);
    step.Binary(kOpAdd, kVMTypeVariable, kVMTypeVariable).Ret(kVMTypeVariable);
    auto stepCode = std::make_unique<CCode>(0, 0);
    stepCode->vmBody = std::make_shared<VMBuffer>(step.Finish(), 0, 2);
    stepCode->argumentCount = 2;
    stepCode->flags = 0x4;  // no locals object per call
    stepCode->name = programs.scriptName.c_str();
    Script_Get(0)->code = stepCode.release();

    // sum := 0; for (i := 1; i <= N; i++) sum := step(sum, i); return sum   (locals 0, 1)
    VMAssembler loop;
    loop.PushImmediate(0).Conv(kVMTypeInt32, kVMTypeVariable).PopVar(kInstLocal, 0);
    loop.PushImmediate(1).Conv(kVMTypeInt32, kVMTypeVariable).PopVar(kInstLocal, 1);
    loop.Label("top");
    loop.PushLocal(1).PushImmediate(kSteps).Compare(kSetLessEqual, kVMTypeInt32, kVMTypeVariable);
    loop.Branch(kOpBranchFalse, "done");
    loop.PushLocal(1).PushLocal(0).CallId(kScriptIdBase, 2).PopVar(kInstLocal, 0);
    loop.PushLocal(1).PushImmediate(1).Binary(kOpAdd, kVMTypeInt32, kVMTypeVariable);
    loop.PopVar(kInstLocal, 1);
    loop.Branch(kOpBranch, "top");
    loop.Label("done");
    loop.PushLocal(0).Ret(kVMTypeVariable);
    programs.loop = std::make_unique<CCode>(1, 0);
    programs.loop->vmBody = std::make_shared<VMBuffer>(loop.Finish(), 2, 0);
    programs.loop->localsCount = 2;
    programs.loop->name = "gml_Script_loop";
    return programs;
}

double Interpreted(Programs& programs)
{
    RValue result{{0}, 0, kKindUndefined};
    VM_Execute(programs.loop.get(), nullptr, nullptr, &result, nullptr, 0, nullptr);
    return result.real;
}

double Compiled(Programs& programs)
{
    RValue sum{{0}, 0, kKindReal};
    for (int i = 1; i <= kSteps; ++i)
    {
        RValue index{{0}, 0, kKindReal};
        index.real = i;
        RValue* args[] = {&sum, &index};
        RValue result{{0}, 0, kKindReal};
        CallBuiltinByIndex(nullptr, nullptr, &result, 2, programs.stepBuiltin, args);
        sum = result;
    }
    return sum.real;
}

void BM_InterpretedSumWithCalls(benchmark::State& state)
{
    Programs& programs = Setup();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Interpreted(programs));
    }
    state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(BM_InterpretedSumWithCalls);

void BM_CompiledSumWithCalls(benchmark::State& state)
{
    Programs& programs = Setup();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Compiled(programs));
    }
    state.SetItemsProcessed(state.iterations() * kSteps);
}
BENCHMARK(BM_CompiledSumWithCalls);

// Both forms timed alternately in one run; the counter is interpreted time / compiled time.
void BM_InterpreterRatio(benchmark::State& state)
{
    Programs& programs = Setup();
    using Clock = std::chrono::steady_clock;
    Clock::duration interpreted{};
    Clock::duration compiled{};
    for (auto _ : state)
    {
        const auto a = Clock::now();
        benchmark::DoNotOptimize(Interpreted(programs));
        const auto b = Clock::now();
        benchmark::DoNotOptimize(Compiled(programs));
        const auto c = Clock::now();
        interpreted += b - a;
        compiled += c - b;
    }
    state.counters["interpreted_over_compiled"] =
        compiled.count() > 0 ? static_cast<double>(interpreted.count()) / compiled.count() : 0.0;
}
BENCHMARK(BM_InterpreterRatio);

}  // namespace

BENCHMARK_MAIN();
