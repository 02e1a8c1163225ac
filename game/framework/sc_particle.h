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
// A preset's Create (EffectPresetCreate) runs, in this order: the extras it makes before the
// base's Create (a flash, a sound), the base's Create, the extras it makes right after it (a noise
// trace, a positional sound, a flash), the placement of its system (a layer, a depth, or a system
// of its own at a depth in place of the base's), the extras after the placement, the part types
// with the setters each calls (in the fixed order shape, sprite, size, scale, orientation,
// colours, alphas, blend, life, speed, direction, gravity), the links between types, the
// emitters (all created first, then each row's region and burst or stream around its anchor: the
// instance's x and y, the point (0, 0) or the mouse), stream_mode, destroy_timer, the anchor of a
// camera-anchored preset, custom_part_list_auto, and last target_id and alarm 0 for the presets
// that follow a target or start later. A setter a type does not name is not called, so the
// runtime's default stands:
//
//   constexpr PartType kTypes[] = {
//       PartType(0).shape(1).size(0.1, 0.3, -0.005, 0).life(30, 40),
//   };
//   constexpr PartEmitter kEmitters[] = {
//       PartEmitter(0).region(-8, 8, -8, 8).burst(0, 14),
//   };
//   constexpr EffectExtra kExtras[] = {EffectExtra::flash(2).at(EffectStage::AfterPlacement)};
//   constexpr EffectPreset kHeal = EffectPreset()
//                                      .layer("Instances_light")
//                                      .extras(kExtras)
//                                      .types(kTypes)
//                                      .emitters(kEmitters)
//                                      .timer(40)
//                                      .listCount(4);
//   GAME_EFFECT_PRESET(obj_effect_heal, kHeal)
//
// The other events a preset has are one line each, bound to the same data: its Step
// (GAME_EFFECT_PRESET_STEP: the base's, then the camera anchor or the tracking of its target),
// its User event 0 (GAME_EFFECT_PRESET_USER0: the regions placed again around its anchor or its
// target), its Alarm 0 (GAME_EFFECT_PRESET_ALARM0: the bursts or streams that wait for it) and
// its Clean Up (GAME_EFFECT_PRESET_CLEANUP: the base's, then the part types kept under names of
// their own and the sound emitter). A preset with statements of its own writes the event itself
// around the same calls.

// A copy of a preset's building block with one change made to it: the setters below return these,
// so that a row reads as a chain of them.
template <class T, class F>
constexpr T Changed(const T& from, F change)
{
    T copy = from;
    change(copy);
    return copy;
}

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

    // The instance variable that holds the type when it is not pt_<number>; links still name the
    // type by its number. custom_part_list_auto does not collect such a type: the preset's Clean
    // Up destroys it.
    constexpr PartType variable(const char* name) const
    {
        return Changed(*this, [&](PartType& t) { t.name = name; });
    }

    // The same calls under another number: a preset that takes another's type as pt_<n>.
    constexpr PartType numbered(int n) const
    {
        return Changed(*this, [&](PartType& t) { t.number = n; });
    }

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
    const char* name = nullptr;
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
        return Changed(*this, [&](PartType& t) {
            t.calls = static_cast<uint16_t>(t.calls | call);
            set(t);
        });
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
        return Changed(*this, [&](PartEmitter& e) {
            e.x1 = left;
            e.x2 = right;
            e.y1 = top;
            e.y2 = bottom;
        });
    }
    constexpr PartEmitter shape(int32_t regionShape, int32_t spread) const
    {
        return Changed(*this, [&](PartEmitter& e) {
            e.regionShape = regionShape;
            e.distribution = spread;
        });
    }
    constexpr PartEmitter burst(int partType, double particles) const
    {
        return emit(partType, particles, false);
    }
    constexpr PartEmitter stream(int partType, double particles) const
    {
        return emit(partType, particles, true);
    }
    // A preset that follows a target turns this row's type to the target's image_angle whenever
    // it places the row's region again.
    constexpr PartEmitter aimed() const
    {
        return Changed(*this, [&](PartEmitter& e) { e.turnsWithTarget = true; });
    }

    int number = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    int32_t regionShape = 0;
    int32_t distribution = 0;
    int type = 0;
    bool streams = false;
    double count = 0;
    bool turnsWithTarget = false;

private:
    constexpr PartEmitter emit(int partType, double particles, bool streaming) const
    {
        return Changed(*this, [&](PartEmitter& e) {
            e.type = partType;
            e.count = particles;
            e.streams = streaming;
        });
    }
};

