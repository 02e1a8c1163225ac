// The per-step particle update (age, motion, looks, streams), the drawing of systems through the
// shared vertex batch, the depth walk of rooms without layers, the shape textures and the
// start-up and shutdown of the particle tables.
#include "Files/Code/RuntimeError.h"
#include "Files/Graphics/BuiltinImages.h"
#include "Files/Graphics/DrawState.h"
#include "Files/Graphics/TextureGroup.h"
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Graphics/TexturedQuads.h"
#include "Files/Graphics_API/WinMetro/RenderStateCache.h"
#include "Files/Graphics_API/WinMetro/TextureRelease.h"
#include "Files/Graphics_API/WinMetro/TexturesM.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Object/EventContext.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Platform/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace runner
{

namespace
{

// Multiplying by this turns degrees into radians; dividing by it turns an atan2 result back into
// degrees.
constexpr double kDegrees = std::numbers::pi / 180.0;

// Both tables are indexed by shape number. FreeShapeTextures releases the textures made here,
// while the page entries below are only pointers to entries registered elsewhere and are checked
// again before use.
CTexture* g_shapeTextures[kParticleShapeCount] = {};
TexturePageEntry* g_embeddedShapes[kParticleShapeCount] = {};

// The zigzag wave of a particle's age: -1 up to +1 and back within period steps.
float Wave(int32_t n, int32_t period)
{
    // t counts quarters of the period, 0 up to 4, and is folded back after 2. With a period of 24,
    // n = 0 gives -1, 6 gives 0, 12 gives +1 and 18 gives 0 again.
    const float quarter = static_cast<float>(period) / 4.0f;
    float t = static_cast<float>(n % period) / quarter;
    if (t > 2.0f)
    {
        t = 4.0f - t;
    }
    return t - 1.0f;
}

// How many particles a number makes: n itself, or for -n one with a chance of 1 in n.
int32_t SpawnCount(int32_t number)
{
    if (number > 0)
    {
        return number;
    }
    if (number < 0)
    {
        // For -4 the draw is multiplied by 4 and truncated, so only a draw below 0.25 gives 0 and
        // makes a particle. Positive numbers and zero consume no random number.
        return static_cast<int32_t>(Random_Real(1.0) * -static_cast<double>(number)) == 0 ? 1 : 0;
    }
    return 0;
}

// A living particle of a type that spawns its own type at every step would multiply for ever.
bool SpawnsItself(int32_t spawnType, int32_t ownType)
{
    if (spawnType != ownType)
    {
        return false;
    }
    RaiseErrorText("Error: a particle cannot spawn another of the same type");
    return true;
}

// Moves the living particles down over the dead ones, keeping their order. Runs when the age
// pass ends, also when a runtime error leaves it early.
struct Compaction
{
    // A reference, so the destructor reads the count as it stands at the end of the pass, with the
    // particles spawned on the way included.
    ParticleSystem& system;
    ~Compaction()
    {
        // With slots alive, dead, alive, the third particle is copied to slot 1 and the count
        // becomes 2. The vector is not shrunk; the old slot 2 stays behind as a stale record.
        int32_t kept = 0;
        for (int32_t i = 0; i < system.count; ++i)
        {
            if (system.particles[static_cast<size_t>(i)].alive)
            {
                if (kept != i)
                {
                    system.particles[static_cast<size_t>(kept)] =
                        system.particles[static_cast<size_t>(i)];
                }
                ++kept;
            }
        }
        system.count = kept;
    }
};

// Ages each particle, marks those at the end of their life as dead and spawns the death and step
// particles. Dead slots stay in place during the loop, so the indices hold until Compaction closes
// the gaps on the way out.
void AgePass(int32_t index, ParticleSystem& system)
{
    Compaction compaction{system};
    // Only the particles that lived when the pass began: those it spawns start next step.
    const int32_t existing = system.count;
    for (int32_t i = 0; i < existing; ++i)
    {
        Particle& p = system.particles[static_cast<size_t>(i)];
        const ParticleType* type = ParticleType_Get(p.type);
        ++p.age;
        // Position and type are copied because creating particles can grow the vector, which would
        // leave p dangling. Nothing below may touch p once a spawn call has been made.
        const float x = p.x;
        const float y = p.y;
        const int32_t own = p.type;
        // The age was raised just before, so a particle with life 1 dies in its first age pass. A
        // dying particle makes its death particles but no step particles.
        if (p.age >= p.life)
        {
            p.alive = false;
            if (type != nullptr)
            {
                // A type may die into itself: an endless effect, whose newcomers start
                // ageing in the next update.
                const int32_t n = SpawnCount(type->deathNumber);
                if (n > 0)
                {
                    ParticleSystem_CreateParticles(index, x, y, type->deathType, n);
                }
            }
            continue;
        }
        if (type != nullptr)
        {
            const int32_t stepType = type->stepType;
            const int32_t n = SpawnCount(type->stepNumber);
            // The count is drawn first, so the error is raised only when a particle would really
            // be made; with a negative step number that is only in the steps where the chance
            // comes up.
            if (n > 0 && !SpawnsItself(stepType, own))
            {
                ParticleSystem_CreateParticles(index, x, y, stepType, n);
            }
        }
    }
}

// Runs over the compacted list, so particles spawned by the age pass are already moved once at age
// 0. A particle whose type is gone stays where it is but still ages and dies.
void MotionPass(ParticleSystem& system)
{
    for (int32_t i = 0; i < system.count; ++i)
    {
        Particle& p = system.particles[static_cast<size_t>(i)];
        const ParticleType* type = ParticleType_Get(p.type);
        if (type == nullptr)
        {
            continue;
        }
        // The floor of 0 makes a slowing particle stop instead of reversing its course.
        p.speed = std::max(0.0f, p.speed + type->speedIncrease);
        p.direction += type->directionIncrease;
        p.angle += type->angleIncrease;
        const float g = type->gravityAmount;
        // Gravity is added as a vector, so direction and speed are split into components and put
        // together again. Without gravity this is skipped, and the direction is left unwrapped.
        if (!(g == 0.0f))
        {
            const double d = p.direction * kDegrees;
            const double gd = type->gravityDirection * kDegrees;
            // Screen y grows downwards while angles run counter-clockwise, hence the negated sines
            // in vy.
            const double vx = std::cos(d) * p.speed + std::cos(gd) * g;
            const double vy = -std::sin(d) * p.speed - std::sin(gd) * g;
            double direction = p.direction;
            if (vx != 0.0)
            {
                // atan2 sees the downward y, so its sign is turned round: vx = 1, vy = -1 gives
                // -45 and thus 45 degrees (up right), while vx = 1, vy = 1 gives 45 and thus 315
                // (down right).
                const double a = std::atan2(vy, vx) / kDegrees;
                direction = a <= 0.0 ? -a : 360.0 - a;
            }
            else if (vy > 0.0)
            {
                // With vx at 0 the course is straight down or straight up. If vy is 0 as well,
                // neither branch applies and the particle keeps its old direction.
                direction = 270.0;
            }
            else if (vy < 0.0)
            {
                direction = 90.0;
            }
            // Wraps into one turn; floor also handles negative angles, so -90 becomes 270.
            direction -= 360.0 * std::floor(direction / 360.0);
            p.direction = static_cast<float>(direction);
            p.speed = static_cast<float>(std::sqrt(vx * vx + vy * vy));
        }
        // The wiggles bend only this step's movement and are not stored in speed or direction, so
        // they do not add up. Different periods and seed factors keep the two out of step with
        // each other and between particles.
        const float dw = Wave(p.age + 3 * p.seed, 24);
        const float sw = Wave(p.age + 4 * p.seed, 20);
        const double d = (p.direction + dw * type->directionWiggle) * kDegrees;
        const double s = p.speed + sw * type->speedWiggle;
        p.x += static_cast<float>(std::cos(d) * s);
        p.y -= static_cast<float>(std::sin(d) * s);
    }
}

// Runs after the age pass, since colour and alpha depend on the new age.
void LooksPass(ParticleSystem& system)
{
    for (int32_t i = 0; i < system.count; ++i)
    {
        Particle& p = system.particles[static_cast<size_t>(i)];
        const ParticleType* type = ParticleType_Get(p.type);
        if (type == nullptr)
        {
            continue;
        }
        p.size = std::max(0.0f, p.size + type->sizeIncrease);
        // Modes 1 and 2 blend over the particle's life and need a new colour each step. The other
        // modes keep their colour once the age is above 0; recomputing the random ones would make
        // them flicker.
        if (type->colourMode == 1 || type->colourMode == 2 || p.age <= 0 || p.life <= 0)
        {
            Particle_InitColour(&p);
        }
        // e runs from 0 at birth through 1 at half life to 2 at the end. With life 100, age 25
        // gives 0.5, halfway from alpha1 to alpha2, and age 75 gives 1.5, halfway from alpha2 to
        // alpha3.
        const float e = p.life > 0 ? 2.0f * static_cast<float>(p.age) / p.life : 1.0f;
        p.alpha = e < 1.0f ? (1.0f - e) * type->alpha1 + e * type->alpha2
                           : (2.0f - e) * type->alpha2 + (e - 1.0f) * type->alpha3;
    }
}

// Comes last in the update, so streamed particles first age and move in the next one. Negative
// numbers are passed on as they are; only 0 means no stream.
void Streams(int32_t index, ParticleSystem& system)
{
    for (size_t i = 0; i < system.emitters.size(); ++i)
    {
        const ParticleEmitter e = system.emitters[i];
        if (e.inUse && e.number != 0)
        {
            ParticleEmitter_Burst(index, static_cast<int32_t>(i), e.type, e.number);
        }
    }
}

// Six vertices of one built-in shape quad.
void AddShapeQuad(CTexture* texture, float cx, float cy, float sx, float sy, float angle,
                  uint32_t colour, float z)
{
    // Without room in the batch the quad is dropped and drawing goes on with the next particle.
    auto* v = static_cast<Vertex24*>(VertexBatch_Alloc(4, texture, kVertexFormat24, 6));
    if (v == nullptr)
    {
        return;
    }
    // Only the centre is cut to whole pixels, towards zero: 10.7 becomes 10 and -10.7 becomes -10.
    // The corner offsets keep their fractions.
    const float px = std::trunc(cx);
    const float py = std::trunc(cy);
    // The quad is 64 units wide and high around its centre, so a scale of 0.5 reaches from -16 to
    // 16.
    const float left = -32.0f * sx;
    const float right = left + 64.0f * sx;
    const float top = -32.0f * sy;
    const float bottom = top + 64.0f * sy;
    float xs[4] = {left, right, right, left};
    float ys[4] = {top, top, bottom, bottom};
    if (std::fabs(angle) >= 0.0001f)
    {
        const float c = static_cast<float>(std::cos(angle * kDegrees));
        const float s = static_cast<float>(std::sin(angle * kDegrees));
        for (int k = 0; k < 4; ++k)
        {
            const float lx = xs[k];
            const float ly = ys[k];
            // A counter-clockwise turn on a screen with y downwards: at 90 degrees the offset (32,
            // 0) becomes (0, -32), above the centre. Both old coordinates are saved first because
            // each result needs both.
            xs[k] = c * lx + s * ly;
            ys[k] = -s * lx + c * ly;
        }
    }
    // Corners 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left.
    constexpr int kOrder[6] = {0, 1, 2, 2, 3, 0};
    constexpr float kU[4] = {0.0f, 1.0f, 1.0f, 0.0f};
    constexpr float kV[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    for (int k = 0; k < 6; ++k)
    {
        const int corner = kOrder[k];
        v[k] = Vertex24{kU[corner], kV[corner], colour, px + xs[corner], py + ys[corner], z};
    }
}

// Puts the alpha into the top byte, replacing whatever the colour had there. Out-of-range values
// are clamped before the cast; 0.5 gives 127.5, cut to 127.
uint32_t VertexColour(uint32_t colour, float alpha)
{
    const float scaled = alpha * 255.0f;
    int a = 0;
    if (scaled > 255.0f)
    {
        a = 255;
    }
    else if (scaled >= 0.0f)
    {
        a = static_cast<int>(scaled);
    }
    return (colour & 0xFFFFFFu) | static_cast<uint32_t>(a) << 24;
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// Update
// ------------------------------------------------------------------------------------------------

void Particle_UpdateAll()
{
    // The stage runs outside every event: its errors name the stage and the system, not the
    // event that ran last. The event before the stage is the current one again when it is over.
    for (int32_t i = 0; i < ParticleSystem_TableLength(); ++i)
    {
        const ParticleSystem* system = ParticleSystem_Get(i);
        if (system != nullptr && system->automaticUpdate)
        {
            const CurrentEventOverride stage(EventIdentity{-1, kErrorContextParticles, i});
            ParticleSystem_Update(i);
        }
    }
}

// The order matters: the age pass removes the dead before the other passes walk the list, motion
// settles the positions, and streams add their particles at the end so that they are not aged on
// the step of their birth.
void ParticleSystem_Update(int32_t index)
{
    ParticleSystem* system = ParticleSystem_Get(index);
    if (system == nullptr)
    {
        return;
    }
    AgePass(index, *system);
    MotionPass(*system);
    LooksPass(*system);
    Streams(index, *system);
}

// ------------------------------------------------------------------------------------------------
// Drawing
// ------------------------------------------------------------------------------------------------

void ParticleSystem_Draw(int32_t index, int32_t first, int32_t end, int32_t step)
{
    const ParticleSystem* system = ParticleSystem_Get(index);
    // A step of 0 would never reach the end of the loop.
    if (system == nullptr || step == 0)
    {
        return;
    }
    const float sysX = system->x;
    const float sysY = system->y;
    const float z = GR_GetDrawDepth();
    bool additive = false;
    // end is exclusive in both directions: with three particles, first 2, end -1 and step -1
    // visits 2, 1, 0.
    for (int32_t i = first; step > 0 ? i < end : i > end; i += step)
    {
        if (i < 0 || i >= system->count)
        {
            break;
        }
        const Particle& p = system->particles[static_cast<size_t>(i)];
        // Ends the whole draw, not just this particle; it also keeps the division by life below
        // from being by zero.
        if (p.life <= 0)
        {
            break;
        }
        const ParticleType* type = ParticleType_Get(p.type);
        if (type == nullptr)
        {
            continue;
        }
        CSprite* sprite = Sprite_Exists(type->sprite) ? Sprite_Get(type->sprite) : nullptr;
        CTexture* texture = nullptr;
        TexturePageEntry* embedded = nullptr;
        float frame = 0.0f;
        if (sprite != nullptr)
        {
            const int32_t frames = sprite->frameCount;
            if (frames <= 0)
            {
                break;
            }
            int32_t f = p.startFrame;
            if (type->animate)
            {
                // Stretching spreads the frames over the life: 8 frames, life 100 and age 50 give
                // frame 4 plus the start frame. The product comes first, as age / life alone would
                // be 0 in integers. Otherwise one frame passes per step, without wrapping here.
                f = type->stretch ? frames * p.age / p.life + p.startFrame : p.startFrame + p.age;
            }
            frame = static_cast<float>(f);
        }
        else
        {
            // Checked before the shape is used as an index below; a number outside the table ends
            // the draw.
            if (type->shape < 0 || type->shape >= kParticleShapeCount)
            {
                break;
            }
            embedded = Particle_EmbeddedShape(type->shape);
            texture = g_shapeTextures[type->shape];
        }
        float angle = p.angle;
        if (type->angleRelative)
        {
            angle += p.direction;
        }
        // Angle and size wiggles share a period but use different multiples of the seed, so they
        // usually have different phases. Neither is written back to the particle.
        angle += Wave(p.age + 2 * p.seed, 16) * type->angleWiggle;
        const float size = p.size + Wave(p.age + p.seed, 16) * type->sizeWiggle;
        const float sx = size * type->xScale;
        const float sy = size * type->yScale;
        // The blend mode is set only when it differs from that of the particle before. This relies
        // on normal blending being in force at the start, which the reset after the loop restores
        // even when the loop breaks off.
        if (type->additive != additive)
        {
            additive = type->additive;
            GR_SetBlendMode(additive ? 1 : 0);
        }
        if (sprite != nullptr)
        {
            sprite->Draw(frame, sysX + p.x, sysY + p.y, sx, sy, angle, p.colour, p.alpha);
        }
        else if (embedded != nullptr)
        {
            // This call gets the angle in radians, whereas the sprite and the built-in quad take
            // degrees. The origin (32, 32) is the middle of a 64 by 64 image.
            GR_Texture_DrawEntry(embedded, 32.0f, 32.0f, sysX + p.x, sysY + p.y, sx, sy,
                                 static_cast<float>(angle * kDegrees), p.colour, p.alpha);
        }
        else
        {
            AddShapeQuad(texture, sysX + p.x, sysY + p.y, sx, sy, angle,
                         VertexColour(p.colour, p.alpha), z);
        }
    }
    GR_SetBlendMode(0);
}

void ParticleSystem_DrawIt(int32_t index)
{
    const ParticleSystem* system = ParticleSystem_Get(index);
    if (system == nullptr)
    {
        return;
    }
    if (system->oldToNew)
    {
        ParticleSystem_Draw(index, 0, system->count, 1);
    }
    else
    {
        // Newest first, so older particles end up on top. An empty system gives first = end = -1
        // and the loop does not run.
        ParticleSystem_Draw(index, system->count - 1, -1, -1);
    }
}

// Starts the depth walk: the caller draws at this depth, then asks Particle_GetNextDepthBelow
// until it returns kNoParticleDepth, which is also the result when no system is drawn
// automatically.
float Particle_GetMaxDepth()
{
    float best = kNoParticleDepth;
    for (int32_t i = 0; i < ParticleSystem_TableLength(); ++i)
    {
        const ParticleSystem* s = ParticleSystem_Get(i);
        if (s != nullptr && s->automaticDraw && s->depth > best)
        {
            best = s->depth;
        }
    }
    return best;
}

// The strict comparison with depth makes each step of the walk go lower, so it comes to an end.
float Particle_GetNextDepthBelow(float depth)
{
    float best = kNoParticleDepth;
    for (int32_t i = 0; i < ParticleSystem_TableLength(); ++i)
    {
        const ParticleSystem* s = ParticleSystem_Get(i);
        if (s != nullptr && s->automaticDraw && s->depth < depth && s->depth > best)
        {
            best = s->depth;
        }
    }
    return best;
}

// Systems at the same depth are drawn in table order, lowest index first.
void Particle_DrawAtDepth(float depth)
{
    for (int32_t i = 0; i < ParticleSystem_TableLength(); ++i)
    {
        const ParticleSystem* s = ParticleSystem_Get(i);
        if (s != nullptr && s->automaticDraw && std::fabs(s->depth - depth) < 0.01f)
        {
            ParticleSystem_DrawIt(i);
        }
    }
}

// ------------------------------------------------------------------------------------------------
// Start-up and shutdown
// ------------------------------------------------------------------------------------------------

namespace
{

void FreeShapeTextures()
{
    for (CTexture*& texture : g_shapeTextures)
    {
        if (texture != nullptr)
        {
            // The batch is told while the pointer is still valid, before the texture is freed.
            // Clearing the slot afterwards lets this function run again without a double free.
            VertexBatch_ForgetTexture(texture);
            GR_D3D_FreeTexture(texture);
            texture = nullptr;
        }
    }
}

}  // namespace

void Particle_CreateShapeTextures()
{
    // Releases the previous set first, so creating the textures again does not leak them.
    FreeShapeTextures();
    for (int n = 0; n < kParticleShapeCount; ++n)
    {
        g_shapeTextures[n] = BuiltinImages_CreateTexture(kBuiltinImageFirstShape + n);
    }
}

CTexture* Particle_ShapeTexture(int32_t shape)
{
    return shape >= 0 && shape < kParticleShapeCount ? g_shapeTextures[shape] : nullptr;
}

void Particle_FindEmbeddedShapes()
{
    for (int n = 0; n < kParticleShapeCount; ++n)
    {
        const EmbeddedImage* image = EmbeddedImage_Find(kParticleShapeNames[n], true);
        // A shape without an image gets null, which also clears an entry left from an earlier
        // search.
        g_embeddedShapes[n] = image != nullptr ? image->pageEntry : nullptr;
    }
}

TexturePageEntry* Particle_EmbeddedShape(int32_t shape)
{
    if (shape < 0 || shape >= kParticleShapeCount)
    {
        return nullptr;
    }
    // The entry must still be registered (a test may have cleared the texture-page items).
    TexturePageEntry* entry = g_embeddedShapes[shape];
    return TexturePage_IsEntry(entry) ? entry : nullptr;
}

// Leaves the shape textures alone, unlike Particle_Shutdown. The effects must forget their two
// systems because those indices no longer name anything once the table is empty.
void Particle_ResetTables()
{
    ParticleType_FreeAll();
    ParticleSystem_FreeAll();
    Effect_ForgetSystems();
}

void Particle_Shutdown()
{
    // Particles and emitters are cleared by system index, so this has to happen before the system
    // table is freed.
    for (int32_t i = 0; i < ParticleSystem_TableLength(); ++i)
    {
        ParticleSystem_ClearParticles(i);
        ParticleEmitter_DestroyAll(i);
    }
    ParticleType_FreeAll();
    ParticleSystem_FreeAll();
    Effect_ForgetSystems();
    FreeShapeTextures();
}

}  // namespace runner
