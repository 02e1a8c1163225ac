// CPhysicsDebugRender: the drawer through which the library draws a world's debug picture
// (CPhysicsWorld::DrawDebug). Coordinates arrive in metres and are drawn divided by the world's
// scale (read at each draw) with the 2D primitives, at the current draw depth; a library colour
// becomes the draw colour (each component 0..1 to 0..255, rounded), keeping the draw alpha.
//
// Thread: main thread, inside the room's drawing.
#pragma once

#include "Files/Physics/PhysicsParticleSystem.h"

#include <box2d/box2d.h>

#include <cstdint>

namespace runner
{

// The draw colour 0xBBGGRR of a library colour.
uint32_t PhysicsDebugColour(const b2Color& colour);

class CPhysicsDebugRender : public b2Draw
{
public:
    // scale: the world's metres per pixel, which outlives the drawer.
    explicit CPhysicsDebugRender(const float* scale) : scale_(scale) {}

    void DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour) override;
    // Filled triangles fanned from the first vertex; nothing for fewer than 3.
    void DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour) override;
    void DrawCircle(const b2Vec2& centre, float radius, const b2Color& colour) override;
    // The filled circle; the axis is not drawn.
    void DrawSolidCircle(const b2Vec2& centre, float radius, const b2Vec2& axis,
                         const b2Color& colour) override;
    // Outlines of the particle radius, each in its particle's colour (white without colours).
    void DrawParticles(const b2Vec2* centres, float radius, const PhysicsParticleColour* colours,
                       int32 count);
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& colour) override;
    // A red line 0.4 m along the x axis, then a blue one along the y axis (blue stays the draw
    // colour).
    void DrawTransform(const b2Transform& xf) override;
    void DrawPoint(const b2Vec2& p, float size, const b2Color& colour) override;

private:
    float Scale() const;

    const float* scale_;
};

}  // namespace runner