// When an extra step of a preset's Create runs.
enum class EffectStage : uint8_t
{
    BeforeBase,      // before the base's Create
    AfterBase,       // right after it, before the system is placed
    AfterPlacement,  // after the system is placed, before the part types
};

// A step of a preset's Create besides its particles: a damage flash, a noise trace or a sound.
// Extras of one stage run in the order the preset lists them.
struct EffectExtra
{
    enum Kind : uint8_t
    {
        kFlash,    // damage_flash(scale) at the instance
        kTrace,    // audio_trace_create(x, y, scale)
        kSound,    // audio_play_sound, then the sound's gain set to sfx_vol
        kSoundOn,  // sfx_emitter made at the instance, the sound played on it, its gain sfx_vol
    };

    // The flash with the script's default scale (its argument undefined).
    static constexpr EffectExtra flash()
    {
        EffectExtra e;
        e.kind = kFlash;
        e.defaultScale = true;
        return e;
    }
    static constexpr EffectExtra flash(double scale)
    {
        EffectExtra e;
        e.kind = kFlash;
        e.scale = scale;
        return e;
    }
    static constexpr EffectExtra trace(double scale)
    {
        EffectExtra e;
        e.kind = kTrace;
        e.scale = scale;
        return e;
    }
    static constexpr EffectExtra sound(int32_t asset)
    {
        EffectExtra e;
        e.kind = kSound;
        e.soundAsset = asset;
        return e;
    }
    // On an emitter of the instance's own (audio_npc_emitter_create with the falloff reference
    // and maximum distances), which its Clean Up frees.
    static constexpr EffectExtra soundOn(int32_t asset, double reference, double maximum)
    {
        EffectExtra e;
        e.kind = kSoundOn;
        e.soundAsset = asset;
        e.reference = reference;
        e.maximum = maximum;
        return e;
    }
    // The emitter placed at the instance once more (audio_emitter_position) before the sound.
    constexpr EffectExtra placed() const
    {
        return Changed(*this, [&](EffectExtra& e) { e.reposition = true; });
    }
    constexpr EffectExtra looping() const
    {
        return Changed(*this, [&](EffectExtra& e) { e.loop = true; });
    }
    constexpr EffectExtra at(EffectStage when) const
    {
        return Changed(*this, [&](EffectExtra& e) { e.stage = when; });
    }

    Kind kind = kFlash;
    EffectStage stage = EffectStage::AfterBase;
    double scale = 0;
    bool defaultScale = false;
    int32_t soundAsset = -1;
    double reference = 0;
    double maximum = 0;
    bool reposition = false;
    bool loop = false;
};

// Where a preset's regions lie.
enum class EffectAnchor : uint8_t
{
    Self,    // around the instance's x and y
    Origin,  // around the point (0, 0), for a system the preset moves as a whole
    Mouse,   // around mouse_x and mouse_y plus the preset's offset
};

// What a preset follows after its Create.
enum class EffectFollow : uint8_t
{
    None,
    Anchor,  // User event 0 places the regions again around the anchor (x and y, or the mouse)
    Target,  // User event 0 places them around target_id (turning the aimed rows' types to its
             // image_angle); the preset ends when the target is gone
};

struct EffectPreset
{
    // The layer that draws the system (part_system_layer); without one the system stays where
    // the base's Create put it.
    constexpr EffectPreset layer(const char* name) const
    {
        return Changed(*this, [&](EffectPreset& p) { p.layerName = name; });
    }
    constexpr EffectPreset ownLayer() const
    {
        return Changed(*this, [&](EffectPreset& p) { p.onOwnLayer = true; });
    }
    constexpr EffectPreset types(std::span<const PartType> list) const
    {
        return Changed(*this, [&](EffectPreset& p) { p.partTypes = list; });
    }
    constexpr EffectPreset links(std::span<const PartLink> list) const
    {
        return Changed(*this, [&](EffectPreset& p) { p.partLinks = list; });
    }
    // The emitter numbers in the order they are created, where it is not rising.
    constexpr EffectPreset creation(std::span<const int> order) const
    {
        return Changed(*this, [&](EffectPreset& p) { p.creationOrder = order; });
    }
    constexpr EffectPreset emitters(std::span<const PartEmitter> list) const
    {
        return Changed(*this, [&](EffectPreset& p) { p.partEmitters = list; });
    }
    // Regions around the point (0, 0) instead of the instance's position: for a preset that moves
    // its whole system with part_system_position.
    constexpr EffectPreset atOrigin() const
    {
        return Changed(*this, [&](EffectPreset& p) {
            p.regionsAtOrigin = true;
            p.anchor = EffectAnchor::Origin;
        });
    }
    // A streaming effect: stream_mode true.
    constexpr EffectPreset streaming() const
    {
        return Changed(*this, [&](EffectPreset& p) { p.stream = true; });
    }
    // destroy_timer: the whole life of a burst, or the fade-out after a stream is stopped.
    constexpr EffectPreset timer(double steps) const
    {
        return Changed(*this, [&](EffectPreset& p) { p.destroyTimer = steps; });
    }
    // The count given to custom_part_list_auto; without one, one past the highest number in use.
    constexpr EffectPreset listCount(int count) const
    {
        return Changed(*this, [&](EffectPreset& p) { p.listed = count; });
    }

