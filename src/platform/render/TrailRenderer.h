#pragma once
#include <deque>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderable.h"

namespace engine {

// A ribbon laid behind its object as it moves (skid marks, light streaks). The ribbon lies flat
// across the object's up axis. Detach() leaves the current strip where it is to fade out over
// `fadeTime`; the next movement while `emitting` starts a new strip. Points older than `time`
// fade away too (0 keeps them until detached).
class TrailRenderer : public Renderable {
  public:
    float width = 0.35f;
    Vec4 color{0.1f, 0.1f, 0.1f, 0.8f};
    float minVertexDistance = 0.2f;
    float time = 0.0f;  // seconds a point lasts; 0: until detached
    float fadeTime = 1.5f;
    float lift = 0.02f;  // along up, so marks sit just above the ground
    bool emitting = true;

    void Detach();
    void Clear();
    // Strips alive (the one being laid counts while it has points).
    int stripCount() const { return static_cast<int>(strips_.size()); }
    int pointCount() const;

    Material& material();
    void Collect(std::vector<DrawItem>& out, const ViewInfo& view) override;

  protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    struct Point {
        Vec3 position;
        Vec3 up;
        double born;
    };
    struct Strip {
        std::vector<Point> points;
        double detachedAt = -1;  // game time; -1 while still being laid
        bool headLive = false;   // the last point still follows the object
    };
    float Alpha(const Strip& s, const Point& p, double now) const;

    std::deque<Strip> strips_;
    // The transform's version when the head was last taken: while it stands, the object has not
    // moved, so a strip that already has points gets nothing new.
    unsigned long long headVersion_ = ~0ull;
    MaterialPtr material_;
    Mesh mesh_;
};

}  // namespace engine
