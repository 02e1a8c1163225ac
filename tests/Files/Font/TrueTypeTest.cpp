// TrueType fonts through FreeType: font_add of a face from the save area (range, glyph records,
// kerning pairs only inside the range), the failure texts, the system-font search, and the glyph
// cache's page size, cell layout, replacement order and rendering.
#include "../../Entry/TempFolder.h"
#include "Files/Font/Font_Class.h"
#include "Files/Font/Font_Main.h"
#include "Files/Font/GlyphCache.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/WinMetro/TexturesM.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Run/GameData.h"
#include "Files/Support/SaveArea.h"
#include "Files/Variable/GameGlobals.h"
#include "Platform/Console.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace true_type_test
{

using namespace runner;

namespace
{

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// The game's CJK face (fonts-noto-cjk), found by font_add among the system fonts.
constexpr const char* kCjkName = "NotoSansCJK-Regular.ttc";
constexpr const char* kCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

class TrueTypeFonts : public testing::Test
{
protected:
    void SetUp() override
    {
        savedXdg = std::getenv("XDG_DATA_HOME") != nullptr ? std::getenv("XDG_DATA_HOME") : "";
        setenv("XDG_DATA_HOME", folder.str().c_str(), 1);
        GameData().header.gameName = "fonttest";
        GameData_FillServices();
        ClearSavePrePend();
        saveArea = GetSavePrePend();
        std::filesystem::create_directories(saveArea);
        std::filesystem::copy_file(kDejaVu, saveArea + "face.ttf");
        Font_Init();
        Font_SetAddAntialias(true);
        g_gameGlobals.fontTexturePageSize = 1024;
    }
    void TearDown() override
    {
        Font_Shutdown();
        GR_Texture_FreeAll();
        Font_SetAddAntialias(true);
        g_gameGlobals.fontTexturePageSize = 1024;
        ClearSavePrePend();
        GameData().header = GameHeaderValues{};
        if (savedXdg.empty())
        {
            unsetenv("XDG_DATA_HOME");
        }
        else
        {
            setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
        }
    }

    // What the debug console says while the call runs.
    template <typename F>
    std::string DebugOutput(F call)
    {
        ConsoleSettings& settings = GetConsoleSettings();
        const bool was = settings.debugOutput;
        settings.debugOutput = true;
        testing::internal::CaptureStdout();
        call();
        const std::string out = testing::internal::GetCapturedStdout();
        settings.debugOutput = was;
        return out;
    }

    entrytest::TempFolder folder;
    std::string savedXdg;
    std::string saveArea;
};

// The characters of the face's Unicode map, read with FreeType directly.
std::set<uint32_t> FaceCharacters()
{
    std::set<uint32_t> out;
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    FT_Face face = nullptr;
    FT_New_Face(library, kDejaVu, 0, &face);
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    FT_UInt index = 0;
    for (FT_ULong c = FT_Get_First_Char(face, &index); index != 0;
         c = FT_Get_Next_Char(face, c, &index))
    {
        out.insert(static_cast<uint32_t>(c));
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return out;
}

// The glyph records of a face as FreeType gives them when every glyph is loaded at once: the
// metrics of the glyph at the face's size and, inside [first, last], a pair for every character
// of the range (in charmap order) that kerns before it.
class EagerFace
{
public:
    EagerFace(const char* path, float size, int32_t first, int32_t last)
        : first_(first), last_(last)
    {
        FT_Init_FreeType(&library_);
        ok_ = FT_New_Face(library_, path, 0, &face_) == 0 &&
              FT_Set_Char_Size(face_, 0, static_cast<FT_F26Dot6>(size * 64), 96, 96) == 0 &&
              FT_Select_Charmap(face_, FT_ENCODING_UNICODE) == 0;
        FT_UInt index = 0;
        for (FT_ULong c = ok_ ? FT_Get_First_Char(face_, &index) : 0; ok_ && index != 0;
             c = FT_Get_Next_Char(face_, c, &index))
        {
            if (c >= static_cast<FT_ULong>(first) && c <= static_cast<FT_ULong>(last))
            {
                range_.push_back({static_cast<uint32_t>(c), index});
            }
        }
    }
    ~EagerFace()
    {
        if (face_ != nullptr)
        {
            FT_Done_Face(face_);
        }
        FT_Done_FreeType(library_);
    }
    EagerFace(const EagerFace&) = delete;
    EagerFace& operator=(const EagerFace&) = delete;

    bool ok() const { return ok_; }

    FontGlyph Glyph(uint32_t c) const
    {
        FontGlyph g;
        g.character = static_cast<uint16_t>(c);
        g.x = g.y = -1;
        const FT_UInt index = FT_Get_Char_Index(face_, c);
        if (FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT) == 0)
        {
            const FT_Glyph_Metrics& m = face_->glyph->metrics;
            g.w = Ceil(m.width);
            g.h = Ceil(face_->size->metrics.ascender + m.height - m.horiBearingY);
            g.shift = Ceil(m.horiAdvance);
            g.offset = Ceil(m.horiBearingX);
        }
        if (FT_HAS_KERNING(face_) && static_cast<int32_t>(c) >= first_ &&
            static_cast<int32_t>(c) <= last_)
        {
            for (const auto& [before, beforeIndex] : range_)
            {
                FT_Vector k{};
                if (FT_Get_Kerning(face_, beforeIndex, index, FT_KERNING_DEFAULT, &k) == 0 &&
                    k.x != 0)
                {
                    g.kerning.push_back({static_cast<uint16_t>(before), Ceil(k.x)});
                }
            }
        }
        return g;
    }

    // The space record: the advance of U+0020 and nothing else.
    FontGlyph Space() const
    {
        FontGlyph g;
        g.character = 32;
        if (FT_Load_Glyph(face_, FT_Get_Char_Index(face_, 32), FT_LOAD_DEFAULT) == 0)
        {
            g.shift = Ceil(face_->glyph->metrics.horiAdvance);
        }
        return g;
    }

    // The advance drawn for c: the space record's, the glyph's, else U+25AF's.
    int32_t Advance(uint32_t c) const
    {
        if (c == 32)
        {
            return Space().shift;
        }
        if (FT_Get_Char_Index(face_, c) != 0)
        {
            return Glyph(c).shift;
        }
        return FT_Get_Char_Index(face_, kMissingGlyphCharacter) != 0
                   ? Glyph(kMissingGlyphCharacter).shift
                   : 0;
    }

    // What the glyph cache leaves in a record it rendered: the bitmap's size below the ascender.
    FontGlyph Rendered(uint32_t c, bool antialiased) const
    {
        FontGlyph g = Glyph(c);
        FT_Load_Glyph(face_, FT_Get_Char_Index(face_, c), FT_LOAD_DEFAULT);
        FT_Render_Glyph(face_->glyph, antialiased ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO);
        const FT_GlyphSlot slot = face_->glyph;
        g.w = static_cast<int16_t>(slot->bitmap.width);
        g.h = static_cast<int16_t>(
            std::max<FT_Pos>(
                0, (face_->size->metrics.ascender - slot->metrics.horiBearingY + 63) >> 6) +
            static_cast<int32_t>(slot->bitmap.rows));
        return g;
    }

private:
    static int16_t Ceil(FT_Pos v) { return static_cast<int16_t>((v + 63) >> 6); }

    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    bool ok_ = false;
    int32_t first_ = 0;
    int32_t last_ = 0;
    std::vector<std::pair<uint32_t, FT_UInt>> range_;
};

void ExpectSameRecord(const FontGlyph& got, const FontGlyph& want)
{
    EXPECT_EQ(got.character, want.character);
    EXPECT_EQ(got.w, want.w);
    EXPECT_EQ(got.h, want.h);
    EXPECT_EQ(got.shift, want.shift);
    EXPECT_EQ(got.offset, want.offset);
    ASSERT_EQ(got.kerning.size(), want.kerning.size());
    for (size_t i = 0; i < got.kerning.size(); ++i)
    {
        EXPECT_EQ(got.kerning[i].character, want.kerning[i].character) << i;
        EXPECT_EQ(got.kerning[i].amount, want.kerning[i].amount) << i;
    }
}

}  // namespace

TEST_F(TrueTypeFonts, AFaceHasEveryCharacterButKernsOnlyInsideItsRange)
{
    const int32_t index = Font_AddFromFile("face.ttf", 12, true, false, 32, 1000);
    ASSERT_EQ(index, 0);
    EXPECT_STREQ(Font_GetName(0), "__newfont0");
    CFontKF& f = *Font_Get(0);
    EXPECT_STREQ(f.GetFontName(), "face.ttf");
    EXPECT_TRUE(f.GetBold());
    EXPECT_EQ(f.GetFirst(), 32);
    EXPECT_EQ(f.GetLast(), 255);
    EXPECT_EQ(f.antialias, 3);
    EXPECT_EQ(f.texelExpansion, 0.0f);
    EXPECT_TRUE(f.IsTrueType());
    EXPECT_EQ(f.GetPageEntry(), nullptr);
    EXPECT_GE(f.texture, 0);
    EXPECT_EQ(f.GetTexture(), f.texture);

    // One record per character of the face below 65536, plus the space record.
    std::set<uint32_t> wanted;
    for (uint32_t c : FaceCharacters())
    {
        if (c < 65536)
        {
            wanted.insert(c);
        }
    }
    ASSERT_EQ(f.GlyphCount(), wanted.size() + 1);
    size_t kerned = 0;
    for (size_t i = 0; i < f.GlyphCount(); ++i)
    {
        const FontGlyph& g = f.GlyphAt(i);
        SCOPED_TRACE(g.character);
        EXPECT_TRUE(g.character == 32 || wanted.count(g.character) == 1);
        if (g.character != 32 || g.x != 0)
        {
            // Nothing is rendered at set-up.
            EXPECT_EQ(g.x, -1);
            EXPECT_EQ(g.y, -1);
        }
        if (!g.kerning.empty())
        {
            ++kerned;
            EXPECT_GE(g.character, 32);
            EXPECT_LE(g.character, 255);
            for (const KerningPair& p : g.kerning)
            {
                EXPECT_GE(p.character, 32);
                EXPECT_LE(p.character, 255);
                EXPECT_NE(p.amount, 0);
            }
        }
    }
    EXPECT_GT(kerned, 0u);
    // A pair outside the range is never made: U+0100 follows nothing and is followed by nothing.
    EXPECT_TRUE(f.GetGlyph(0x100) != nullptr && f.GetGlyph(0x100)->kerning.empty());
    EXPECT_GT(f.lineHeight, 12);
}

// Records are filled from the face when first read, in whatever order the game reads them: each
// must equal the record of a set-up that loads every glyph at once, and a glyph drawn before it
// was ever read carries what the cache renders, with the kerning pairs it would have had.
TEST_F(TrueTypeFonts, GlyphsReadOnFirstUseEqualTheFaceLoadedAtOnce)
{
    struct Case
    {
        const char* file;  // as font_add is given it
        const char* path;  // of the same face, for the reference
        float size;
        int32_t first;
        int32_t last;
        size_t step;  // every step-th record is compared
    };
    const Case cases[] = {
        {"face.ttf", kDejaVu, 12, 32, 255, 1},
        {"face.ttf", kDejaVu, 30, 65, 127, 1},
        {kCjkName, kCjk, 12, 32, 255, 11},
        {kCjkName, kCjk, 30, 32, 127, 11},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.file << " at " << c.size);
        if (!std::filesystem::exists(c.path))
        {
            continue;  // the CJK collection is not installed
        }
        Font_Init();
        const int32_t index = Font_AddFromFile(c.file, c.size, false, false, c.first, c.last);
        ASSERT_GE(index, 0);
        CFontKF& f = *Font_Get(index);
        const EagerFace eager(c.path, c.size, c.first, c.last);
        ASSERT_TRUE(eager.ok());
        const size_t n = f.GlyphCount();
        ASSERT_GT(n, 100u);

        // Drawn first: the cache renders over the metrics, the kerning stays. 'V' kerns after
        // 'A' in DejaVu; U+00C5 is in the first range only; U+01D7 and U+0102 reach above the
        // ascender, where the rendered height is not the measured one; U+4E2D is a CJK glyph.
        for (uint32_t ch : {0x56u, 0xC5u, 0x1D7u, 0x102u, 0x4E2Du})
        {
            SCOPED_TRACE(ch);
            // The CJK face has neither U+01D7 nor U+25AF to stand for it.
            const FontGlyph* drawn = f.GetGlyph(ch);
            if (drawn != nullptr && drawn->character == ch)
            {
                ExpectSameRecord(*drawn, eager.Rendered(ch, f.antialias != 0));
            }
        }
        // A width measured before the records of the text were read (but 'V').
        const std::u32string text = U"AVATAR Wave \u00e9t\u00e9 \u4e2d\u6587";
        int32_t expected = 0;
        for (char32_t ch : text)
        {
            expected += eager.Advance(ch);
        }
        std::vector<uint32_t> line(text.begin(), text.end());
        line.push_back(0);
        EXPECT_EQ(f.GetStringWidth(line.data(), 0), expected);
        // Every record, or a spread of them, in a scrambled order, then the records of the range.
        std::vector<size_t> order;
        for (size_t i = 0; i < n; i += c.step)
        {
            order.push_back(i * 7919 % n);
        }
        for (size_t i = 0; i < n; ++i)
        {
            if (f.glyphs[i].character >= c.first && f.glyphs[i].character <= c.last)
            {
                order.push_back(i);
            }
        }
        size_t kerned = 0;
        for (size_t i : order)
        {
            const FontGlyph& g = f.GlyphAt(i);
            SCOPED_TRACE(testing::Message() << "record " << i << " U+" << std::hex << g.character);
            const bool space = g.character == 32 && (i == 0 || f.glyphs[i - 1].character != 32);
            if (space)
            {
                ExpectSameRecord(g, eager.Space());
                EXPECT_EQ(g.x, 0);
            }
            else if (g.x == -1)
            {
                ExpectSameRecord(g, eager.Glyph(g.character));
            }
            kerned += g.kerning.empty() ? 0 : 1;
            if (testing::Test::HasFailure())
            {
                return;
            }
        }
        if (std::string(c.path) == kDejaVu)
        {
            EXPECT_GT(kerned, 0u);
        }
        Font_Shutdown();
    }
}

