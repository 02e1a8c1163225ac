#include "Files/Function/GifQuantizer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace runner
{

namespace
{

constexpr int kSpecials = 3;
constexpr int kBackgroundNeuron = 2;
constexpr int kCutNetSize = 253;
constexpr int kMaxNetPos = 255;
constexpr int kRadiusBiasShift = 6;
constexpr int kInitialRadius = 32 << kRadiusBiasShift;
constexpr int kRadiusDecrement = 30;
constexpr int kInitialAlpha = 1024;
constexpr int kSampleFactor = 30;
constexpr double kBeta = 1.0 / 1024.0;
constexpr double kBetaGamma = 1.0;

int Channel(uint32_t pixel, int shift)
{
    return static_cast<int>((pixel >> shift) & 0xFFu);
}

}  // namespace

void GifQuantizer::Run(std::span<const uint32_t> pixels)
{
    network_[0] = {0, 0, 0};
    network_[1] = {255, 255, 255};
    for (int i = kSpecials; i < kNetSize; ++i)
    {
        const double c = (i - kSpecials) * 255.0 / kCutNetSize;
        network_[static_cast<size_t>(i)] = {c, c, c};
    }
    frequency_.fill(1.0 / kNetSize);
    bias_.fill(0.0);
    Learn(pixels);
    Finish();
    BuildIndex();
}

int GifQuantizer::SpecialFind(double b, double g, double r) const
{
    for (int i = 0; i < kSpecials; ++i)
    {
        const auto& n = network_[static_cast<size_t>(i)];
        if (n[0] == b && n[1] == g && n[2] == r)
        {
            return i;
        }
    }
    return -1;
}

int GifQuantizer::Contest(double b, double g, double r)
{
    double bestDistance = 1e30;
    double bestBiasDistance = bestDistance;
    int best = -1;
    int bestBiased = -1;
    for (int i = kSpecials; i < kNetSize; ++i)
    {
        const auto& n = network_[static_cast<size_t>(i)];
        const double distance = std::fabs(n[0] - b) + std::fabs(n[1] - g) + std::fabs(n[2] - r);
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = i;
        }
        const double biased = distance - bias_[static_cast<size_t>(i)];
        if (biased < bestBiasDistance)
        {
            bestBiasDistance = biased;
            bestBiased = i;
        }
        double& f = frequency_[static_cast<size_t>(i)];
        f -= kBeta * f;
        bias_[static_cast<size_t>(i)] += kBetaGamma * f;
    }
    frequency_[static_cast<size_t>(best)] += kBeta;
    bias_[static_cast<size_t>(best)] -= kBetaGamma;
    return bestBiased;
}

void GifQuantizer::AlterSingle(double alpha, int i, double b, double g, double r)
{
    auto& n = network_[static_cast<size_t>(i)];
    n[0] -= alpha * (n[0] - b);
    n[1] -= alpha * (n[1] - g);
    n[2] -= alpha * (n[2] - r);
}

void GifQuantizer::AlterNeighbours(double alpha, int rad, int i, double b, double g, double r)
{
    const int lo = std::max(i - rad, kSpecials - 1);
    const int hi = std::min(i + rad, kNetSize);
    int up = i + 1;
    int down = i - 1;
    int q = 0;
    const double radSquared = static_cast<double>(rad) * rad;
    while (up < hi || down > lo)
    {
        const double a = alpha * (radSquared - static_cast<double>(q) * q) / radSquared;
        ++q;
        if (up < hi)
        {
            AlterSingle(a, up++, b, g, r);
        }
        if (down > lo)
        {
            AlterSingle(a, down--, b, g, r);
        }
    }
}

