// Particle systems: particle types (the recipes), systems (lists of living particles with their
// emitters), the per-step update, the drawing and the built-in effects.
//
// Types, systems and the emitters of a system are handles into growable tables; a freed handle
// is handed out again by the next create, lowest empty slot first. A particle keeps only the
// index of its type, so editing a type changes every living particle of that type.
//
// In layered rooms each system is drawn through a particle-system layer element of the current
// room; its depth decides which layer holds that element, and the element follows the system
// from room to room (Particle_RoomEnd, Particle_RoomStart). Rooms without layers draw systems by
// depth (Particle_GetMaxDepth, Particle_GetNextDepthBelow, Particle_DrawAtDepth).
//
// Angles are degrees counter-clockwise with screen y growing downwards; speeds are pixels per
// step. Colours are 0xBBGGRR.
//
// Thread: main thread only (game logic, the frame step and the room change).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace runner
{

struct CTexture;
struct TexturePageEntry;

constexpr int kParticleShapeCount = 14;
// The shape names, also the names under which the game data's embedded images replace them.
extern const char* const kParticleShapeNames[kParticleShapeCount];

// ------------------------------------------------------------------------------------------------
// Records
// ------------------------------------------------------------------------------------------------

struct ParticleType
{
    int32_t sprite = -1;  // drawn instead of the shape while it names an existing sprite
    bool animate = true;
    bool stretch = false;
    bool randomStart = false;
    int32_t shape = 0;
    float sizeMin = 1.0f, sizeMax = 1.0f, sizeIncrease = 0.0f, sizeWiggle = 0.0f;
    float xScale = 1.0f, yScale = 1.0f;
    int32_t lifeMin = 100, lifeMax = 100;
    int32_t deathType = 0, deathNumber = 0;  // number -n: one particle with a chance of 1 in n
    int32_t stepType = 0, stepNumber = 0;
    float speedMin = 0.0f, speedMax = 0.0f, speedIncrease = 0.0f, speedWiggle = 0.0f;
    float directionMin = 0.0f, directionMax = 0.0f, directionIncrease = 0.0f,
          directionWiggle = 0.0f;
    float gravityAmount = 0.0f;
    float gravityDirection = 270.0f;
    float angleMin = 0.0f, angleMax = 0.0f, angleIncrease = 0.0f, angleWiggle = 0.0f;
    bool angleRelative = false;
    int32_t colourMode = 0;  // 0 one colour, 1 two, 2 three, 3 RGB ranges, 4 HSV ranges, 5 mix
    int32_t colour[6] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0, 0, 0};
    float alpha1 = 1.0f, alpha2 = 1.0f, alpha3 = 1.0f;  // birth, half life, end of life
    bool additive = false;
};

struct Particle
{
    bool alive = false;
    int32_t type = 0;
    int32_t age = 0;
    int32_t life = 0;
    float x = 0.0f, y = 0.0f;  // relative to the system's position
    float speed = 0.0f;
    float direction = 0.0f;
    float angle = 0.0f;  // before the direction and the wiggle are added
    uint32_t colour = 0;
    float alpha = 0.0f;
    float size = 0.0f;  // before the wiggle
    int32_t startFrame = 0;
    int32_t seed = 0;  // 0 to 99999; offsets the wiggle phases
};

struct ParticleEmitter
{
    bool inUse = true;
    int32_t number = 0;  // stream: particles per update; -n one with a chance of 1 in n
    float xMin = 0.0f, xMax = 0.0f, yMin = 0.0f, yMax = 0.0f;
    int32_t distribution = 0;  // 0 linear, 1 gaussian, 2 inverse gaussian
    int32_t shape = 0;         // 0 rectangle, 1 ellipse, 2 diamond, 3 line; others rectangle
    int32_t type = 0;          // the stream's particle type
};

struct ParticleSystem
{
    // The first count slots are the living particles in creation order; later slots hold
    // stale records, overwritten when the slot is filled again. size() is the capacity.
    std::vector<Particle> particles;
    int32_t count = 0;
    std::vector<ParticleEmitter> emitters;
    bool oldToNew = true;
    float depth = 0.0f;
    float x = 0.0f, y = 0.0f;
    bool automaticUpdate = true;
    bool automaticDraw = true;
    int32_t layerElement = -1;  // its element in the current room, -1 none
    bool destroyAtRoomEnd = false;
};

