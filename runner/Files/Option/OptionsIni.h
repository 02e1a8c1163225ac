// OptionsIni: the small INI reader behind the runner options file "options.ini".
//
// It reads only what the runner options need: "[section]" lines, "key=value" lines, and comment
// lines starting with ';' or '#'. Blanks around section names, keys and values are dropped; a
// value may be wrapped in double quotes, which are removed. A key before any section belongs to
// the section with the empty name. When a key appears twice in one section, the first one counts;
// a section that appears twice is one section. Lines of any other form are skipped. Sections and
// keys are compared exactly (case-sensitive).
//
// The game's own INI built-ins have their own reader; this one serves the start-up only. Main
// thread.
#pragma once

#include "Files/Option/RunnerOptionsFile.h"
#include "Platform/Result.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace runner
{

class OptionsIni final : public OptionsFileLookup
{
public:
    // Reads the text of an INI file; line ends may be "\n" or "\r\n".
    static OptionsIni Parse(std::string_view text);
    // Reads the file at path; the error names the path.
    static Result<OptionsIni> Load(const std::string& path);

    std::vector<std::string> sections() const override;
    std::optional<std::string> get(std::string_view section, std::string_view key) const override;

private:
    // Keys and sections are found by hashing their names, so a file of many keys reads in time
    // proportional to its length.
    struct NameHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view name) const
        {
            return std::hash<std::string_view>{}(name);
        }
    };
    template <typename Value>
    using ByName = std::unordered_map<std::string, Value, NameHash, std::equal_to<>>;

    struct Section
    {
        std::string name;
        ByName<std::string> keys;
    };
    Section& sectionNamed(std::string_view name);

    std::vector<Section> sections_;  // in file order
    ByName<size_t> sectionIndex_;    // name -> position in sections_
};

// The runner options file of the game folder, kept from start-up, which reads it, to shutdown
// (extension_get_string reads its sections); null without one.
const OptionsIni* LoadedRunnerOptionsFile();
void SetLoadedRunnerOptionsFile(std::unique_ptr<OptionsIni> file);

}  // namespace runner
