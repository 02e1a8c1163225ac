// TrueType fonts: the face set-up through FreeType, the shared library handle and the search of
// the system's font folders.
#include "Files/Font/Font_Class.h"
#include "Files/Font/GlyphCache.h"
#include "Files/Support/LoadSave.h"
#include "Files/Variable/GameGlobals.h"
#include "Host/Fs/Fs.h"
#include "Platform/Console.h"
#include "Platform/Utf8.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace runner
{

namespace
{

// One library handle shared by all faces made here; null means not initialised. Font_InitFreeType
// and Font_FreeFreeType both test it, so either may be called again without harm to the handle.
FT_Library g_freeType = nullptr;

// The longest system font path looked up, terminator included.
constexpr size_t kSystemPathLimit = 2048;
// How deep below a fonts folder the search goes.
constexpr int kSearchDepth = 8;

// Rounds a 26.6 fixed-point value up to a whole number, towards positive infinity: 64 gives 1, 65
// gives 2 and -65 gives -1.
int32_t Ceil26(int64_t v)
{
    return static_cast<int32_t>((v + 63) >> 6);
}

// Folds only the ASCII letters A to Z; other bytes must match exactly, so accented UTF-8 letters
// stay case-sensitive. The size test comes first because the loop indexes b with a's length.
bool SameNameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
    {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i)
    {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i]))
        {
            return false;
        }
    }
    return true;
}

// The fonts folders in search order.
std::vector<std::string> SystemFontFolders()
{
    // The per-user folder goes in first, so for the same candidate name a user's font is found
    // before a system-wide one. The defaults for unset or empty variables are those of the XDG
    // base directory convention.
    std::vector<std::string> roots;
    const ManagedText dataHome = GetEnvUTF8("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] != 0)
    {
        roots.push_back(std::string(dataHome.get()) + "/fonts");
    }
    else if (const ManagedText home = GetEnvUTF8("HOME"); home != nullptr && home[0] != 0)
    {
        roots.push_back(std::string(home.get()) + "/.local/share/fonts");
    }
    const ManagedText dataDirs = GetEnvUTF8("XDG_DATA_DIRS");
    const std::string dirs = dataDirs != nullptr && dataDirs[0] != 0
                                 ? std::string(dataDirs.get())
                                 : std::string("/usr/local/share:/usr/share");
    size_t start = 0;
    // Splits on colons and skips empty parts: "/a::/b" gives "/a/fonts" and "/b/fonts". When no
    // colon is left, find returns npos and the min turns it into the text's length; start then
    // becomes one more than that length, which ends the loop.
    while (start <= dirs.size())
    {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        if (end > start)
        {
            roots.push_back(dirs.substr(start, end - start) + "/fonts");
        }
        start = end + 1;
    }
    return roots;
}

// The first plain file named name in folder or below it, or the empty text.
std::string FindInFolder(const std::string& folder, std::string_view name, int depth)
{
    // A folder that cannot be listed counts as one without the font, so one unreadable subfolder
    // does not stop the whole search.
    auto entries = host::listFolder(folder);
    if (!entries)
    {
        return {};
    }
    // Files of this folder first, then its subfolders, each in name order.
    std::sort(
        entries->begin(), entries->end(),
        [](const host::FolderEntry& a, const host::FolderEntry& b) { return a.name < b.name; });
    for (const host::FolderEntry& e : *entries)
    {
        const std::string path = folder + "/" + e.name;
        // The path must stay below the limit, which includes the terminator, so 2047 bytes is the
        // longest accepted.
        if (e.kind != host::EntryKind::Folder && SameNameIgnoringCase(e.name, name) &&
            path.size() < kSystemPathLimit && host::isPlainFile(path))
        {
            return path;
        }
    }
    // Tested after the files, so a folder reached with depth 0 still has its own files looked at.
    // Starting from 8, folders up to eight levels below the root are listed, and the recursion
    // ends however deep the tree goes.
    if (depth <= 0)
    {
        return {};
    }
    // The search is depth first: the whole subtree of one subfolder is finished before the next
    // one is opened.
    for (const host::FolderEntry& e : *entries)
    {
        if (e.kind == host::EntryKind::Folder)
        {
            std::string found = FindInFolder(folder + "/" + e.name, name, depth - 1);
            if (!found.empty())
            {
                return found;
            }
        }
    }
    return {};
}

// The path of the system font, or the empty text.
std::string SystemFontPath(const char* fileName)
{
    if (fileName == nullptr || fileName[0] == 0)
    {
        return {};
    }
    // The 4 bytes added in the size test leave room for the ".ttf" tried below, so names of up to
    // 2043 bytes pass.
    const std::string_view name(fileName);
    // Only a plain file name is looked up among the system's fonts.
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
        name.find("..") != std::string_view::npos || name.size() + 4 >= kSystemPathLimit)
    {
        return {};
    }
    const std::vector<std::string> roots = SystemFontFolders();
    // The name as given is tried in all folders before the ".ttf" form is tried in the first one.
    // "Arial" thus finds a file called "arial" in the last root ahead of "arial.ttf" in the first.
    for (const std::string& candidate : {std::string(name), std::string(name) + ".ttf"})
    {
        for (const std::string& root : roots)
        {
            std::string found = FindInFolder(root, candidate, kSearchDepth);
            if (!found.empty())
            {
                return found;
            }
        }
    }
    return {};
}