TEST_F(TrueTypeFonts, FilesThatCannotBeUsedLogAndAddNothing)
{
    std::ofstream(saveArea + "bad.ttf") << "not a font at all";
    struct Case
    {
        const char* file;
        const char* log;
    };
    const Case cases[] = {
        {"missing.ttf", "FreeType :: unable to find font file missing.ttf\n"},
        {"bad.ttf", "FreeType :: error = 00000055(85) :: Unable to open font file bad.ttf\n"},
        // Outside the save area and the program folder, only plain names are searched for.
        {"../fonts/DejaVuSans.ttf",
         "FreeType :: unable to find font file ../fonts/DejaVuSans.ttf\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        int32_t index = 0;
        const std::string log =
            DebugOutput([&] { index = Font_AddFromFile(c.file, 12, false, false, 32, 127); });
        EXPECT_EQ(index, -1);
        // The sandbox may log its refusal first.
        EXPECT_TRUE(log.size() >= std::string(c.log).size() &&
                    log.compare(log.size() - std::string(c.log).size(), std::string::npos, c.log) ==
                        0)
            << log;
        EXPECT_EQ(Font_TableLength(), 0);
    }
}

TEST_F(TrueTypeFonts, SystemFontsAreFoundByPlainName)
{
    struct Case
    {
        const char* name;
        bool found;
    };
    const Case cases[] = {
        {"DejaVuSans.ttf", true},
        {"DejaVuSans", true},  // ".ttf" is tried second
        {"dejavusans.TTF", true},
        {"NoSuchFace.ttf", false},
        {"dejavu/DejaVuSans.ttf", false},
        {"..\\DejaVuSans.ttf", false},
        {"", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindSystemFont(c.name), c.found);
        bool found = false;
        const std::vector<std::byte> bytes = ReadSystemFont(c.name, &found);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(!bytes.empty(), c.found);
    }
    EXPECT_EQ(Font_AddFromFile("DejaVuSans", 10, false, false, 32, 127), 0);
}

TEST(GlyphCacheLayout, PageSizeHalvesUntilTheGlyphsFitAndStaysUsable)
{
    // A face of advance 10 and line height 20 at its size: cells of 10 x 23, footprint 14 x 24.
    FT_SizeRec size{};
    size.metrics.max_advance = 10 * 64;
    size.metrics.height = 20 * 64;
    FT_FaceRec face{};
    face.size = &size;
    struct Case
    {
        int32_t requested;
        int32_t glyphs;
        int32_t page;
        int32_t cells;
    };
    const Case cases[] = {
        {1024, 96, 256, 96},       // 1024 and 512 hold far more; 256 x 256 / 336 = 195 <= 384
        {1024, 5000, 1024, 3400},  // 40 rows of 85 cells
        {128, 96, 128, 40},        // never larger than asked: 4 rows of 10 cells
        {64, 1, 32, 1},
        {0, 96, 29, 2},  // any stored size keeps room for one cell with its borders
        {-64, 96, 29, 2},
        {1 << 20, 1 << 28, GR_D3D_GetMaxTextureSize(), 1},  // cells not checked here
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.requested << " " << c.glyphs);
        const int32_t page = GlyphCache::PageSize(c.requested, &face, c.glyphs);
        EXPECT_EQ(page, c.page);
        if (c.requested == 1 << 20)
        {
            continue;
        }
        GlyphCache cache;
        ASSERT_TRUE(cache.Init(page, &face, c.glyphs));
        EXPECT_EQ(cache.cellWidth, 10);
        EXPECT_EQ(cache.cellHeight, 23);
        EXPECT_EQ(cache.cellCount, c.cells);
        EXPECT_EQ(cache.cells.front().x, 2);
        EXPECT_EQ(cache.cells.front().y, 2);
        // Every cell lies inside the texture.
        for (const GlyphCell& cell : cache.cells)
        {
            EXPECT_LE(cell.x + cache.cellWidth, page);
            EXPECT_LE(cell.y + cache.cellHeight, page);
        }
        if (c.cells > 10)
        {
            EXPECT_EQ(cache.cells[1].x, 14);
            // A row ends when x passes the page size less a cell width.
            const size_t rowLength = page == 256 ? 21 : page == 1024 ? 85 : 10;
            EXPECT_EQ(cache.cells[rowLength - 1].y, 2);
            EXPECT_EQ(cache.cells[rowLength].x, 2);
            EXPECT_EQ(cache.cells[rowLength].y, 27);
        }
        GR_Texture_Free(cache.texture);
        cache.Reset();
    }
}

