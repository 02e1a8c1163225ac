// The story texts the game's rooms ask for. A dialogue box finds its text file by the room's first
// asset tag, the opener's object type name and a story key ("text_story/<tag>/<object>/<key>.csv");
// the data file's writer needs to know, for every room of the table, which files its openers will
// ask for. Each object type that opens dialogue boxes says so once, in its own file, beside the
// code that opens them:
//
//   GAME_STORY_KEYS(obj_contextHandle_parent, {{"context_id"_v, "text_1"}})
//       its instances ask for the key their `context_id` holds: "text_1" unless a room's entry
//       sets another ("noone" asks for none)
//   GAME_STORY_KEYS(obj_text_policeAllDead, {}, {}, {{"text_2", "text_3"}})
//       from "text_2" it moves on to "text_3" by itself
//   GAME_STORY_KEYS(obj_sign_stone_parent, {{"context_id"_v, "noone"}}, {}, {}, {"_day", "_night"})
//       it asks for its key with one of the endings
//
// A type's children ask as it does, under their own names; a child's own declaration adds to its
// parent's (a variable it names takes the child's value).
//
// Thread: registration before main; the queries run on any one thread after it.
#pragma once

#include "game/core/Names.h"
#include "game/core/Objects.h"

#include <string>
#include <utility>
#include <vector>

namespace game
{

struct StoryKeyDecl
{
    int32_t object = -1;
    // The variables that hold the keys a room's entries may set, each with the value it has
    // before them (the type's PreCreate).
    std::vector<std::pair<Var, const char*>> variables;
    // Keys asked for whatever the entries set (the type sets them in its Create or on its own).
    std::vector<const char*> own = {};
    // A key and the key the type moves on to from it by itself.
    std::vector<std::pair<const char*, const char*>> next = {};
    // Endings added to every key before it is asked for; none: the key as it is.
    std::vector<const char*> endings = {};
};

struct StoryKeyRegistrar
{
    explicit StoryKeyRegistrar(StoryKeyDecl decl);
};

// The key that asks for no text.
inline constexpr const char* kNoStoryKey = "noone";

// The asset tag of a room of the table, which names the folder of its story texts: the room's
// own name, so that every room has a folder of its own.
std::string RoomStoryTag(const char* room);

// A story text that a room asks for: the opener's object type name and the key.
struct RoomStoryText
{
    std::string object;
    std::string key;
    bool operator<(const RoomStoryText& o) const
    {
        return object != o.object ? object < o.object : key < o.key;
    }
    bool operator==(const RoomStoryText& o) const = default;
};

// What the instances the data file places in a room of the table ask for, sorted, each once
// (RoomPlacements in RoomEntry.h: the keys their entries set, or their types' own); none for a
// room that places no opener.
std::vector<RoomStoryText> RoomStoryTexts(const char* room);

}  // namespace game

#define GAME_STORY_KEYS(object, ...)                               \
    static const ::game::StoryKeyRegistrar GameStoryKeys_##object( \
        ::game::StoryKeyDecl{::game::object.index, __VA_ARGS__})
