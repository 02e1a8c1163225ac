// The built-in effects: twelve ready-made bursts in three size classes, drawn by two shared
// systems above and below most of the room. Their 35 types are made on first use and set again
// at every call, scaled by the frame-rate factor so that an effect lasts as long at any speed.
#include "Files/Code/GameFormat.h"
#include "Files/Object/RunningRoom.h"
#include "Files/Particle/ParticleRoomHooks.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Variable/GameClock.h"
#include "Files/Variable/GameGlobals.h"
#include "Platform/Random.h"

#include <cmath>

namespace runner
{

namespace
{

// Must equal the slots FirstTypeOf hands out: 6 + 9 * 3 + 2 = 35.
constexpr int kEffectTypeCount = 35;

// The ids that all bursts share. An id of -1 means no system has been made yet, and the types
// entries mean something only while typesMade is true.
struct EffectState
{
    int32_t below = -1;
    int32_t above = -1;
    bool typesMade = false;
    int32_t types[kEffectTypeCount] = {};
};

EffectState g_effects;

// The first cached type of each kind: kind 0 has six, kinds 1 to 9 three, 10 and 11 one.
int32_t FirstTypeOf(int32_t kind)
{
    if (kind == 0)
    {
        return 0;
    }
    if (kind <= 9)
    {
        // Kind 1 gets slots 6 to 8 and kind 9 gets 30 to 32, which leaves 33 and 34 for kinds 10
        // and 11.
        return 6 + (kind - 1) * 3;
    }
    return 33 + (kind - 10);
}

// A life of n steps at the game's speed: n / f to the nearest integer, halves to even.
int32_t Life(double n, float f)
{
    // A smaller factor means a longer life: 15 steps at f = 0.5 become 30. The factor must not be
    // 0; Effect_SpeedFactor returns only positive values.
    return static_cast<int32_t>(std::nearbyint(n / f));
}

void SetLife(int32_t type, double min, double max, float f)
{
    ParticleType_SetLife(type, Life(min, f), Life(max, f));
}

// Small 0, medium 1, large 2.
int SizeClass(int32_t size)
{
    // Sizes other than 0 and 2, negative ones included, count as medium, so the result can index
    // the three-entry tables in Burst without a further check.
    return size == 0 ? 0 : (size == 2 ? 2 : 1);
}

// Sets up the cached types of the kind, then emits particles from them. The setup is repeated on
// each call because the speed factor and the size class may differ from the last one. Speeds and
// growth per step are multiplied by f while lives are divided by it, so starting speed times life
// stays about the same: 7 over 20 steps, or 3.5 over 40 at f = 0.5.
void Burst(int32_t system, int32_t kind, float x, float y, int32_t size, uint32_t colour)
{
    // Has to come before any use of cached, which does not check its slot: kind 12 would already
    // start at slot 35, past the array.
    if (kind < 0 || kind > 11)
    {
        return;
    }
    const float f = Effect_SpeedFactor();
    const int c = SizeClass(size);
    auto cached = [&](int which) { return g_effects.types[FirstTypeOf(kind) + which]; };
    switch (kind)
    {
        case 0:
        {
            struct Row
            {
                float size, sizeIncrease, speed, speedIncrease, lifeMin, lifeMax;
                float puffIncrease, puffLife;
            };
            constexpr Row kRows[3] = {{0.1f, 0.05f, 2.0f, -0.1f, 10, 15, 0.1f, 15},
                                      {0.3f, 0.1f, 4.0f, -0.18f, 12, 17, 0.2f, 17},
                                      {0.4f, 0.2f, 7.0f, -0.2f, 15, 20, 0.4f, 20}};
            const Row& r = kRows[c];
            // Each size class owns a pair of types: class 2 uses slots 4 and 5. The first throws
            // 20 particles outwards, the second leaves a single growing puff in the middle.
            const int32_t a = cached(c * 2);
            const int32_t b = cached(c * 2 + 1);
            ParticleType_SetShape(a, 10);
            ParticleType_SetSize(a, r.size, r.size, r.sizeIncrease * f, 0.0f);
            ParticleType_SetOrientation(a, 0.0f, 360.0f, 0.0f, 0.0f, false);
            ParticleType_SetDirection(a, 0.0f, 360.0f, 0.0f, 0.0f);
            ParticleType_SetSpeed(a, r.speed * f, r.speed * f, r.speedIncrease * f, 0.0f);
            ParticleType_SetAlpha2(a, 0.6f, 0.0f);
            SetLife(a, r.lifeMin, r.lifeMax, f);
            ParticleSystem_CreateParticlesColour(system, x, y, a, colour, 20);
            ParticleType_SetShape(b, 10);
            ParticleType_SetSize(b, r.size, r.size, r.puffIncrease * f, 0.0f);
            ParticleType_SetOrientation(b, 0.0f, 360.0f, 0.0f, 0.0f, false);
            ParticleType_SetAlpha2(b, 0.8f, 0.0f);
            SetLife(b, r.puffLife, r.puffLife, f);
            // The puff is drawn in colour 0, black, whatever colour the caller asked for.
            ParticleSystem_CreateParticlesColour(system, x, y, b, 0, 1);
            break;
        }
        case 1:
        case 2:
        {
            constexpr float kIncrease[2][3] = {{0.15f, 0.25f, 0.4f}, {0.2f, 0.35f, 0.6f}};
            constexpr float kLife[3][2] = {{10, 12}, {13, 15}, {18, 20}};
            const int32_t t = cached(c);
            ParticleType_SetShape(t, 6);
            ParticleType_SetAlpha2(t, 1.0f, 0.0f);
            // Starts at size 0 and only grows: a large burst of kind 1 gains 0.4 a step for 18 to
            // 20 steps, ending at 7.2 to 8 when f is 1.
            ParticleType_SetSize(t, 0.0f, 0.0f, kIncrease[kind - 1][c] * f, 0.0f);
            // Kind 2 is the flattened form of kind 1. The scale need not be reset for kind 1,
            // since the two kinds have separate cached types.
            if (kind == 2)
            {
                ParticleType_SetScale(t, 1.0f, 0.5f);
            }
            SetLife(t, kLife[c][0], kLife[c][1], f);
            ParticleSystem_CreateParticlesColour(system, x, y, t, colour, 1);
            break;
        }
        case 3:
        {
            constexpr float kSpeedMax[3] = {3.0f, 6.0f, 8.0f};
            constexpr float kLife[3][2] = {{15, 25}, {20, 30}, {30, 40}};
            constexpr float kGravity[3] = {0.1f, 0.15f, 0.17f};
            constexpr int32_t kCount[3] = {75, 150, 250};
            // All three sizes share this one type, slot 13, so each call overwrites the speed,
            // life and gravity that a burst of another size set.
            const int32_t t = cached(1);
            ParticleType_SetShape(t, 8);
            ParticleType_SetSize(t, 0.1f, 0.2f, 0.0f, 0.0f);
            ParticleType_SetSpeed(t, 0.5f * f, kSpeedMax[c] * f, 0.0f, 0.0f);
            ParticleType_SetDirection(t, 0.0f, 360.0f, 0.0f, 0.0f);
            ParticleType_SetAlpha2(t, 1.0f, 0.4f);
            SetLife(t, kLife[c][0], kLife[c][1], f);
            ParticleType_SetGravity(t, kGravity[c] * f, 270.0f);
            ParticleSystem_CreateParticlesColour(system, x, y, t, colour, kCount[c]);
            break;
        }
        case 4:
        case 5:
        {
            constexpr float kSize[3][2] = {{0.2f, 0.4f}, {0.4f, 0.7f}, {0.4f, 1.0f}};
            constexpr float kLife[3] = {25, 30, 50};
            constexpr float kSpeed[3][2] = {{3, 4}, {5, 6}, {6, 7}};
            constexpr int32_t kPuffs[3] = {6, 11, 16};
            constexpr int32_t kRange[3] = {10, 30, 60};
            const int32_t t = cached(c);
            ParticleType_SetShape(t, 10);
            ParticleType_SetSize(t, kSize[c][0], kSize[c][1], -0.01f * f, 0.0f);
            ParticleType_SetAlpha2(t, 0.4f, 0.0f);
            SetLife(t, kLife[c], kLife[c], f);
            // Only kind 5 moves. Kind 4 has its own slots (15 to 17 against 18 to 20), so this
            // speed never reaches it.
            if (kind == 5)
            {
                ParticleType_SetSpeed(t, kSpeed[c][0] * f, kSpeed[c][1] * f, 0.0f, 0.0f);
                ParticleType_SetDirection(t, 90.0f, 90.0f, 0.0f, 0.0f);
            }
            const int32_t n = kRange[c];
            for (int32_t i = 0; i < kPuffs[c]; ++i)
            {
                // The vertical offset is drawn before the horizontal one; swapping the draws would
                // change the picture that a given random seed produces.
                const int32_t dy = Random_Int(n);
                const int32_t dx = Random_Int(n);
                // Subtracting n / 2 centres the scatter on the given point: for a medium burst, n
                // = 30 shifts it by 15 on both axes.
                ParticleSystem_CreateParticlesColour(system, x - n / 2 + dx, y - n / 2 + dy, t,
                                                     colour, 1);
            }
            break;
        }
        case 6:
        case 7:
        case 8:
        {
            constexpr int32_t kShape[3] = {4, 9, 8};
            constexpr float kSize[3][2] = {{0.4f, -0.02f}, {0.75f, -0.03f}, {1.2f, -0.04f}};
            constexpr float kLife[3] = {20, 25, 30};
            const int32_t t = cached(c);
            // The small star starts above its maximum, so the draw gives its minimum.
            const float max = kind == 6 && c == 0 ? 0.3f : kSize[c][0];
            // Kinds 6, 7 and 8 differ only in this shape, apart from the small size of kind 6.
            ParticleType_SetShape(t, kShape[kind - 6]);
            ParticleType_SetSize(t, kSize[c][0], max, kSize[c][1] * f, 0.0f);
            ParticleType_SetOrientation(t, 0.0f, 360.0f, 0.0f, 0.0f, false);
            SetLife(t, kLife[c], kLife[c], f);
            ParticleSystem_CreateParticlesColour(system, x, y, t, colour, 1);
            break;
        }
        case 9:
        {
            constexpr float kSize[3] = {2.0f, 4.0f, 8.0f};
            const int32_t t = cached(c);
            ParticleType_SetShape(t, 10);
            ParticleType_SetScale(t, 1.0f, 0.5f);
            // Opacity rises from 0 to 0.3 and falls back to 0, so the particle fades in and out
            // over its life of 100 steps, or 200 at f = 0.5.
            ParticleType_SetAlpha3(t, 0.0f, 0.3f, 0.0f);
            SetLife(t, 100, 100, f);
            ParticleType_SetSize(t, kSize[c], kSize[c], 0.0f, 0.0f);
            ParticleSystem_CreateParticlesColour(system, x, y, t, colour, 1);
            break;
        }
        case 10:
        case 11:
        {
            int32_t roomWidth = 0;
            int32_t roomHeight = 0;
            // These two kinds fill the room and ignore x and y, so without a running room there is
            // nothing to size them by and the burst is dropped.
            if (!SERVICE_CALL(g_particleRoomHooks, runningRoomSize, &roomWidth, &roomHeight))
            {
                return;
            }
            const int32_t t = cached(0);
            const auto width = static_cast<double>(roomWidth);
            const auto height = static_cast<double>(roomHeight);
            int32_t count = 0;
            double shift = 0.0;
            if (kind == 10)
            {
                constexpr int32_t kCount[3] = {2, 5, 9};
                ParticleType_SetShape(t, 3);
                ParticleType_SetSize(t, 0.2f, 0.3f, 0.0f, 0.0f);
                ParticleType_SetOrientation(t, 0.0f, 0.0f, 0.0f, 0.0f, true);
                ParticleType_SetSpeed(t, 7.0f * f, 7.0f * f, 0.0f, 0.0f);
                ParticleType_SetDirection(t, 260.0f, 260.0f, 0.0f, 0.0f);
                ParticleType_SetAlpha1(t, 0.4f);
                // The life follows the room height so that a drop crosses the whole room: at
                // height 1000 it lasts 200 steps of 7, a path of 1400, when f is 1.
                SetLife(t, height * 0.2, height * 0.2, f);
                count = kCount[c];
            }
            else
            {
                constexpr int32_t kCount[3] = {1, 3, 7};
                ParticleType_SetShape(t, 13);
                ParticleType_SetSize(t, 0.1f, 0.25f, 0.0f, 0.0f);
                ParticleType_SetAlpha1(t, 0.6f);
                ParticleType_SetOrientation(t, 0.0f, 360.0f, 0.0f, 0.0f, false);
                ParticleType_SetSpeed(t, 2.5f * f, 3.0f * f, 0.0f, 0.0f);
                ParticleType_SetDirection(t, 240.0f, 300.0f, 0.0f, 20.0f);
                // Slower particles need longer: at height 1000 they get 500 steps of 2.5 to 3, a
                // path of 1250 to 1500.
                SetLife(t, height * 0.5, height * 0.5, f);
                count = kCount[c];
                shift = 60.0;
            }
            for (int32_t i = 0; i < count; ++i)
            {
                // The starting points span 1.2 room widths. For width 1000, kind 10 covers 0 to
                // 1200, the extra part on the right making up for its drift to the left, while the
                // shift gives kind 11 the range -60 to 1140.
                const double px = width * Random_Real(1.0) * 1.2 - shift;
                // Places the start 10 to 30 above the top edge, so particles enter the room from
                // outside instead of popping up in view.
                const double py = Random_Real(20.0) - 30.0;
                ParticleSystem_CreateParticlesColour(system, static_cast<float>(px),
                                                     static_cast<float>(py), t, colour, 1);
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace

// Returns 1 up to 30 steps a second and less above that, never more than 1. When the measured fps
// keeps up with the wanted rate, the rate decides: 60 wanted at 60 fps gives 30 / 60 = 0.5. When
// the rate is 1.2 times the fps or more, the fps decides: 60 wanted at 40 fps gives 30 / 40 =
// 0.75.
float Effect_SpeedFactor()
{
    int32_t rate = 0;
    if (g_version2)
    {
        rate = static_cast<int32_t>(g_gameClock.GetFPS());
    }
    else
    {
        if (g_runningRoom == nullptr)
        {
            return 1.0f;
        }
        rate = SERVICE_CALL(g_particleRoomHooks, runningRoomSpeed);
    }
    const int32_t fps = g_gameGlobals.fps;
    // Requiring fps above 30 also keeps a zero fps out of the divisions below.
    if (rate > 30 && fps > 30)
    {
        const double r = static_cast<double>(rate);
        return static_cast<float>(r / fps < 1.2 ? 30.0 / r : 30.0 / fps);
    }
    return 1.0f;
}

// Can be called at any time: it makes only what is lacking. The systems are looked up by id, so
// one that was destroyed elsewhere is made anew, whereas the types rest on the flag alone and need
// Effect_ForgetTypes once they are gone.
void Effect_Init()
{
    if (!ParticleSystem_Exists(g_effects.below))
    {
        g_effects.below = ParticleSystem_Create(-1, true);
        // A greater depth is drawn further back, hence the positive value here and the negative
        // one for the system above.
        ParticleSystem_SetDepth(g_effects.below, g_version2 ? 50.0f : 100000.0f);
    }
    if (!ParticleSystem_Exists(g_effects.above))
    {
        g_effects.above = ParticleSystem_Create(-1, true);
        ParticleSystem_SetDepth(g_effects.above, g_version2 ? -15000.0f : -100000.0f);
    }
    if (!g_effects.typesMade)
    {
        g_effects.typesMade = true;
        for (int32_t& type : g_effects.types)
        {
            type = ParticleType_Create();
        }
    }
}

void Effect_Create(bool above, int32_t kind, float x, float y, int32_t size, uint32_t colour)
{
    // Must run before Burst, which uses the system ids and the cached types without checking them.
    Effect_Init();
    Burst(above ? g_effects.above : g_effects.below, kind, x, y, size, colour);
}

// Leaves the system ids and the cached types in place, so the next effect reuses them.
void Effect_Clear()
{
    ParticleSystem_ClearParticles(g_effects.below);
    ParticleSystem_ClearParticles(g_effects.above);
}

int32_t Effect_BelowSystem()
{
    return g_effects.below;
}

int32_t Effect_AboveSystem()
{
    return g_effects.above;
}

// Creates nothing: before the first effect, or for an unknown kind, the answer is -1.
int32_t Effect_CachedType(int32_t kind, int32_t which)
{
    if (!g_effects.typesMade || kind < 0 || kind > 11)
    {
        return -1;
    }
    const int32_t slot = FirstTypeOf(kind) + which;
    return slot < kEffectTypeCount ? g_effects.types[slot] : -1;
}

// Destroys nothing; it only makes the next Effect_Init create a new set of types and overwrite the
// old ids.
void Effect_ForgetTypes()
{
    g_effects.typesMade = false;
}

// Only drops the ids, putting them back to their starting value of -1; the systems themselves are
// not destroyed here.
void Effect_ForgetSystems()
{
    g_effects.below = -1;
    g_effects.above = -1;
}

}  // namespace runner
