// Shared pieces of the loader tests: a binder and a log that record what the loader asks of
// them, and helpers that build data files with wadgen.
#pragma once

#include "Files/Run/GameData.h"
#include "Files/Script/Script_Main.h"
#include "wadgen/DataFile.h"
#include "wadgen/GameHeader.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace loadertest
{

// Hands out ids in the order names are first seen: variables from 100000, functions from 0.
// Names in `unknown` are refused with -1.
class RecordingBinder : public runner::LoadBinder
{
public:
    std::vector<std::string> calls;
    std::map<std::string, int> ids;
    std::set<std::string> unknown;
    std::vector<std::vector<std::string>> codeLocals;  // code name, then its local names
    int nextVariable = 100000;
    int nextFunction = 0;

    void RegisterBuiltinGroups() override { calls.push_back("RegisterBuiltinGroups"); }
    void InitVariableRegistry(int g, int u, int l) override
    {
        calls.push_back("InitVariableRegistry " + std::to_string(g) + " " + std::to_string(u) +
                        " " + std::to_string(l));
    }
    int BindVariableName(std::string_view name, int kind) override
    {
        calls.push_back("BindVariableName " + std::string(name) + " " + std::to_string(kind));
        return idOf(name, nextVariable);
    }
    int BindVariableNameLegacy(std::string_view name) override
    {
        calls.push_back("BindVariableNameLegacy " + std::string(name));
        return idOf(name, nextVariable);
    }
    int FindFunctionId(std::string_view name) override
    {
        calls.push_back("FindFunctionId " + std::string(name));
        return idOf(name, nextFunction);
    }
    void LoadCodeLocals(const std::vector<runner::CodeLocals>& list) override
    {
        calls.push_back("LoadCodeLocals");
        for (const auto& row : list)
        {
            std::vector<std::string> names{std::string(row.codeName.value_or("<none>"))};
            for (const auto& local : row.localNames)
            {
                names.emplace_back(local.value_or("<none>"));
            }
            codeLocals.push_back(names);
        }
    }
    void BeginChunkPass() override { calls.push_back("BeginChunkPass"); }
    void EndChunkPass() override { calls.push_back("EndChunkPass"); }

private:
    int idOf(std::string_view name, int& next)
    {
        if (unknown.count(std::string(name)) != 0)
        {
            return -1;
        }
        const auto found = ids.find(std::string(name));
        if (found != ids.end())
        {
            return found->second;
        }
        ids.emplace(std::string(name), next);
        return next++;
    }
};

class RecordingLog : public runner::LoadLog
{
public:
    std::vector<std::string> debug;
    std::vector<std::string> errors;

    void Debug(std::string_view line) override { debug.emplace_back(line); }
    void Error(std::string_view line) override { errors.emplace_back(line); }
};

// Builds a file with the writer; the test fails when wadgen refuses it.
inline wadgen::Bytes Build(const std::function<void(wadgen::DataFile&)>& write)
{
    wadgen::DataFile file;
    write(file);
    const wadgen::Built built = file.build();
    EXPECT_TRUE(built.ok()) << built.error;
    return built.bytes;
}

// A header of the given format version, with the given major version.
inline wadgen::GameHeader Header(uint8_t formatVersion = 17, uint32_t majorVersion = 2)
{
    wadgen::GameHeader h;
    h.formatVersion = formatVersion;
    h.majorVersion = majorVersion;
    return h;
}

// The chunk pass puts the scripts of a file into the runner's script table, which the runner
// empties at shutdown; a test that loads scripts keeps one of these to empty it when it ends.
struct ScriptTableRelease
{
    ScriptTableRelease() = default;
    ScriptTableRelease(const ScriptTableRelease&) = delete;
    ScriptTableRelease& operator=(const ScriptTableRelease&) = delete;
    ~ScriptTableRelease() { runner::Script_Free(); }
};

// Runs both passes over a file; the first failure is returned.
inline runner::Result<void> LoadBoth(runner::LoaderState& state, wadgen::Bytes bytes,
                                     RecordingBinder& binder, RecordingLog& log)
{
    auto header = runner::Code_Load(state, std::move(bytes), binder, log);
    if (!header)
    {
        return header;
    }
    return runner::ProcessChunks(state, binder, log);
}

inline uint32_t WordAt(std::span<const std::byte> file, size_t at)
{
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
    {
        value |= static_cast<uint32_t>(file[at + i]) << (8 * i);
    }
    return value;
}

inline void PutWord(std::span<std::byte> file, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
    {
        file[at + i] = static_cast<std::byte>(value >> (8 * i));
    }
}

// File offset of the first chunk with this tag's data.
inline size_t DataOffsetOf(std::span<const std::byte> file, std::string_view tag)
{
    auto chunks = runner::WalkContainer(file, "test file");
    EXPECT_TRUE(chunks.ok());
    if (!chunks)
    {
        return 0;
    }
    const runner::ChunkRef* chunk = runner::FindChunk(*chunks, tag);
    EXPECT_NE(chunk, nullptr) << tag;
    return chunk ? chunk->dataOffset : 0;
}

}  // namespace loadertest
