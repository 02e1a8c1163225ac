// Captures what the debug console writes while it lives: the console speaks as with
// "-debugoutput", into a temporary file that Text reads back.
#pragma once

#include "Platform/Console.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace runtest
{

class DebugConsoleLog
{
public:
    DebugConsoleLog()
        : path_(std::filesystem::temp_directory_path() /
                (std::string("debug-log-") +
                 testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                 std::to_string(std::random_device{}()) + ".txt"))
    {
        std::filesystem::remove(path_);
        saved_ = runner::GetConsoleSettings();
        runner::GetConsoleSettings().debugOutput = true;
        runner::GetConsoleSettings().debugOutputFile = path_.string();
    }
    ~DebugConsoleLog()
    {
        runner::GetConsoleSettings() = saved_;
        std::filesystem::remove(path_);
    }
    DebugConsoleLog(const DebugConsoleLog&) = delete;
    DebugConsoleLog& operator=(const DebugConsoleLog&) = delete;
    std::string Text() const
    {
        std::ifstream in(path_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    std::filesystem::path path_;
    runner::ConsoleSettings saved_;
};

}  // namespace runtest
