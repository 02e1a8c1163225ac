// The upgrade pickups (the rabbit foot and the backpack): one-time pickups that never enter the
// inventory. Each floats over a shadow with a streaming glow, carries a plain handle and owns a
// tutorial key guide, switched on while the player is within 500 pixels; using the handle raises
// its global by 1 in the pickup's next Step and removes the pickup.
#pragma once

#include "game/core/Game.h"

namespace game
{

struct UpgradePickup
{
    Var raised;              // the global raised by 1
    const char* textKeyId;   // the key guide's prompt
    const char* guideKeyId;  // the key guide's keys, or nullptr for the guide's own default
};

void UpgradeCreate(Inst self, const UpgradePickup& u);
void UpgradeStep(Inst self, const UpgradePickup& u);
void UpgradeDraw(Inst self);
void UpgradeDestroy(Inst self);

}  // namespace game
