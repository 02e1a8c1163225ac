// The interpreter against compiled code: the sum of 1..N with one call per step, once as bytecode
// (a loop that calls an interpreted script per step) and once as C++ (a loop that calls the same
// step through the built-in table). The ratio benchmark runs both in one process and reports
// interpreted time over compiled time.
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/CCode.h"
#include "Files/Code/CScript.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Code/VM/VMBuffer.h"
#include "Files/Code/VM/VMExec.h"
#include "Files/Script/Script_Main.h"
#include "wadgen/Assembler.h"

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
    wadgen::Assembler step;
    step.pushVar(kInstArgumentScope, 0).pushVar(kInstArgumentScope, 1);
    step.binary(kOpAdd, kVMTypeVariable, kVMTypeVariable).ret(kVMTypeVariable);
    auto stepCode = std::make_unique<CCode>(0, 0);
    stepCode->vmBody = std::make_shared<VMBuffer>(step.finish(), 0, 2);
    stepCode->argumentCount = 2;
    stepCode->flags = 0x4;  // no locals object per call
    stepCode->name = programs.scriptName.c_str();
    Script_Get(0)->code = stepCode.release();

    // sum := 0; for (i := 1; i <= N; i++) sum := step(sum, i); return sum   (locals 0, 1)
    wadgen::Assembler loop;
    loop.pushImmediate(0).conv(kVMTypeInt32, kVMTypeVariable).popVar(kInstLocal, 0);
    loop.pushImmediate(1).conv(kVMTypeInt32, kVMTypeVariable).popVar(kInstLocal, 1);
    loop.label("top");
    loop.pushLocal(1).pushImmediate(kSteps).compare(kSetLessEqual, kVMTypeInt32, kVMTypeVariable);
    loop.branch(kOpBranchFalse, "done");
    loop.pushLocal(1).pushLocal(0).callId(kScriptIdBase, 2).popVar(kInstLocal, 0);
    loop.pushLocal(1).pushImmediate(1).binary(kOpAdd, kVMTypeInt32, kVMTypeVariable);
    loop.popVar(kInstLocal, 1);
    loop.branch(kOpBranch, "top");
    loop.label("done");
    loop.pushLocal(0).ret(kVMTypeVariable);
    programs.loop = std::make_unique<CCode>(1, 0);
    programs.loop->vmBody = std::make_shared<VMBuffer>(loop.finish(), 2, 0);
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
