// The log of a walk's steps: a step's fault kept on one line, and the log read back.
#include "game/walk/StepLog.h"

#include "game/walk/Walker.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace roomwalk::detail
{

// Newlines become a backslash and an n, so the text fits one log line and Lines can restore them.
// Tabs become spaces and stay spaces when read back.
std::string OneLine(const std::string& text)
{
    std::string line;
    for (const char c : text)
    {
        line += c == '\n' ? std::string("\\n") : c == '\t' ? std::string(" ") : std::string(1, c);
    }
    return line;
}

std::string Lines(const std::string& line)
{
    std::string text;
    for (size_t i = 0; i < line.size(); ++i)
    {
        // The length check comes before the look at the next character, so a backslash that ends
        // the line is kept as it is.
        if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 'n')
        {
            text += '\n';
            ++i;
        }
        else
        {
            text += line[i];
        }
    }
    return text;
}

}  // namespace roomwalk::detail

namespace roomwalk
{

using namespace detail;
namespace fs = std::filesystem;

std::vector<StepResult> ReadStepLog(const fs::path& log)
{
    std::vector<StepResult> results;
    // A log that cannot be opened yields no lines, and so an empty result.
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);)
    {
        std::istringstream fields(line);
        StepResult r;
        int fresh = 0;
        fields >> r.step >> r.frames >> fresh;
        // Drops the one separator after the third number; the rest of the line, spaces included,
        // is the fault.
        fields.ignore(1);
        std::string fault;
        std::getline(fields, fault);
        r.fresh = fresh != 0;
        r.fault = Lines(fault);
        results.push_back(r);
    }
    return results;
}

}  // namespace roomwalk
