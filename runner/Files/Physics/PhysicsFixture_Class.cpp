/*
 * Keeps fixture definitions in a table that owns them and builds their collision shapes. A
 * definition is created, given a shape by one of the setters, filled point by point when it is a
 * polygon or chain, and then finished by BuildShape. Geometry is checked here before the library
 * sees it, because the library asserts on degenerate input instead of reporting it; a failed check
 * sets shapeUnusable. The definition owns its shape while the library's struct holds a bare
 * pointer to it, so the two must change together.
 */
#include "Files/Physics/PhysicsFixture_Class.h"

#include "Files/Code/RuntimeError.h"
#include "Files/Instance/CInstance.h"
#include "Files/Object/CGameObject.h"

#include <cmath>
#include <unordered_map>

namespace runner
{

namespace
{

// The fixture table, by id. Ids are never reused.
std::unordered_map<int32_t, std::unique_ptr<CPhysicsFixture>>& Table()
{
    // Built on the first call, so it exists whenever a caller first needs it.
    static std::unordered_map<int32_t, std::unique_ptr<CPhysicsFixture>> table;
    return table;
}
int32_t g_lastFixtureId = 0;

// Coordinates beyond this many metres are refused before they reach the library, whose
// products of lengths would overflow single precision.
constexpr float kMaxPhysicsLength = 1.0e6f;

// Finite and within the length limit on both axes. A length of 1e6 squares to 1e12, far inside the
// range of a float.
bool Usable(const b2Vec2& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= kMaxPhysicsLength &&
           std::fabs(p.y) <= kMaxPhysicsLength;
}

const char* InstanceObjectName(const CInstance* instance)
{
    // The fallback text keeps a null pointer from reaching a %s in an error message.
    const char* name =
        instance != nullptr && instance->object != nullptr ? instance->object->GetName() : nullptr;
    return name != nullptr ? name : "<undefined>";
}

// True when the chain's points are far enough apart for the library (and enough of them).
bool ChainUsable(const std::vector<b2Vec2>& points, int32_t count, bool loop)
{
    // A loop needs three points to enclose anything, an open chain two for a single segment.
    if (count < (loop ? 3 : 2))
    {
        return false;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        if (!Usable(points[static_cast<size_t>(i)]))
        {
            return false;
        }
    }
    // A loop has one segment more than an open chain, from the last point back to the first: 4
    // points make 4 pairs closed and 3 open. Comparing squared distances saves the root.
    const int32_t pairs = loop ? count : count - 1;
    for (int32_t i = 0; i < pairs; ++i)
    {
        const b2Vec2& a = points[static_cast<size_t>(i)];
        const b2Vec2& b = points[static_cast<size_t>((i + 1) % count)];
        if (b2DistanceSquared(a, b) <= b2_linearSlop * b2_linearSlop)
        {
            return false;
        }
    }
    return true;
}

}  // namespace

// Runs the hull construction of the library's polygon shape in advance, on a copy, so that
// BuildShape calls Set just for points that will pass. It has to stay in step with the library's
// welding distance, starting point and tie rules; otherwise a polygon accepted here could still
// fail there.
bool PhysicsPolygonUsable(const b2Vec2* points, int32_t count)
{
    if (count < 3 || count > b2_maxPolygonVertices)
    {
        return false;
    }
    // The library welds points closer than half its slop, then wraps the hull.
    b2Vec2 ps[b2_maxPolygonVertices];
    int32_t n = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        if (!Usable(points[i]))
        {
            return false;
        }
        bool unique = true;
        for (int32_t j = 0; j < n; ++j)
        {
            if (b2DistanceSquared(points[i], ps[j]) <
                (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop))
            {
                unique = false;
                break;
            }
        }
        if (unique)
        {
            ps[n++] = points[i];
        }
    }
    if (n < 3)
    {
        return false;
    }
    // The rightmost point, and among equals the one with the smallest y, is certain to be a corner
    // of the hull, so the walk can start and end there.
    int32_t i0 = 0;
    float x0 = ps[0].x;
    for (int32_t i = 1; i < n; ++i)
    {
        if (ps[i].x > x0 || (ps[i].x == x0 && ps[i].y < ps[i0].y))
        {
            i0 = i;
            x0 = ps[i].x;
        }
    }
    int32_t hull[b2_maxPolygonVertices];
    int32_t m = 0;
    int32_t ih = i0;
    for (;;)
    {
        // Rounding could keep the walk from returning to its start; this bound ends it before hull
        // overflows.
        if (m >= b2_maxPolygonVertices)
        {
            return false;
        }
        hull[m] = ih;
        int32_t ie = 0;
        for (int32_t j = 1; j < n; ++j)
        {
            if (ie == ih)
            {
                ie = j;
                continue;
            }
            // ie is the best next corner so far. A negative cross product means j lies outside the
            // line from the current corner to ie, so j takes over. When the three are in line the
            // farther one wins, which drops points in the middle of a side: of (0,0), (1,0) and
            // (2,0) the hull keeps the two ends.
            const b2Vec2 r = ps[ie] - ps[hull[m]];
            const b2Vec2 v = ps[j] - ps[hull[m]];
            const float c = b2Cross(r, v);
            if (c < 0.0f || (c == 0.0f && v.LengthSquared() > r.LengthSquared()))
            {
                ie = j;
            }
        }
        ++m;
        ih = ie;
        if (ie == i0)
        {
            break;
        }
    }
    if (m < 3)
    {
        return false;
    }
    // Sums the triangles fanned from the first corner. A unit square gives 0 + 0.5 + 0.5 + 0 = 1;
    // points nearly in line give almost nothing and are refused.
    float area = 0.0f;
    const b2Vec2 s = ps[hull[0]];
    for (int32_t i = 0; i < m; ++i)
    {
        const b2Vec2 e1 = ps[hull[i]] - s;
        const b2Vec2 e2 = ps[hull[(i + 1) % m]] - s;
        area += 0.5f * b2Cross(e1, e2);
    }
    return area > b2_epsilon;
}

