// CPhysicsFixture: a reusable fixture definition (shape, material, collision group and the
// settings of the body that binding makes), kept in one global table by id. Lengths handed in
// are metres. Definitions belong to no world; binding copies them into library fixtures.
//
// Thread: main thread.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace runner
{

class CInstance;

class CPhysicsFixture
{
public:
    ~CPhysicsFixture();

    // A new definition with the defaults and the next id (the first is 1), in the table.
    static CPhysicsFixture* Create();
    static CPhysicsFixture* Find(int32_t id);
    // False when no definition has the id.
    static bool Delete(int32_t id);
    // Deletes every definition (program exit); the id counter keeps counting.
    static void DeleteAll();

    // Every setter replaces the shape and discards the points collected so far.
    void SetBoxShape(float halfWidth, float halfHeight);
    void SetCircleShape(float radius);
    void SetEdgeShape(float x1, float y1, float x2, float y2);
    void SetPolygonShape();
    void SetChainShape(bool loop);
    // Appends a point to a polygon (at most 8, convex and clockwise on screen) or a chain;
    // false when refused. A refused point leaves the list as it was.
    bool AddPoint(float x, float y);
    void ReservePoints(int32_t capacity);
    // Finishes a polygon or chain from its points before binding.
    void BuildShape(const CInstance* instance);

    float linearDamping = 0.0f;
    float angularDamping = 0.0f;
    bool awake = true;
    int32_t pointCount = 0;
    int32_t pointCapacity = 0;
    std::vector<b2Vec2> points;
    bool kinematic = false;
    bool loop = false;
    int32_t id = 0;
    // Shape owned here (def.shape points at it); friction 0.2, category 1, mask 0xFFFF.
    b2FixtureDef def;
    std::unique_ptr<b2Shape> shape;
    // The chain's built form is unusable (too few or too close points): binding refuses it.
    bool shapeUnusable = false;

private:
    CPhysicsFixture() = default;
    void ReplaceShape(std::unique_ptr<b2Shape> next);
};

// Moves a definition's shape by (dx, dy): a circle's centre, an edge's end points, every vertex
// of a polygon (its centroid unchanged) or a chain.
void ShiftFixtureShape(b2FixtureDef* def, float dx, float dy);

// True when the points make a polygon the library accepts: 3 to 8 points that stay 3 or more
// apart from each other, whose hull has at least 3 corners and an area.
bool PhysicsPolygonUsable(const b2Vec2* points, int32_t count);

}  // namespace runner
