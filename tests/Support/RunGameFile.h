// Starting the runner on a game data file as `runner -game FILE` does: the bytes are written to
// a file in a temporary folder and the real program entry runs it with a test's game function
// table, its standard output captured.
#pragma once

#include "Entry/RunnerMain.h"
#include "Entry/TempFolder.h"
#include "Files/Code/GameFunctionTable.h"
#include "wadgen/DataFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace runtest
{

// The runner's exit code; *printed receives what it wrote to standard output. With optionsIni
// given, that text is the runner options file "options.ini" beside the data file; files are
// further (name, contents) pairs written beside it; options follow "-game FILE" on the command
// line.
inline int RunGameFile(const wadgen::Bytes& bytes, const char* fileName,
                       void (*fillTable)(runner::GameFunctionTable&), std::string* printed,
                       const char* optionsIni = nullptr,
                       const std::vector<std::pair<std::string, std::string>>& files = {},
                       const std::vector<std::string>& options = {})
{
    entrytest::TempFolder folder;
    const std::string path = (folder.path() / fileName).string();
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    if (optionsIni != nullptr)
    {
        std::ofstream(folder.path() / "options.ini", std::ios::binary) << optionsIni;
    }
    for (const auto& [name, contents] : files)
    {
        std::ofstream(folder.path() / name, std::ios::binary) << contents;
    }
    std::vector<std::string> words = {"runner", "-game", path};
    words.insert(words.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& word : words)
    {
        argv.push_back(word.data());
    }
    testing::internal::CaptureStdout();
    const int code = runner::RunnerMain(static_cast<int>(argv.size()), argv.data(), fillTable);
    *printed = testing::internal::GetCapturedStdout();
    return code;
}

// The same with "-debugoutput" into a file of the temporary folder: the runner's exit code;
// *debug receives what the debug console wrote (standard output is captured and dropped).
inline int RunGameFileWithDebugLog(const wadgen::Bytes& bytes,
                                   void (*fillTable)(runner::GameFunctionTable&),
                                   std::string* debug)
{
    entrytest::TempFolder folder;
    const std::string path = (folder.path() / "game.win").string();
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    const std::string debugPath = (folder.path() / "debug.txt").string();
    std::vector<std::string> words = {"runner", "-game", path, "-debugoutput", debugPath};
    std::vector<char*> argv;
    for (std::string& word : words)
    {
        argv.push_back(word.data());
    }
    testing::internal::CaptureStdout();
    const int code = runner::RunnerMain(static_cast<int>(argv.size()), argv.data(), fillTable);
    testing::internal::GetCapturedStdout();
    std::ifstream log(debugPath);
    debug->assign(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
    return code;
}

}  // namespace runtest
