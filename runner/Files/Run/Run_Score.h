// The high-score table: the ten best {name, score} pairs of the game, best first.
//
// It starts from ten default entries ("<nobody>", 0), is read from "hiscore.dat" in the save
// folder while the built-ins are registered and written back there at shutdown when a score was
// entered since. The file: "HISC", the total length (u32), then the ten entries in place order,
// each {name length n (u32, 0 for no name), n bytes, padding 0xF0 up to a multiple of 4, score
// (s32, 0 for no name)}; all integers little-endian.
//
// Thread: main thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace runner
{

constexpr int kScorePlaces = 10;
constexpr const char* kScoreDefaultName = "<nobody>";
constexpr const char* kScoreFileName = "hiscore.dat";

// Every place gets the default name and score 0.
void Score_Init();
// The same reset for highscore_clear; nothing is marked changed.
void Score_Clear();
// Enters the pair above the first place with a lower score (ties go below the existing ones),
// dropping place 10; a score not above place 10's is not entered.
void Score_Add(std::string_view name, int32_t score);
// The name and score at a place from 1 to 10; "" and 0 for any other place.
std::string Score_GetName(int place);
int32_t Score_GetValue(int place);
// Reads "hiscore.dat" from the save folder; a missing, short or foreign file leaves the table,
// and a name longer than 256 bytes stops the reading there.
void Score_Load();
// Writes "hiscore.dat" when a score was entered since the last load or save. A file that cannot
// be written keeps the table marked, so a later save tries again.
void Score_Save();
bool Score_Changed();

// The bytes of "hiscore.dat" for the current table.
std::vector<uint8_t> Score_Serialise();

}  // namespace runner
