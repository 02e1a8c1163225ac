/*
 * Holds a path as control points and turns them into a chain of derived points, each with its
 * distance from the start. Edits, transformations and settings change the control data and then
 * call Rebuild, which makes the chain and the total length anew; only adding a point to an open
 * straight path extends the chain in place. Position lookups read just the chain and the length,
 * so a change to the control points that skips the rebuild would not show. Smooth paths get their
 * chain by recursive subdivision of quadratic curves.
 */
#include "Files/Path/CPath.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace runner
{

namespace
{

constexpr size_t kPathPointBytes = 12;  // float x, y, speed

PathPoint Midpoint(const PathPoint& a, const PathPoint& b)
{
    return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.speed + b.speed) / 2};
}

float SquaredDistance(const PathPoint& a, const PathPoint& b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    return dx * dx + dy * dy;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Loading and editing
// ---------------------------------------------------------------------------------------------

Result<void> CPath::LoadFromChunk(ByteReader& entry)
{
    // Kept so that a truncated header is reported at the start of the entry, not where reading
    // stopped.
    const size_t start = entry.offset();
    const auto name = entry.u32();
    const auto kind = entry.i32();
    const auto closed = entry.i32();
    const auto precision = entry.i32();
    const auto count = entry.u32();
    if (!name || !kind || !closed || !precision || !count)
    {
        return Error{"path entry: truncated header", start};
    }
    // Checked before the allocation, so a damaged count cannot ask for a huge vector; 100 points
    // need 1200 bytes left in the entry.
    if (!entry.fits(*count, kPathPointBytes))
    {
        return Error{"path entry: " + std::to_string(*count) + " points do not fit in the data",
                     entry.offset()};
    }
    // The points are read into a local vector and the members are set only after the last check,
    // so a failed load leaves the path as it was.
    std::vector<PathPoint> points(*count);
    for (auto& p : points)
    {
        // fits() above guarantees these reads succeed.
        p.x = entry.f32().value_or(0);
        p.y = entry.f32().value_or(0);
        p.speed = entry.f32().value_or(0);
    }
    // Any kind other than smooth counts as straight, the same rule as in SetKind.
    kind_ = *kind == kPathSmooth ? kPathSmooth : kPathStraight;
    closed_ = *closed != 0;
    // The smoothing depth decides how many points a curve makes (up to 2^depth - 1 each), so a
    // stored value is held to the range the editor and the setter allow.
    precision_ = std::clamp(*precision, 0, kPathMaxPrecision);
    points_ = std::move(points);
    Rebuild();
    return {};
}

// Copies only the control data and lets Rebuild derive the rest. Assigning a path to itself skips
// the copy but still rebuilds.
void CPath::Assign(const CPath& other)
{
    if (&other != this)
    {
        kind_ = other.kind_;
        closed_ = other.closed_;
        precision_ = other.precision_;
        points_ = other.points_;
    }
    Rebuild();
}

void CPath::Append(const CPath* other)
{
    if (other == nullptr || other->points_.empty())
    {
        return;
    }
    // Copy first: other may be this path.
    const std::vector<PathPoint> added = other->points_;
    points_.insert(points_.end(), added.begin(), added.end());
    Rebuild();
}

int32_t CPath::AddPoint(float x, float y, float speed)
{
    if (kind_ == kPathStraight && !closed_)
    {
        // An open straight path's derived points are its points, so a point added at the end
        // only extends them; the planners build long paths this way one point at a time.
        points_.push_back({x, y, speed});
        AddDerived(points_.back());
        // Only the new last leg is measured, building on the distance of the point before it. A
        // closed path cannot take this shortcut, because its chain ends with a repeat of the first
        // point.
        AccumulateLength(derived_.size() - 1);
        return GetPointCount() - 1;
    }
    InsertPoint(GetPointCount(), x, y, speed);
    return GetPointCount() - 1;
}

void CPath::InsertPoint(int32_t index, float x, float y, float speed)
{
    // An index equal to the count is valid and appends; anything else outside the list is ignored.
    if (index < 0 || index > GetPointCount())
    {
        return;
    }
    points_.insert(points_.begin() + index, PathPoint{x, y, speed});
    Rebuild();
}

void CPath::ChangePoint(int32_t index, float x, float y, float speed)
{
    if (index < 0 || index >= GetPointCount())
    {
        return;
    }
    points_[index] = {x, y, speed};
    Rebuild();
}

void CPath::DeletePoint(int32_t index)
{
    if (index < 0 || index >= GetPointCount())
    {
        return;
    }
    points_.erase(points_.begin() + index);
    Rebuild();
}

// Drops the points and what was derived from them, but keeps kind, closed flag and precision for
// the points added next.
void CPath::Clear()
{
    points_ = {};
    derived_ = {};
    length_ = 0;
}

// ---------------------------------------------------------------------------------------------
// Transformations
// ---------------------------------------------------------------------------------------------

void CPath::Reverse()
{
    if (points_.size() < 2)
    {
        return;
    }
    // Each point keeps its speed. On a closed path the start moves too: A, B, C becomes C, B, A
    // and begins at C.
    std::reverse(points_.begin(), points_.end());
    Rebuild();
}

void CPath::Shift(float dx, float dy)
{
    for (auto& p : points_)
    {
        p.x += dx;
        p.y += dy;
    }
    Rebuild();
}

// Hands each point to change as an offset from the centre, to be altered in place, then moves it
// back. Speeds are not touched.
template <typename Change>
void CPath::TransformAboutCentre(Change change)
{
    // The centre of the control points' extent; (0, 0) without points. The extremes start from
    // the first point, so paths far from the origin get their true centre.
    float minX = 0;
    float maxX = 0;
    float minY = 0;
    float maxY = 0;
    if (!points_.empty())
    {
        minX = maxX = points_[0].x;
        minY = maxY = points_[0].y;
    }
    for (const auto& p : points_)
    {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // The middle of the bounding box, not the average of the points: x values 0, 0 and 10 give 5.
    const float cx = (minX + maxX) / 2;
    const float cy = (minY + maxY) / 2;
    for (auto& p : points_)
    {
        float x = p.x - cx;
        float y = p.y - cy;
        change(x, y);
        p.x = x + cx;
        p.y = y + cy;
    }
    Rebuild();
}

void CPath::Flip()
{
    TransformAboutCentre([](float&, float& y) { y = -y; });
}

void CPath::Mirror()
{
    TransformAboutCentre([](float& x, float&) { x = -x; });
}

void CPath::Rotate(float angle)
{
    const float r = angle * 3.1415927f / 180.0f;
    const float c = std::cos(r);
    const float s = std::sin(r);
    TransformAboutCentre([c, s](float& x, float& y) {
        // Counter-clockwise on a screen with y downwards: at 90 degrees the offset (10, 0) becomes
        // (0, -10). Both results are computed before x is overwritten, since ny needs the old x.
        const float nx = c * x + s * y;
        const float ny = c * y - s * x;
        x = nx;
        y = ny;
    });
}

void CPath::Scale(float sx, float sy)
{
    // A negative factor also mirrors the path; a factor of 0 flattens it, and a length of 0 is
    // handled in GetPosition.
    TransformAboutCentre([sx, sy](float& x, float& y) {
        x *= sx;
        y *= sy;
    });
}

// ---------------------------------------------------------------------------------------------
// Settings and lookups
// ---------------------------------------------------------------------------------------------

void CPath::SetClosed(bool closed)
{
    closed_ = closed;
    Rebuild();
}

void CPath::SetKind(int32_t kind)
{
    kind_ = kind == kPathSmooth ? kPathSmooth : kPathStraight;
    Rebuild();
}

void CPath::SetPrecision(int32_t precision)
{
    precision_ = std::clamp(precision, 0, kPathMaxPrecision);
    Rebuild();
}

PathPoint CPath::GetPoint(int32_t index) const
{
    if (index < 0 || index >= GetPointCount())
    {
        return {0, 0, 1};
    }
    return points_[index];
}

// t is a fraction of the length, not of the point count, so equal steps in t cover equal distances
// along the chain. Values outside 0 to 1 give the first or last point.
void CPath::GetPosition(float t, float& x, float& y, float& speed) const
{
    if (derived_.empty())
    {
        x = 0;
        y = 0;
        speed = 100;
        return;
    }
    const PathDerivedPoint* p = nullptr;
    if (derived_.size() == 1 || length_ == 0 || t <= 0)
    {
        p = &derived_.front();
    }
    else if (t >= 1)
    {
        p = &derived_.back();
    }
    if (p != nullptr)
    {
        x = p->x;
        y = p->y;
        speed = p->speed;
        return;
    }

    const float target = length_ * t;
    // The first leg whose end lies beyond the target; distances never decrease along the path.
    const auto legEnd =
        std::upper_bound(derived_.begin() + 1, derived_.end(), target,
                         [](float d, const PathDerivedPoint& q) { return d < q.distance; });
    size_t a = static_cast<size_t>(legEnd - derived_.begin()) - 1;
    // Rounding can bring the target up to the full length; the search then finds no later point,
    // and the last leg is used.
    a = std::min(a, derived_.size() - 2);
    const PathDerivedPoint& from = derived_[a];
    const PathDerivedPoint& to = derived_[a + 1];
    const float leg = to.distance - from.distance;
    // The last leg can have no length when the path ends in two equal points; this avoids dividing
    // by zero.
    if (leg == 0)
    {
        x = from.x;
        y = from.y;
        speed = from.speed;
        return;
    }
    const float f = (target - from.distance) / leg;
    x = from.x + (to.x - from.x) * f;
    y = from.y + (to.y - from.y) * f;
    speed = from.speed + (to.speed - from.speed) * f;
}

// Does the full lookup for a single value, as GetY and GetSpeed do; GetPosition gives all three at
// once.
float CPath::GetX(float fraction) const
{
    float x = 0;
    float y = 0;
    float speed = 0;
    GetPosition(fraction, x, y, speed);
    return x;
}

float CPath::GetY(float fraction) const
{
    float x = 0;
    float y = 0;
    float speed = 0;
    GetPosition(fraction, x, y, speed);
    return y;
}

float CPath::GetSpeed(float fraction) const
{
    float x = 0;
    float y = 0;
    float speed = 0;
    GetPosition(fraction, x, y, speed);
    return speed;
}

// ---------------------------------------------------------------------------------------------
// Derived points
// ---------------------------------------------------------------------------------------------

void CPath::AddDerived(const PathPoint& p)
{
    derived_.push_back({p.x, p.y, p.speed, 0});
}

void CPath::Rebuild()
{
    derived_.clear();
    if (kind_ == kPathSmooth)
    {
        BuildSmooth();
    }
    else
    {
        for (const auto& p : points_)
        {
            AddDerived(p);
        }
        if (closed_ && !points_.empty())
        {
            // Repeating the first point adds the leg back to the start, so it counts in the
            // length.
            AddDerived(points_.front());
        }
    }

    length_ = 0;
    for (size_t i = 0; i < derived_.size(); ++i)
    {
        AccumulateLength(i);
    }
}

// Needs the distance at i - 1 to be right already, so it must be called in ascending order. After
// the last point length_ is the whole length.
void CPath::AccumulateLength(size_t i)
{
    if (i > 0)
    {
        const float dx = derived_[i].x - derived_[i - 1].x;
        const float dy = derived_[i].y - derived_[i - 1].y;
        derived_[i].distance = derived_[i - 1].distance + std::sqrt(dx * dx + dy * dy);
    }
    else
    {
        derived_[i].distance = 0;
    }
    length_ = derived_[i].distance;
}

void CPath::BuildSmooth()
{
    const size_t n = points_.size();
    if (n == 0)
    {
        return;
    }
    if (!closed_)
    {
        AddDerived(points_[0]);
    }
    // Closed: every point is the control of one curve. Open: the first and last points are
    // ends, so the curves run over the inner points only.
    const size_t curves = closed_ ? n : (n >= 2 ? n - 2 : 0);
    for (size_t i = 0; i < curves; ++i)
    {
        const PathPoint& a = points_[i % n];
        const PathPoint& b = points_[(i + 1) % n];
        const PathPoint& c = points_[(i + 2) % n];
        // Each curve runs from midpoint to midpoint with b pulling it, so neighbours meet at a
        // shared midpoint in the same direction. Those midpoints are not added themselves.
        Subdivide(precision_, Midpoint(a, b), b, Midpoint(b, c));
    }
    if (closed_)
    {
        if (!derived_.empty())
        {
            // Closes the loop with the first derived point, since the curves pass near the control
            // points and not through them.
            derived_.push_back(derived_.front());
        }
    }
    else
    {
        AddDerived(points_[n - 1]);
    }
}

// Splits the curve from s to e with control k at its middle and recurses into the halves. The left
// half goes before m and the right half after it, so points arrive in path order, which the
// distances depend on.
void CPath::Subdivide(int32_t depth, const PathPoint& s, const PathPoint& k, const PathPoint& e)
{
    if (depth <= 0)
    {
        return;
    }
    // The curve's point at one half: s (0, 0), k (10, 0) and e (10, 10) give (7.5, 2.5). Speed is
    // blended the same way.
    const PathPoint m{(s.x + 2 * k.x + e.x) / 4, (s.y + 2 * k.y + e.y) / 4,
                      (s.speed + 2 * k.speed + e.speed) / 4};
    // 16 is a squared distance: a half is refined only while its outer end lies more than 4 units
    // from the control point, so small curves stop before the depth runs out.
    if (SquaredDistance(s, k) > 16)
    {
        Subdivide(depth - 1, s, Midpoint(s, k), m);
    }
    AddDerived(m);
    if (SquaredDistance(k, e) > 16)
    {
        Subdivide(depth - 1, m, Midpoint(k, e), e);
    }
}

}  // namespace runner
