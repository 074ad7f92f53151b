/*
 * Turns control points into cubic pieces, then finds the place at a fraction of the length, or the
 * fraction nearest a point. SetPoints leads to Rebuild, which makes the pieces, the arc-length
 * table, the even samples and the bounding spheres, later steps reading earlier ones. Evaluation
 * goes from a fraction through ParamOf to a piece parameter u and its cubic; PercentOf goes back.
 * Projection moves the point into local space, narrows the search with the spheres, refines the
 * best fraction and evaluates it. World-space calls share the placement cached by pose().
 */
#include "platform/roads/SplinePath.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"

namespace engine {

namespace {

Vec3 Normalized(const Vec3& v, const Vec3& fallback) {
    float len = glm::length(v);
    return len > 1e-6f ? v / len : fallback;
}

}  // namespace

void SplinePath::SetPoints(std::vector<ControlPoint> points, bool closed) {
    // Consecutive duplicates would give pieces of zero length.
    std::vector<ControlPoint> kept;
    kept.reserve(points.size());
    for (const ControlPoint& p : points)
        if (kept.empty() || glm::distance(kept.back().position, p.position) > 1e-4f) kept.push_back(p);
    // A closed path joins its last point to the first by itself, so a repeated start is dropped:
    // A, B, C, A becomes A, B, C with three pieces.
    if (closed && kept.size() > 2 && glm::distance(kept.front().position, kept.back().position) <= 1e-4f)
        kept.pop_back();
    points_ = std::move(kept);
    closed_ = closed;
    if (points_.size() < 2) {
        Log::Warning("SplinePath: fewer than two distinct points, the path is empty");
        points_.clear();
    }
    Rebuild();
}

void SplinePath::Rebuild() {
    static std::atomic<unsigned long long> builds{0};
    // The counter is shared by all paths and first gives 1, so 0 stays free for a hint never
    // filled. It is atomic so that paths built on different threads still get different numbers.
    shape_ = ++builds;
    pieces_.clear();
    arc_.clear();
    arcBucket_.clear();
    arcBucketScale_ = 0.0f;
    cacheX_.clear();
    cacheY_.clear();
    cacheZ_.clear();
    cachePercent_.clear();
    length_ = 0.0f;
    const int n = static_cast<int>(points_.size());
    if (n < 2) return;
    if (n == 2) closed_ = false;

    // Directions of travel at the points: given ones, else Catmull-Rom style.
    std::vector<Vec3> dirs(n);
    auto pos = [&](int i) { return points_[((i % n) + n) % n].position; };
    for (int i = 0; i < n; ++i) {
        if (glm::length(points_[i].tangent) > 1e-6f) {
            dirs[i] = glm::normalize(points_[i].tangent);
            continue;
        }
        // A free end has a neighbour on one side only; its direction stays unset here and is
        // filled in below, once the neighbour's is known.
        bool end = !closed_ && (i == 0 || i == n - 1);
        if (!end) dirs[i] = Normalized(pos(i + 1) - pos(i - 1), math::kForward);
    }
    if (!closed_) {
        // Natural ends: mirror the neighbour's direction about the end chord.
        for (int e : {0, n - 1}) {
            if (glm::length(points_[e].tangent) > 1e-6f) continue;
            int nb = e == 0 ? 1 : n - 2;
            Vec3 chord = Normalized(e == 0 ? pos(1) - pos(0) : pos(n - 1) - pos(n - 2), math::kForward);
            // The neighbour is itself an end only when there are two points. Without a given
            // tangent on either, both take the chord and the piece is straight.
            bool nbIsEnd = nb == 0 || nb == n - 1;
            if (nbIsEnd && glm::length(points_[nb].tangent) <= 1e-6f) {
                dirs[e] = chord;
            } else {
                // With the chord (0, 0, 1) and the neighbour's direction (0.6, 0, 0.8), the end
                // gets (-0.6, 0, 0.8), which bends the end piece evenly.
                dirs[e] = Normalized(2.0f * glm::dot(chord, dirs[nb]) * chord - dirs[nb], chord);
                if (glm::dot(dirs[e], chord) <= 0.0f) dirs[e] = chord;
            }
        }
    }

    const int pieceCount = closed_ ? n : n - 1;
    pieces_.reserve(pieceCount);
    for (int i = 0; i < pieceCount; ++i) {
        int j = (i + 1) % n;
        float chord = glm::distance(points_[i].position, points_[j].position);
        Piece pc;
        pc.p0 = points_[i].position;
        pc.p1 = points_[j].position;
        // Tangents as long as the chord give a straight piece even speed: the cubic then reduces
        // to p0 + t * (p1 - p0).
        pc.m0 = dirs[i] * chord;
        pc.m1 = dirs[j] * chord;
        pc.up0 = Normalized(points_[i].up, math::kUp);
        pc.up1 = Normalized(points_[j].up, math::kUp);
        pieces_.push_back(pc);
    }

    // With 16 steps per piece and a leading 0, 3 pieces give 49 entries, and arc_[20] is the
    // length at u = 1.25.
    arc_.reserve(pieceCount * kArcSteps + 1);
    arc_.push_back(0.0f);
    Vec3 prev = PositionAt(0.0f);
    for (int i = 0; i < pieceCount; ++i) {
        for (int k = 1; k <= kArcSteps; ++k) {
            Vec3 p = PositionAt(static_cast<float>(i) + static_cast<float>(k) / kArcSteps);
            length_ += glm::distance(prev, p);
            arc_.push_back(length_);
            prev = p;
        }
    }
    if (length_ > 0.0f) {
        const int buckets = static_cast<int>(arc_.size());
        // There are as many buckets as entries: 49 over 98 m make 0.5 per metre, so bucket 3
        // starts at 6 m and stores the first entry above that.
        arcBucketScale_ = static_cast<float>(buckets) / length_;
        arcBucket_.reserve(buckets);
        for (int b = 0; b < buckets; ++b) {
            const float start = static_cast<float>(b) / arcBucketScale_;
            arcBucket_.push_back(
                static_cast<int>(std::upper_bound(arc_.begin(), arc_.end(), start) - arc_.begin()));
        }
    }

    float spacing = std::max(sampleSpacing, 0.05f);
    // A closed path stores no sample at fraction 1, which would repeat the one at 0 and tie with
    // it in searches: 100 intervals store 100 samples closed and 101 open.
    int count = std::max(8, static_cast<int>(std::ceil(length_ / spacing)));
    int stored = closed_ ? count : count + 1;
    Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (int k = 0; k < stored; ++k) {
        float percent = static_cast<float>(k) / static_cast<float>(count);
        Vec3 p = PositionAt(ParamOf(percent));
        cacheX_.push_back(p.x);
        cacheY_.push_back(p.y);
        cacheZ_.push_back(p.z);
        cachePercent_.push_back(percent);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // The centre is the middle of the bounding box and the radius reaches the farthest point, so
    // the sphere holds them all without being the smallest. The pad leaves room for rounding.
    auto sphereOf = [](const std::vector<Vec3>& pts, float pad) {
        Vec3 a(std::numeric_limits<float>::max()), b(-std::numeric_limits<float>::max());
        for (const Vec3& p : pts) {
            a = glm::min(a, p);
            b = glm::max(b, p);
        }
        Vec3 c = (a + b) * 0.5f;
        float r = 0.0f;
        for (const Vec3& p : pts) r = std::max(r, glm::distance(p, c));
        return Sphere{c, r + pad};
    };
    chunkBounds_.clear();
    for (int k0 = 0; k0 < stored; k0 += kChunk) {
        std::vector<Vec3> pts;
        for (int k = k0; k < std::min(stored, k0 + kChunk); ++k)
            pts.emplace_back(cacheX_[k], cacheY_[k], cacheZ_[k]);
        chunkBounds_.push_back(sphereOf(pts, 1e-3f));
    }
    // A Hermite piece lies inside the hull of its Bezier control polygon.
    pieceBounds_.clear();
    // The inner control points lie a third of each tangent from the ends, the standard step from
    // Hermite to Bezier form. Looks taken straight from the curve therefore fall inside these
    // spheres.
    for (const Piece& pc : pieces_)
        pieceBounds_.push_back(sphereOf({pc.p0, pc.p0 + pc.m0 / 3.0f, pc.p1 - pc.m1 / 3.0f, pc.p1}, 1e-3f));
    // The cached pose holds the world position of boundsCenter_, which changes below; going back
    // to the starting mark makes pose() work it out again.
    pose_.version = ~0ull;

    boundsCenter_ = (lo + hi) * 0.5f;
    float r2 = 0.0f;
    for (int k = 0; k < stored; ++k) {
        Vec3 p(cacheX_[k], cacheY_[k], cacheZ_[k]);
        r2 = std::max(r2, glm::dot(p - boundsCenter_, p - boundsCenter_));
    }
    // Between samples the curve can bulge a little beyond them.
    boundsRadius_ = std::sqrt(r2) + spacing;
}

// With 3 pieces, u = 2.25 is t = 0.25 on piece 2, and u = 3 is clamped to piece 2 with t = 1, the
// end of the path. At least one piece must exist, or the clamp has no valid range.
Vec3 SplinePath::PositionAt(float u) const {
    int last = static_cast<int>(pieces_.size()) - 1;
    int i = std::clamp(static_cast<int>(std::floor(u)), 0, last);
    float t = std::clamp(u - static_cast<float>(i), 0.0f, 1.0f);
    const Piece& pc = pieces_[i];
    float t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * pc.p0 + (t3 - 2 * t2 + t) * pc.m0 + (-2 * t3 + 3 * t2) * pc.p1 +
           (t3 - t2) * pc.m1;
}

void SplinePath::SampleAt(float u, RoadSample& out) const {
    int last = static_cast<int>(pieces_.size()) - 1;
    int i = std::clamp(static_cast<int>(std::floor(u)), 0, last);
    float t = std::clamp(u - static_cast<float>(i), 0.0f, 1.0f);
    const Piece& pc = pieces_[i];
    float t2 = t * t, t3 = t2 * t;
    out.position = (2 * t3 - 3 * t2 + 1) * pc.p0 + (t3 - 2 * t2 + t) * pc.m0 + (-2 * t3 + 3 * t2) * pc.p1 +
                   (t3 - t2) * pc.m1;
    Vec3 d = (6 * t2 - 6 * t) * pc.p0 + (3 * t2 - 4 * t + 1) * pc.m0 + (-6 * t2 + 6 * t) * pc.p1 +
             (3 * t2 - 2 * t) * pc.m1;
    Vec3 forward = Normalized(d, Normalized(pc.p1 - pc.p0, math::kForward));
    // The blended up need not be at right angles to forward, so right is taken from it first and
    // up is then rebuilt from forward and right. Opposite ups cancel midway and give kUp.
    Vec3 up = Normalized(pc.up0 * (1.0f - t) + pc.up1 * t, math::kUp);
    Vec3 right = glm::cross(up, forward);
    // A cross product near zero means up runs along the heading. On a vertical stretch the world
    // up fails too, and the fixed right keeps normalize from dividing by zero.
    if (glm::length(right) < 1e-4f) right = glm::cross(math::kUp, forward);
    if (glm::length(right) < 1e-4f) right = math::kRight;
    right = glm::normalize(right);
    out.forward = forward;
    out.right = right;
    out.up = glm::cross(forward, right);
    out.rotation = math::LookRotation(out.forward, out.up);
}

// On a closed path 1.25 gives 0.25, -0.25 gives 0.75 and 1 gives 0. A tiny negative fraction can
// round to exactly 1 after the subtraction, which also becomes 0.
float SplinePath::Wrap(float percent) const {
    if (closed_) {
        float w = percent - std::floor(percent);
        return w >= 1.0f ? 0.0f : w;
    }
    return std::clamp(percent, 0.0f, 1.0f);
}

// Finds the table step holding the distance and interpolates in it. With entries 0, 2, 4, 6 and a
// distance of 5, the first entry above is number 3, so j = 2, f = 0.5 and u = 2.5 / 16. At the
// full length no entry is above, and the clamp picks the last step with f = 1.
float SplinePath::ParamOf(float percent) const {
    float d = std::clamp(percent, 0.0f, 1.0f) * length_;
    int j = std::clamp(ArcIndexAbove(d) - 1, 0, static_cast<int>(arc_.size()) - 2);
    float span = arc_[j + 1] - arc_[j];
    float f = span > 1e-9f ? (d - arc_[j]) / span : 0.0f;
    return (static_cast<float>(j) + std::clamp(f, 0.0f, 1.0f)) / kArcSteps;
}

int SplinePath::ArcIndexAbove(float d) const {
    const int n = static_cast<int>(arc_.size());
    // The negated test also sends NaN to the plain search, before it could be cast to a bucket
    // number.
    if (arcBucket_.empty() || !(d >= 0.0f && d <= length_))
        return static_cast<int>(std::upper_bound(arc_.begin(), arc_.end(), d) - arc_.begin());
    // The lengths never fall, so the entries above d are exactly those from one place on: walk to
    // it from the bucket's start, whichever side rounding put that start.
    const int bucket =
        std::min(static_cast<int>(d * arcBucketScale_), static_cast<int>(arcBucket_.size()) - 1);
    int i = arcBucket_[bucket];
    while (i > 0 && arc_[i - 1] > d) --i;
    while (i < n && arc_[i] <= d) ++i;
    return i;
}

// The inverse of ParamOf: u picks a table step, and the length interpolated there is divided by
// the whole. At u equal to the number of pieces, f is 1 in the last step and the result is 1.
float SplinePath::PercentOf(float u) const {
    if (length_ <= 0.0f) return 0.0f;
    float x = u * kArcSteps;
    int j = std::clamp(static_cast<int>(std::floor(x)), 0, static_cast<int>(arc_.size()) - 2);
    float f = std::clamp(x - static_cast<float>(j), 0.0f, 1.0f);
    return (arc_[j] + f * (arc_[j + 1] - arc_[j])) / length_;
}

Vec3 SplinePath::PointAt(float percent) const {
    return PositionAt(ParamOf(Wrap(percent)));
}

float SplinePath::DistanceSq(const Vec3& q, float percent) const {
    Vec3 d = PointAt(percent) - q;
    return glm::dot(d, d);
}

void SplinePath::EvaluateLocal(float percent, RoadSample& out) const {
    if (pieces_.empty()) {
        out = RoadSample{};
        return;
    }
    float p = Wrap(percent);
    SampleAt(ParamOf(p), out);
    out.percent = p;
}

// Reads the transform again only when its version has changed. Const methods write pose_ here with
// no lock, so world-space calls on one path must not run at the same time; ProjectLocal and
// EvaluateLocal do not use it.
const SplinePath::Pose& SplinePath::pose() const {
    const Transform& t = transform();
    unsigned long long v = t.version();
    if (v != pose_.version) {
        pose_.version = v;
        pose_.position = t.position();
        pose_.rotation = t.rotation();
        pose_.inverse = glm::inverse(pose_.rotation);
        Vec3 scale = t.lossyScale();
        pose_.rigid = glm::all(glm::lessThan(glm::abs(scale - Vec3(1.0f)), Vec3(1e-5f)));
        pose_.identity = pose_.rigid && pose_.position == Vec3(0.0f) && pose_.rotation == Quat(1, 0, 0, 0);
        pose_.boundsCenter = pose_.position + pose_.rotation * boundsCenter_;
    }
    return pose_;
}

Vec3 SplinePath::WorldToLocal(const Vec3& worldPoint) const {
    const Pose& p = pose();
    if (p.identity) return worldPoint;
    if (p.rigid) return p.inverse * (worldPoint - p.position);
    return transform().InverseTransformPoint(worldPoint);
}

// With a bounding radius of 50 and a distance of 10, a point is far when it is more than 60 from
// the centre. Callers must read false as unknown, not as near.
bool SplinePath::FarFrom(const Vec3& worldPoint, float distance) const {
    const Pose& p = pose();
    if (!p.rigid) return false;
    const Vec3 d = worldPoint - (p.identity ? boundsCenter_ : p.boundsCenter);
    const float reach = boundsRadius_ + distance;
    return glm::dot(d, d) > reach * reach;
}

// Scale affects the position but not the axes, which are only rotated and so keep their unit
// length.
void SplinePath::LocalToWorld(RoadSample& s) const {
    const Pose& p = pose();
    if (p.identity) return;
    s.position = p.rigid ? p.position + p.rotation * s.position : transform().TransformPoint(s.position);
    s.forward = p.rotation * s.forward;
    s.right = p.rotation * s.right;
    s.up = p.rotation * s.up;
    s.rotation = p.rotation * s.rotation;
}

void SplinePath::Evaluate(float percent, RoadSample& out) const {
    EvaluateLocal(percent, out);
    if (!pieces_.empty()) LocalToWorld(out);
}

RoadSample SplinePath::Evaluate(float percent) const {
    RoadSample s;
    Evaluate(percent, s);
    return s;
}

Vec3 SplinePath::EvaluatePosition(float percent) const {
    RoadSample s;
    if (pieces_.empty()) return transform().position();
    s.position = PositionAt(ParamOf(Wrap(percent)));
    LocalToWorld(s);
    return s.position;
}

bool SplinePath::Project(const Vec3& worldPoint, RoadSample& out, float from, float to, bool useCache,
                         int subdivisions, Hint* hint) const {
    if (pieces_.empty()) return false;
    if (!ProjectLocal(WorldToLocal(worldPoint), out, from, to, useCache, subdivisions, hint)) return false;
    LocalToWorld(out);
    return true;
}

// On a closed path the count also goes round the seam: with 10 runs, 9 and 0 are 9 apart one way
// and 1 the other, so they are neighbours.
bool SplinePath::NextTo(int run, int centre, int runs) const {
    int apart = std::abs(run - centre);
    if (closed_) apart = std::min(apart, runs - apart);
    return apart <= 1;
}

// Refills the hint after a search that ended in run `centre`. The gap is negative when q lies
// inside the sphere of a run beyond the neighbours, and stays infinite when there is no such run,
// which lets the next search pass over the rest.
void SplinePath::Rehint(Hint& hint, const Vec3& q, int centre, bool useCache) const {
    const std::vector<Sphere>& bounds = useCache ? chunkBounds_ : pieceBounds_;
    const int runs = static_cast<int>(bounds.size());
    hint.shape = shape_;
    hint.cached = useCache;
    hint.centre = centre;
    hint.ref = q;
    hint.outsideGap = std::numeric_limits<float>::infinity();
    for (int c = 0; c < runs; ++c)
        if (!NextTo(c, centre, runs))
            hint.outsideGap =
                std::min(hint.outsideGap, glm::distance(q, bounds[c].center) - bounds[c].radius);
}

// Takes the nearest sample or look, then tries the range ends, halves a bracket around the best,
// and ends with the foot on the neighbouring chords. Up to the chords, bestD is the squared
// distance of the best so far. The hint affects only the first stage and is updated right after
// it.
bool SplinePath::ProjectLocal(const Vec3& q, RoadSample& out, float from, float to, bool useCache,
                              int subdivisions, Hint* hint) const {
    if (pieces_.empty()) return false;

    // The fraction range: whole, plain, or (closed only) across the seam.
    bool whole = false, acrossSeam = false;
    if (closed_) {
        // Must be tested before wrapping, as 0 to 1 would shrink to 0 to 0. A range of 0.9 to 1.1
        // wraps to 0.9 to 0.1 and so counts as crossing the seam.
        if (to - from >= 1.0f || (from <= 0.0f && to >= 1.0f)) {
            whole = true;
        } else {
            from = Wrap(from);
            to = Wrap(to);
            acrossSeam = from > to;
        }
    } else {
        from = std::clamp(from, 0.0f, 1.0f);
        to = std::clamp(to, 0.0f, 1.0f);
        if (from > to) std::swap(from, to);
        whole = from <= 0.0f && to >= 1.0f;
    }
    auto inRange = [&](float p) {
        if (whole) return true;
        return acrossSeam ? (p >= from || p <= to) : (p >= from && p <= to);
    };
    // Keeps a refined fraction inside the range (open paths and plain ranges).
    auto limit = [&](float p) {
        if (whole && closed_) return p;
        if (!acrossSeam) return std::clamp(p, from, to);
        float w = Wrap(p);
        // Returned unwrapped so that the bracket keeps its order over the seam: between 0.98 and
        // 1.03 the middle is 1.005, while with 0.03 it would be 0.505, on the other side of the
        // loop. PointAt wraps later.
        if (w >= from || w <= to) return p;
        // Outside a seam-crossing range: go to the nearer end.
        float toFrom = from - w, toTo = w - to;
        return toFrom < toTo ? from : to;
    };

    // Coarse pass: the nearest sample (cached, or a look at the curve) and its run: a chunk of
    // cached samples, or a piece. Equal distances keep the first one met.
    const std::vector<Sphere>& bounds = useCache ? chunkBounds_ : pieceBounds_;
    const int runs = static_cast<int>(bounds.size());
    const int pieceCount = static_cast<int>(pieces_.size());
    const int count = static_cast<int>(cachePercent_.size());
    float bestD = std::numeric_limits<float>::max();
    int bestK = -1;       // cached sample
    float bestU = -1.0f;  // look at the curve
    int bestRun = -1;
    bool tie = false;  // another sample or look is exactly as near as the best
    auto visit = [&](int run) {
        if (useCache) {
            const float* xs = cacheX_.data();
            const float* ys = cacheY_.data();
            const float* zs = cacheZ_.data();
            const int end = std::min(count, (run + 1) * kChunk);
            for (int k = run * kChunk; k < end; ++k) {
                if (!whole && !inRange(cachePercent_[k])) continue;
                float dx = xs[k] - q.x, dy = ys[k] - q.y, dz = zs[k] - q.z;
                float d = dx * dx + dy * dy + dz * dz;
                if (d < bestD) {
                    bestD = d;
                    bestK = k;
                    bestRun = run;
                    tie = false;
                } else if (d == bestD) {
                    tie = true;
                }
            }
        } else {
            // Four looks per piece, straight from the curve.
            const int looks = (!closed_ && run == pieceCount - 1) ? 5 : 4;
            // The fifth look is the end of an open path. On other pieces it would repeat the next
            // piece's first look and report a false tie.
            for (int j = 0; j < looks; ++j) {
                float u = static_cast<float>(run) + static_cast<float>(j) * 0.25f;
                if (!whole && !inRange(PercentOf(u))) continue;
                Vec3 d = PositionAt(u) - q;
                float dd = glm::dot(d, d);
                if (dd < bestD) {
                    bestD = dd;
                    bestU = u;
                    bestRun = run;
                    tie = false;
                } else if (dd == bestD) {
                    tie = true;
                }
            }
        }
    };
    // With a hint, the last answer's run goes first, then its neighbours and any other run whose
    // bound comes as near as the best so far; the runs beyond the neighbours are passed over all
    // at once when the bound measured at `ref` shows that (the point has moved by at most its
    // distance from `ref` since). Without a tie that is the nearest sample the whole search finds;
    // a tie leaves the choice to the whole search's order.
    bool settled = false, refStale = false;
    if (hint && hint->shape == shape_ && hint->cached == useCache && hint->centre >= 0 &&
        hint->centre < runs) {
        const int centre = hint->centre;
        float within = 0.0f;
        // Passes over a run whose sphere lies wholly beyond the best: with radius 8 and a best of
        // 3, a centre 12 away is skipped. An equal distance is still visited, so that ties are
        // noticed.
        auto visitNear = [&](int c) {
            const Vec3 d = q - bounds[c].center;
            const float limit = bounds[c].radius + within;
            if (glm::dot(d, d) > limit * limit) return;
            visit(c);
            within = std::sqrt(bestD);
        };
        visit(centre);
        within = std::sqrt(bestD);
        int before = centre - 1, after = centre + 1;
        if (closed_) {
            before = (before + runs) % runs;
            after = after % runs;
        }
        // With one or two runs on a closed path these indices coincide. Visiting a run twice would
        // make its best sample tie with itself.
        if (before >= 0 && before != centre) visitNear(before);
        if (after < runs && after != centre && after != before) visitNear(after);
        // If the gap was 20 at `ref` and the point has moved 5, the runs beyond are at least 15
        // away; with a best distance of 10 none can win, as 225 > 100.
        const float reach = hint->outsideGap - glm::distance(q, hint->ref);
        if (!(reach > 0.0f && reach * reach > bestD)) {
            // True when the gap would have sufficed had the point not moved. In the same example a
            // move of 12 leaves 8, too little against 10, while 20 is enough, so measuring again
            // at q can help the next call.
            refStale = hint->outsideGap > 0.0f && hint->outsideGap * hint->outsideGap > bestD;
            for (int c = 0; c < runs; ++c)
                if (!NextTo(c, centre, runs)) visitNear(c);
        }
        settled = bestRun >= 0 && !tie;
        if (!settled) {
            bestD = std::numeric_limits<float>::max();
            bestK = -1;
            bestU = -1.0f;
            bestRun = -1;
            tie = false;
        }
    }
    if (!settled) {
        // Nearest run first, then only runs that could hold a nearer sample.
        int first = 0;
        float firstGap = std::numeric_limits<float>::max();
        for (int c = 0; c < runs; ++c) {
            float gap = glm::distance(q, bounds[c].center) - bounds[c].radius;
            if (gap < firstGap) {
                firstGap = gap;
                first = c;
            }
        }
        visit(first);
        for (int c = 0; c < runs; ++c) {
            if (c == first) continue;
            float gap = glm::distance(q, bounds[c].center) - bounds[c].radius;
            // Inside a sphere the gap is negative and its square would mislead, so such a run is
            // always visited.
            if (gap > 0.0f && gap * gap >= bestD) continue;
            visit(c);
        }
    }
    // A new run, or a bound that failed only because the point moved, is measured afresh here.
    if (hint && bestRun >= 0 && (!settled || refStale || bestRun != hint->centre))
        Rehint(*hint, q, bestRun, useCache);

    float best = -1.0f, step = 0.0f;
    if (useCache) {
        int samples = closed_ ? count : count - 1;
        // One sample spacing as a fraction: 101 samples on an open path have 100 intervals, so the
        // step is 0.01.
        step = 1.0f / static_cast<float>(samples);
        if (bestK >= 0) best = cachePercent_[bestK];
    } else if (bestU >= 0.0f) {
        best = PercentOf(bestU);
        // Looks are even in u but not in length, so the larger of the two gaps to the neighbouring
        // looks becomes the step.
        float lo = PercentOf(std::max(bestU - 0.25f, 0.0f));
        float hi = PercentOf(std::min(bestU + 0.25f, static_cast<float>(pieceCount)));
        step = std::max(best - lo, hi - best);
        if (step <= 0.0f) step = 0.25f / static_cast<float>(pieceCount);
    }
    if (best < 0.0f) {
        // No sample inside a narrow range: take the nearer range end.
        best = DistanceSq(q, from) <= DistanceSq(q, to) ? from : to;
        bestD = DistanceSq(q, best);
        // In a plain range of 0.30 to 0.32 the step is 0.02, so the bracket reaches from one end
        // to the other.
        step = std::max(0.0f, std::min(1.0f, std::fabs(to - from)));
    }
    // Range ends can be nearer than any sample inside a partial range.
    if (!whole) {
        // A whole range needs no such test, since the samples or looks of an open path include
        // both its ends.
        for (float e : {from, to}) {
            float d = DistanceSq(q, e);
            if (d < bestD) {
                bestD = d;
                best = e;
            }
        }
    }

    // Refinement: halve the bracket around the best point. The places met keep their positions
    // for the chords below.
    struct Place {
        float p;
        Vec3 at{0.0f};
        bool known = false;
    };
    Place lo{limit(best - step)}, hi{limit(best + step)}, mid{best};
    // Each round halves the reach on both sides of mid, whichever branch is taken: a step of 0.01
    // is at most 0.000625 after 4 rounds. mid moves only to a strictly nearer place, so bestD
    // stays its distance.
    for (int s = 0; s < subdivisions; ++s) {
        Place m1{0.5f * (lo.p + mid.p), PointAt(0.5f * (lo.p + mid.p)), true};
        Place m2{0.5f * (mid.p + hi.p), PointAt(0.5f * (mid.p + hi.p)), true};
        const Vec3 e1 = m1.at - q, e2 = m2.at - q;
        float d1 = glm::dot(e1, e1), d2 = glm::dot(e2, e2);
        if (d1 < bestD && d1 <= d2) {
            hi = mid;
            mid = m1;
            bestD = d1;
        } else if (d2 < bestD) {
            lo = mid;
            mid = m2;
            bestD = d2;
        } else {
            lo = m1;
            hi = m2;
        }
    }
    best = mid.p;

    // Last touch: the foot of the point on the chords next to the best point.
    Vec3 pb = mid.known ? mid.at : PointAt(best);
    float finalP = best;
    float finalD = bestD;
    for (const Place& e : {lo, hi}) {
        if (e.p == best) continue;
        Vec3 pe = e.known ? e.at : PointAt(e.p);
        Vec3 chord = pe - pb;
        float len2 = glm::dot(chord, chord);
        if (len2 < 1e-12f) continue;
        float t = std::clamp(glm::dot(q - pb, chord) / len2, 0.0f, 1.0f);
        Vec3 foot = pb + chord * t;
        float d = glm::dot(foot - q, foot - q);
        if (d < finalD) {
            finalD = d;
            // The foot serves only to choose a fraction: from 0.50 towards 0.51 with t = 0.3 gives
            // 0.503. The result is then evaluated on the curve and does not lie on the chord.
            finalP = best + (e.p - best) * t;
        }
    }
    EvaluateLocal(limit(finalP), out);
    return true;
}

}  // namespace engine