// The whole file at path, read straight into the block FreeType is given; empty when it cannot
// be read.
std::vector<std::byte> ReadFontFile(const std::string& path)
{
    std::vector<std::byte> bytes;
    if (path.empty() || !host::isPlainFile(path))
    {
        return bytes;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
    {
        return bytes;
    }
    // Stays -1 when the seek fails, so the range test below turns that case into an empty result
    // as well.
    long length = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
    {
        length = std::ftell(file);
        std::rewind(file);
    }
    // Empty files and files of INT_MAX bytes or more are not read; the caller sees the same empty
    // block as for a missing file.
    if (length > 0 && length < std::numeric_limits<int>::max())
    {
        bytes.resize(static_cast<size_t>(length));
        const size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
        // A short read discards everything, so FreeType is not handed a block whose end is only
        // zeros from the resize.
        if (read != bytes.size() || std::ferror(file) != 0)
        {
            bytes.clear();
        }
    }
    std::fclose(file);
    return bytes;
}

}  // namespace

// Creates the library on first need and reports whether it is usable.
bool Font_InitFreeType()
{
    if (g_freeType != nullptr)
    {
        return true;
    }
    const FT_Error error = FT_Init_FreeType(&g_freeType);
    if (error != 0)
    {
        // Back to null, so a later call tries again instead of taking a failed handle for a
        // working one.
        g_freeType = nullptr;
        GetDebugConsole().Output("Error while initialising FreeType %d\n", error);
        return false;
    }
    return true;
}

// FreeType destroys the faces that belong to a library together with it, so no font may use or
// release its face after this call.
void Font_FreeFreeType()
{
    if (g_freeType != nullptr)
    {
        FT_Done_FreeType(g_freeType);
        g_freeType = nullptr;
    }
}

// Nothing is remembered between calls: each one walks the font folders again, and a later
// ReadSystemFont repeats the search.
bool FindSystemFont(const char* fileName)
{
    return !SystemFontPath(fileName).empty();
}

// found tells whether bytes were read, not whether a path turned up: a font file that exists but
// cannot be read, or is empty, gives false and an empty block.
std::vector<std::byte> ReadSystemFont(const char* fileName, bool* found)
{
    *found = false;
    const std::string path = SystemFontPath(fileName);
    if (path.empty())
    {
        return {};
    }
    std::vector<std::byte> bytes = ReadFontFile(path);
    *found = !bytes.empty();
    return bytes;
}

