// The textured-quad primitives: how sprites, fonts, backgrounds, particles and surfaces put a
// texture on the screen. Each writes its vertices straight into the shared vertex batch in the
// 24-byte layout (u, v, colour 0xAABBGGRR, x, y, z) with z the current draw depth.
//
// Corners are numbered 1 top-left, 2 top-right, 3 bottom-right, 4 bottom-left of the unrotated
// image. List quads are six vertices 1, 2, 3, 3, 4, 1; fan quads (tiling of whole textures) four
// vertices 1, 2, 3, 4. Colours are 0xBBGGRR, alphas 0..1. Angles are radians: a positive angle
// turns the image counter-clockwise on screen around the drawing position.
//
// Every primitive returns true when it drew or had nothing to draw, false for a texture id that
// is not live, a missing entry, an entry whose texture is not live, or a refused scale; the
// caller decides what to report. Main thread only.
#pragma once

#include <cstdint>

namespace runner
{

struct CTexture;
struct TexturePageEntry;

// Most quads one tiled draw writes: a huge area or a tiny tile cannot run away. Enough for tiles
// of 3 x 3 pixels over a 1920 x 1080 view.
inline constexpr int64_t kTiledDrawMaxQuads = int64_t{1} << 18;

bool GR_Texture_Draw(int id, float xo, float yo, float x, float y, float xs, float ys, float angle,
                     uint32_t colour, float alpha);
bool GR_Texture_DrawEntry(TexturePageEntry* entry, float xo, float yo, float x, float y, float xs,
                          float ys, float angle, uint32_t colour, float alpha);
bool GR_Texture_DrawPart(int id, float left, float top, float width, float height, float x, float y,
                         float xs, float ys, float angle, uint32_t colour, float alpha);
bool GR_Texture_DrawEntryPart(TexturePageEntry* entry, float left, float top, float width,
                              float height, float x, float y, float xs, float ys, float angle,
                              uint32_t colour, float alpha);
bool GR_Texture_DrawGeneral(int id, float left, float top, float width, float height, float x,
                            float y, float xs, float ys, float angle, uint32_t colour1,
                            uint32_t colour2, uint32_t colour3, uint32_t colour4, float alpha);
bool GR_Texture_DrawEntryGeneral(TexturePageEntry* entry, float left, float top, float width,
                                 float height, float x, float y, float xs, float ys, float angle,
                                 uint32_t colour1, uint32_t colour2, uint32_t colour3,
                                 uint32_t colour4, float alpha);
bool GR_Texture_DrawEntryPos(TexturePageEntry* entry, float x1, float y1, float x2, float y2,
                             float x3, float y3, float x4, float y4, uint32_t colour, float alpha);
bool GR_Texture_DrawSimple(int id, float x, float y);
bool GR_Texture_DrawEntrySimple(TexturePageEntry* entry, float x, float y);
bool GR_Texture_DrawTiled(int id, float xo, float yo, float x, float y, float xs, float ys,
                          bool tileHorizontally, bool tileVertically, float areaLeft, float areaTop,
                          float areaWidth, float areaHeight, uint32_t colour, float alpha);
// The area arguments are not used: the view's cull rectangle is the area, and the tiling phase
// comes from x and y alone.
bool GR_Texture_DrawEntryTiled(TexturePageEntry* entry, float xo, float yo, float x, float y,
                               float xs, float ys, bool tileHorizontally, bool tileVertically,
                               float areaLeft, float areaTop, float areaWidth, float areaHeight,
                               uint32_t colour, float alpha);
bool GR_Texture_AddQuad(CTexture* texture, float x1, float y1, float x2, float y2, float x3,
                        float y3, float x4, float y4, float leftU, float topV, float rightU,
                        float bottomV, uint32_t colour1, uint32_t colour2, uint32_t colour3,
                        uint32_t colour4);

// The alpha byte of an alpha real: truncated, or rounded to nearest, and clamped to 0..255.
uint32_t Texture_AlphaByte(float alpha);
uint32_t Texture_AlphaByteRounded(float alpha);

// Draws the source region (left, top, width, height) at (x, y) on the bound target, whose size
// the target texture gives, through a 2D view of the target; the matrices and the viewport are
// put back afterwards.
void GR_D3D_CopyTextureToTarget(CTexture* target, int x, int y, CTexture* source, int left, int top,
                                int width, int height);

}  // namespace runner