    // The steps of the Create besides the particles, by stage.
    constexpr EffectPreset extras(std::span<const EffectExtra> list) const
    {
        return Changed(*this, [&](EffectPreset& p) { p.extraSteps = list; });
    }
    // part_system_depth after the layer: a constant depth, or the instance's own.
    constexpr EffectPreset depth(double value) const
    {
        return Changed(*this, [&](EffectPreset& p) {
            p.hasDepth = true;
            p.depthValue = value;
        });
    }
    constexpr EffectPreset ownDepth() const
    {
        return Changed(*this, [&](EffectPreset& p) { p.onOwnDepth = true; });
    }
    // A system of the preset's own in effect_part_system, at the depth, in place of the base's
    // (which is destroyed first, empty as it still is).
    constexpr EffectPreset ownSystem(double atDepth) const
    {
        return Changed(*this, [&](EffectPreset& p) {
            p.replacesSystem = true;
            p.systemDepth = atDepth;
        });
    }
    // Regions around mouse_x + dx and mouse_y + dy.
    constexpr EffectPreset atMouse(double dx, double dy) const
    {
        return Changed(*this, [&](EffectPreset& p) {
            p.anchor = EffectAnchor::Mouse;
            p.anchorDx = dx;
            p.anchorDy = dy;
        });
    }
    // The Create sets the regions only: the bursts or streams come with Alarm 0, set to steps.
    constexpr EffectPreset startsAfter(double steps) const
    {
        return Changed(*this, [&](EffectPreset& p) {
            p.emitsInCreate = false;
            p.alarmSteps = steps;
        });
    }
    // User event 0 places the regions again around the anchor.
    constexpr EffectPreset followsAnchor() const
    {
        return Changed(*this, [&](EffectPreset& p) { p.follow = EffectFollow::Anchor; });
    }
    // User event 0 places the regions around target_id (noone until its spawner sets it).
    constexpr EffectPreset followsTarget() const
    {
        return Changed(*this, [&](EffectPreset& p) {
            p.follow = EffectFollow::Target;
            p.hasTarget = true;
        });
    }
    // Its Step keeps the instance dy pixels below target_id (noone until set) and asks the
    // streams to end in the first Step that finds the target gone.
    constexpr EffectPreset tracksTarget(double dy) const
    {
        return Changed(*this, [&](EffectPreset& p) {
            p.tracks = true;
            p.trackDy = dy;
            p.hasTarget = true;
        });
    }
    // The system drawn at an anchor (target_x, target_y, from the instance's position) that each
    // Step moves 1/divisor of the way to obj_camera_manager; regions around the origin.
    constexpr EffectPreset cameraAnchor(double divisor) const
    {
        return Changed(*this, [&](EffectPreset& p) {
            p.anchorDivisor = divisor;
            p.anchor = EffectAnchor::Origin;
        });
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
    std::span<const EffectExtra> extraSteps;
    bool hasDepth = false;
    double depthValue = 0;
    bool onOwnDepth = false;
    bool replacesSystem = false;
    double systemDepth = 0;
    EffectAnchor anchor = EffectAnchor::Self;
    double anchorDx = 0;
    double anchorDy = 0;
    bool emitsInCreate = true;
    double alarmSteps = 0;
    EffectFollow follow = EffectFollow::None;
    bool hasTarget = false;
    bool tracks = false;
    double trackDy = 0;
    double anchorDivisor = 0;
};

// Applies a preset to self, an effect instance whose base Create has run: everything of its Create
// from the extras after the base's Create on.
void EffectPresetApply(const EffectPreset& preset);
// The whole Create of a preset: its extras before the base's Create, the base's Create, then
// EffectPresetApply.
void EffectPresetCreate(const EffectPreset& preset);
// What a preset's Step adds to the base's: the camera anchor, or the tracking of its target.
void EffectPresetStep(const EffectPreset& preset);
// A preset's User event 0: the regions placed again around its anchor or its target.
void EffectPresetUser0(const EffectPreset& preset);
// The region of every row of the preset around the point (x, y); the streams stay as they are.
void EffectPresetPlaceAt(const EffectPreset& preset, double x, double y);
// A User event 0 that declares every row again: row by row, the region around the anchor and then
// the burst or stream with the same type and count (a stream keeps running, so the emitters follow
// wherever the owner last put the instance).
void EffectPresetRenew(const EffectPreset& preset);
// Moves self's target_x and target_y 1/divisor of the way to the camera manager and draws the
// system there. False (and nothing moves) in a room without a camera manager.
bool EffectPresetFollowView(double divisor);
// True when the system, every row's emitter and every row's type still exist (in that order).
bool EffectPresetReady(const EffectPreset& preset);
// The bursts and streams of every row, in row order, into the regions already set.
void EffectPresetEmit(const EffectPreset& preset);
// A preset's Alarm 0: EffectPresetEmit when EffectPresetReady.
void EffectPresetAlarm0(const EffectPreset& preset);
// What a preset's Clean Up frees after the base's: the part types kept under names of their own
// and the sound emitter sfx_emitter.
void EffectPresetCleanUp(const EffectPreset& preset);

// A preset's PreCreate: the parent's variable definitions.
#define GAME_EFFECT_PRESET_PRECREATE(object) \
    GAME_EVENT(object, PreCreate, 0)         \
    {                                        \
        ::game::event_inherited();           \
    }
// The events of a preset that is nothing but its data: PreCreate runs the parent's; Create runs
// the preset's whole Create.
#define GAME_EFFECT_PRESET(object, preset)  \
    GAME_EFFECT_PRESET_PRECREATE(object)    \
    GAME_EVENT(object, Create, 0)           \
    {                                       \
        ::game::EffectPresetCreate(preset); \
    }
#define GAME_EFFECT_PRESET_STEP(object, preset) \
    GAME_EVENT(object, Step, 0)                 \
    {                                           \
        ::game::event_inherited();              \
        ::game::EffectPresetStep(preset);       \
    }
#define GAME_EFFECT_PRESET_USER0(object, preset) \
    GAME_EVENT(object, Other, 10)                \
    {                                            \
        ::game::EffectPresetUser0(preset);       \
    }
#define GAME_EFFECT_PRESET_ALARM0(object, preset) \
    GAME_EVENT(object, Alarm, 0)                  \
    {                                             \
        ::game::EffectPresetAlarm0(preset);       \
    }
// A stream that ends itself: its Create runs the preset's whole Create and sets alarm 0 to the
// stream's length; its Alarm 0 asks the streams to end (destroy_activate), after which the effect
// base fades it out over destroy_timer steps like any stream.
#define GAME_EFFECT_PRESET_ALARM0_STOP(object) \
    GAME_EVENT(object, Alarm, 0)               \
    {                                          \
        self["destroy_activate"_v] = true;     \
    }
#define GAME_EFFECT_PRESET_STOPS_AFTER(object, preset, steps) \
    GAME_EFFECT_PRESET_PRECREATE(object)                      \
    GAME_EVENT(object, Create, 0)                             \
    {                                                         \
        ::game::EffectPresetCreate(preset);                   \
        ::game::alarm_set(0, steps);                          \
    }                                                         \
    GAME_EFFECT_PRESET_ALARM0_STOP(object)
#define GAME_EFFECT_PRESET_USER0_RENEW(object, preset) \
    GAME_EVENT(object, Other, 10)                      \
    {                                                  \
        ::game::EffectPresetRenew(preset);             \
    }
#define GAME_EFFECT_PRESET_CLEANUP(object, preset) \
    GAME_EVENT(object, CleanUp, 0)                 \
    {                                              \
        ::game::event_inherited();                 \
        ::game::EffectPresetCleanUp(preset);       \
    }

}  // namespace game
