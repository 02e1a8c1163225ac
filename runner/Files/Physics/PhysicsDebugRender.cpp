/*
 * Turns the library's debug drawing calls into 2D primitives. A draw call fetches the
 * metres-to-pixels factor once and multiplies the coordinates by it just before they reach the
 * primitive, so sums such as centre plus radius are done in metres. Lines, triangles and ellipses
 * use the current draw colour, which is why it is set ahead of them and stays changed afterwards;
 * points get their colour as an argument instead. The world's scale is read through a pointer, so
 * a new scale shows from the next draw call on.
 */
#include "Files/Physics/PhysicsDebugRender.h"

#include "Files/Graphics/DrawShapes.h"
#include "Files/Graphics/DrawState.h"

#include <algorithm>

namespace runner
{

namespace
{

constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kBlue = 0xFF0000;
constexpr float kAxisLength = 0.4f;  // metres

// Adding a half before the cast cuts the fraction rounds to the nearest step: 0.5 gives 127.5 +
// 0.5 = 128. The clamp comes first, so 1.2 gives 255 and -0.1 gives 0 instead of spilling into a
// neighbouring colour byte.
int ColourByte(float c)
{
    // 1.0 is full intensity (255), not 256 wrapped to 0.
    return static_cast<int>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

uint32_t PhysicsDebugColour(const b2Color& colour)
{
    return Graphics_MakeColourRGB(ColourByte(colour.r), ColourByte(colour.g), ColourByte(colour.b));
}

float CPhysicsDebugRender::Scale() const
{
    // Pixels per metre: at a scale of 0.1 the factor is 10, so x = 3.2 m lands on 32. The scale
    // must not be zero.
    return 1.0f / *scale_;
}

void CPhysicsDebugRender::DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour)
{
    Graphics_DrawSetColour(PhysicsDebugColour(colour));
    const float f = Scale();
    for (int32 i = 0; i < count; ++i)
    {
        const b2Vec2& a = vertices[i];
        // The remainder closes the outline: with 4 vertices the last edge runs from vertex 3 back
        // to vertex 0.
        const b2Vec2& b = vertices[(i + 1) % count];
        Graphics_DrawLine(a.x * f, a.y * f, b.x * f, b.y * f);
    }
}

void CPhysicsDebugRender::DrawSolidPolygon(const b2Vec2* vertices, int32 count,
                                           const b2Color& colour)
{
    Graphics_DrawSetColour(PhysicsDebugColour(colour));
    const float f = Scale();
    // A fan round vertex 0 covers a convex polygon with count - 2 triangles: 4 vertices give (0,
    // 1, 2) and (0, 2, 3).
    for (int32 i = 1; i + 1 < count; ++i)
    {
        Graphics_DrawTriangle(vertices[0].x * f, vertices[0].y * f, vertices[i].x * f,
                              vertices[i].y * f, vertices[i + 1].x * f, vertices[i + 1].y * f, 0);
    }
}

void CPhysicsDebugRender::DrawCircle(const b2Vec2& centre, float radius, const b2Color& colour)
{
    Graphics_DrawSetColour(PhysicsDebugColour(colour));
    const float f = Scale();
    // The ellipse is given by two corners of its bounding box. The last argument is 1 for an
    // outline; DrawSolidCircle passes 0 to fill it.
    Graphics_DrawEllipse((centre.x - radius) * f, (centre.y - radius) * f, (centre.x + radius) * f,
                         (centre.y + radius) * f, 1);
}

void CPhysicsDebugRender::DrawSolidCircle(const b2Vec2& centre, float radius, const b2Vec2&,
                                          const b2Color& colour)
{
    Graphics_DrawSetColour(PhysicsDebugColour(colour));
    const float f = Scale();
    Graphics_DrawEllipse((centre.x - radius) * f, (centre.y - radius) * f, (centre.x + radius) * f,
                         (centre.y + radius) * f, 0);
}

void CPhysicsDebugRender::DrawParticles(const b2Vec2* centres, float radius,
                                        const PhysicsParticleColour* colours, int32 count)
{
    const float f = Scale();
    for (int32 i = 0; i < count; ++i)
    {
        if (colours != nullptr)
        {
            const PhysicsParticleColour& c = colours[i];
            // Packed by hand because the components are already integers: red in the low byte,
            // blue in the third, the same layout as kRed and kBlue.
            Graphics_DrawSetColour(static_cast<uint32_t>(c.r) | static_cast<uint32_t>(c.g) << 8 |
                                   static_cast<uint32_t>(c.b) << 16);
        }
        else
        {
            Graphics_DrawSetColour(0xFFFFFF);
        }
        Graphics_DrawEllipse((centres[i].x - radius) * f, (centres[i].y - radius) * f,
                             (centres[i].x + radius) * f, (centres[i].y + radius) * f, 1);
    }
}

void CPhysicsDebugRender::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& colour)
{
    Graphics_DrawSetColour(PhysicsDebugColour(colour));
    const float f = Scale();
    Graphics_DrawLine(p1.x * f, p1.y * f, p2.x * f, p2.y * f);
}

void CPhysicsDebugRender::DrawTransform(const b2Transform& xf)
{
    const float f = Scale();
    const b2Vec2 p = xf.p;
    // The rotation's axes are unit vectors, so the drawn line has the same length at any angle, 4
    // pixels at a scale of 0.1.
    const b2Vec2 x = p + kAxisLength * xf.q.GetXAxis();
    const b2Vec2 y = p + kAxisLength * xf.q.GetYAxis();
    Graphics_DrawSetColour(kRed);
    Graphics_DrawLine(p.x * f, p.y * f, x.x * f, x.y * f);
    Graphics_DrawSetColour(kBlue);
    Graphics_DrawLine(p.x * f, p.y * f, y.x * f, y.y * f);
}

void CPhysicsDebugRender::DrawPoint(const b2Vec2& p, float, const b2Color& colour)
{
    const float f = Scale();
    Graphics_DrawPointColour(p.x * f, p.y * f, PhysicsDebugColour(colour));
}

}  // namespace runner