void GifQuantizer::Learn(std::span<const uint32_t> pixels)
{
    const int64_t count = static_cast<int64_t>(pixels.size());
    if (count == 0)
    {
        return;
    }
    const int64_t samples = count / kSampleFactor;
    // Frames of fewer than 100 samples update alpha and radius after every sample.
    const int64_t delta = std::max<int64_t>(1, samples / 100);
    int alpha = kInitialAlpha;
    int radius = kInitialRadius;
    int rad = radius >> kRadiusBiasShift;
    if (rad <= 1)
    {
        rad = 0;
    }
    const int alphaDecrement = 30 + (kSampleFactor - 1) / 3;
    int64_t step = 503;
    for (int64_t prime : {499, 491, 487})
    {
        if (count % prime != 0)
        {
            step = prime;
            break;
        }
    }
    int64_t position = 0;
    for (int64_t i = 0; i < samples;)
    {
        const uint32_t pixel = pixels[static_cast<size_t>(position)];
        const double b = Channel(pixel, 16);
        const double g = Channel(pixel, 8);
        const double r = Channel(pixel, 0);
        if (i == 0)
        {
            network_[kBackgroundNeuron] = {b, g, r};
        }
        int winner = SpecialFind(b, g, r);
        winner = winner < 0 ? Contest(b, g, r) : winner;
        if (winner >= kSpecials)
        {
            const double a = static_cast<double>(alpha) / kInitialAlpha;
            AlterSingle(a, winner, b, g, r);
            if (rad > 0)
            {
                AlterNeighbours(a, rad, winner, b, g, r);
            }
        }
        position += step;
        while (position >= count)
        {
            position -= count;
        }
        ++i;
        if (i % delta == 0)
        {
            alpha -= alpha / alphaDecrement;
            radius -= radius / kRadiusDecrement;
            rad = radius >> kRadiusBiasShift;
            if (rad <= 1)
            {
                rad = 0;
            }
        }
    }
}

void GifQuantizer::Finish()
{
    for (int i = 0; i < kNetSize; ++i)
    {
        for (int k = 0; k < 3; ++k)
        {
            const int v =
                static_cast<int>(network_[static_cast<size_t>(i)][static_cast<size_t>(k)] + 0.5);
            sorted_[static_cast<size_t>(i)][static_cast<size_t>(k)] = std::clamp(v, 0, 255);
        }
        sorted_[static_cast<size_t>(i)][3] = i;
    }
}

void GifQuantizer::BuildIndex()
{
    int previous = 0;
    int start = 0;
    for (int i = 0; i < kNetSize; ++i)
    {
        int smallest = i;
        int32_t smallestValue = sorted_[static_cast<size_t>(i)][1];
        for (int j = i + 1; j < kNetSize; ++j)
        {
            if (sorted_[static_cast<size_t>(j)][1] < smallestValue)
            {
                smallest = j;
                smallestValue = sorted_[static_cast<size_t>(j)][1];
            }
        }
        if (smallest != i)
        {
            std::swap(sorted_[static_cast<size_t>(i)], sorted_[static_cast<size_t>(smallest)]);
        }
        if (smallestValue != previous)
        {
            greenIndex_[static_cast<size_t>(previous)] = (start + i) >> 1;
            for (int j = previous + 1; j < smallestValue; ++j)
            {
                greenIndex_[static_cast<size_t>(j)] = i;
            }
            previous = smallestValue;
            start = i;
        }
    }
    greenIndex_[static_cast<size_t>(previous)] = (start + kMaxNetPos) >> 1;
    for (int j = previous + 1; j < 256; ++j)
    {
        greenIndex_[static_cast<size_t>(j)] = kMaxNetPos;
    }
}

int GifQuantizer::Search(uint32_t pixel) const
{
    const int b = Channel(pixel, 16);
    const int g = Channel(pixel, 8);
    const int r = Channel(pixel, 0);
    int bestDistance = 1000;
    int best = -1;
    int up = greenIndex_[static_cast<size_t>(g)];
    int down = up - 1;
    // One candidate: its total distance when it beats the best so far.
    auto consider = [&](int position, int greenDistance) {
        const auto& e = sorted_[static_cast<size_t>(position)];
        int distance = std::abs(greenDistance) + std::abs(e[0] - b);
        if (distance < bestDistance)
        {
            distance += std::abs(e[2] - r);
            if (distance < bestDistance)
            {
                bestDistance = distance;
                best = position;
            }
        }
    };
    while (up < kNetSize || down >= 0)
    {
        if (up < kNetSize)
        {
            const int distance = sorted_[static_cast<size_t>(up)][1] - g;
            if (distance >= bestDistance)
            {
                up = kNetSize;
            }
            else
            {
                consider(up++, distance);
            }
        }
        if (down >= 0)
        {
            const int distance = g - sorted_[static_cast<size_t>(down)][1];
            if (distance >= bestDistance)
            {
                down = -1;
            }
            else
            {
                consider(down--, distance);
            }
        }
    }
    return best;
}

}  // namespace runner
