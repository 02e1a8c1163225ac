// A temporary tree for the file layer: a current directory, the program folder holding the data
// file, and the per-user data folder under which the save folder is made from the game's name,
// with the runner's own globals pointed at them as start-up points them.
#pragma once

#include "Entry/TempFolder.h"
#include "Files/Run/GameData.h"
#include "Files/Support/LoadSave.h"
#include "Files/Support/SaveArea.h"
#include "Files/Support/Support_FileM.h"
#include "Files/Variable/GameGlobals.h"
#include "Platform/Console.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace filestest
{

namespace fs = std::filesystem;

class SandboxTree : public testing::Test
{
protected:
    void SetUp() override
    {
        root = fs::canonical(folder_.path());
        current = root / "cwd";
        program = root / "game";
        data = root / "xdg";
        save = data / "sbx";
        fs::create_directories(current);
        fs::create_directories(program);
        fs::create_directories(data);
        if (const char* old = std::getenv("XDG_DATA_HOME"))
        {
            savedXdg_ = old;
        }
        ::setenv("XDG_DATA_HOME", data.c_str(), 1);
        cwd_.emplace(current);

        runner::LoaderState& state = runner::GameData();
        savedPath_ = state.gamePath;
        savedName_ = state.header.gameName;
        state.gamePath = (program / "data.win").string();
        state.header.gameName = "sbx";
        runner::LoadSave_SetSandboxOff(false);
        runner::GetSaveAreaFolders().gameDirectory.clear();
        runner::GameData_FillServices();
        runner::ClearSavePrePend();
        runner::g_gameGlobals.workingDirectory = program.string() + "/";
        runner::g_gameGlobals.workingDirectorySet = true;
        // The temporary folder inside the tree, apart from the other folders.
        savedTemp_ = runner::Directory_GetTemp();
        fs::create_directories(root / "tmp");
        runner::Directory_SetTemp((root / "tmp").string() + "/");
        runner::FileReadAllowList().entries.clear();
        runner::FileWriteAllowList().entries.clear();
        // Prime the cached save folder so that its log line stays out of what tests capture.
        runner::GetSavePrePend();
    }

    void TearDown() override
    {
        runner::FileReadAllowList().entries.clear();
        runner::FileWriteAllowList().entries.clear();
        runner::LoaderState& state = runner::GameData();
        state.gamePath = savedPath_;
        state.header.gameName = savedName_;
        runner::LoadSave_SetSandboxOff(false);
        runner::GetSaveAreaFolders().gameDirectory.clear();
        runner::ClearSavePrePend();
        runner::g_gameGlobals.workingDirectory.clear();
        runner::g_gameGlobals.workingDirectorySet = false;
        runner::Directory_SetTemp(savedTemp_);
        cwd_.reset();
        if (savedXdg_)
        {
            ::setenv("XDG_DATA_HOME", savedXdg_->c_str(), 1);
        }
        else
        {
            ::unsetenv("XDG_DATA_HOME");
        }
    }

    // What fn wrote to the debug console.
    template <typename Fn>
    static std::string DebugLines(Fn fn)
    {
        runner::ConsoleSettings& settings = runner::GetConsoleSettings();
        const bool saved = settings.debugOutput;
        settings.debugOutput = true;
        testing::internal::CaptureStdout();
        fn();
        std::string text = testing::internal::GetCapturedStdout();
        settings.debugOutput = saved;
        return text;
    }

    static void Write(const fs::path& path, const std::string& text)
    {
        fs::create_directories(path.parent_path());
        entrytest::WriteFile(path, text);
    }
    static std::string Read(const fs::path& path) { return entrytest::ReadFile(path); }

    fs::path root, current, program, data, save;

private:
    entrytest::TempFolder folder_;
    std::optional<entrytest::WorkingFolderGuard> cwd_;
    std::optional<std::string> savedXdg_;
    std::string savedPath_;
    std::string savedName_;
    std::string savedTemp_;
};

}  // namespace filestest