CPhysicsFixture::~CPhysicsFixture() = default;

CPhysicsFixture* CPhysicsFixture::Create()
{
    auto fixture = std::unique_ptr<CPhysicsFixture>(new CPhysicsFixture());
    fixture->id = ++g_lastFixtureId;
    fixture->def.friction = 0.2f;
    fixture->def.restitution = 0.0f;
    fixture->def.density = 0.0f;
    fixture->def.isSensor = false;
    fixture->def.filter.categoryBits = 1;
    fixture->def.filter.maskBits = 0xFFFF;
    fixture->def.filter.groupIndex = 0;
    // Taken before the move, which leaves the unique_ptr empty. The definition itself does not
    // move when the table grows, so the pointer holds until Delete or DeleteAll.
    CPhysicsFixture* raw = fixture.get();
    Table()[raw->id] = std::move(fixture);
    return raw;
}

CPhysicsFixture* CPhysicsFixture::Find(int32_t id)
{
    auto it = Table().find(id);
    return it != Table().end() ? it->second.get() : nullptr;
}

bool CPhysicsFixture::Delete(int32_t id)
{
    return Table().erase(id) != 0;
}

void CPhysicsFixture::DeleteAll()
{
    Table().clear();
}

// Common end of the shape setters. The move frees the old shape, so def.shape is set again at once
// or it would dangle. Material, filter and damping are left alone and may be set before or after
// the shape.
void CPhysicsFixture::ReplaceShape(std::unique_ptr<b2Shape> next)
{
    shape = std::move(next);
    def.shape = shape.get();
    points.clear();
    pointCount = 0;
    pointCapacity = 0;
    shapeUnusable = false;
}

void CPhysicsFixture::SetBoxShape(float halfWidth, float halfHeight)
{
    auto box = std::make_unique<b2PolygonShape>();
    box->SetAsBox(halfWidth, halfHeight);
    ReplaceShape(std::move(box));
}

void CPhysicsFixture::SetCircleShape(float radius)
{
    auto circle = std::make_unique<b2CircleShape>();
    circle->m_radius = radius;
    ReplaceShape(std::move(circle));
}

void CPhysicsFixture::SetEdgeShape(float x1, float y1, float x2, float y2)
{
    auto edge = std::make_unique<b2EdgeShape>();
    edge->SetTwoSided(b2Vec2(x1, y1), b2Vec2(x2, y2));
    ReplaceShape(std::move(edge));
    // Must follow ReplaceShape, which empties the list.
    points = {b2Vec2(x1, y1), b2Vec2(x2, y2)};
    pointCount = 2;
    pointCapacity = 2;
}

void CPhysicsFixture::SetPolygonShape()
{
    ReplaceShape(std::make_unique<b2PolygonShape>());
    // The capacity also tells BuildShape that this polygon is made from points. A box is a polygon
    // shape too, but its capacity stays 0, so BuildShape leaves it as it is.
    ReservePoints(b2_maxPolygonVertices);
}

void CPhysicsFixture::SetChainShape(bool closed)
{
    ReplaceShape(std::make_unique<b2ChainShape>());
    loop = closed;
    ReservePoints(8);
}

void CPhysicsFixture::ReservePoints(int32_t capacity)
{
    // A negative capacity counts as 0, and a capacity below the present count cuts off the last
    // points.
    pointCapacity = capacity < 0 ? 0 : capacity;
    if (pointCount > pointCapacity)
    {
        pointCount = pointCapacity;
    }
    points.resize(static_cast<size_t>(pointCount));
    points.reserve(static_cast<size_t>(pointCapacity));
}

