// obj_npc_rabbit_baby: a baby rabbit with 2 hit points that idles, sits and roams a fixed box at
// speed 4, with no handle, talk or trade. A killed one darkens the world by 0.3 and releases the
// baby monster once the target reaches 0.5; at full night it becomes the baby monster on every
// difficulty.
#include "game/core/Creatures.h"
#include "game/villagers/RabbitVillager.h"

namespace game
{

namespace npc_rabbit_baby_detail
{

const villager::Config kConfig = [] {
    villager::Config c;
    c.hp = stats::obj_npc_rabbit_baby.hp;
    c.wanderSpeed = stats::obj_npc_rabbit_baby.walk;
    c.hurt = stats::obj_npc_rabbit_baby.hit;
    c.talk = villager::Talk::None;
    c.trades = false;
    c.box = villager::WanderBox::Baby;
    c.sits = true;
    c.nightForm = obj_npc_rabbit_babyMonster;
    c.killDarkness = 0.3;
    c.killDropsReturn = false;
    c.killDropsMeat = false;
    c.killForm = obj_npc_rabbit_babyMonster;
    c.killFormRule = villager::KillForm::AtHalfNight;
    c.killFormFacing = true;
    c.countsKills = true;
    c.emitterInDestroy = true;
    return c;
}();

}  // namespace npc_rabbit_baby_detail

VILLAGER_COMMON_METHODS(obj_npc_rabbit_baby, npc_rabbit_baby_detail::kConfig)

GAME_METHOD(obj_npc_rabbit_baby, Create, 0, state_sit)
{
    return villager::StateHold(self, "idle_sit", 120);
}

GAME_INHERITED_PRECREATE(obj_npc_rabbit_baby)

GAME_EVENT(obj_npc_rabbit_baby, Create, 0)
{
    villager::Create(self, npc_rabbit_baby_detail::kConfig,
                     VILLAGER_METHODS(obj_npc_rabbit_baby, nullptr,
                                      VILLAGER_METHOD_ROW(obj_npc_rabbit_baby, state_sit)));
}

GAME_EVENT(obj_npc_rabbit_baby, Step, 0)
{
    villager::Step(self, npc_rabbit_baby_detail::kConfig);
}

GAME_EVENT(obj_npc_rabbit_baby, Draw, 0)
{
    villager::Draw(self, npc_rabbit_baby_detail::kConfig);
}

GAME_EVENT(obj_npc_rabbit_baby, Destroy, 0)
{
    villager::Destroy(self, npc_rabbit_baby_detail::kConfig);
}

GAME_EVENT(obj_npc_rabbit_baby, Other, 5)
{
    villager::RoomEnd(self, npc_rabbit_baby_detail::kConfig);
}

GAME_EVENT(obj_npc_rabbit_baby, Other, 59)
{
    villager::AnimationEvent(self);
}

}  // namespace game
