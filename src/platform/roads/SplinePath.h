#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/roads/ProjectionHint.h"
#include "platform/roads/RoadSample.h"

namespace engine {

// A smooth path through control points (cubic Hermite pieces), open or closed, with an up
// direction per point for banking. Fractions along it are proportional to distance. Points are
// in the object's local space; evaluation and projection work in world space.
class SplinePath : public Component {
  public:
    struct ControlPoint {
        Vec3 position{0.0f};
        Vec3 up{0.0f, 1.0f, 0.0f};
        Vec3 tangent{0.0f};  // direction of travel here; zero lets the path choose a smooth one
    };

    // Metres between the cached samples that projection scans first.
    float sampleSpacing = 1.0f;

    // Needs at least two distinct points; fewer leaves the path empty with a log line.
    void SetPoints(std::vector<ControlPoint> points, bool closed);
    const std::vector<ControlPoint>& points() const { return points_; }
    bool closed() const { return closed_; }
    bool empty() const { return pieces_.empty(); }
    float length() const { return length_; }

    // The path at a fraction: wrapped on a closed path, clamped on an open one.
    void Evaluate(float percent, RoadSample& out) const;
    RoadSample Evaluate(float percent) const;
    Vec3 EvaluatePosition(float percent) const;

    using Hint = PathHint;

    // Nearest point of the path to `worldPoint` within the fractions from..to (on a closed path a
    // range with from > to runs across the seam). With the cache, the cached samples are scanned
    // and the best one refined by `subdivisions` halvings; without it the curve itself is scanned.
    // Returns false (leaving `out` alone) when the path is empty. A hint only makes it quicker.
    bool Project(const Vec3& worldPoint, RoadSample& out, float from = 0.0f, float to = 1.0f,
                 bool useCache = true, int subdivisions = 4, Hint* hint = nullptr) const;

    // Same, in the path's local space (no transform lookups); the result is local too.
    bool ProjectLocal(const Vec3& localPoint, RoadSample& out, float from, float to, bool useCache,
                      int subdivisions, Hint* hint = nullptr) const;
    // Changes whenever the points are set: a hint made on another build is not used.
    unsigned long long shape() const { return shape_; }
    void EvaluateLocal(float percent, RoadSample& out) const;

    // World placement of the path's frame: cheap conversions for callers that project a lot.
    Vec3 WorldToLocal(const Vec3& worldPoint) const;
    void LocalToWorld(RoadSample& s) const;

    // A sphere (local space) holding every point of the path.
    const Vec3& boundsCenter() const { return boundsCenter_; }
    float boundsRadius() const { return boundsRadius_; }
    // True when every point of the path is surely farther than `distance` from the world point
    // (false when that cannot be told cheaply: a scaled path).
    bool FarFrom(const Vec3& worldPoint, float distance) const;

  private:
    struct Piece {
        Vec3 p0, p1, m0, m1;  // Hermite end points and tangents
        Vec3 up0, up1;
    };
    static constexpr int kArcSteps = 16;  // arc-length table entries per piece
    static constexpr int kChunk = 16;     // cached samples per bounding sphere
    struct Sphere {
        Vec3 center;
        float radius;
    };
    // Placement of the object, refreshed when its transform (or an ancestor) changes.
    struct Pose {
        unsigned long long version = ~0ull;
        bool identity = true;
        bool rigid = true;  // unit scale: a rotation and a move
        Vec3 position{0.0f};
        Quat rotation{1, 0, 0, 0};
        Quat inverse{1, 0, 0, 0};
        Vec3 boundsCenter{0.0f};  // of the bounding sphere, in world space (rigid poses)
    };
    const Pose& pose() const;

    void Rebuild();
    Vec3 PositionAt(float u) const;  // u = piece index + local parameter
    void SampleAt(float u, RoadSample& out) const;
    float ParamOf(float percent) const;
    int ArcIndexAbove(float d) const;  // first arc_ entry above d, as std::upper_bound finds it
    float PercentOf(float u) const;
    float Wrap(float percent) const;
    Vec3 PointAt(float percent) const;  // local position at a fraction, wrapped or clamped
    float DistanceSq(const Vec3& q, float percent) const;
    bool NextTo(int run, int centre, int runs) const;  // the same run or a neighbour
    void Rehint(Hint& hint, const Vec3& q, int centre, bool useCache) const;

    std::vector<ControlPoint> points_;
    bool closed_ = false;
    unsigned long long shape_ = 0;
    std::vector<Piece> pieces_;
    std::vector<float> arc_;  // cumulative length at u = i / kArcSteps
    // Where to start looking in arc_ for a length: bucket b of even length begins at entry
    // arcBucket_[b]; the look walks from there to the exact entry.
    std::vector<int> arcBucket_;
    float arcBucketScale_ = 0.0f;  // buckets per metre
    float length_ = 0.0f;
    // Cached samples at even distances (structure of arrays for a quick scan).
    std::vector<float> cacheX_, cacheY_, cacheZ_, cachePercent_;
    std::vector<Sphere> chunkBounds_;  // over runs of kChunk cached samples
    std::vector<Sphere> pieceBounds_;  // over each piece's control polygon
    mutable Pose pose_;
    Vec3 boundsCenter_{0.0f};
    float boundsRadius_ = 0.0f;
};

}  // namespace engine