// ------------------------------------------------------------------------------------------------
// Types (ParticleType.cpp)
// ------------------------------------------------------------------------------------------------

int32_t ParticleType_Create();
// Every field to its default except the additive flag and colour parameters 4 to 6.
void ParticleType_Clear(int32_t index);
void ParticleType_Destroy(int32_t index);
bool ParticleType_Exists(int32_t index);
// The type, or null for an index outside the table or an empty slot.
ParticleType* ParticleType_Get(int32_t index);
// Frees every type; the built-in effects make theirs again on their next use.
void ParticleType_FreeAll();
int32_t Particle_CountTypes();

// The setters store their values unchanged; an invalid index does nothing.
void ParticleType_SetShape(int32_t index, int32_t shape);
void ParticleType_SetSprite(int32_t index, int32_t sprite, bool animate, bool stretch,
                            bool randomStart);
void ParticleType_SetSize(int32_t index, float min, float max, float increase, float wiggle);
void ParticleType_SetScale(int32_t index, float xScale, float yScale);
void ParticleType_SetLife(int32_t index, int32_t min, int32_t max);
void ParticleType_SetStep(int32_t index, int32_t number, int32_t type);
void ParticleType_SetDeath(int32_t index, int32_t number, int32_t type);
void ParticleType_SetSpeed(int32_t index, float min, float max, float increase, float wiggle);
void ParticleType_SetDirection(int32_t index, float min, float max, float increase, float wiggle);
void ParticleType_SetOrientation(int32_t index, float min, float max, float increase, float wiggle,
                                 bool relative);
void ParticleType_SetGravity(int32_t index, float amount, float direction);
void ParticleType_SetColour1(int32_t index, int32_t colour);
void ParticleType_SetColour2(int32_t index, int32_t start, int32_t end);
void ParticleType_SetColour3(int32_t index, int32_t start, int32_t middle, int32_t end);
void ParticleType_SetColourRGB(int32_t index, int32_t rMin, int32_t rMax, int32_t gMin,
                               int32_t gMax, int32_t bMin, int32_t bMax);
void ParticleType_SetColourHSV(int32_t index, int32_t hMin, int32_t hMax, int32_t sMin,
                               int32_t sMax, int32_t vMin, int32_t vMax);
void ParticleType_SetColourMix(int32_t index, int32_t a, int32_t b);
void ParticleType_SetAlpha1(int32_t index, float alpha);
void ParticleType_SetAlpha2(int32_t index, float start, float end);
void ParticleType_SetAlpha3(int32_t index, float start, float middle, float end);
void ParticleType_SetBlend(int32_t index, bool additive);

// A draw in [min, max): 0 linear, 1 gaussian (clusters in the middle), 2 inverse gaussian
// (clusters at the ends). An empty or reversed range gives min and draws nothing.
float Particle_RandomRange(float min, float max, int32_t distribution);
// Fills the particle from its type; the draws come in a fixed order (speed, direction, angle,
// life, colour, size, start frame, seed). Nothing for a missing type.
void Particle_Init(float x, float y, int32_t type, Particle* particle);
// The colour for the particle's age: the birth colour at age 0, the over-life blend of colour
// modes 1 and 2 later.
void Particle_InitColour(Particle* particle);

// ------------------------------------------------------------------------------------------------
// Systems and emitters (ParticleSystem.cpp)
// ------------------------------------------------------------------------------------------------

