// sc_particle: the particle lists of effect instances, and the form in which effect presets
// declare their particles as data.
//
// Every effect is an instance of a type derived from obj_effect_parent, which gives it its own
// particle system (effect_part_system) and its lifetime: a burst effect counts destroy_timer
// down and ends itself; a streaming effect (stream_mode true) runs its User event 0 every step
// until its owner sets destroy_activate, then stops its streams and counts down. A preset keeps
// its part types in pt_0, pt_1, ... and its emitters in em_0, em_1, ..., and registers them with
// custom_part_list_auto: list position k of part_emitter_list is stopped with the type at list
// position k of part_type_list, and the instance's Clean Up frees the types, the emitters, the
// system and the two lists.
//
// The scripts run with the effect instance as self.
#pragma once

#include "game/core/Game.h"

#include <array>
#include <cstdint>
#include <span>

namespace game
{

// (count): part_type_list and part_emitter_list become new lists of the instance's pt_<i> and
// then em_<i> for i from 0 to count - 1 (count truncated); numbers the instance lacks are
// skipped, so later entries move up.
GAME_SCRIPT_DECL(custom_part_list_auto)
// (): every emitter of part_emitter_list streams the type at its list position at 0 per step.
GAME_SCRIPT_DECL(custom_part_emitter_stop)
// (x, y, layer, object): a new instance of object at (x, y) on layer; returns its id.
GAME_SCRIPT_DECL(custom_part_inst_create)
// (): when the instance has part_type_list: destroys its part types in list order, then every
// emitter of effect_part_system, then the system.
GAME_SCRIPT_DECL(custom_part_list_clear)

// ---- Presets as data ----------------------------------------------------------------------------
//
// A preset's Create runs the effect base's Create and then applies one EffectPreset: the system's
// layer, the part types with the setters each calls (in the fixed order shape, sprite, size,
// scale, orientation, colours, alphas, blend, life, speed, direction, gravity), the links
// between types, the emitters (all created first, then each row's region and burst or stream
// around the instance's x and y), stream_mode, destroy_timer and custom_part_list_auto. A setter
// a type does not name is not called, so the runtime's default stands:
//
//   constexpr PartType kTypes[] = {
//       PartType(0).shape(1).size(0.1, 0.3, -0.005, 0).life(30, 40),
//   };
//   constexpr PartEmitter kEmitters[] = {
//       PartEmitter(0).region(-8, 8, -8, 8).burst(0, 14),
//   };
//   constexpr EffectPreset kHeal = EffectPreset()
//                                      .layer("Instances_light")
//                                      .types(kTypes)
//                                      .emitters(kEmitters)
//                                      .timer(40)
//                                      .listCount(4);
//   GAME_EFFECT_PRESET(obj_effect_heal, kHeal)
//
// A preset with events or statements of its own writes its Create itself: its extras, then
// event_inherited() and EffectPresetApply(preset), then what follows.

// One particle type of a preset, pt_<number>, and the setters it calls with their arguments.
struct PartType
{
    enum Call : uint16_t
    {
        kShape = 1 << 0,
        kSprite = 1 << 1,
        kSize = 1 << 2,
        kScale = 1 << 3,
        kOrientation = 1 << 4,
        kColour = 1 << 5,
        kAlpha = 1 << 6,
        kBlend = 1 << 7,
        kLife = 1 << 8,
        kSpeed = 1 << 9,
        kDirection = 1 << 10,
        kGravity = 1 << 11,
    };

    constexpr explicit PartType(int n) : number(n) {}

    constexpr PartType shape(int32_t s) const
    {
        return calling(kShape, [&](PartType& t) { t.shapeIndex = s; });
    }
    // sprite asset, animate, stretch, random
    constexpr PartType sprite(int32_t s, bool animate, bool stretch, bool random) const
    {
        return calling(kSprite, [&](PartType& t) {
            t.spriteIndex = s;
            t.spriteFlags[0] = animate;
            t.spriteFlags[1] = stretch;
            t.spriteFlags[2] = random;
        });
    }
    // min, max, increase per step, wiggle
    constexpr PartType size(double min, double max, double increase, double wiggle) const
    {
        return calling(kSize, [&](PartType& t) { t.sizes = {min, max, increase, wiggle}; });
    }
    constexpr PartType scale(double x, double y) const
    {
        return calling(kScale, [&](PartType& t) { t.scales = {x, y}; });
    }
    constexpr PartType orientation(double min, double max, double increase, double wiggle,
                                   bool relative) const
    {
        return calling(kOrientation, [&](PartType& t) {
            t.orientations = {min, max, increase, wiggle};
            t.relative = relative;
        });
    }
    // start, middle and end colours, 0xBBGGRR
    constexpr PartType colour(int32_t start, int32_t middle, int32_t end) const
    {
        return calling(kColour, [&](PartType& t) { t.colours = {start, middle, end}; });
    }
    constexpr PartType alpha(double start, double middle, double end) const
    {
        return calling(kAlpha, [&](PartType& t) { t.alphas = {start, middle, end}; });
    }
    constexpr PartType additive(bool on) const
    {
        return calling(kBlend, [&](PartType& t) { t.additiveBlend = on; });
    }
    // steps
    constexpr PartType life(double min, double max) const
    {
        return calling(kLife, [&](PartType& t) { t.lives = {min, max}; });
    }
    constexpr PartType speed(double min, double max, double increase, double wiggle) const
    {
        return calling(kSpeed, [&](PartType& t) { t.speeds = {min, max, increase, wiggle}; });
    }
    constexpr PartType direction(double min, double max, double increase, double wiggle) const
    {
        return calling(kDirection, [&](PartType& t) {
            t.directions = {min, max, increase, wiggle};
        });
    }
    // amount per step, direction in degrees (270 down)
    constexpr PartType gravity(double amount, double towards) const
    {
        return calling(kGravity, [&](PartType& t) { t.gravities = {amount, towards}; });
    }

