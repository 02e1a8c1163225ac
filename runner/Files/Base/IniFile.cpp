/*
 * Parses INI text into a list of sections with their keys, answers lookups, applies edits and
 * turns the lists back into text. IniParser moves one position forward through a string view, and
 * ParseText drives it to fill sections_. Parse gets its text from FromText or from the named file.
 * Edits set dirty_, which Serialise tests before it writes, so reading and looking up cause no
 * write.
 */
#include "Files/Base/IniFile.h"

#include "Files/Support/LoadSave.h"
#include "Platform/Console.h"

#include <span>

namespace runner
{

namespace
{

// Comment marks count too, because SkipSpaceAndComments enters its comment branch through this
// test. ReadKey also uses it to trim a key's end.
bool IsSkippable(char c)
{
    return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '#' || c == ';';
}

// The parse position over the text; every step stays inside it.
class IniParser
{
public:
    explicit IniParser(std::string_view text) : text_(text)
    {
        // The casts matter where char is signed: the byte 0xEF would then compare as -17 and the
        // mark would be missed.
        if (text_.size() >= 3 && static_cast<unsigned char>(text_[0]) == 0xEF &&
            static_cast<unsigned char>(text_[1]) == 0xBB &&
            static_cast<unsigned char>(text_[2]) == 0xBF)
        {
            p_ = 3;
        }
    }

    bool AtEnd() const { return p_ >= text_.size(); }
    char Peek() const { return text_[p_]; }

    // Skips blanks, line ends and comments; true when a line end was crossed.
    bool SkipSpaceAndComments()
    {
        bool crossedLine = false;
        while (!AtEnd() && IsSkippable(Peek()))
        {
            const char c = text_[p_];
            if (c == '#' || c == ';')
            {
                while (!AtEnd() && Peek() != '\r' && Peek() != '\n')
                {
                    ++p_;
                }
                if (!AtEnd())
                {
                    crossedLine = true;
                    // CR LF is taken as one line end: p_ passes the CR here and the LF below.
                    if (Peek() == '\r' && p_ + 1 < text_.size() && text_[p_ + 1] == '\n')
                    {
                        ++p_;
                    }
                    ++p_;
                }
                continue;
            }
            crossedLine = crossedLine || c == '\n' || c == '\r';
            ++p_;
        }
        return crossedLine;
    }

    // A section name, or nothing when no complete header follows (parsing then ends).
    std::optional<std::string> ReadSection()
    {
        SkipSpaceAndComments();
        const size_t open = text_.find('[', p_);
        if (open == std::string_view::npos)
        {
            p_ = text_.size();
            return std::nullopt;
        }
        const size_t close = text_.find(']', open + 1);
        if (close == std::string_view::npos)
        {
            p_ = text_.size();
            return std::nullopt;
        }
        // Text after the ']' on the same line is left for ReadKey, so "[a] x=1" gives section a
        // the key x. The name keeps its blanks.
        p_ = close + 1;
        return std::string(text_.substr(open + 1, close - open - 1));
    }

