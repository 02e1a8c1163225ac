// The particle type table, the type setters, the shared range draw and the initialisation of a
// particle from its type.
#include "Files/Graphics/WindowViews.h"
#include "Files/Particle/Particle_Main.h"
#include "Platform/Random.h"

#include <cmath>

namespace runner
{

// Particle types sit in a table of owned slots, and a type's index is its slot. Setters go through
// WithType, which ignores an index that has no type, and they store values without checking
// ranges. Particle_Init copies a starting state from a type into a particle, drawing its ranges
// through Particle_RandomRange, the same draw that emitter bursts use for positions. The particle
// then keeps the type's index, and Particle_InitColour looks the type up again, so later changes
// to a type can reach existing particles.
const char* const kParticleShapeNames[kParticleShapeCount] = {
    "pt_shape_pixel",     "pt_shape_disk",  "pt_shape_square", "pt_shape_line",  "pt_shape_star",
    "pt_shape_circle",    "pt_shape_ring",  "pt_shape_sphere", "pt_shape_flare", "pt_shape_spark",
    "pt_shape_explosion", "pt_shape_cloud", "pt_shape_smoke",  "pt_shape_snow",
};

namespace
{

std::vector<std::unique_ptr<ParticleType>> g_types;

template <typename Action>
void WithType(int32_t index, Action action)
{
    if (ParticleType* type = ParticleType_Get(index))
    {
        action(*type);
    }
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// The table
// ------------------------------------------------------------------------------------------------

int32_t ParticleType_Create()
{
    // Reuses the lowest empty slot. Particles refer to types by index, so those left from a
    // destroyed type pick up whichever type takes its slot next.
    size_t slot = 0;
    while (slot < g_types.size() && g_types[slot] != nullptr)
    {
        ++slot;
    }
    if (slot == g_types.size())
    {
        g_types.emplace_back();
    }
    g_types[slot] = std::make_unique<ParticleType>();
    const auto index = static_cast<int32_t>(slot);
    ParticleType_Clear(index);
    return index;
}

// The blend flag and the last three colour values survive a clear. After ParticleType_SetColourRGB
// with 10, 20, 30, 40, 50, 60, a clear resets the first three values and keeps 40, 50 and 60.
// Those three are read only in colour modes 3 and 4, whose setters write all six.
void ParticleType_Clear(int32_t index)
{
    WithType(index, [](ParticleType& type) {
        ParticleType fresh;
        fresh.additive = type.additive;
        for (int i = 3; i < 6; ++i)
        {
            fresh.colour[i] = type.colour[i];
        }
        type = fresh;
    });
}

void ParticleType_Destroy(int32_t index)
{
    if (ParticleType_Exists(index))
    {
        // Empties the slot but keeps it in the table, so the indices of the other types do not
        // shift.
        g_types[static_cast<size_t>(index)].reset();
    }
}

bool ParticleType_Exists(int32_t index)
{
    return ParticleType_Get(index) != nullptr;
}

ParticleType* ParticleType_Get(int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= g_types.size())
    {
        return nullptr;
    }
    return g_types[static_cast<size_t>(index)].get();
}

void ParticleType_FreeAll()
{
    g_types.clear();
    g_types.shrink_to_fit();
    // Indices start again from 0 once the table is empty, so an index remembered from before would
    // name a different type.
    Effect_ForgetTypes();
}

int32_t Particle_CountTypes()
{
    int32_t count = 0;
    for (const auto& type : g_types)
    {
        count += type != nullptr ? 1 : 0;
    }
    return count;
}

// ------------------------------------------------------------------------------------------------
// Setters
// ------------------------------------------------------------------------------------------------

void ParticleType_SetShape(int32_t index, int32_t shape)
{
    WithType(index, [&](ParticleType& t) {
        t.shape = shape;
        // Choosing a shape drops the sprite, while ParticleType_SetSprite leaves the shape stored.
        t.sprite = -1;
    });
}

void ParticleType_SetSprite(int32_t index, int32_t sprite, bool animate, bool stretch,
                            bool randomStart)
{
    WithType(index, [&](ParticleType& t) {
        t.sprite = sprite;
        t.animate = animate;
        t.stretch = stretch;
        t.randomStart = randomStart;
    });
}

// Particle_Init reads only the minimum and maximum; the increase and wiggle stay on the type. The
// same holds for speed, direction and orientation. If the maximum is not above the minimum, every
// particle starts with the minimum.
void ParticleType_SetSize(int32_t index, float min, float max, float increase, float wiggle)
{
    WithType(index, [&](ParticleType& t) {
        t.sizeMin = min;
        t.sizeMax = max;
        t.sizeIncrease = increase;
        t.sizeWiggle = wiggle;
    });
}

void ParticleType_SetScale(int32_t index, float xScale, float yScale)
{
    WithType(index, [&](ParticleType& t) {
        t.xScale = xScale;
        t.yScale = yScale;
    });
}

void ParticleType_SetLife(int32_t index, int32_t min, int32_t max)
{
    WithType(index, [&](ParticleType& t) {
        t.lifeMin = min;
        t.lifeMax = max;
    });
}

void ParticleType_SetStep(int32_t index, int32_t number, int32_t type)
{
    WithType(index, [&](ParticleType& t) {
        t.stepNumber = number;
        t.stepType = type;
    });
}

void ParticleType_SetDeath(int32_t index, int32_t number, int32_t type)
{
    WithType(index, [&](ParticleType& t) {
        t.deathNumber = number;
        t.deathType = type;
    });
}

void ParticleType_SetSpeed(int32_t index, float min, float max, float increase, float wiggle)
{
    WithType(index, [&](ParticleType& t) {
        t.speedMin = min;
        t.speedMax = max;
        t.speedIncrease = increase;
        t.speedWiggle = wiggle;
    });
}

void ParticleType_SetDirection(int32_t index, float min, float max, float increase, float wiggle)
{
    WithType(index, [&](ParticleType& t) {
        t.directionMin = min;
        t.directionMax = max;
        t.directionIncrease = increase;
        t.directionWiggle = wiggle;
    });
}

void ParticleType_SetOrientation(int32_t index, float min, float max, float increase, float wiggle,
                                 bool relative)
{
    WithType(index, [&](ParticleType& t) {
        t.angleMin = min;
        t.angleMax = max;
        t.angleIncrease = increase;
        t.angleWiggle = wiggle;
        // Only recorded: Particle_Init draws the angle from its range without adding the
        // particle's direction.
        t.angleRelative = relative;
    });
}

void ParticleType_SetGravity(int32_t index, float amount, float direction)
{
    WithType(index, [&](ParticleType& t) {
        t.gravityAmount = amount;
        t.gravityDirection = direction;
    });
}

void ParticleType_SetColour1(int32_t index, int32_t colour)
{
    WithType(index, [&](ParticleType& t) {
        // The mode tells Particle_InitColour how to read the colour array: 0 to 2 hold packed
        // colours, 3 and 4 hold channel ranges, and 5 holds two ends to mix. Mode and values
        // therefore have to be set together.
        t.colourMode = 0;
        t.colour[0] = colour;
    });
}

void ParticleType_SetColour2(int32_t index, int32_t start, int32_t end)
{
    WithType(index, [&](ParticleType& t) {
        t.colourMode = 1;
        t.colour[0] = start;
        t.colour[1] = end;
    });
}

void ParticleType_SetColour3(int32_t index, int32_t start, int32_t middle, int32_t end)
{
    WithType(index, [&](ParticleType& t) {
        t.colourMode = 2;
        t.colour[0] = start;
        t.colour[1] = middle;
        t.colour[2] = end;
    });
}

namespace
{

// Values are minimum and maximum pairs in channel order, at 0 and 1, 2 and 3, 4 and 5;
// Particle_InitColour draws a channel from each pair.
void SetSixColours(int32_t index, int32_t mode, const int32_t (&values)[6])
{
    WithType(index, [&](ParticleType& t) {
        t.colourMode = mode;
        for (int i = 0; i < 6; ++i)
        {
            t.colour[i] = values[i];
        }
    });
}

}  // namespace

void ParticleType_SetColourRGB(int32_t index, int32_t rMin, int32_t rMax, int32_t gMin,
                               int32_t gMax, int32_t bMin, int32_t bMax)
{
    SetSixColours(index, 3, {rMin, rMax, gMin, gMax, bMin, bMax});
}

void ParticleType_SetColourHSV(int32_t index, int32_t hMin, int32_t hMax, int32_t sMin,
                               int32_t sMax, int32_t vMin, int32_t vMax)
{
    SetSixColours(index, 4, {hMin, hMax, sMin, sMax, vMin, vMax});
}

void ParticleType_SetColourMix(int32_t index, int32_t a, int32_t b)
{
    WithType(index, [&](ParticleType& t) {
        t.colourMode = 5;
        t.colour[0] = a;
        t.colour[1] = b;
    });
}

void ParticleType_SetAlpha1(int32_t index, float alpha)
{
    ParticleType_SetAlpha3(index, alpha, alpha, alpha);
}

void ParticleType_SetAlpha2(int32_t index, float start, float end)
{
    // The middle is the average, so 1 to 0 stores 1, 0.5, 0 and the fade is an even one through
    // three points.
    ParticleType_SetAlpha3(index, start, (start + end) / 2.0f, end);
}

void ParticleType_SetAlpha3(int32_t index, float start, float middle, float end)
{
    WithType(index, [&](ParticleType& t) {
        t.alpha1 = start;
        t.alpha2 = middle;
        t.alpha3 = end;
    });
}

void ParticleType_SetBlend(int32_t index, bool additive)
{
    WithType(index, [&](ParticleType& t) { t.additive = additive; });
}

// ------------------------------------------------------------------------------------------------
// Draws and initialisation
// ------------------------------------------------------------------------------------------------

float Particle_RandomRange(float min, float max, int32_t distribution)
{
    const double d = static_cast<double>(max) - min;
    // An empty or reversed range gives the minimum, so 5 to 3 returns 5. No random number is used
    // up in that case, which shifts the results of later draws.
    if (d <= 0.0)
    {
        return min;
    }
    if (distribution == 1 || distribution == 2)
    {
        double x = 0.0;
        double p = 0.0;
        do
        {
            // Draws x evenly from -3 to 3 and keeps it with probability exp(-x*x/2), which leaves
            // a bell curve around 0. The number of random draws varies with the rejections.
            x = (Random_Real(1.0) - 0.5) * 6.0;
            p = std::exp(-x * x * 0.5);
        } while (!(p > Random_Real(1.0)));
        if (distribution == 1)
        {
            // Distribution 1 shifts the curve to 0 to 6 with its peak at 3, so results gather in
            // the middle of the range.
            x += 3.0;
        }
        else if (x < 0.0)
        {
            // Distribution 2 moves the negative half up by 6, so results gather at both ends. On a
            // range of 0 to 1, an x of 0.3 gives 0.05 and -0.3 becomes 5.7 and gives 0.95.
            x += 6.0;
        }
        return static_cast<float>(min + x * (1.0 / 6.0) * d);
    }
    return static_cast<float>(min + Random_Real(1.0) * d);
}

namespace
{

// A draw between two integer parameters, truncated.
int DrawChannel(int32_t min, int32_t max)
{
    // Because the fraction is dropped, the maximum comes up only if the draw lands on the very top
    // of the range.
    return static_cast<int>(
        Particle_RandomRange(static_cast<float>(min), static_cast<float>(max), 0));
}

}  // namespace

// Serves two moments: a particle of age 0 gets its starting colour, and an older one gets the
// colour for its age. Only modes 1 and 2 change with age; in the others an aged particle keeps
// what it has.
void Particle_InitColour(Particle* particle)
{
    const ParticleType* type = ParticleType_Get(particle->type);
    if (type == nullptr)
    {
        return;
    }
    const auto colour = [type](int i) { return static_cast<uint32_t>(type->colour[i]); };
    // The life test also guards the division below; a particle with life 0 is handled as a new
    // one.
    if (particle->age > 0 && particle->life > 0)
    {
        const float lived = static_cast<float>(particle->age) / static_cast<float>(particle->life);
        if (type->colourMode == 1)
        {
            particle->colour = GR_Colour_Merge(colour(0), colour(1), std::min(1.0f, lived));
        }
        else if (type->colourMode == 2)
        {
            // Spreads the life over 0 to 2, one unit for each pair of colours. At age 25 of 100, t
            // is 0.5 between the first two; at age 75 it is 1.5, which is 0.5 between the last
            // two. The cap holds the last colour past the end of life.
            const float t = std::min(2.0f, 2.0f * lived);
            particle->colour = t < 1.0f ? GR_Colour_Merge(colour(0), colour(1), t)
                                        : GR_Colour_Merge(colour(1), colour(2), t - 1.0f);
        }
        return;
    }
    switch (type->colourMode)
    {
        case 0:
        case 1:
        case 2:
            // Modes 1 and 2 start at the first colour, which is where their blend over age begins.
            particle->colour = colour(0);
            break;
        case 3:
        {
            // Separate statements fix the order of the random draws; as arguments of one call
            // their order would be up to the compiler.
            const int r = DrawChannel(type->colour[0], type->colour[1]);
            const int g = DrawChannel(type->colour[2], type->colour[3]);
            const int b = DrawChannel(type->colour[4], type->colour[5]);
            particle->colour = GR_Colour_FromRGB(GR_Colour_MakeRGB(r, g, b));
            break;
        }
        case 4:
        {
            const int h = DrawChannel(type->colour[0], type->colour[1]);
            const int s = DrawChannel(type->colour[2], type->colour[3]);
            const int v = DrawChannel(type->colour[4], type->colour[5]);
            particle->colour = GR_Colour_FromHSV(GR_Colour_MakeHSV(
                static_cast<float>(h), static_cast<float>(s), static_cast<float>(v)));
            break;
        }
        case 5:
            // The mix is drawn once and not revisited as the particle ages.
            particle->colour =
                GR_Colour_Merge(colour(0), colour(1), static_cast<float>(Random_Real(1.0)));
            break;
        default:
            break;
    }
}

// Leaves the particle untouched if the type is missing, so callers check the type before they
// append a record.
void Particle_Init(float x, float y, int32_t typeIndex, Particle* particle)
{
    const ParticleType* type = ParticleType_Get(typeIndex);
    if (type == nullptr)
    {
        return;
    }
    particle->x = x;
    particle->y = y;
    particle->alive = true;
    particle->type = typeIndex;
    particle->speed = Particle_RandomRange(type->speedMin, type->speedMax, 0);
    particle->direction = Particle_RandomRange(type->directionMin, type->directionMax, 0);
    particle->angle = Particle_RandomRange(type->angleMin, type->angleMax, 0);
    particle->life = static_cast<int32_t>(Particle_RandomRange(
        static_cast<float>(type->lifeMin), static_cast<float>(type->lifeMax), 0));
    particle->age = 0;
    // Reads the type index, life and age from the particle, so those have to be set first; age 0
    // selects the starting colour.
    Particle_InitColour(particle);
    particle->alpha = type->alpha1;
    particle->size = Particle_RandomRange(type->sizeMin, type->sizeMax, 0);
    particle->startFrame = type->randomStart ? Random_Int(10000) : 0;
    particle->seed = Random_Int(100000);
}

}  // namespace runner