bool CPhysicsFixture::AddPoint(float x, float y)
{
    if (shape == nullptr)
    {
        ReportRuntimeError("physics_fixture_add_point called without shape having been set");
        return false;
    }
    if (shape->GetType() == b2Shape::e_polygon)
    {
        if (pointCount >= b2_maxPolygonVertices)
        {
            return false;
        }
        // The point is added on trial; pointCount follows once the whole outline has passed, so
        // both must agree again on each way out.
        points.emplace_back(x, y);
        const int32_t n = pointCount + 1;
        if (n >= 3)
        {
            for (int32_t i = 0; i < n; ++i)
            {
                const b2Vec2& a = points[static_cast<size_t>(i)];
                const b2Vec2& b = points[static_cast<size_t>((i + 1) % n)];
                for (int32_t j = 0; j < n; ++j)
                {
                    if (j == i || j == (i + 1) % n)
                    {
                        continue;
                    }
                    const b2Vec2& p = points[static_cast<size_t>(j)];
                    // The cross product of edge a-b with a-p, positive when p lies on the inner
                    // side with y pointing down. For (0,0), (1,0), (1,1) the first edge gives 1 *
                    // 1 - 1 * 0 = 1 and passes; in the order (0,0), (1,1), (1,0) it gives 0 * 1 -
                    // 1 * 1 = -1 and is refused. The small tolerance lets points in line through.
                    const float c = (p.y - a.y) * (b.x - a.x) - (p.x - a.x) * (b.y - a.y);
                    // NaN compares false everywhere: a point that is not a number is refused too.
                    if (!(c > -0.00001f))
                    {
                        // Taken back before the report, since reporting an error may unwind out of
                        // this method.
                        points.pop_back();
                        ReportRuntimeError(
                            "ERROR: The polygon shape for fixture %d is concave or ordered "
                            "anti-clockwise",
                            id);
                        return false;
                    }
                }
            }
        }
        pointCount = n;
        return true;
    }
    if (shape->GetType() == b2Shape::e_chain)
    {
        if (pointCount >= pointCapacity)
        {
            // Grows by half: 8, 12, 18.
            ReservePoints(pointCount * 3 / 2);
        }
        points.emplace_back(x, y);
        ++pointCount;
        return true;
    }
    return false;
}

// Works from the collected points, which it keeps, so it can run again after more points are
// added. Box and circle shapes have no point capacity and return at once; an edge is complete
// already and matches neither branch.
void CPhysicsFixture::BuildShape(const CInstance* instance)
{
    if (shape == nullptr || pointCapacity == 0)
    {
        return;
    }
    if (shape->GetType() == b2Shape::e_polygon)
    {
        if (pointCount > 2)
        {
            if (PhysicsPolygonUsable(points.data(), pointCount))
            {
                static_cast<b2PolygonShape*>(shape.get())->Set(points.data(), pointCount);
                shapeUnusable = false;
            }
            else
            {
                shapeUnusable = true;
            }
            return;
        }
        // Set before the report, so the flag holds even if the report unwinds.
        shapeUnusable = true;
        ReportRuntimeError("Too few vertices in polygon shape fixture for %s",
                           InstanceObjectName(instance));
        return;
    }
    if (shape->GetType() == b2Shape::e_chain)
    {
        // The library builds a chain once; a rebuilt one starts from a fresh shape.
        auto chain = std::make_unique<b2ChainShape>();
        if (ChainUsable(points, pointCount, loop))
        {
            if (loop)
            {
                chain->CreateLoop(points.data(), pointCount);
            }
            else
            {
                // The last two arguments are the neighbouring points the library uses to smooth
                // collisions at the ends; an open chain has none, so its own end points stand in.
                chain->CreateChain(points.data(), pointCount, points.front(), points.back());
            }
            shapeUnusable = false;
        }
        else
        {
            shapeUnusable = true;
        }
        // The chain is installed even when it was refused, and is then empty, so shapeUnusable
        // must be looked at before use. The assignment frees the old shape, hence the new
        // def.shape.
        shape = std::move(chain);
        def.shape = shape.get();
    }
}

// The move is relative to where the shape is now, so shifts add up and one by (1, 0) is undone by
// (-1, 0). The definition's collected points do not move: a later BuildShape puts a polygon or
// chain back at its unshifted place.
void ShiftFixtureShape(b2FixtureDef* def, float dx, float dy)
{
    // The definition's shape is owned by its CPhysicsFixture, so it can be moved in place.
    auto* shape = const_cast<b2Shape*>(def->shape);
    if (shape == nullptr)
    {
        return;
    }
    const b2Vec2 d(dx, dy);
    switch (shape->GetType())
    {
        case b2Shape::e_circle:
            static_cast<b2CircleShape*>(shape)->m_p += d;
            break;
        case b2Shape::e_edge:
        {
            auto* edge = static_cast<b2EdgeShape*>(shape);
            edge->m_vertex1 += d;
            edge->m_vertex2 += d;
            break;
        }
        case b2Shape::e_polygon:
        {
            auto* polygon = static_cast<b2PolygonShape*>(shape);
            for (int32_t i = 0; i < polygon->m_count; ++i)
            {
                // Edge normals need no update, as a shift does not turn them.
                polygon->m_vertices[i] += d;
            }
            break;
        }
        case b2Shape::e_chain:
        {
            auto* chain = static_cast<b2ChainShape*>(shape);
            for (int32_t i = 0; i < chain->m_count; ++i)
            {
                chain->m_vertices[i] += d;
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace runner