TEST_F(TrueTypeFonts, CellsAreReusedInTheOrderTheyWereGiven)
{
    // A tiny page: only a few cells.
    g_gameGlobals.fontTexturePageSize = 0;
    ASSERT_EQ(Font_AddFromFile("face.ttf", 12, false, false, 32, 127), 0);
    CFontKF& f = *Font_Get(0);
    ASSERT_NE(f.cache, nullptr);
    const int32_t cells = f.cache->cellCount;
    ASSERT_GE(cells, 1);
    ASSERT_LT(cells, 10);
    // Fill every cell, then use the first glyph again: its use does not keep it.
    std::vector<uint32_t> chars;
    for (int32_t i = 0; i <= cells; ++i)
    {
        chars.push_back('a' + static_cast<uint32_t>(i));
    }
    for (int32_t i = 0; i < cells; ++i)
    {
        ASSERT_NE(f.GetGlyph(chars[i]), nullptr);
    }
    const FontGlyph* first = f.GetGlyph(chars[0]);
    const int16_t firstX = first->x;
    const int16_t firstY = first->y;
    EXPECT_NE(firstX, -1);
    const FontGlyph* next = f.GetGlyph(chars[static_cast<size_t>(cells)]);
    // The new glyph took the first glyph's cell, which was assigned longest ago.
    EXPECT_EQ(first->x, -1);
    EXPECT_EQ(first->y, -1);
    EXPECT_EQ(next->x, firstX);
    EXPECT_EQ(next->y, firstY);
    // Drawn again, the first glyph renders into the next cell in turn.
    const FontGlyph* again = f.GetGlyph(chars[0]);
    EXPECT_NE(again->x, -1);
    EXPECT_GT(again->w, 0);
}

