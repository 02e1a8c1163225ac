// obj_npc_fish: the fish villager, a talking ("text_1" unless its room says otherwise) and trading
// villager of 5 hit points that swims on the swimming grid over its whole wander range. Each hit
// leaves a crime marker. At full night the fish monster takes its place with its trade state and
// wander box (and gives them back by day), unless it is marked to vanish on "veryVery_easy"; a
// killed one darkens the world by 0.1 and leaves its return item and meat.
#include "game/core/Creatures.h"
#include "game/villagers/RabbitVillager.h"

namespace game
{

namespace npc_fish_detail
{

const villager::Config kConfig = [] {
    villager::Config c;
    c.hp = stats::obj_npc_fish.hp;
    c.wanderSpeed = stats::obj_npc_fish.walk;
    c.hurt = stats::obj_npc_fish.hit;
    c.handleY = -stats::obj_npc_fish.handle;
    c.contextDefault = "text_1";
    c.keepsSkin = true;
    c.tradeMethod = "fish_quest"_v;
    c.box = villager::WanderBox::Full;
    c.swims = true;
    c.marksCrime = true;
    c.nightForm = obj_npc_fishMonster;
    c.nightExempt = true;
    c.handsOver = true;
    c.destroysHandle = true;
    c.emitterAtRoomEnd = true;
    return c;
}();

}  // namespace npc_fish_detail

VILLAGER_COMMON_METHODS(obj_npc_fish, npc_fish_detail::kConfig)
GAME_STORY_KEYS(obj_npc_fish, {{"context_id"_v, npc_fish_detail::kConfig.contextDefault}});
VILLAGER_TRADE_METHOD(obj_npc_fish, fish_quest)

GAME_EVENT(obj_npc_fish, PreCreate, 0)
{
    villager::PreCreate(self, npc_fish_detail::kConfig, true);
}

GAME_EVENT(obj_npc_fish, Create, 0)
{
    villager::Create(
        self, npc_fish_detail::kConfig,
        VILLAGER_METHODS(obj_npc_fish, VILLAGER_METHOD_ROW(obj_npc_fish, fish_quest), nullptr));
}

GAME_EVENT(obj_npc_fish, Step, 0)
{
    villager::Step(self, npc_fish_detail::kConfig);
}

GAME_EVENT(obj_npc_fish, Draw, 0)
{
    villager::Draw(self, npc_fish_detail::kConfig);
}

GAME_EVENT(obj_npc_fish, Destroy, 0)
{
    villager::Destroy(self, npc_fish_detail::kConfig);
}

GAME_EVENT(obj_npc_fish, CleanUp, 0)
{
    villager::CleanUp(self, npc_fish_detail::kConfig);
}

GAME_EVENT(obj_npc_fish, Other, 5)
{
    villager::RoomEnd(self, npc_fish_detail::kConfig);
}

GAME_EVENT(obj_npc_fish, Other, 59)
{
    villager::AnimationEvent(self);
}

}  // namespace game
