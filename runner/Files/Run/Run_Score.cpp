/*
 * Keeps a high-score table in memory, sorted from best to worst, and moves it to and from a small
 * binary file. Score_Add inserts a result and sets g_changed; Score_Save writes only while that
 * mark is set and clears it once the file is written. The file holds a four-byte tag, its total
 * size, then for each place a name length, the name padded to four bytes, and the score, all
 * numbers little-endian.
 */
#include "Files/Run/Run_Score.h"

#include "Files/Support/LoadSave.h"
#include "Platform/Console.h"

#include <cstring>
#include <optional>
#include <span>

namespace runner
{

namespace
{

constexpr size_t kMaxNameLength = 256;
constexpr uint8_t kPadding = 0xF0;

struct ScorePlace
{
    std::optional<std::string> name;
    int32_t score = 0;
};

ScorePlace g_places[kScorePlaces];
bool g_changed = false;

void PutU32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
    {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

// Each byte is widened to uint32_t first, so the shift by 24 cannot reach the sign bit of an int.
uint32_t GetU32(const uint8_t* at)
{
    return uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24;
}

}  // namespace

void Score_Init()
{
    for (ScorePlace& place : g_places)
    {
        place = ScorePlace{std::string(kScoreDefaultName), 0};
    }
}

void Score_Clear()
{
    Score_Init();
}

// A score must beat the last place to enter. Equal scores keep their order: with 50, 30, 30, 10 a
// new 30 goes to index 3.
void Score_Add(std::string_view name, int32_t score)
{
    if (score <= g_places[kScorePlaces - 1].score)
    {
        return;
    }
    int at = 0;
    while (at < kScorePlaces && g_places[at].score >= score)
    {
        ++at;
    }
    // Runs from the bottom up so that no place is overwritten before it has moved; the last one
    // drops out.
    for (int i = kScorePlaces - 1; i > at; --i)
    {
        g_places[i] = std::move(g_places[i - 1]);
    }
    // The saved table refuses a name over 256 bytes, and would drop it with every place after
    // it: a longer name is cut to 256 bytes, before a character it would split.
    if (name.size() > kMaxNameLength)
    {
        size_t length = kMaxNameLength;
        // A byte of the form 10xxxxxx continues a UTF-8 character. If a three-byte character
        // starts at byte 255, the cut moves from 256 back to 255.
        while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
        {
            --length;
        }
        name = name.substr(0, length);
    }
    g_places[at] = ScorePlace{std::string(name), score};
    g_changed = true;
}

std::string Score_GetName(int place)
{
    if (place < 1 || place > kScorePlaces)
    {
        return {};
    }
    return g_places[place - 1].name.value_or(std::string());
}

int32_t Score_GetValue(int place)
{
    return place >= 1 && place <= kScorePlaces ? g_places[place - 1].score : 0;
}

bool Score_Changed()
{
    return g_changed;
}

// Stops at the first damaged place: those already read stay, and the rest keep what they held
// before.
void Score_Load()
{
    g_changed = false;
    int size = 0;
    const ManagedText file = LoadSave_ReadSaveFile(kScoreFileName, &size);
    if (file == nullptr || size < 8 || std::memcmp(file.get(), "HISC", 4) != 0)
    {
        return;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(file.get());
    const uint32_t total = GetU32(bytes + 4);
    if (total > static_cast<uint32_t>(size))
    {
        return;
    }
    size_t at = 8;
    for (ScorePlace& place : g_places)
    {
        if (at + 4 > total)
        {
            return;
        }
        const uint32_t length = GetU32(bytes + at);
        at += 4;
        // Tested before the rounding, since length + 3u is 32-bit arithmetic and would wrap for a
        // huge length.
        if (length > kMaxNameLength)
        {
            return;
        }
        // Rounds up to a multiple of four: 5 becomes 8, and 8 stays 8.
        const size_t padded = (length + 3u) & ~size_t{3};
        if (at + padded + 4 > total)
        {
            return;
        }
        std::optional<std::string> name;
        if (length > 0)
        {
            name = std::string(reinterpret_cast<const char*>(bytes + at), length);
        }
        at += padded;
        place.name = std::move(name);
        place.score = static_cast<int32_t>(GetU32(bytes + at));
        at += 4;
    }
}

std::vector<uint8_t> Score_Serialise()
{
    std::vector<uint8_t> out = {'H', 'I', 'S', 'C'};
    // Holds the place of the total size, which is filled in at bytes 4 to 7 once the length is
    // known.
    PutU32(out, 0);
    for (const ScorePlace& place : g_places)
    {
        if (!place.name)
        {
            PutU32(out, 0);
            PutU32(out, 0);
            continue;
        }
        const std::string& name = *place.name;
        PutU32(out, static_cast<uint32_t>(name.size()));
        out.insert(out.end(), name.begin(), name.end());
        // The outer % 4 turns a full 4 into 0: a 5-byte name gets 3 padding bytes, an 8-byte name
        // none.
        out.insert(out.end(), (4 - name.size() % 4) % 4, kPadding);
        PutU32(out, static_cast<uint32_t>(place.score));
    }
    const auto total = static_cast<uint32_t>(out.size());
    for (int i = 0; i < 4; ++i)
    {
        out[4 + i] = static_cast<uint8_t>(total >> (8 * i));
    }
    return out;
}

void Score_Save()
{
    if (!g_changed)
    {
        return;
    }
    const std::vector<uint8_t> bytes = Score_Serialise();
    if (LoadSave_WriteSaveFile(kScoreFileName, std::as_bytes(std::span(bytes))))
    {
        g_changed = false;
    }
    else
    {
        GetDebugConsole().Output("Score: %s could not be written; the table stays marked\n",
                                 kScoreFileName);
    }
}

}  // namespace runner
