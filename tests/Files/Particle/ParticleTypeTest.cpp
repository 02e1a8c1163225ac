// Particle types: the table's slot reuse, defaults and clearing, the setters' special cases, the
// range draws and the fixed order of the random draws that initialise a particle.
#include "ParticleFixture.h"

#include <cmath>
#include <vector>

namespace particle_type_test
{

using namespace runner;
using particletest::ParticleWorld;

namespace
{

// Starts each test with an empty type table, so the first type created has index 0.
class ParticleTypes : public ParticleWorld
{};

// The next n raw words of the generator after seeding it.
std::vector<uint32_t> WordsAfterSeed(uint32_t seed, int n)
{
    // Leaves the generator n words further on, so callers seed again before running the code they
    // compare with these words.
    Random_SetSeed(seed);
    std::vector<uint32_t> words;
    for (int i = 0; i < n; ++i)
    {
        words.push_back(Random_Next());
    }
    return words;
}

// Maps a raw word to 0 up to but not including 1 by dividing by 2^32: 0x80000000 gives 0.5. The
// expected values below are built from this.
double Unit(uint32_t word)
{
    return word * (1.0 / 4294967296.0);
}

}  // namespace

TEST_F(ParticleTypes, ADestroyedIndexIsHandedOutAgain)
{
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(ParticleType_Create(), i);
    }
    ParticleType_Destroy(2);
    EXPECT_FALSE(ParticleType_Exists(2));
    EXPECT_EQ(Particle_CountTypes(), 4);
    // Indices 0, 1, 3 and 4 are live, so the hole at 2 goes first; with no hole left, the next
    // create extends the table to 5.
    EXPECT_EQ(ParticleType_Create(), 2);
    EXPECT_EQ(ParticleType_Create(), 5);
    EXPECT_FALSE(ParticleType_Exists(-1));
    EXPECT_FALSE(ParticleType_Exists(6));
}

TEST_F(ParticleTypes, ClearKeepsTheBlendAndTheLastThreeColourParameters)
{
    const int32_t t = ParticleType_Create();
    ParticleType_SetBlend(t, true);
    // Six different values show afterwards which parameters were reset and which survived.
    ParticleType_SetColourRGB(t, 1, 2, 3, 4, 5, 6);
    ParticleType_SetLife(t, 5, 7);
    ParticleType_SetGravity(t, 2, 90);
    ParticleType_Clear(t);
    const ParticleType& type = *ParticleType_Get(t);
    EXPECT_TRUE(type.additive);
    EXPECT_EQ(type.colourMode, 0);
    EXPECT_EQ(type.colour[0], 0xFFFFFF);
    EXPECT_EQ(type.colour[2], 0xFFFFFF);
    // Only the first three parameters return to white; these keep what the RGB setter stored
    // before the clear.
    EXPECT_EQ(type.colour[3], 4);
    EXPECT_EQ(type.colour[5], 6);
    EXPECT_EQ(type.lifeMin, 100);
    EXPECT_EQ(type.lifeMax, 100);
    EXPECT_FLOAT_EQ(type.gravityAmount, 0.0f);
    EXPECT_FLOAT_EQ(type.gravityDirection, 270.0f);
    EXPECT_EQ(type.sprite, -1);
    EXPECT_TRUE(type.animate);
}

TEST_F(ParticleTypes, SettersFollowTheirRoles)
{
    const int32_t t = ParticleType_Create();
    ParticleType_SetAlpha2(t, 1.0f, 0.0f);
    const ParticleType& type = *ParticleType_Get(t);
    EXPECT_FLOAT_EQ(type.alpha1, 1.0f);
    // The two-value setter fills in the middle itself as the mean, (1 + 0) / 2, so all three
    // alphas are always set by it.
    EXPECT_FLOAT_EQ(type.alpha2, 0.5f);
    EXPECT_FLOAT_EQ(type.alpha3, 0.0f);

    // The sprite keeps the shape number; the shape drops the sprite.
    ParticleType_SetShape(t, 4);
    ParticleType_SetSprite(t, 3, false, true, true);
    EXPECT_EQ(type.shape, 4);
    EXPECT_EQ(type.sprite, 3);
    ParticleType_SetShape(t, 6);
    EXPECT_EQ(type.sprite, -1);

    // Colour setters write only their parameters.
    ParticleType_SetColourRGB(t, 1, 2, 3, 4, 5, 6);
    // Writes the first two parameters and switches the mode to 1; the third still holds the 3 of
    // the RGB call.
    ParticleType_SetColour2(t, 10, 20);
    EXPECT_EQ(type.colourMode, 1);
    EXPECT_EQ(type.colour[0], 10);
    EXPECT_EQ(type.colour[1], 20);
    EXPECT_EQ(type.colour[2], 3);

    // Reversed ranges are stored as given; invalid indices are ignored.
    ParticleType_SetLife(t, 10, 5);
    EXPECT_EQ(type.lifeMin, 10);
    ParticleType_SetLife(t + 1, 1, 1);
    ParticleType_SetLife(-1, 1, 1);
    // Still the 5 stored above and not 1: neither invalid index reached this type.
    EXPECT_EQ(type.lifeMax, 5);
}

