// The per-source parameters of one mix pass: where the source is relative to the listener, how
// much distance and cone take off its gain, its doppler pitch factor and its gain on each output
// slot of the device.
#include "Files/Sound/VKOpenAL/ALCdevice.h"
#include "Files/Sound/VKOpenAL/VKOpenAL.h"

#include <algorithm>
#include <cmath>

namespace runner
{

namespace
{

struct Vec3
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

Vec3 FromArray(const float* v)
{
    return {v[0], v[1], v[2]};
}

float Dot(const Vec3& a, const Vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec3 Cross(const Vec3& a, const Vec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A vector of length 0 stays as it is.
Vec3 Normalize3(const Vec3& v)
{
    const float length = std::sqrt(Dot(v, v));
    if (length <= 0.0f)
    {
        return v;
    }
    return {v.x / length, v.y / length, v.z / length};
}

float Attenuation(const ALSourceRecord& source, float d)
{
    const float ref = source.referenceDistance;
    const float max = source.maxDistance;
    const float roll = source.rolloffFactor;
    ALenum model = source.distanceModel;
    switch (model)
    {
        case AL_INVERSE_DISTANCE_CLAMPED:
        case AL_LINEAR_DISTANCE_CLAMPED:
        case AL_EXPONENT_DISTANCE_CLAMPED:
            if (max < ref)
            {
                return 1.0f;
            }
            d = std::min(std::max(d, ref), max);
            model -= 1;  // each clamped model follows its plain one
            break;
        default:
            break;
    }
    switch (model)
    {
        case AL_INVERSE_DISTANCE:
        {
            // Ref 100 and roll 1 at distance 300 give 100 / 300, a third. Nearer than ref, a roll
            // above 1 can bring w to zero or below, and the gain is then 1.
            const float w = ref + roll * (d - ref);
            return ref > 0.0f && w > 0.0f ? ref / w : 1.0f;
        }
        case AL_LINEAR_DISTANCE:
            // Ref 100, max 500 and roll 1 at distance 300 give 1 - 200 / 400 = 0.5. The plain
            // model goes above 1 nearer than ref; the caller's maxGain caps the product.
            return max != ref ? 1.0f - roll * (std::min(d, max) - ref) / (max - ref) : 1.0f;
        case AL_EXPONENT_DISTANCE:
            return d > 0.0f && ref > 0.0f ? std::pow(d / ref, -roll) : 1.0f;
        default:
            return 1.0f;
    }
}

float ConeFactor(const ALSourceRecord& source, const Vec3& toListener, const Vec3& direction)
{
    // Rounding can push the product of two unit vectors just past 1, where acos gives NaN.
    const float cosine = std::clamp(Dot(toListener, direction), -1.0f, 1.0f);
    const float t = std::acos(cosine) * 180.0f / 3.1415927f;
    const float inner = source.coneInnerAngle;
    const float outer = source.coneOuterAngle;
    // With inner 30, outer 90 and outer gain 0.4, t = 60 gives 1 - 0.6 * 30 / 60 = 0.7.
    if (inner <= t && t <= outer)
    {
        // Equal angles leave no band to fade across.
        return outer > inner ? 1.0f + (source.coneOuterGain - 1.0f) * (t - inner) / (outer - inner)
                             : 1.0f;
    }
    if (t > outer)
    {
        return source.coneOuterGain;
    }
    return 1.0f;
}

// Holds a speed inside the limit so that the doppler quotient's divisor stays above zero: with m
// 343, 400 becomes 342 and -400 becomes -342.
float LimitVelocity(float v, float m)
{
    if (v >= m)
    {
        return m - 1.0f;
    }
    if (v <= -m)
    {
        return 1.0f - m;
    }
    return v;
}

}  // namespace

// The inverse of RowAngle, which lays out the panning table, so the two must change together. re
// points ahead and im to the right; p counts 0 to 128 within a quarter and is then mirrored by the
// signs: right is 128, behind 256, left 384. Just left of ahead can round to 512, which the
// remainder brings back to 0.
int PanIndexFromDirection(float re, float im)
{
    const float s = std::fabs(re) + std::fabs(im);
    int p = s > 0.0f ? static_cast<int>(128.0f * std::fabs(im) / s + 0.5f) : 0;
    if (re < 0.0f)
    {
        p = 256 - p;
    }
    if (im < 0.0f)
    {
        p = 512 - p;
    }
    return p % kPanningTableSize;
}

// Needs a device that InitPanning has set up, for its map, table and slot count. Both ways out
// leave the gains and the pitch filled in.
void ComputeSourceGains(const ALSourceRecord& source, const ALCcontext& context,
                        const ALCdevice_struct& device, float gain, SourceMixParams* out, bool pan)
{
    // 1. Everything in listener space: x right, y up, z behind.
    Vec3 position = FromArray(source.position);
    Vec3 sourceVelocity = FromArray(source.velocity);
    Vec3 direction = FromArray(source.direction);
    Vec3 listenerVelocity;
    // A relative source is already in listener space, and the listener's velocity stays zero for
    // it.
    if (!source.relative)
    {
        const Vec3 at = Normalize3(FromArray(context.listenerAt));
        const Vec3 up = Normalize3(FromArray(context.listenerUp));
        const Vec3 right = Normalize3(Cross(at, up));
        const auto toListener = [&](const Vec3& v) {
            return Vec3{Dot(right, v), Dot(up, v), -Dot(at, v)};
        };
        // Only the position is shifted; velocities and the direction are just turned.
        const Vec3 relative{position.x - context.listenerPosition[0],
                            position.y - context.listenerPosition[1],
                            position.z - context.listenerPosition[2]};
        position = toListener(relative);
        sourceVelocity = toListener(sourceVelocity);
        listenerVelocity = toListener(FromArray(context.listenerVelocity));
        direction = toListener(direction);
    }

    // 2. Distance and the unit vector from the source to the listener.
    const float distance = std::sqrt(Dot(position, position));
    const Vec3 toListener = Normalize3(Vec3{-position.x, -position.y, -position.z});
    direction = Normalize3(direction);

    // 3-5. Attenuation, cone, limits and the listener's gain.
    float g = ConeFactor(source, toListener, direction) * Attenuation(source, distance) * gain;
    // The floor comes second, so minGain wins over a smaller maxGain. The listener's gain comes
    // after both and can take the result outside them.
    g = std::min(g, source.maxGain);
    g = std::max(g, source.minGain);
    g *= context.listenerGain;

    for (float& slot : out->gains)
    {
        slot = 0.0f;
    }
    const int slots = std::clamp(device.panningChannels, 0, kMaxOutputSlots);

    // 6. An unpanned source plays at full gain on every slot.
    if (source.unpanned)
    {
        for (int i = 0; i < slots; ++i)
        {
            out->gains[i] = g;
        }
        out->dopplerPitch = 1.0f;
        return;
    }

    // 7. Doppler.
    const float factor = source.dopplerFactor * context.dopplerFactor;
    // Caught here because the limit below divides by factor.
    if (factor == 0.0f)
    {
        out->dopplerPitch = 1.0f;
    }
    else
    {
        const float speed = context.speedOfSound * context.dopplerVelocity;
        const float limit = speed / factor;
        const float vss = LimitVelocity(Dot(toListener, sourceVelocity), limit);
        const float vls = LimitVelocity(Dot(toListener, listenerVelocity), limit);
        // At speed 343 and factor 1, a source coming nearer at 34.3 gives 343 / 308.7, a pitch of
        // about 1.11.
        out->dopplerPitch = (speed - factor * vls) / (speed - factor * vss);
    }

    // 8. Panning: the direction picks a table row; closeness fades toward the ambient gain.
    float x = position.x;
    float z = position.z;
    // Within the reference distance x and z keep a length below 1: 50 to the right with reference
    // 100 gives spread 0.5. Height lowers it too, down to 0 straight overhead.
    const float reach = std::max(distance, source.referenceDistance);
    if (reach > 0.0f)
    {
        x /= reach;
        z /= reach;
    }
    const int row = PanIndexFromDirection(-z, x);
    const float spread = std::sqrt(x * x + z * z);
    // Equal power: the squares over the slots add up to 1, as with 0.5 on each of four.
    const float ambient = slots > 0 ? 1.0f / std::sqrt(static_cast<float>(slots)) : 0.0f;
    for (int i = 0; i < slots; ++i)
    {
        const int channel = device.speakerMap[i];
        if (channel == 3 || !pan || channel < 0 || channel >= kMaxOutputSlots)
        {
            out->gains[i] = g;
            continue;
        }
        // The source 50 to the right, on stereo, has ambient 0.707: the right slot gets 0.5 +
        // 0.354 = 0.854 and the left 0.354, each times g.
        out->gains[i] =
            (spread * device.panningTable[row][channel] + ambient * (1.0f - spread)) * g;
    }
}

}  // namespace runner
