// The pictures of the built-in image table, drawn in code at start-up. Private to the built-in
// image table.
#pragma once

#include "Files/Graphics/DecodedImage.h"

namespace runner
{

inline constexpr int kBuiltinShapeSize = 64;
inline constexpr int kBuiltinFontImageWidth = 256;
inline constexpr int kBuiltinFontImageHeight = 128;

// Particle shape 0 to 13 (pixel, disk, square, line, star, circle, ring, sphere, flare, spark,
// explosion, cloud, smoke, snow): 64 x 64, white, the shape in the alpha channel.
DecodedImage BuiltinArt_Shape(int shape);

// The unused image 0: 64 x 64 transparent white.
DecodedImage BuiltinArt_Blank();

// The soft glow particle texture: 64 x 64, white, alpha falling off from the centre.
DecodedImage BuiltinArt_Glow();

// The debug overlay font: 256 x 128, white glyphs on transparent white.
DecodedImage BuiltinArt_Font();

// The start-up image shown while the game data loads.
DecodedImage BuiltinArt_Startup();

}  // namespace runner
