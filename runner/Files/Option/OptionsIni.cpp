/*
 * Turns INI text into a list of sections in file order plus a hash index from section name to list
 * position, and answers lookups from the two. Load reads a whole file and hands its bytes to
 * Parse, which creates sections as it meets them. One parsed object can also be kept in a global
 * here, which owns it and lends it out as a raw pointer.
 */
#include "Files/Option/OptionsIni.h"

#include "Platform/GameFile.h"

#include <utility>

namespace runner
{

namespace
{

// The result is a view into the caller's text. Having '\r' in the set is what makes "\r\n" line
// ends work, since Parse splits at '\n' alone.
std::string_view Trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
    {
        return {};
    }
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

// The reference points into sections_, so a later call that adds a section may invalidate it; use
// it at once.
OptionsIni::Section& OptionsIni::sectionNamed(std::string_view name)
{
    if (const auto found = sectionIndex_.find(name); found != sectionIndex_.end())
    {
        return sections_[found->second];
    }
    sectionIndex_.emplace(std::string(name), sections_.size());
    sections_.push_back(Section{std::string(name), {}});
    return sections_.back();
}

OptionsIni OptionsIni::Parse(std::string_view text)
{
    OptionsIni ini;
    std::string current;
    size_t position = 0;
    // The last line needs no '\n': for "a=1" end becomes 3 and position 4, which is past the size
    // and ends the loop.
    while (position <= text.size())
    {
        size_t end = text.find('\n', position);
        if (end == std::string_view::npos)
        {
            end = text.size();
        }
        const std::string_view line = Trim(text.substr(position, end - position));
        position = end + 1;

        if (line.empty() || line.front() == ';' || line.front() == '#')
        {
            continue;
        }
        if (line.front() == '[')
        {
            const size_t close = line.find(']');
            // Without a ']' the line is skipped and the keys after it still go to the previous
            // section.
            if (close != std::string_view::npos)
            {
                current = std::string(Trim(line.substr(1, close - 1)));
                // Registering the section here lets sections() list it even when no key follows.
                ini.sectionNamed(current);
            }
            continue;
        }
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos)
        {
            continue;
        }
        const std::string_view key = Trim(line.substr(0, equals));
        std::string_view value = Trim(line.substr(equals + 1));
        if (key.empty())
        {
            continue;
        }
        // The length test keeps a value of one lone quote as it is.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        {
            value = value.substr(1, value.size() - 2);
        }
        // The first of two equal keys counts: a later one does not replace it.
        ini.sectionNamed(current).keys.try_emplace(std::string(key), std::string(value));
    }
    return ini;
}

Result<OptionsIni> OptionsIni::Load(const std::string& path)
{
    auto bytes = ReadWholeFile(path);
    if (!bytes)
    {
        return bytes.error();
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    return Parse(text);
}

std::vector<std::string> OptionsIni::sections() const
{
    std::vector<std::string> names;
    names.reserve(sections_.size());
    for (const Section& section : sections_)
    {
        names.push_back(section.name);
    }
    return names;
}

std::optional<std::string> OptionsIni::get(std::string_view section, std::string_view key) const
{
    const auto found = sectionIndex_.find(section);
    if (found == sectionIndex_.end())
    {
        return std::nullopt;
    }
    const auto& keys = sections_[found->second].keys;
    if (const auto entry = keys.find(key); entry != keys.end())
    {
        return entry->second;
    }
    return std::nullopt;
}

namespace
{

std::unique_ptr<OptionsIni> g_loadedOptionsFile;

}  // namespace

const OptionsIni* LoadedRunnerOptionsFile()
{
    return g_loadedOptionsFile.get();
}

// Replacing the file destroys the old one, so pointers taken earlier from LoadedRunnerOptionsFile
// dangle.
void SetLoadedRunnerOptionsFile(std::unique_ptr<OptionsIni> file)
{
    g_loadedOptionsFile = std::move(file);
}

}  // namespace runner
