// obj_npc_rabbit_worker: the working rabbit in its "skin_worker". It talks only when its room gives
// it a story text, through a plain handle 100 px above it, and works on while its box is open; at
// full night it always becomes the night rabbit monster, and its death is no rabbit kill.
#include "game/core/Creatures.h"
#include "game/villagers/RabbitVillager.h"

namespace game
{

namespace npc_rabbit_worker_detail
{

const villager::Config kConfig = [] {
    villager::Config c;
    c.hp = stats::obj_npc_rabbit_worker.hp;
    c.wanderSpeed = stats::obj_npc_rabbit_worker.walk;
    c.hurt = stats::obj_npc_rabbit_worker.hit;
    c.handleY = -stats::obj_npc_rabbit_worker.handle;
    c.talk = villager::Talk::Works;
    c.skin = "skin_worker";
    c.nightForm = obj_npc_rabbit_monster;
    c.killForm = obj_npc_rabbitWalker;
    c.killFormRule = villager::KillForm::AtHalfNight;
    c.destroysHandle = true;
    return c;
}();

}  // namespace npc_rabbit_worker_detail

VILLAGER_COMMON_METHODS(obj_npc_rabbit_worker, npc_rabbit_worker_detail::kConfig)
GAME_STORY_KEYS(obj_npc_rabbit_worker,
                {{"context_id"_v, npc_rabbit_worker_detail::kConfig.contextDefault}});
VILLAGER_TRADE_METHOD(obj_npc_rabbit_worker, rabbit_quest)

GAME_EVENT(obj_npc_rabbit_worker, PreCreate, 0)
{
    villager::PreCreate(self, npc_rabbit_worker_detail::kConfig, false);
}

GAME_EVENT(obj_npc_rabbit_worker, Create, 0)
{
    villager::Create(
        self, npc_rabbit_worker_detail::kConfig,
        VILLAGER_METHODS(obj_npc_rabbit_worker,
                         VILLAGER_METHOD_ROW(obj_npc_rabbit_worker, rabbit_quest), nullptr));
}

GAME_EVENT(obj_npc_rabbit_worker, Step, 0)
{
    villager::Step(self, npc_rabbit_worker_detail::kConfig);
}

GAME_EVENT(obj_npc_rabbit_worker, Draw, 0)
{
    villager::Draw(self, npc_rabbit_worker_detail::kConfig);
}

GAME_EVENT(obj_npc_rabbit_worker, Destroy, 0)
{
    villager::Destroy(self, npc_rabbit_worker_detail::kConfig);
}

GAME_EVENT(obj_npc_rabbit_worker, CleanUp, 0)
{
    villager::CleanUp(self, npc_rabbit_worker_detail::kConfig);
}

GAME_EVENT(obj_npc_rabbit_worker, Other, 59)
{
    villager::AnimationEvent(self);
}

}  // namespace game
