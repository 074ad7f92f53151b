/*
 * Grows a road by chaining segments end to end and answers position queries over the whole of it.
 * Build seeds the random generator, makes the first segment and enters it; each Enter then tops up
 * the road ahead and may trim it behind. end_ carries the joint from one Generate to the next, in
 * the generator's own space. Project and Evaluate convert between world points and a fraction of
 * the current list, so the same fraction means another place once segments are added or removed.
 */
#include "platform/roads/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/roads/Segment.h"

namespace engine {

namespace {

// Shared by all generators in the process.
bool raceSwitch = false;

}  // namespace

void LevelGenerator::SetRaceSwitch(bool on) {
    raceSwitch = on;
}

bool LevelGenerator::RaceSwitch() {
    return raceSwitch;
}

Segment* LevelGenerator::lastEntered() const {
    return lastEntered_.get();
}

void LevelGenerator::Start() {
    Build();
}

// May be called before Start, which then finds ready_ set and does nothing. ready_ is set even
// when no segment could be made, so an empty road is not tried again.
void LevelGenerator::Build() {
    if (ready_) return;
    rng_.seed(seed);
    if (Generate()) {
        // Entering also builds the road ahead: with segmentsAhead 3 the road starts with four
        // segments, unless the chooser ends it sooner.
        Enter(segments_.front());
    } else {
        Log::Warning("LevelGenerator: no segment could be built, the road is empty");
    }
    ready_ = true;
}

bool LevelGenerator::Generate() {
    // The end is final: once finished_ is set, the chooser is not asked again.
    if (finished_) return false;
    if (designs.empty()) {
        finished_ = true;
        return false;
    }
    int pick = chooseDesign
                   ? chooseDesign(nextIndex_, end_, rng_)
                   : std::uniform_int_distribution<int>(0, static_cast<int>(designs.size()) - 1)(rng_);
    if (pick < 0) {
        finished_ = true;
        return false;
    }
    if (pick >= static_cast<int>(designs.size())) {
        Log::Warning("LevelGenerator: design " + std::to_string(pick) + " does not exist, using the first");
        pick = 0;
    }
    // A reference into designs, used until build returns, so a build callback must not add or
    // remove designs.
    const Design& design = designs[pick];

    // Made a child of the generator, which is why end_ can serve directly as its local position
    // and rotation.
    GameObject* go = GameObject::Create("Segment" + std::to_string(nextIndex_), &transform());
    go->transform().SetLocalPosition(end_.position);
    go->transform().SetLocalRotation(end_.rotation);
    auto* path = go->AddComponent<SplinePath>();
    path->sampleSpacing = sampleSpacing;
    path->SetPoints(design.points, false);
    auto* segment = go->AddComponent<Segment>();
    segment->absoluteIndex = nextIndex_;
    segment->design = design.name;
    segment->generator_ = Ref<LevelGenerator>(this);
    segment->path_ = Ref<SplinePath>(path);
    if (!segments_.empty()) segments_.back()->next = Ref<Segment>(segment);
    segments_.push_back(segment);
    // Counts every segment ever built, so absoluteIndex drifts away from the list position once
    // old segments are removed.
    ++nextIndex_;

    // The next segment starts exactly where this one ends.
    RoadSample local;
    path->EvaluateLocal(1.0f, local);
    // Copies of the old joint: each line below needs the pose this segment started from, while
    // end_ is being overwritten.
    const Quat segRot = end_.rotation;
    const Vec3 segPos = end_.position;
    // With the joint at (0,0,10) turned 90 degrees about +y, so that +z becomes +x, a piece ending
    // at local (0,0,5) moves the joint to (5,0,10).
    end_.position = segPos + segRot * local.position;
    end_.forward = glm::normalize(segRot * local.forward);
    end_.right = glm::normalize(segRot * local.right);
    end_.up = glm::normalize(segRot * local.up);
    // Normalizing at every joint keeps rounding errors from piling up along a long road.
    end_.rotation = glm::normalize(segRot * local.rotation);
    end_.percent = 1.0f;

    // Runs last, so the callback finds the segment placed, linked and listed, and roadEnd()
    // already at its far end.
    if (design.build) design.build(*segment);
    return true;
}

// Position in the current list, not absoluteIndex; -1 when the segment is not on the road.
int LevelGenerator::IndexOf(const Segment* segment) const {
    auto it = std::find(segments_.begin(), segments_.end(), segment);
    return it == segments_.end() ? -1 : static_cast<int>(it - segments_.begin());
}

void LevelGenerator::Enter(Segment* segment) {
    int index = IndexOf(segment);
    if (index < 0) {
        Log::Warning("LevelGenerator: entered a segment that is not on the current road");
        return;
    }
    lastEntered_ = Ref<Segment>(segment);
    // With four segments and index 1, two lie ahead, so segmentsAhead 3 builds one more.
    int ahead = static_cast<int>(segments_.size()) - 1 - index;
    while (ahead < segmentsAhead && Generate()) ++ahead;
    // Each removal at the front lowers the entered segment's index by one: with segmentsBehind 2,
    // entering index 3 destroys one segment. The limit is held at zero or above, so the entered
    // segment itself stays.
    if (!raceSwitch) {
        while (IndexOf(segment) > std::max(segmentsBehind, 0)) DestroySegment(segments_.front());
    }
}

void LevelGenerator::Forget(Segment* segment) {
    auto it = std::find(segments_.begin(), segments_.end(), segment);
    if (it != segments_.end()) segments_.erase(it);
}

// Takes the pointer off the list before the object is destroyed, so the list does not keep a
// dangling one. A segment no longer listed, such as one from TakeOldest, is accepted too.
void LevelGenerator::DestroySegment(Segment* segment) {
    if (!segment) return;
    Forget(segment);
    engine::Destroy(&segment->gameObject());
}

Segment* LevelGenerator::TakeOldest() {
    if (segments_.empty()) return nullptr;
    Segment* oldest = segments_.front();
    segments_.pop_front();
    return oldest;
}

// Tries the hinted search first and falls back to the full one if that cannot decide. The full
// search fills the shared candidates_ list, so two calls on one generator must not overlap, even
// though the method is const.
bool LevelGenerator::Project(const Vec3& worldPoint, RoadSample& out, bool useCache, int subdivisions,
                             Hint* hint) const {
    const int n = static_cast<int>(segments_.size());
    if (hint && ProjectNearLast(worldPoint, out, useCache, subdivisions, *hint)) return true;
    // Nearest bounding sphere first, so the farther segments can mostly be passed over.
    candidates_.clear();
    for (int i = 0; i < n; ++i) {
        const SplinePath* path = segments_[i]->path();
        if (!path || path->empty()) continue;
        Vec3 q = path->WorldToLocal(worldPoint);
        // Negative when the point lies inside the sphere.
        float gap = glm::length(q - path->boundsCenter()) - path->boundsRadius();
        candidates_.push_back({gap, i, path, q});
    }
    std::sort(candidates_.begin(), candidates_.end(),
              [](const Candidate& a, const Candidate& b) { return a.gap < b.gap; });
    float bestD = std::numeric_limits<float>::max();
    int bestI = -1;
    RoadSample bestLocal;
    const SplinePath* bestPath = nullptr;
    RoadSample local;
    for (const Candidate& c : candidates_) {
        // No point of a path can be nearer than its gap, and the list is sorted by gap, so all
        // later candidates lose too. With bestD 9 (a distance of 3), a gap of 3.5 gives 12.25 and
        // ends the search.
        if (c.gap > 0.0f && c.gap * c.gap >= bestD) break;
        SplinePath::Hint* pathHint = hint ? &hint->For(c.path->shape()) : nullptr;
        if (!c.path->ProjectLocal(c.local, local, 0.0f, 1.0f, useCache, subdivisions, pathHint)) continue;
        Vec3 d = local.position - c.local;
        float dd = glm::dot(d, d);
        if (dd < bestD) {
            bestD = dd;
            bestI = c.index;
            bestLocal = local;
            bestPath = c.path;
        }
    }
    if (bestI < 0) return false;
    if (hint) hint->lastShape = bestPath->shape();
    // Segments are compared in their own frames; just the winner is converted to world space.
    bestPath->LocalToWorld(bestLocal);
    out = bestLocal;
    // The middle of list position 2 out of 4 segments gives (2 + 0.5) / 4 = 0.625.
    out.percent = (static_cast<float>(bestI) + bestLocal.percent) / static_cast<float>(n);
    return true;
}

bool LevelGenerator::ProjectNearLast(const Vec3& worldPoint, RoadSample& out, bool useCache, int subdivisions,
                                     Hint& hint) const {
    // The segment that held the last answer goes first; any other is passed over when its bounds
    // lie beyond the best so far. Without a tie that is the segment the whole search settles on
    // (every one passed over is farther); a tie is left to the whole search's order.
    const int n = static_cast<int>(segments_.size());
    // bestD is a squared distance; within is its root, kept because FarFrom is given a plain
    // distance.
    float bestD = std::numeric_limits<float>::max(), within = bestD;
    int bestI = -1;
    bool tie = false;
    RoadSample bestLocal, local;
    const SplinePath* bestPath = nullptr;
    auto visit = [&](int i, const SplinePath& path) {
        const Vec3 q = path.WorldToLocal(worldPoint);
        if (!path.ProjectLocal(q, local, 0.0f, 1.0f, useCache, subdivisions, &hint.For(path.shape()))) return;
        Vec3 d = local.position - q;
        float dd = glm::dot(d, d);
        if (dd < bestD) {
            bestD = dd;
            within = std::sqrt(dd);
            bestI = i;
            bestLocal = local;
            bestPath = &path;
            // An earlier tie was at a greater distance and no longer matters.
            tie = false;
        } else if (dd == bestD) {
            tie = true;
        }
    };
    int first = -1;
    // A lastShape of 0 means there is no earlier answer to start from. The loop stops at the first
    // segment with the matching shape.
    if (hint.lastShape != 0)
        for (int i = 0; i < n && first < 0; ++i)
            if (const SplinePath* path = segments_[i]->path(); path && path->shape() == hint.lastShape) {
                first = i;
                if (!path->empty()) visit(i, *path);
            }
    for (int i = 0; i < n; ++i) {
        if (i == first) continue;
        const SplinePath* path = segments_[i]->path();
        if (!path || path->empty()) continue;
        // Nothing may be skipped before a best distance exists, so without a usable hint the first
        // segments are searched in full.
        if (bestI >= 0 && path->FarFrom(worldPoint, within)) continue;
        visit(i, *path);
    }
    if (tie || bestI < 0) return false;
    hint.lastShape = bestPath->shape();
    bestPath->LocalToWorld(bestLocal);
    out = bestLocal;
    out.percent = (static_cast<float>(bestI) + bestLocal.percent) / static_cast<float>(n);
    return true;
}

// Undoes Project's percent: with four segments, 0.625 gives x = 2.5, which is list position 2 at
// 0.5.
bool LevelGenerator::Evaluate(float percent, RoadSample& out) const {
    const int n = static_cast<int>(segments_.size());
    if (n == 0) return false;
    float p = std::clamp(percent, 0.0f, 1.0f);
    float x = p * static_cast<float>(n);
    // At percent 1, x equals n; the cap picks the last segment, and the remainder of 1 lands on
    // its end.
    int i = std::min(static_cast<int>(std::floor(x)), n - 1);
    const SplinePath* path = segments_[i]->path();
    if (!path) return false;
    path->Evaluate(x - static_cast<float>(i), out);
    // Replaces the percent within the segment with the whole-road one.
    out.percent = p;
    return true;
}

// Uses the same rounding as Evaluate, so both pick the same segment; a fraction exactly on a joint
// belongs to the later one.
Segment* LevelGenerator::SegmentAt(float percent) const {
    const int n = static_cast<int>(segments_.size());
    if (n == 0) return nullptr;
    float x = std::clamp(percent, 0.0f, 1.0f) * static_cast<float>(n);
    return segments_[std::min(static_cast<int>(std::floor(x)), n - 1)];
}

}  // namespace engine
