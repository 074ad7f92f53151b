#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/roads/RoadSample.h"
#include "platform/roads/SplinePath.h"

namespace engine {

class Segment;

// Lays a road out of segments one after another. Each segment starts where the previous one
// ended, with the same heading, height and banking. The list of current segments is oldest first.
class LevelGenerator : public Component {
  public:
    // A recipe for one segment: its path piece in its own frame (starting at the origin, heading
    // +z with up +y) and what to build on it once it is placed.
    struct Design {
        std::string name;
        std::vector<SplinePath::ControlPoint> points;
        std::function<void(Segment&)> build;  // may be empty
    };

    std::vector<Design> designs;
    // Picks the design of the next segment from where the road ends now (generator space), or -1
    // to end the road. Unset: uniform random choice.
    std::function<int(int absoluteIndex, const RoadSample& roadEnd, std::mt19937& rng)> chooseDesign;
    int segmentsAhead = 3;   // kept ahead of the entered segment
    int segmentsBehind = 2;  // kept behind it while the race switch is clear
    std::uint32_t seed = 1;
    float sampleSpacing = 1.0f;  // of the segments' paths

    // The first segments exist (built at start, or by Build()).
    bool ready() const { return ready_; }
    const std::deque<Segment*>& segments() const { return segments_; }
    Segment* lastEntered() const;

    // Builds the first segment and the ones ahead of it, once; then ready() is true.
    void Build();
    // The race has reached `segment`: builds segments until segmentsAhead exist beyond it and,
    // while the race switch is clear, removes those more than segmentsBehind behind it.
    void Enter(Segment* segment);
    // Removes the segment from the list and destroys it with everything built on it.
    void DestroySegment(Segment* segment);
    // Takes the oldest segment out of the list (the caller destroys it); null when empty.
    Segment* TakeOldest();

    using Hint = RoadHint;

    // Nearest point of the whole current road. Its percent is (list position of the nearest
    // segment + position within it) ÷ number of segments. False when there are no segments.
    // A hint only makes it quicker.
    bool Project(const Vec3& worldPoint, RoadSample& out, bool useCache = true, int subdivisions = 4,
                 Hint* hint = nullptr) const;
    // The road at a whole-road fraction (clamped to 0..1).
    bool Evaluate(float percent, RoadSample& out) const;
    // The segment holding a whole-road fraction; null when there are no segments.
    Segment* SegmentAt(float percent) const;
    // Where the newest segment ends, in generator space.
    const RoadSample& roadEnd() const { return end_; }
    // True once the design chooser has ended the road.
    bool finished() const { return finished_; }

    // Process-wide: while set, passed segments are never removed by the generator itself.
    static void SetRaceSwitch(bool on);
    static bool RaceSwitch();

  protected:
    void Start() override;

  private:
    friend class Segment;
    bool Generate();
    void Forget(Segment* segment);
    int IndexOf(const Segment* segment) const;
    // Project with the hint's last segment first; false (out untouched) when the whole search
    // must decide: a tie, or no segment at all.
    bool ProjectNearLast(const Vec3& worldPoint, RoadSample& out, bool useCache, int subdivisions,
                         Hint& hint) const;

    struct Candidate {
        float gap;  // from the point to the segment's bounding sphere
        int index;
        const SplinePath* path;
        Vec3 local;  // the point in the segment's frame
    };
    mutable std::vector<Candidate> candidates_;  // reused by Project, so it allocates nothing
    std::deque<Segment*> segments_;
    Ref<Segment> lastEntered_;
    std::mt19937 rng_;
    bool ready_ = false;
    bool finished_ = false;
    int nextIndex_ = 0;
    RoadSample end_;
};

}  // namespace engine