TEST_F(TrueTypeFonts, EvictingAGlyphUsedThisFrameFlushesTheBatchFirst)
{
    g_gameGlobals.fontTexturePageSize = 0;
    ASSERT_EQ(Font_AddFromFile("face.ttf", 12, false, false, 32, 127), 0);
    CFontKF& f = *Font_Get(0);
    ASSERT_NE(f.cache, nullptr);
    const int32_t cells = f.cache->cellCount;
    ASSERT_LT(cells, 40);
    static int s_flushes = 0;
    s_flushes = 0;
    VertexBatch_SetObserver(
        [](int, uint32_t, const CTexture*, std::span<const std::byte>, int) { ++s_flushes; });
    // Pending quads that sample the cache's texture.
    auto queue = [&] {
        std::memset(VertexBatch_Alloc(4, f.cache->textureObject, kVertexFormat24, 6), 0, 6 * 24);
    };
    char next = '!';
    for (int32_t i = 0; i < cells; ++i)
    {
        ASSERT_NE(f.GetGlyph(static_cast<uint32_t>(next++)), nullptr);
    }
    queue();
    ASSERT_EQ(s_flushes, 0);
    // The oldest cell was drawn from this frame: the queued quads go out before it changes.
    f.GetGlyph(static_cast<uint32_t>(next++));
    EXPECT_EQ(s_flushes, 1);
    // In a later frame the cells drawn from before are replaced without a flush.
    VertexBatch_Flush();
    VertexBatch_EndFrame();
    s_flushes = 0;
    queue();
    for (int32_t i = 0; i < cells; ++i)
    {
        f.GetGlyph(static_cast<uint32_t>(next++));
    }
    EXPECT_EQ(s_flushes, 0);
    // The first glyph placed in this frame is evicted next: that flushes again.
    f.GetGlyph(static_cast<uint32_t>(next++));
    EXPECT_EQ(s_flushes, 1);
    VertexBatch_SetObserver(nullptr);
}