    // A key and its value, or nothing (see the format rules in the header).
    std::optional<IniKey> ReadKey()
    {
        SkipSpaceAndComments();
        // p_ stays on the '[', which is how ParseText tells a new header from a dropped key.
        if (AtEnd() || Peek() == '[')
        {
            return std::nullopt;
        }
        const size_t equals = text_.find('=', p_);
        if (equals == std::string_view::npos)
        {
            p_ = text_.size();
            return std::nullopt;
        }
        // Walks back from the '=': for "key  =1" keyEnd goes from 5 to 3 and the key is "key". For
        // "=1" the bound p_ leaves an empty key.
        size_t keyEnd = equals;
        while (keyEnd > p_ && IsSkippable(text_[keyEnd - 1]))
        {
            --keyEnd;
        }
        IniKey key;
        key.key = std::string(text_.substr(p_, keyEnd - p_));
        p_ = equals + 1;
        if (SkipSpaceAndComments())
        {
            // The value would start on another line: the key holds nothing and is dropped.
            return std::nullopt;
        }
        // An '=' that ends the text, with no line end after it, gives a key with an empty value
        // instead of a dropped one.
        if (AtEnd())
        {
            return key;
        }
        const char quote = Peek();
        if (quote == '"' || quote == '\'')
        {
            const size_t start = ++p_;
            // The value ends at the kind of quote that opened it, so the other kind can stand
            // inside. An unclosed value ends with its line and is still kept.
            while (!AtEnd() && Peek() != quote && Peek() != '\r' && Peek() != '\n')
            {
                ++p_;
            }
            key.value = std::string(text_.substr(start, p_ - start));
            if (!AtEnd() && Peek() == quote)
            {
                // Drops what follows the closing quote on this line; other text there would be
                // read as the start of the next key.
                while (!AtEnd() && Peek() != '\r' && Peek() != '\n')
                {
                    ++p_;
                }
            }
            return key;
        }
        const size_t start = p_;
        while (!AtEnd() && Peek() != '\r' && Peek() != '\n' && Peek() != ';' && Peek() != '#')
        {
            ++p_;
        }
        // Cuts the blanks left before a comment or line end: "v=a b  ; note" gives "a b".
        size_t end = p_;
        while (end > start && (text_[end - 1] == ' ' || text_[end - 1] == '\t'))
        {
            --end;
        }
        key.value = std::string(text_.substr(start, end - start));
        return key;
    }

private:
    std::string_view text_;
    size_t p_ = 0;
};

}  // namespace

IniFile::IniFile(std::optional<std::string> name, bool preload) : name_(std::move(name))
{
    if (preload)
    {
        Parse();
    }
}

IniFile IniFile::FromText(std::string_view text)
{
    IniFile file;
    file.text_ = std::string(text);
    file.Parse();
    return file;
}

bool IniFile::Parse()
{
    if (!text_ && name_)
    {
        int size = 0;
        ManagedText text = LoadSave_SaveFileExists(name_->c_str())
                               ? LoadSave_ReadSaveFile(name_->c_str(), &size)
                               : LoadSave_ReadBundleFile(name_->c_str(), &size);
        if (text != nullptr)
        {
            text_ = std::string(text.get(), static_cast<size_t>(size));
        }
    }
    if (!text_)
    {
        return false;
    }
    ParseText(*text_);
    // Must follow ParseText, whose parser views this string. The sections hold copies, so they
    // outlive it.
    text_.reset();
    return true;
}

// Alternates between keys and headers until the text ends. Each round moves forward: ReadKey
// consumes a kept or dropped key, or stops at a '[' that ReadSection then consumes.
void IniFile::ParseText(std::string_view text)
{
    IniParser parser(text);
    std::optional<std::string> first = parser.ReadSection();
    if (!first)
    {
        return;
    }
    sections_.push_front(IniSection{std::move(*first), {}});
    IniSection* current = &sections_.front();
    while (!parser.AtEnd())
    {
        if (std::optional<IniKey> key = parser.ReadKey())
        {
            current->keys.push_front(std::move(*key));
            continue;
        }
        if (!parser.AtEnd() && parser.Peek() == '[')
        {
            std::optional<std::string> name = parser.ReadSection();
            if (!name)
            {
                return;
            }
            // A repeated name opens a second section in front of the first. Lookups then see just
            // the later one, without the keys of the earlier.
            sections_.push_front(IniSection{std::move(*name), {}});
            current = &sections_.front();
        }
    }
}

// Names match exactly, including case. Do not keep the pointer across DeleteSection, since erasing
// from a deque can invalidate it.
const IniSection* IniFile::FindSection(std::string_view section) const
{
    for (const IniSection& s : sections_)
    {
        if (s.name == section)
        {
            return &s;
        }
    }
    return nullptr;
}

IniSection* IniFile::FindSectionMutable(std::string_view section)
{
    return const_cast<IniSection*>(FindSection(section));
}

const IniKey* IniFile::FindKey(std::string_view section, std::string_view key) const
{
    const IniSection* s = FindSection(section);
    if (s == nullptr)
    {
        return nullptr;
    }
    for (const IniKey& k : s->keys)
    {
        if (k.key == key)
        {
            return &k;
        }
    }
    return nullptr;
}

std::string IniFile::GetString(std::string_view section, std::string_view key,
                               std::string_view defaultValue) const
{
    const IniKey* k = FindKey(section, key);
    return std::string(k != nullptr ? std::string_view(k->value) : defaultValue);
}

bool IniFile::SetValue(std::string_view section, std::string_view key, std::string_view value)
{
    // Set before the command test, so a flush writes a named file even when no value changed.
    // Storing an equal value marks the file too.
    dirty_ = true;
    if (section == "SYSTEM_COMMAND")
    {
        if (key == "INI_FILE_FLUSH" && value == "NOW")
        {
            Serialise();
        }
        return true;
    }
    IniKey* found = const_cast<IniKey*>(FindKey(section, key));
    if (found == nullptr)
    {
        IniSection* s = FindSectionMutable(section);
        if (s == nullptr)
        {
            sections_.push_front(IniSection{std::string(section), {}});
            s = &sections_.front();
        }
        s->keys.push_front(IniKey{std::string(key), {}});
        found = &s->keys.front();
    }
    found->value = std::string(value);
    return true;
}

// Removes one match from the head. If a file had "a=1" and then "a=2", deleting a removes the 2
// and later lookups give 1.
bool IniFile::DeleteKey(std::string_view section, std::string_view key)
{
    IniSection* s = FindSectionMutable(section);
    if (s == nullptr)
    {
        return false;
    }
    for (auto it = s->keys.begin(); it != s->keys.end(); ++it)
    {
        if (it->key == key)
        {
            s->keys.erase(it);
            dirty_ = true;
            return true;
        }
    }
    return false;
}

bool IniFile::DeleteSection(std::string_view section)
{
    for (auto it = sections_.begin(); it != sections_.end(); ++it)
    {
        if (it->name == section)
        {
            sections_.erase(it);
            dirty_ = true;
            return true;
        }
    }
    return false;
}

std::string IniFile::Serialise()
{
    std::string text;
    for (const IniSection& s : sections_)
    {
        text += "[" + s.name + "]\r\n";
        for (const IniKey& k : s.keys)
        {
            // The quotes keep outer blanks, ';' and '#' in the value when the text is parsed
            // again. An empty value also reads back as empty, where a bare "key=" line would be
            // dropped.
            text += k.key + "=\"" + k.value + "\"\r\n";
        }
    }
    if (dirty_ && name_)
    {
        if (LoadSave_WriteSaveFile(name_->c_str(), std::as_bytes(std::span(text))))
        {
            dirty_ = false;
        }
        else
        {
            GetDebugConsole().Output("INI: %s could not be written; its changes are kept\n",
                                     name_->c_str());
        }
    }
    return text;
}

}  // namespace runner