TEST_F(ParticleTypes, RangeDrawsStayInRangeAndAnEmptyRangeDrawsNothing)
{
    Random_SetSeed(5);
    const uint32_t first = WordsAfterSeed(5, 1)[0];
    Random_SetSeed(5);
    // A reversed range counts as empty and yields its first bound, just as an equal pair does.
    EXPECT_FLOAT_EQ(Particle_RandomRange(5.0f, 2.0f, 0), 5.0f);
    EXPECT_FLOAT_EQ(Particle_RandomRange(3.0f, 3.0f, 1), 3.0f);
    // The generator still stands at its first word, so neither call consumed one. An extra draw
    // here would shift every later random value.
    EXPECT_EQ(Random_Next(), first);

    // Gaussian draws cluster in the middle, inverse gaussian ones at the ends.
    for (int distribution : {0, 1, 2})
    {
        SCOPED_TRACE(distribution);
        int middle = 0;
        for (int i = 0; i < 3000; ++i)
        {
            const float v = Particle_RandomRange(10.0f, 16.0f, distribution);
            ASSERT_GE(v, 10.0f);
            ASSERT_LT(v, 16.0f);
            // Counts the middle third of 10..16, which a uniform draw hits one time in three.
            middle += (v >= 12.0f && v < 14.0f) ? 1 : 0;
        }
        if (distribution == 0)
        {
            // 3000 / 3 = 1000, with a standard deviation of about 26.
            EXPECT_NEAR(middle, 1000, 120);
        }
        else if (distribution == 1)
        {
            EXPECT_GT(middle, 1500);
        }
        else
        {
            EXPECT_LT(middle, 500);
        }
    }
}

TEST_F(ParticleTypes, InitDrawsInItsFixedOrder)
{
    const int32_t t = ParticleType_Create();
    // Speed, direction, orientation, life, the colour channels and size get open ranges, because
    // an empty range takes no word and would hide its place in the order.
    ParticleType_SetSpeed(t, 1, 3, 0, 0);
    ParticleType_SetDirection(t, 10, 20, 0, 0);
    ParticleType_SetOrientation(t, 0, 90, 0, 0, false);
    ParticleType_SetLife(t, 10, 20);
    ParticleType_SetColourRGB(t, 0, 255, 10, 20, 100, 200);
    ParticleType_SetSize(t, 1, 2, 0, 0);
    // The last argument asks for a random start frame, which costs a word of its own.
    ParticleType_SetSprite(t, -1, true, false, true);
    ParticleType_SetAlpha3(t, 0.25f, 0.5f, 1.0f);

    // Initialisation uses ten words; the eleventh is there to prove at the end that it took no
    // more.
    const std::vector<uint32_t> w = WordsAfterSeed(77, 11);
    Random_SetSeed(77);
    Particle p;
    Particle_Init(4.0f, 5.0f, t, &p);
    EXPECT_TRUE(p.alive);
    EXPECT_EQ(p.type, t);
    EXPECT_FLOAT_EQ(p.x, 4.0f);
    EXPECT_FLOAT_EQ(p.y, 5.0f);
    EXPECT_FLOAT_EQ(p.speed, static_cast<float>(1 + Unit(w[0]) * 2));
    EXPECT_FLOAT_EQ(p.direction, static_cast<float>(10 + Unit(w[1]) * 10));
    EXPECT_FLOAT_EQ(p.angle, static_cast<float>(Unit(w[2]) * 90));
    // The value is rounded to float first and then truncated: a unit value of 0.55 gives 15.5 and
    // a life of 15. Dropping the inner cast could differ near a whole number.
    EXPECT_EQ(p.life, static_cast<int32_t>(static_cast<float>(10 + Unit(w[3]) * 10)));
    EXPECT_EQ(p.age, 0);
    const uint32_t red = static_cast<uint32_t>(static_cast<float>(Unit(w[4]) * 255));
    const uint32_t green = static_cast<uint32_t>(static_cast<float>(10 + Unit(w[5]) * 10));
    const uint32_t blue = static_cast<uint32_t>(static_cast<float>(100 + Unit(w[6]) * 100));
    // Red sits in the lowest byte: red 10, green 15 and blue 150 pack to 0x960F0A.
    EXPECT_EQ(p.colour, red | green << 8 | blue << 16);
    // Alpha starts at the first of its three values and uses no word, so size continues with w[7].
    EXPECT_FLOAT_EQ(p.alpha, 0.25f);
    EXPECT_FLOAT_EQ(p.size, static_cast<float>(1 + Unit(w[7]) * 1));
    EXPECT_EQ(p.startFrame, static_cast<int32_t>(w[8] % 10000));
    EXPECT_EQ(p.seed, static_cast<int32_t>(w[9] % 100000));
    // The next word is the eleventh, so a draw added to or removed from the initialisation fails
    // here.
    EXPECT_EQ(Random_Next(), w[10]);
}