// layer: a layer id of the target room, or -1 for a managed layer at depth 0. -1 on failure.
int32_t ParticleSystem_Create(int32_t layer, bool persistent);
// rehome: the system goes back to a managed layer at depth 0 unless it is on one already.
void ParticleSystem_Clear(int32_t index, bool rehome);
void ParticleSystem_Destroy(int32_t index);
void ParticleSystem_FreeAll();
bool ParticleSystem_Exists(int32_t index);
ParticleSystem* ParticleSystem_Get(int32_t index);
// The slots of the system table, empty or not.
int32_t ParticleSystem_TableLength();
// Stores the depth; the element moves to a layer of that depth at the next deferred flush.
void ParticleSystem_SetDepth(int32_t index, float depth);
void ParticleSystem_ApplyDepth(int32_t index);
// The deferred depth list, drained after every event stage.
void Particle_ProcessDeferredDepths();
void ParticleSystem_SetLayer(int32_t index, int32_t layerId);
int32_t ParticleSystem_GetLayer(int32_t index);
void ParticleSystem_SetPosition(int32_t index, float x, float y);
void ParticleSystem_SetDrawOrder(int32_t index, bool oldToNew);
void ParticleSystem_SetAutomaticUpdate(int32_t index, bool on);
void ParticleSystem_SetAutomaticDraw(int32_t index, bool on);
void ParticleSystem_CreateParticles(int32_t index, float x, float y, int32_t type, int32_t number);
void ParticleSystem_CreateParticlesColour(int32_t index, float x, float y, int32_t type,
                                          uint32_t colour, int32_t number);
void ParticleSystem_ClearParticles(int32_t index);
int32_t ParticleSystem_ParticleCount(int32_t index);
int32_t Particle_CountSystems();
int32_t Particle_CountEmitters();
void Particle_RoomEnd();
void Particle_RoomStart();
void ParticleSystem_DrawElement(int32_t index);

int32_t ParticleEmitter_Create(int32_t system);
void ParticleEmitter_Destroy(int32_t system, int32_t emitter);
void ParticleEmitter_DestroyAll(int32_t system);
bool ParticleEmitter_Exists(int32_t system, int32_t emitter);
void ParticleEmitter_Clear(int32_t system, int32_t emitter);
void ParticleEmitter_SetRegion(int32_t system, int32_t emitter, float xMin, float xMax, float yMin,
                               float yMax, int32_t shape, int32_t distribution);
void ParticleEmitter_Burst(int32_t system, int32_t emitter, int32_t type, int32_t number);
void ParticleEmitter_Stream(int32_t system, int32_t emitter, int32_t type, int32_t number);

// ------------------------------------------------------------------------------------------------
// Update and drawing (ParticleUpdate.cpp)
// ------------------------------------------------------------------------------------------------

// The frame step's particle stage: every system whose automatic-update flag is set.
void Particle_UpdateAll();
// The age, motion and looks passes, then the streams.
void ParticleSystem_Update(int32_t index);
// Draws the particles at list positions first, first + step, ... before end.
void ParticleSystem_Draw(int32_t index, int32_t first, int32_t end, int32_t step);
void ParticleSystem_DrawIt(int32_t index);
// The depth walk of rooms without layers, over the systems drawn automatically.
constexpr float kNoParticleDepth = -1e9f;
float Particle_GetMaxDepth();
float Particle_GetNextDepthBelow(float depth);
void Particle_DrawAtDepth(float depth);
// The built-in shape textures, made once graphics have started.
void Particle_CreateShapeTextures();
CTexture* Particle_ShapeTexture(int32_t shape);
// For each shape, the embedded image whose name contains the shape's name, drawn in place of the
// built-in texture (none when the data file embeds no such image). Called after the EMBI chunk.
void Particle_FindEmbeddedShapes();
TexturePageEntry* Particle_EmbeddedShape(int32_t shape);
// Empties the type and system tables (runner start).
void Particle_ResetTables();
// Frees everything, the shape textures too (game end).
void Particle_Shutdown();

// ------------------------------------------------------------------------------------------------
// Built-in effects (ParticleEffects.cpp)
// ------------------------------------------------------------------------------------------------

void Effect_Create(bool above, int32_t kind, float x, float y, int32_t size, uint32_t colour);
void Effect_Init();
// The frame-rate factor of the effect recipes: 1 up to 30 frames per second.
float Effect_SpeedFactor();
void Effect_Clear();
// The two shared systems, -1 until made.
int32_t Effect_BelowSystem();
int32_t Effect_AboveSystem();
// The cached type of an effect kind (0 to 11) and its place (0 to 5) among the kind's types.
int32_t Effect_CachedType(int32_t kind, int32_t which);
// Forgets the cached types (ParticleType_FreeAll).
void Effect_ForgetTypes();
// Forgets the two systems once the system table has been emptied.
void Effect_ForgetSystems();

}  // namespace runner