// A constructor returns no result, so SetUpFace clears valid on failure and the creator has to
// test it. The range is cut to 0..255, for example -5..300 becomes 0..255; it may still be empty,
// as with last below first, and SetUpFace then records no range characters.
CFontKF::CFontKF(const char* fileName, float pointSize, bool isBold, bool isItalic,
                 int32_t firstCharacter, int32_t lastCharacter, int32_t antialiasLevel)
{
    name = fileName != nullptr ? fileName : "";
    size = pointSize;
    bold = isBold;
    italic = isItalic;
    first = std::max(0, firstCharacter);
    last = std::min(255, lastCharacter);
    charset = 0;
    antialias = antialiasLevel;
    SetUpFace();
}

// Goes from file to face, size, charmap, glyph table and cache, in that order, since each step
// needs the one before. A failure clears valid and returns at once, leaving the later members as
// they were. A file in the save area hides a bundled one of the same name, and the system's fonts
// come last.
void CFontKF::SetUpFace()
{
    const char* file = name.c_str();
    // FreeType reads the face from fileData for as long as the face lives.
    if (LoadSave_SaveFileExists(file))
    {
        fileData = ReadFontFile(SaveLocation_Resolve(file));
    }
    else if (LoadSave_BundleFileExists(file))
    {
        fileData = ReadFontFile(BundleLocation_Resolve(file));
    }
    else if (const std::string path = SystemFontPath(file); !path.empty())
    {
        fileData = ReadFontFile(path);
    }
    else
    {
        GetDebugConsole().Output("FreeType :: unable to find font file %s\n", file);
        valid = false;
        return;
    }
    if (!Font_InitFreeType())
    {
        valid = false;
        return;
    }
    // A file that could not be read arrives here as an empty block and is reported as a font that
    // cannot be opened. Once the face is open, fileData must not be resized or reassigned.
    FT_Error error =
        FT_New_Memory_Face(g_freeType, reinterpret_cast<const FT_Byte*>(fileData.data()),
                           static_cast<FT_Long>(fileData.size()), 0, &face);
    if (error != 0)
    {
        // LoadGlyph tests for a null face before it calls FreeType.
        face = nullptr;
        GetDebugConsole().Output("FreeType :: error = %08x(%d) :: Unable to open font file %s\n",
                                 error, error, file);
        valid = false;
        return;
    }
    // The size is in points as 26.6 at 96 dpi: 12 points become 768, which is an em of 16 pixels.
    // The width of 0 means the same as the height.
    error = FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(size * 64), 96, 96);
    if (error != 0)
    {
        GetDebugConsole().Output("FreeType :: error = %08x(%d) :: Unable to set font pixel size\n",
                                 error, error);
        valid = false;
        return;
    }
    // The character walk below and the later FT_Get_Char_Index calls take Unicode values, so a
    // face without a Unicode charmap is refused.
    error = FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    if (error != 0)
    {
        GetDebugConsole().Output(
            "FreeType :: error = %08x(%d) :: Unable to select unicode font character map\n", error,
            error);
        valid = false;
        return;
    }

    // One record per character of the charmap below 65536 and one for the space, sorted by
    // character; the metrics of all but the space are read on first use (LoadGlyph).
    struct Mapped
    {
        uint32_t character;
        uint32_t index;  // kGlyphLoaded for the space record
    };
    std::vector<Mapped> table;
    table.push_back({32, kGlyphLoaded});
    // Counts the space record and all mapped characters, also those from 65536 up that get no
    // record, so it can exceed the table's size. It serves only to size the cache.
    int32_t m = 1;
    FT_UInt index = 0;
    // FreeType signals the end of the charmap by setting index to 0, so index and not c ends the
    // loop.
    for (FT_ULong c = FT_Get_First_Char(face, &index); index != 0;
         c = FT_Get_Next_Char(face, c, &index))
    {
        ++m;
        // last can be negative and would turn into a huge number when cast, hence the max with 0.
        // The comparison with first then rejects the empty range: with first 0 and last -1,
        // character 0 would otherwise slip in.
        if (c >= static_cast<FT_ULong>(first) && c <= static_cast<FT_ULong>(std::max(last, 0)) &&
            last >= first)
        {
            rangeCharacters.push_back({static_cast<uint32_t>(c), index});
        }
        // FontGlyph keeps its character in 16 bits, so higher ones would be cut to a wrong
        // character.
        if (c < 65536)
        {
            table.push_back({static_cast<uint32_t>(c), index});
        }
    }
    // The space record comes before a mapped space.
    std::stable_sort(table.begin(), table.end(),
                     [](const Mapped& a, const Mapped& b) { return a.character < b.character; });

    // glyphs, pendingGlyphs and glyphCells run in parallel: one index names the same character in
    // all three, so none may be sorted or resized alone.
    glyphs.resize(table.size());
    pendingGlyphs.resize(table.size());
    for (size_t i = 0; i < table.size(); ++i)
    {
        FontGlyph& g = glyphs[i];
        g.character = static_cast<uint16_t>(table[i].character);
        pendingGlyphs[i] = table[i].index;
        if (table[i].index == kGlyphLoaded)
        {
            // The space record has only its advance and is never drawn from the cache.
            if (FT_Load_Glyph(face, FT_Get_Char_Index(face, 32), FT_LOAD_DEFAULT) == 0)
            {
                g.shift = static_cast<int16_t>(Ceil26(face->glyph->metrics.horiAdvance));
            }
        }
        else
        {
            // -1 marks a glyph without a place in the texture, the same mark GlyphCache writes
            // when it takes a cell away.
            g.x = -1;
            g.y = -1;
        }
    }
    lineHeight = Ceil26(face->size->metrics.height);

    cache = std::make_unique<GlyphCache>();
    const int32_t page = GlyphCache::PageSize(g_gameGlobals.fontTexturePageSize, face, m);
    // A font without its cache texture is not usable, so the cache is dropped and the font marked
    // invalid.
    if (!cache->Init(page, face, m))
    {
        cache.reset();
        valid = false;
        return;
    }
    glyphCells.assign(glyphs.size(), nullptr);
    texture = cache->texture;
    texelExpansion = 0;
}

