// CPath: a path resource, a list of control points turned into a polyline of derived points.
//
// The control points are kept as given; the derived points are either the control points
// themselves (straight kind) or a quadratic curve through their midpoints (smooth kind), and the
// path may be closed back to its start. Every derived point carries its distance along the
// polyline from the first one, so a position can be looked up by fraction of the length.
// The derived points and the length are rebuilt after every change (Rebuild), so they are always
// current.
//
// Used by the path table and its built-ins, by instances that follow a path and by the motion
// planners, which record their walks into a path. Main thread only.
#pragma once

#include "Platform/ByteReader.h"
#include "Platform/Result.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace runner
{

constexpr int32_t kPathStraight = 0;
constexpr int32_t kPathSmooth = 1;
constexpr int32_t kPathMaxPrecision = 8;

struct PathPoint
{
    float x = 0;
    float y = 0;
    float speed = 0;  // speed factor, 100 meaning the path speed unchanged
};

struct PathDerivedPoint
{
    float x = 0;
    float y = 0;
    float speed = 0;
    float distance = 0;  // length of the polyline from the first derived point
};

class CPath
{
public:
    CPath() = default;

    // Reads an entry of the PATH chunk: the reader stands at the entry's start (its name offset,
    // which the path table reads itself), followed by kind, closed, precision, point count and
    // the points. Fails on a truncated entry or a point count larger than the data; the path is
    // then left unchanged.
    Result<void> LoadFromChunk(ByteReader& entry);

    // Copies kind, closed flag, precision and points of another path.
    void Assign(const CPath& other);
    // Adds the other path's points after this path's points; nothing when other is null or has
    // no points. Kind, closed flag and precision stay.
    void Append(const CPath* other);

    // Adds a point at the end; returns its index.
    int32_t AddPoint(float x, float y, float speed);
    // Inserts before index; nothing unless 0 <= index <= point count.
    void InsertPoint(int32_t index, float x, float y, float speed);
    // Nothing unless 0 <= index < point count.
    void ChangePoint(int32_t index, float x, float y, float speed);
    void DeletePoint(int32_t index);
    // Drops every point; kind, closed flag and precision stay.
    void Clear();

    // Reverses the order of the points (two or more).
    void Reverse();
    void Shift(float dx, float dy);
    // Transformations about the centre of the control points' extent.
    void Flip();    // negates y
    void Mirror();  // negates x
    void Rotate(float angle);
    void Scale(float sx, float sy);

    void SetClosed(bool closed);
    // Values other than straight and smooth make the path straight.
    void SetKind(int32_t kind);
    // Clamped to 0..8.
    void SetPrecision(int32_t precision);

    bool IsClosed() const { return closed_; }
    int32_t GetPointCount() const { return static_cast<int32_t>(points_.size()); }
    int32_t GetKind() const { return kind_; }
    int32_t GetPrecision() const { return precision_; }
    float GetLength() const { return length_; }
    // The control point, or {0, 0, 1} for an index outside the points.
    PathPoint GetPoint(int32_t index) const;

    // Position and speed factor at a fraction of the length (clamped to 0..1). An empty path
    // gives (0, 0) with speed 100.
    void GetPosition(float fraction, float& x, float& y, float& speed) const;
    float GetX(float fraction) const;
    // draw_path: a line strip of evenly spaced samples (one per four units of length, one more
    // when closed) in the draw colour at the draw depth, through the shared vertex batch. With
    // absolute the path is drawn where it lies, shifted by (x, y); otherwise its start is
    // drawn at (x, y).
    void Draw(float x, float y, bool absolute) const;
    float GetY(float fraction) const;
    float GetSpeed(float fraction) const;

    const std::vector<PathPoint>& Points() const { return points_; }
    const std::vector<PathDerivedPoint>& Derived() const { return derived_; }

private:
    void Rebuild();
    void BuildSmooth();
    void Subdivide(int32_t depth, const PathPoint& s, const PathPoint& k, const PathPoint& e);
    void AddDerived(const PathPoint& p);
    // Sets derived point i's distance from the one before it, and the length to it.
    void AccumulateLength(size_t i);
    template <typename Change>
    void TransformAboutCentre(Change change);

    std::vector<PathPoint> points_;
    std::vector<PathDerivedPoint> derived_;
    int32_t kind_ = kPathStraight;
    bool closed_ = true;
    int32_t precision_ = 4;
    float length_ = 0;
};

}  // namespace runner