TEST_F(TrueTypeFonts, RenderingStaysInsideTheCellsAndMonochromeIsAllOrNothing)
{
    for (bool antialiased : {true, false})
    {
        SCOPED_TRACE(antialiased);
        Font_Init();
        Font_SetAddAntialias(antialiased);
        const int32_t index = Font_AddFromFile("face.ttf", 40, false, false, 32, 127);
        ASSERT_GE(index, 0);
        CFontKF& f = *Font_Get(index);
        // Tall glyphs among them: an integral sign and a capital with a ring and an accent.
        for (uint32_t c : {0x222Bu, 0x1FAu, 103u, 87u, 64u})
        {
            ASSERT_NE(f.GetGlyph(c), nullptr);
        }
        const CTexture* t = f.cache->textureObject;
        ASSERT_NE(t, nullptr);
        std::set<uint32_t> alphas;
        for (int y = 0; y < t->height; ++y)
        {
            for (int x = 0; x < t->width; ++x)
            {
                const uint32_t texel = t->pixels[static_cast<size_t>(y) * t->width + x];
                bool inCell = false;
                for (const GlyphCell& cell : f.cache->cells)
                {
                    inCell = inCell || (cell.glyph != nullptr && x >= cell.x &&
                                        x < cell.x + f.cache->cellWidth && y >= cell.y &&
                                        y < cell.y + f.cache->cellHeight);
                }
                if (!inCell)
                {
                    ASSERT_EQ(texel, 0x00FFFFFFu) << x << "," << y;
                }
                EXPECT_EQ(texel & 0xFFFFFF, 0xFFFFFFu);
                alphas.insert(texel >> 24);
            }
        }
        EXPECT_EQ(alphas.count(255), 1u);
        if (antialiased)
        {
            EXPECT_GT(alphas.size(), 2u);
        }
        else
        {
            EXPECT_EQ(alphas, (std::set<uint32_t>{0, 255}));
        }
        Font_Shutdown();
    }
}

}  // namespace true_type_test
