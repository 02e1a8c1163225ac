// obj_npc_sheepWorker: the working sheep in its "skin_worker". It talks through a handle 200 px
// above it, walks at speed 5 and asks for its item 300 px above it. At full night it leaves its
// return item and becomes the ship undertaker; a killed one darkens the world by 0.3, leaves its
// return item and releases the undertaker unless it is marked to vanish on "veryVery_easy".
#include "game/core/Creatures.h"
#include "game/villagers/RabbitVillager.h"

namespace game
{

namespace npc_sheepWorker_detail
{

const villager::Config kConfig = [] {
    villager::Config c;
    c.hp = stats::obj_npc_sheepWorker.hp;
    c.wanderSpeed = stats::obj_npc_sheepWorker.walk;
    c.hurt = stats::obj_npc_sheepWorker.hit;
    c.handleY = -stats::obj_npc_sheepWorker.handle;
    c.skin = "skin_worker";
    c.bubbleY = -300;
    c.nightForm = obj_npc_shipUndertaker;
    c.nightDropsReturn = true;
    c.killDarkness = 0.3;
    c.killDropsMeat = false;
    c.killForm = obj_npc_shipUndertaker;
    c.killFormRule = villager::KillForm::UnlessExempt;
    c.destroysHandle = true;
    return c;
}();

}  // namespace npc_sheepWorker_detail

VILLAGER_COMMON_METHODS(obj_npc_sheepWorker, npc_sheepWorker_detail::kConfig)
GAME_STORY_KEYS(obj_npc_sheepWorker,
                {{"context_id"_v, npc_sheepWorker_detail::kConfig.contextDefault}});
VILLAGER_TRADE_METHOD(obj_npc_sheepWorker, rabbit_quest)

GAME_EVENT(obj_npc_sheepWorker, PreCreate, 0)
{
    villager::PreCreate(self, npc_sheepWorker_detail::kConfig, true);
}

GAME_EVENT(obj_npc_sheepWorker, Create, 0)
{
    villager::Create(
        self, npc_sheepWorker_detail::kConfig,
        VILLAGER_METHODS(obj_npc_sheepWorker,
                         VILLAGER_METHOD_ROW(obj_npc_sheepWorker, rabbit_quest), nullptr));
}

GAME_EVENT(obj_npc_sheepWorker, Step, 0)
{
    villager::Step(self, npc_sheepWorker_detail::kConfig);
}

GAME_EVENT(obj_npc_sheepWorker, Draw, 0)
{
    villager::Draw(self, npc_sheepWorker_detail::kConfig);
}

GAME_EVENT(obj_npc_sheepWorker, Destroy, 0)
{
    villager::Destroy(self, npc_sheepWorker_detail::kConfig);
}

GAME_EVENT(obj_npc_sheepWorker, CleanUp, 0)
{
    villager::CleanUp(self, npc_sheepWorker_detail::kConfig);
}

GAME_EVENT(obj_npc_sheepWorker, Other, 59)
{
    villager::AnimationEvent(self);
}

}  // namespace game
