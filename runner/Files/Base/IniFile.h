// IniFile: the runner's INI reader and writer, as the ini_* built-ins use it.
//
// The text format: "[section]" headers, "key=value" lines, values optionally in single or double
// quotes, ';' and '#' comments, an optional UTF-8 byte-order mark. Text before the first header
// is ignored. A key whose '=' is followed by a line end (or by only a comment) is dropped; a
// quoted value is kept exactly, an unquoted one loses its trailing blanks and any comment.
//
// New sections and keys go to the head of their list, both while parsing and when a value is
// set, and lookups take the first match from the head: so the later of two equal keys wins, and
// a file read and written back has its sections, and the keys inside each, in reverse order.
// Writing gives "[name]" lines and key="value" lines, all ending in CR LF, with no comments, no
// blank lines, no byte-order mark and no escaping.
//
// A named file is read from the save folder when it is there, else from the program folder, and
// is written to the save folder (LoadSave.h) when it is serialised with changes. A write that
// fails keeps the changes marked, so a later flush or close tries again.
//
// Thread: main thread.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace runner
{

struct IniKey
{
    std::string key;
    std::string value;
};

struct IniSection
{
    std::string name;
    std::deque<IniKey> keys;  // head first
};

class IniFile
{
public:
    // A file of that name; with preload its text is read and parsed at once.
    IniFile(std::optional<std::string> name, bool preload);
    // An unnamed file parsed from text; it is never written.
    static IniFile FromText(std::string_view text);

    // Reads the text when none is loaded and builds the lists from it; false when there is no
    // text.
    bool Parse();

    const IniKey* FindKey(std::string_view section, std::string_view key) const;
    const IniSection* FindSection(std::string_view section) const;
    // The stored value, or the default when the key is missing.
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view defaultValue) const;
    // Stores a value, creating the section and key at the heads of their lists when missing.
    // The section "SYSTEM_COMMAND" stores nothing: its key "INI_FILE_FLUSH" with the value "NOW"
    // writes the file now.
    bool SetValue(std::string_view section, std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view section, std::string_view key);
    bool DeleteSection(std::string_view section);
    // The whole text of the file; written to the file first when it changed and has a name.
    std::string Serialise();

    bool Dirty() const { return dirty_; }
    const std::optional<std::string>& Name() const { return name_; }
    const std::deque<IniSection>& Sections() const { return sections_; }

private:
    IniFile() = default;
    IniSection* FindSectionMutable(std::string_view section);
    void ParseText(std::string_view text);

    std::optional<std::string> name_;
    std::optional<std::string> text_;  // present only until it is parsed
    std::deque<IniSection> sections_;  // head first
    bool dirty_ = false;
};

}  // namespace runner