    int number = 0;
    uint16_t calls = 0;
    int32_t shapeIndex = 0;
    int32_t spriteIndex = -1;
    std::array<bool, 3> spriteFlags{};
    std::array<double, 4> sizes{};
    std::array<double, 2> scales{};
    std::array<double, 4> orientations{};
    bool relative = false;
    std::array<int32_t, 3> colours{};
    std::array<double, 3> alphas{};
    bool additiveBlend = false;
    std::array<double, 2> lives{};
    std::array<double, 4> speeds{};
    std::array<double, 4> directions{};
    std::array<double, 2> gravities{};

private:
    template <class F>
    constexpr PartType calling(Call call, F set) const
    {
        PartType t = *this;
        t.calls = static_cast<uint16_t>(t.calls | call);
        set(t);
        return t;
    }
};

enum class PartLinkKind : uint8_t
{
    Death,
    Step,
};

// A link from one type to another (part_type_death or part_type_step with pt_<from>, count,
// pt_<to>), made once every type exists, in the order the preset gives.
struct PartLink
{
    PartLinkKind kind;
    int from;
    double count;
    int to;
};

// One region and emission of emitter em_<number>: the region is x + x1 to x + x2 and y + y1 to
// y + y2 from the instance's position in Create; region shape 0 rectangle, 1 ellipse, 2 diamond,
// 3 line; distribution 0 linear, 1 gaussian, 2 inverse gaussian; then a burst or a stream of
// count particles of pt_<type>.
struct PartEmitter
{
    constexpr explicit PartEmitter(int n) : number(n) {}

    constexpr PartEmitter region(double left, double right, double top, double bottom) const
    {
        PartEmitter e = *this;
        e.x1 = left;
        e.x2 = right;
        e.y1 = top;
        e.y2 = bottom;
        return e;
    }
    constexpr PartEmitter shape(int32_t regionShape, int32_t spread) const
    {
        PartEmitter e = *this;
        e.regionShape = regionShape;
        e.distribution = spread;
        return e;
    }
    constexpr PartEmitter burst(int partType, double particles) const
    {
        return emit(partType, particles, false);
    }
    constexpr PartEmitter stream(int partType, double particles) const
    {
        return emit(partType, particles, true);
    }

    int number = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    int32_t regionShape = 0;
    int32_t distribution = 0;
    int type = 0;
    bool streams = false;
    double count = 0;

private:
    constexpr PartEmitter emit(int partType, double particles, bool streaming) const
    {
        PartEmitter e = *this;
        e.type = partType;
        e.count = particles;
        e.streams = streaming;
        return e;
    }
};

struct EffectPreset
{
    // The layer that draws the system (part_system_layer); without one the system stays where
    // the base's Create put it.
    constexpr EffectPreset layer(const char* name) const
    {
        EffectPreset p = *this;
        p.layerName = name;
        return p;
    }
    constexpr EffectPreset ownLayer() const
    {
        EffectPreset p = *this;
        p.onOwnLayer = true;
        return p;
    }
    constexpr EffectPreset types(std::span<const PartType> list) const
    {
        EffectPreset p = *this;
        p.partTypes = list;
        return p;
    }
    constexpr EffectPreset links(std::span<const PartLink> list) const
    {
        EffectPreset p = *this;
        p.partLinks = list;
        return p;
    }
    // The emitter numbers in the order they are created, where it is not rising.
    constexpr EffectPreset creation(std::span<const int> order) const
    {
        EffectPreset p = *this;
        p.creationOrder = order;
        return p;
    }
    constexpr EffectPreset emitters(std::span<const PartEmitter> list) const
    {
        EffectPreset p = *this;
        p.partEmitters = list;
        return p;
    }
    // Regions around the point (0, 0) instead of the instance's position: for a preset that moves
    // its whole system with part_system_position.
    constexpr EffectPreset atOrigin() const
    {
        EffectPreset p = *this;
        p.regionsAtOrigin = true;
        return p;
    }
    // A streaming effect: stream_mode true.
    constexpr EffectPreset streaming() const
    {
        EffectPreset p = *this;
        p.stream = true;
        return p;
    }
    // destroy_timer: the whole life of a burst, or the fade-out after a stream is stopped.
    constexpr EffectPreset timer(double steps) const
    {
        EffectPreset p = *this;
        p.destroyTimer = steps;
        return p;
    }
    // The count given to custom_part_list_auto; without one, one past the highest number in use.
    constexpr EffectPreset listCount(int count) const
    {
        EffectPreset p = *this;
        p.listed = count;
        return p;
    }

    const char* layerName = nullptr;
    bool onOwnLayer = false;
    std::span<const PartType> partTypes;
    std::span<const PartLink> partLinks;
    std::span<const int> creationOrder;
    std::span<const PartEmitter> partEmitters;
    bool regionsAtOrigin = false;
    bool stream = false;
    double destroyTimer = 60;
    int listed = -1;
};

// Applies a preset to self, an effect instance whose base Create has run.
void EffectPresetApply(const EffectPreset& preset);

// The events of a preset that is nothing but its data: PreCreate runs the parent's; Create runs
// the base's, then applies the preset.
#define GAME_EFFECT_PRESET(object, preset) \
    GAME_EVENT(object, PreCreate, 0)       \
    {                                      \
        ::game::event_inherited();         \
    }                                      \
    GAME_EVENT(object, Create, 0)          \
    {                                      \
        ::game::event_inherited();         \
        ::game::EffectPresetApply(preset); \
    }

}  // namespace game
