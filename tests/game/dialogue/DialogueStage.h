// Helpers of the dialogue tests: a test room tagged as the story rooms of the game folder are, a
// reader standing in for the player (the fields the handles and the walk-away close read), story
// text files written as rows, and what a dialogue box shows.
#pragma once

#include "game/GameFixture.h"
#include "game/core/Game.h"
#include "game/framework/ScriptActors.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace dialoguetest
{

// The interaction key of a new game: E.
inline constexpr int32_t kInteractKey = 69;
// The tags of the test room: the first names its story folder, the second plays no part.
inline constexpr const char* kStoryTag = "map_test";

// The test room with the story tags, a grey background (so that the black letterbox bars show)
// and the game manager, which counts the dialogue cool-down down and holds the globals.
inline wadgen::GameRoom StoryRoom()
{
    wadgen::GameRoom room;
    room.name = "room_test";
    room.tags = {kStoryTag, "map_other"};
    room.backgroundColour = 0x808080;
    room.instances.push_back({game::obj_game_manager.index, 0, 0});
    return room;
}

// The debug console speaks (to the runner's output) in a run with this.
inline gametest::GameRun& SpeakingConsole(gametest::GameRun& run)
{
    return run.option("-debugoutput").option(testing::TempDir() + "dialogue_console.txt");
}

inline gametest::GameRun StoryRun()
{
    gametest::GameRun run;
    run.room(StoryRoom());
    SpeakingConsole(run);
    return run;
}

// A player standing in for the reader at (x, y) with its hand on that point and a reach of 200.
inline game::Value MakeReader(double x, double y)
{
    using namespace game;
    const Value player = instance_create_layer(x, y, "Instances_obj", obj_player);
    for (Inst p : with(player))
    {
        p["hand_origin_x"_v] = x;
        p["hand_origin_y"_v] = y;
        p["hand_x"_v] = x;
        p["hand_y"_v] = y;
        p["hand_range"_v] = 200;
    }
    return player;
}

// Moves the reader and its hand to (x, y).
inline void MoveReader(const game::Value& player, double x, double y)
{
    using namespace game;
    for (Inst p : with(player))
    {
        p["x"_v] = x;
        p["y"_v] = y;
        p["hand_origin_x"_v] = x;
        p["hand_origin_y"_v] = y;
        p["hand_x"_v] = x;
        p["hand_y"_v] = y;
    }
}

// One CSV row of a story text file: twelve fields, the page text "kr" first.
struct StoryRow
{
    std::string kr{}, voice{}, pitch{}, speed{}, colour{}, sprite{}, en{}, ja{}, zh{}, es{}, de{},
        pt{};
};

inline std::string StoryCsv(const std::vector<StoryRow>& pages,
                            const StoryRow& defaults = {"", "snd_0", "1", "1", "16777215", "spr_0"})
{
    // Fields with a comma or a quote are quoted, their quotes doubled.
    auto field = [](const std::string& f) {
        if (f.find_first_of(",\"") == std::string::npos)
        {
            return f;
        }
        std::string quoted = "\"";
        for (const char c : f)
        {
            quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        }
        return quoted + "\"";
    };
    auto line = [&](const StoryRow& r) {
        std::string text;
        for (const std::string* f : {&r.kr, &r.voice, &r.pitch, &r.speed, &r.colour, &r.sprite,
                                     &r.en, &r.ja, &r.zh, &r.es, &r.de, &r.pt})
        {
            text += (text.empty() && f == &r.kr ? "" : ",") + field(*f);
        }
        return text + "\n";
    };
    std::string text = "kr,voice,pitch,speed,colour,sprite,en,ja,zh,es,de,pt\n" + line(defaults);
    for (const StoryRow& page : pages)
    {
        text += line(page);
    }
    return text;
}

// The path of a story text file of the test room, below the save folder or the game folder.
inline std::string StoryPath(const std::string& object, const std::string& key)
{
    return std::string("text_story/") + kStoryTag + "/" + object + "/" + key + ".csv";
}

// Opens a box as an instance of the type `opener` at (x, y) does it; the opener is returned.
inline game::Value OpenBox(game::Obj opener, const char* key, double x = 960, double y = 540,
                           const game::Value& allMap = 0)
{
    using namespace game;
    const Value who = instance_create_layer(x, y, "Instances_obj", opener);
    frameworktest::CallAs(who, "gui_contextBox_create"_v, key, allMap);
    return who;
}

// The first dialogue box, or noone.
inline game::Value Box()
{
    using namespace game;
    return instance_exists(obj_gui_textBox).truthy() ? instance_find(obj_gui_textBox, 0)
                                                     : Value(noone);
}

// The number of characters the box showed in its last Draw GUI.
inline int Shown(const game::Value& box)
{
    using namespace game;
    return string_length(of(box)["text_now"_v]).toInt();
}

}  // namespace dialoguetest
