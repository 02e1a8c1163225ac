// The pictures of the built-in image table, drawn in code at start-up, and where each character
// sits in its font image. Only the built-in image table draws them; the font's cells reach the
// rest of the runner through BuiltinImages.h.
#pragma once

#include "Files/Image/DecodedImage.h"

#include <optional>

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

// Where each character sits in the font image (image 15), for character codes 32 to 136. The
// glyphs lie in code order on rows of the image; width is also the advance. The space is never
// drawn (its cell lies past the image's edge). Codes 127 to 136 are drawn as hollow boxes.
struct BuiltinFontGlyph
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

inline constexpr int kBuiltinFontFirstCode = 32;
inline constexpr int kBuiltinFontLastCode = 136;

// The cell of a character code; nothing outside 32 to 136.
std::optional<BuiltinFontGlyph> BuiltinImages_FontGlyph(int code);

}  // namespace runner
