// Starting the runner on a game data file as `runner -game FILE` does: the bytes are written to
// a file in a temporary folder and the real program entry runs it with a test's game function
// table, its standard output captured.
#pragma once

#include "Entry/RunnerMain.h"
#include "Entry/TempFolder.h"
#include "Files/Run/GameFunctionTable.h"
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
// further (name, contents) pairs written beside it.
inline int RunGameFile(const wadgen::Bytes& bytes, const char* fileName,
                       void (*fillTable)(runner::GameFunctionTable&), std::string* printed,
                       const char* optionsIni = nullptr,
                       const std::vector<std::pair<std::string, std::string>>& files = {})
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
    std::string program = "runner", game = "-game";
    char* argv[] = {program.data(), game.data(), const_cast<char*>(path.c_str())};
    testing::internal::CaptureStdout();
    const int code = runner::RunnerMain(3, argv, fillTable);
    *printed = testing::internal::GetCapturedStdout();
    return code;
}

}  // namespace runtest