// Fills in one glyph's metrics and kerning. The index must be in range and its pending entry not
// yet kGlyphLoaded, because that entry is handed to FreeType as the glyph index.
void CFontKF::LoadGlyph(size_t index)
{
    FontGlyph& g = glyphs[index];
    const FT_UInt glyphIndex = pendingGlyphs[index];
    // Marked before the work starts, so a glyph FreeType cannot load is not tried again.
    pendingGlyphs[index] = kGlyphLoaded;
    if (face == nullptr)
    {
        return;
    }
    if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_DEFAULT) == 0)
    {
        const FT_Glyph_Metrics& metrics = face->glyph->metrics;
        g.w = static_cast<int16_t>(Ceil26(metrics.width));
        // The height runs from the top of the line to the glyph's lowest row. With an ascender of
        // 960, a bearing of 704 and a height of 768, the sum is 1024, or 16 pixels.
        g.h = static_cast<int16_t>(
            Ceil26(face->size->metrics.ascender + metrics.height - metrics.horiBearingY));
        g.shift = static_cast<int16_t>(Ceil26(metrics.horiAdvance));
        g.offset = static_cast<int16_t>(Ceil26(metrics.horiBearingX));
    }
    // A glyph of the range kerns against every character of the range drawn before it, in the
    // order of those characters.
    if (FT_HAS_KERNING(face) && g.character >= first && g.character <= std::max(last, 0))
    {
        // The pair is stored with the later glyph under the earlier character, and zero pairs are
        // left out to keep the list short. A kerning of -128 is stored as -2.
        for (const RangeCharacter& before : rangeCharacters)
        {
            FT_Vector kerning{};
            if (FT_Get_Kerning(face, before.index, glyphIndex, FT_KERNING_DEFAULT, &kerning) == 0 &&
                kerning.x != 0)
            {
                g.kerning.push_back({static_cast<uint16_t>(before.character),
                                     static_cast<int16_t>(Ceil26(kerning.x))});
            }
        }
    }
}

}  // namespace runner
