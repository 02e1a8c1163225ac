// Flesh: the scheme of the creatures fused into flesh (the rabbit, baby rabbit, sheep doctor,
// sheep worker, fox witch, police fox, fox trainee and fish in flesh) and of the ship doctor,
// which shares their Create and Draw. Such a creature never moves: any hit box near it hurts it,
// it shows a floating health bar, bleeds and flashes when hit, regrows a hit point every 15
// steps, pulses along the squash curve 5 and is removed at 0 hit points. Each type's file fills
// one Config; the fish in flesh and the ship doctor add their own rules around the steps.
//
// Each function runs with the creature as self, inside its own events. Thread: main thread.
#pragma once

#include "game/core/Game.h"

namespace game::flesh
{

struct Config
{
    double hp = 0;                    // the creature's row of the game's table gives it
    double barY = 0;                  // the health bar is made this far below the origin
    double squash = 0.06;             // the squash curve's speed per Draw; 0: no squash at all
    double margin = 30;               // the hurt rectangle is the bounding box widened by this
    double bleedY = 150;              // the bleed effect rises this far above the origin
    double healY = 150;               // the heal effect rises this far above the origin
    double shadowX = 2, shadowY = 1;  // the ground shadow's scales times the creature's own
};

// Create after the inherited one: health, health bar, squash curve and the placed x scale.
void Create(Inst self, const Config& config);
// The hurt steps of a Step: the hit test (every hit box, whatever its target), a bleed effect on
// the step of a hit, and the creature's removal at 0 hit points (the Step goes on after it).
void Hurt(Inst self, const Config& config);
// The bleed effect of the step of a hit, at bleedY above the origin on the creature's layer.
void Bleed(Inst self, double bleedY);
// Regrowth: one hit point every 15 steps below the maximum, each with its heal effect.
void Regrow(Inst self, const Config& config);
// Draw: the ground shadow, the body, the shaken hit-flash overdraw through shader 2, then the
// squash for the next frame.
void Draw(Inst self, const Config& config);

}  // namespace game::flesh

// The four events of a plain flesh-bound type.
#define FLESH_EVENTS(object, config)         \
    GAME_EVENT(object, PreCreate, 0)         \
    {                                        \
        event_inherited();                   \
    }                                        \
    GAME_EVENT(object, Create, 0)            \
    {                                        \
        event_inherited();                   \
        ::game::flesh::Create(self, config); \
    }                                        \
    GAME_EVENT(object, Step, 0)              \
    {                                        \
        ::game::flesh::Hurt(self, config);   \
        ::game::flesh::Regrow(self, config); \
    }                                        \
    GAME_EVENT(object, Draw, 0)              \
    {                                        \
        ::game::flesh::Draw(self, config);   \
    }