TEST_F(ParticleTypes, AParticleOfEmptyRangesCostsOneDrawPlusOneForARandomStart)
{
    const int32_t t = ParticleType_Create();
    for (bool randomStart : {false, true})
    {
        SCOPED_TRACE(randomStart);
        // The other ranges keep their empty defaults, leaving the seed draw and, when randomStart
        // is set, the start frame.
        ParticleType_SetSprite(t, -1, true, false, randomStart);
        const std::vector<uint32_t> w = WordsAfterSeed(9, 3);
        Random_SetSeed(9);
        Particle p;
        Particle_Init(0, 0, t, &p);
        EXPECT_EQ(p.life, 100);
        EXPECT_EQ(p.colour, 0xFFFFFFu);
        // One word consumed leaves w[1] next, two leave w[2].
        EXPECT_EQ(Random_Next(), w[randomStart ? 2 : 1]);
    }
}

TEST_F(ParticleTypes, BirthColoursByMode)
{
    const int32_t t = ParticleType_Create();
    // Red 0 to 255 is truncated below the maximum: never 255.
    ParticleType_SetColourRGB(t, 0, 255, 0, 0, 0, 0);
    uint32_t highest = 0;
    for (int i = 0; i < 2000; ++i)
    {
        Particle p;
        Particle_Init(0, 0, t, &p);
        // Green and blue are fixed at 0, so the whole colour word equals the red channel.
        highest = std::max(highest, p.colour);
    }
    EXPECT_LT(highest, 255u);
    EXPECT_GT(highest, 240u);

    // Mode 5 blends a and b; HSV with zero saturation is a grey of the value.
    ParticleType_SetColourMix(t, 0x0000FF, 0x0000FF);
    Particle mixed;
    Particle_Init(0, 0, t, &mixed);
    EXPECT_EQ(mixed.colour, 0x0000FFu);
    // The arguments are minimum and maximum pairs for hue, saturation and value; a value of 255
    // makes the grey pure white.
    ParticleType_SetColourHSV(t, 0, 0, 0, 0, 255, 255);
    Particle grey;
    Particle_Init(0, 0, t, &grey);
    EXPECT_EQ(grey.colour, 0xFFFFFFu);
    // Modes 1 and 2 start on their first colour; a missing type leaves the record alone.
    ParticleType_SetColour3(t, 0x112233, 0x445566, 0x778899);
    Particle three;
    Particle_Init(0, 0, t, &three);
    EXPECT_EQ(three.colour, 0x112233u);
    Particle untouched;
    // No type has index t + 5, so the record keeps its default of not being alive.
    Particle_Init(0, 0, t + 5, &untouched);
    EXPECT_FALSE(untouched.alive);
}

}  // namespace particle_type_test
