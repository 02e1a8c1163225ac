// obj_npc_rabbit: the rabbit villager, the head of the villager family. It idles and wanders
// around its spot, talks through a handle 240 px above it, trades, bleeds and dies (darkening the
// world), and at full night gives way to the night rabbit monster, unless it is marked to vanish
// on "veryVery_easy".
#include "game/core/Creatures.h"
#include "game/villagers/RabbitVillager.h"

namespace game
{

namespace npc_rabbit_detail
{

const villager::Config kConfig = [] {
    villager::Config c;
    c.hp = stats::obj_npc_rabbit.hp;
    c.wanderSpeed = stats::obj_npc_rabbit.walk;
    c.hurt = stats::obj_npc_rabbit.hit;
    c.handleY = -stats::obj_npc_rabbit.handle;
    c.nightForm = obj_npc_rabbit_monster;
    c.nightExempt = true;
    c.killForm = obj_npc_rabbitWalker;
    c.killFormRule = villager::KillForm::AtHalfNight;
    c.countsKills = true;
    return c;
}();

}  // namespace npc_rabbit_detail

VILLAGER_COMMON_METHODS(obj_npc_rabbit, npc_rabbit_detail::kConfig)
GAME_STORY_KEYS(obj_npc_rabbit, {{"context_id"_v, npc_rabbit_detail::kConfig.contextDefault}});
VILLAGER_TRADE_METHOD(obj_npc_rabbit, rabbit_quest)

GAME_EVENT(obj_npc_rabbit, PreCreate, 0)
{
    villager::PreCreate(self, npc_rabbit_detail::kConfig, true);
}

GAME_EVENT(obj_npc_rabbit, Create, 0)
{
    villager::Create(self, npc_rabbit_detail::kConfig,
                     VILLAGER_METHODS(obj_npc_rabbit,
                                      VILLAGER_METHOD_ROW(obj_npc_rabbit, rabbit_quest), nullptr));
}

GAME_EVENT(obj_npc_rabbit, Step, 0)
{
    villager::Step(self, npc_rabbit_detail::kConfig);
}

GAME_EVENT(obj_npc_rabbit, Draw, 0)
{
    villager::Draw(self, npc_rabbit_detail::kConfig);
}

GAME_EVENT(obj_npc_rabbit, Destroy, 0)
{
    villager::Destroy(self, npc_rabbit_detail::kConfig);
}

GAME_EVENT(obj_npc_rabbit, CleanUp, 0)
{
    villager::CleanUp(self, npc_rabbit_detail::kConfig);
}

GAME_EVENT(obj_npc_rabbit, Other, 59)
{
    villager::AnimationEvent(self);
}

}  // namespace game
