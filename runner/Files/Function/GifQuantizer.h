// The colour quantiser of GIF capture: a floating-point NeuQuant self-organising map of 256
// neurons, three of them reserved (black, white, and the first sampled colour), that learns a
// palette from a sample of a frame's pixels and then maps each pixel to its nearest entry.
//
// Pixels are 32-bit words with red in bits 0-7, green in 8-15 and blue in 16-23. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace runner
{

class GifQuantizer
{
public:
    static constexpr int kNetSize = 256;

    // Learns the palette from the pixels (which must outlive the call) and sorts it by green.
    void Run(std::span<const uint32_t> pixels);
    // Palette entry k: {blue, green, red}, sorted by green.
    std::array<int32_t, 3> Entry(int k) const
    {
        return {sorted_[k][0], sorted_[k][1], sorted_[k][2]};
    }
    // The palette index nearest to the pixel.
    int Search(uint32_t pixel) const;

private:
    int SpecialFind(double b, double g, double r) const;
    int Contest(double b, double g, double r);
    void AlterSingle(double alpha, int i, double b, double g, double r);
    void AlterNeighbours(double alpha, int rad, int i, double b, double g, double r);
    void Learn(std::span<const uint32_t> pixels);
    void Finish();
    void BuildIndex();

    std::array<std::array<double, 3>, kNetSize> network_{};
    std::array<std::array<int32_t, 4>, kNetSize> sorted_{};
    std::array<int32_t, 256> greenIndex_{};
    std::array<double, kNetSize> bias_{};
    std::array<double, kNetSize> frequency_{};
};

}  // namespace runner
