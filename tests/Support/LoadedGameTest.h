// A fixture for tests over a game loaded through the real loader and binder, whose code
// entries run as the C++ handlers of a game function table: the run state reset before a test,
// the load, and the release of all the load and the run made after it.
#pragma once

#include "Entry/RuntimeBinder.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/CCode.h"
#include "Files/Code/GCObjectContainer.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Code/ObjectProtocol.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/VM/VMExec.h"
#include "Files/Code/VariableAccess.h"
#include "Files/Code/VariableNames.h"
#include "Files/Debug/DebugSymbols.h"
#include "Files/Extension/Extension_Main.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventCodeBinding.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Instance/InstanceSelection.h"
#include "Files/Instance/WithStatement.h"
#include "Files/Object/CGameObject.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/RoomStart.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/GameHeader.h"
#include "Files/Run/LoaderTestSupport.h"
#include "Files/Script/Script_Main.h"
#include "wadgen/Code.h"
#include "wadgen/DataFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <utility>

namespace loadertest
{

// Adds the code chunks of a program with one 16-byte entry per row, named like the row, so
// that the handlers of the rows run as those entries.
inline void AddHandlerCode(wadgen::DataFile& f, std::span<const runner::GameFunctionRow> rows,
                           uint8_t formatVersion)
{
    wadgen::CodeProgram program;
    for (const runner::GameFunctionRow& row : rows)
    {
        wadgen::CodeEntry entry;
        entry.name = row.name;
        entry.bytecode.resize(16);
        program.code.push_back(entry);
    }
    wadgen::addCodeChunks(f, program, formatVersion);
}

class LoadedGameTest : public testing::Test
{
protected:
    // Errors raised, no event running, no room asked for, and instance ids from a fixed start.
    static void ResetRunState()
    {
        using namespace runner;
        g_errorSuppressed = false;
        g_errorPending = false;
        ResetCurrentEvent();
        g_pendingRoom = -1;
        g_lastInstanceId = kFirstInstanceId + 100;
        // The game's code reaches extensions, debug information and instances as in the runner.
        Extension_FillCodeServices();
        Debug_FillCodeServices(&GameData().debug);
        WithStatement_FillCodeServices();
        VM_FillCodeServices();
        ObjectProtocol_FillCodeServices();
    }

    // Runs both loader passes over bytes with the handlers of table; a failure is fatal.
    void LoadGame(wadgen::Bytes bytes)
    {
        runner::RuntimeBinder binder{state, table, log};
        auto header = runner::Code_Load(state, std::move(bytes), binder, log);
        ASSERT_TRUE(header) << header.error().describe();
        auto chunks = runner::LoadGameData(state, binder, log);
        ASSERT_TRUE(chunks) << chunks.error().describe();
    }

    // Ends the game and frees its instances, objects, code, scripts, variables and the built-ins
    // the load registered (a later load would add a second set behind them).
    static void UnloadGame()
    {
        using namespace runner;
        FinishGame();
        Instance_RemoveSelection();
        DeleteAllInstances();
        g_runningRoom = nullptr;
        ObjectLists_Free();
        Object_Free();
        Code_FreeTable();
        Code_SetGameFunctionTable(nullptr);
        Code_SetBytecodeSource({}, nullptr);
        g_eventCodeHooks = EventCodeHooks{};
        g_functionClassificationMask = ~uint64_t{0};
        g_version2 = false;
        Script_Free();
        FreeVariableRegistry();
        FreeBuiltinFunctions();
        g_globalObject = nullptr;
    }

    runner::GameFunctionTable table{};
    runner::LoaderState state;
    RecordingLog log;
};

}  // namespace loadertest
