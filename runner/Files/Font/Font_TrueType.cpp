// TrueType fonts: the face set-up through FreeType, the shared library handle and the search of
// the system's font folders.
#include "Files/Font/Font_Class.h"
#include "Files/Font/GlyphCache.h"
#include "Files/IO/LoadSave.h"
#include "Files/Variable/GameGlobals.h"
#include "Host/Fs/Fs.h"
#include "Platform/Console.h"
#include "Platform/Utf8.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace runner
{

namespace
{

FT_Library g_freeType = nullptr;

// The longest system font path looked up, terminator included.
constexpr size_t kSystemPathLimit = 2048;
// How deep below a fonts folder the search goes.
constexpr int kSearchDepth = 8;

int32_t Ceil26(int64_t v)
{
    return static_cast<int32_t>((v + 63) >> 6);
}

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
        if (e.kind != host::EntryKind::Folder && SameNameIgnoringCase(e.name, name) &&
            path.size() < kSystemPathLimit && host::isPlainFile(path))
        {
            return path;
        }
    }
    if (depth <= 0)
    {
        return {};
    }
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
    const std::string_view name(fileName);
    // Only a plain file name is looked up among the system's fonts.
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
        name.find("..") != std::string_view::npos || name.size() + 4 >= kSystemPathLimit)
    {
        return {};
    }
    const std::vector<std::string> roots = SystemFontFolders();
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

std::vector<std::byte> TakeBytes(const ManagedText& text, int size)
{
    std::vector<std::byte> out;
    if (text != nullptr && size > 0)
    {
        const auto* p = reinterpret_cast<const std::byte*>(text.get());
        out.assign(p, p + size);
    }
    return out;
}

}  // namespace

bool Font_InitFreeType()
{
    if (g_freeType != nullptr)
    {
        return true;
    }
    const FT_Error error = FT_Init_FreeType(&g_freeType);
    if (error != 0)
    {
        g_freeType = nullptr;
        GetDebugConsole().Output("Error while initialising FreeType %d\n", error);
        return false;
    }
    return true;
}

void Font_FreeFreeType()
{
    if (g_freeType != nullptr)
    {
        FT_Done_FreeType(g_freeType);
        g_freeType = nullptr;
    }
}

bool FindSystemFont(const char* fileName)
{
    return !SystemFontPath(fileName).empty();
}

std::vector<std::byte> ReadSystemFont(const char* fileName, bool* found)
{
    *found = false;
    const std::string path = SystemFontPath(fileName);
    if (path.empty())
    {
        return {};
    }
    int size = 0;
    const ManagedText text = LoadSave_ReadWholeFile(path.c_str(), &size);
    *found = text != nullptr;
    return TakeBytes(text, size);
}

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

void CFontKF::SetUpFace()
{
    const char* file = name.c_str();
    int bytes = 0;
    if (LoadSave_SaveFileExists(file))
    {
        const ManagedText text = LoadSave_ReadSaveFile(file, &bytes);
        fileData = TakeBytes(text, bytes);
    }
    else if (LoadSave_BundleFileExists(file))
    {
        const ManagedText text = LoadSave_ReadBundleFile(file, &bytes);
        fileData = TakeBytes(text, bytes);
    }
    else if (FindSystemFont(file))
    {
        bool found = false;
        fileData = ReadSystemFont(file, &found);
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
    FT_Error error =
        FT_New_Memory_Face(g_freeType, reinterpret_cast<const FT_Byte*>(fileData.data()),
                           static_cast<FT_Long>(fileData.size()), 0, &face);
    if (error != 0)
    {
        face = nullptr;
        GetDebugConsole().Output("FreeType :: error = %08x(%d) :: Unable to open font file %s\n",
                                 error, error, file);
        valid = false;
        return;
    }
    error = FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(size * 64), 96, 96);
    if (error != 0)
    {
        GetDebugConsole().Output("FreeType :: error = %08x(%d) :: Unable to set font pixel size\n",
                                 error, error);
        valid = false;
        return;
    }
    error = FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    if (error != 0)
    {
        GetDebugConsole().Output(
            "FreeType :: error = %08x(%d) :: Unable to select unicode font character map\n", error,
            error);
        valid = false;
        return;
    }

    // The charmap in ascending order, with the characters of the declared range apart.
    struct Mapped
    {
        FT_ULong character;
        FT_UInt index;
    };
    std::vector<Mapped> charmap;
    std::vector<Mapped> inRange;
    FT_UInt index = 0;
    for (FT_ULong c = FT_Get_First_Char(face, &index); index != 0;
         c = FT_Get_Next_Char(face, c, &index))
    {
        charmap.push_back({c, index});
        if (c >= static_cast<FT_ULong>(first) && c <= static_cast<FT_ULong>(std::max(last, 0)) &&
            last >= first)
        {
            inRange.push_back({c, index});
        }
    }
    const int32_t m = 1 + static_cast<int32_t>(charmap.size());

    FontGlyph space;
    space.character = 32;
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, 32), FT_LOAD_DEFAULT) == 0)
    {
        space.shift = static_cast<int16_t>(Ceil26(face->glyph->metrics.horiAdvance));
    }
    glyphs.reserve(charmap.size() + 1);
    glyphs.push_back(std::move(space));
    const bool kerns = FT_HAS_KERNING(face);
    const FT_Pos ascenderMetric = face->size->metrics.ascender;
    for (const Mapped& entry : charmap)
    {
        if (entry.character >= 65536)
        {
            continue;
        }
        FontGlyph g;
        g.character = static_cast<uint16_t>(entry.character);
        g.x = -1;
        g.y = -1;
        if (FT_Load_Glyph(face, entry.index, FT_LOAD_DEFAULT) == 0)
        {
            const FT_Glyph_Metrics& metrics = face->glyph->metrics;
            g.w = static_cast<int16_t>(Ceil26(metrics.width));
            g.h = static_cast<int16_t>(
                Ceil26(ascenderMetric + metrics.height - metrics.horiBearingY));
            g.shift = static_cast<int16_t>(Ceil26(metrics.horiAdvance));
            g.offset = static_cast<int16_t>(Ceil26(metrics.horiBearingX));
        }
        if (kerns && entry.character >= static_cast<FT_ULong>(first) &&
            entry.character <= static_cast<FT_ULong>(std::max(last, 0)))
        {
            for (const Mapped& u : inRange)
            {
                FT_Vector kerning{};
                if (FT_Get_Kerning(face, u.index, entry.index, FT_KERNING_DEFAULT, &kerning) == 0 &&
                    kerning.x != 0)
                {
                    g.kerning.push_back({static_cast<uint16_t>(u.character),
                                         static_cast<int16_t>(Ceil26(kerning.x))});
                }
            }
        }
        glyphs.push_back(std::move(g));
    }
    std::stable_sort(glyphs.begin(), glyphs.end(), [](const FontGlyph& a, const FontGlyph& b) {
        return a.character < b.character;
    });
    lineHeight = Ceil26(face->size->metrics.height);

    cache = std::make_unique<GlyphCache>();
    const int32_t page = GlyphCache::PageSize(g_gameGlobals.fontTexturePageSize, face, m);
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

}  // namespace runner
