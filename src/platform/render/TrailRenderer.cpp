/*
 * Records where an object has been as strips of points and turns them into a flat ribbon mesh.
 * LateUpdate first ages out old points and faded strips, then extends the newest strip from the
 * transform; Collect reads the strips and rebuilds one mesh shared by them all. Just the last
 * strip in the list can be open (detachedAt below zero), since a new one is added only when none
 * is open and Detach closes or drops it.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace engine {

void TrailRenderer::Awake() {
    mesh_.SetDynamic(true);
}

// Made on first use. Culling is off so that the ribbon shows from both sides.
Material& TrailRenderer::material() {
    if (!material_) {
        material_ = Material::Create(Vec4(1.0f), Material::Mode::Transparent);
        material_->cullBackFaces = false;
        material_->renderQueue = Material::kTransparentQueue - 100;  // under smoke and the like
    }
    return *material_;
}

// Closes the strip first, so that an object enabled again elsewhere starts a new ribbon instead of
// stretching the old one across the gap.
void TrailRenderer::OnDisable() {
    Detach();
    Renderable::OnDisable();
}

// A strip with fewer than two points has no area to fade and is dropped at once. Calling this
// again does nothing, because the last strip is then already stamped.
void TrailRenderer::Detach() {
    if (!strips_.empty() && strips_.back().detachedAt < 0) {
        if (strips_.back().points.size() < 2)
            strips_.pop_back();
        else
            strips_.back().detachedAt = Time::time();
    }
}

void TrailRenderer::Clear() {
    strips_.clear();
}

int TrailRenderer::pointCount() const {
    int n = 0;
    for (const auto& s : strips_) n += static_cast<int>(s.points.size());
    return n;
}

// Product of two fades, one by the point's age and one by the strip's detachment. With time 5 and
// fadeTime 1.5, fading starts at age 3.5, so age 4.25 gives 0.5; a strip also detached 0.75 s ago
// halves that to 0.25. The 1e-3 floor keeps a zero fadeTime from dividing by zero.
float TrailRenderer::Alpha(const Strip& s, const Point& p, double now) const {
    float a = 1.0f;
    if (time > 0) {
        double age = now - p.born;
        double fadeFrom = std::max(0.0, static_cast<double>(time - fadeTime));
        if (age > fadeFrom)
            a *= static_cast<float>(1.0 - (age - fadeFrom) / std::max<double>(fadeTime, 1e-3));
    }
    if (s.detachedAt >= 0)
        a *= static_cast<float>(1.0 - (now - s.detachedAt) / std::max<double>(fadeTime, 1e-3));
    return std::clamp(a, 0.0f, 1.0f);
}

void TrailRenderer::LateUpdate() {
    double now = Time::time();
    // Drop faded strips and expired points.
    // Points are laid in time order, so the expired ones are always the oldest few.
    if (time > 0)
        for (auto& s : strips_) {
            auto alive = std::find_if(s.points.begin(), s.points.end(),
                                      [&](const Point& p) { return now - p.born < time; });
            s.points.erase(s.points.begin(), alive);
        }
    // Only detached strips go, and every strip but the newest is detached.
    if (strips_.size() > 1 || (!strips_.empty() && strips_.back().detachedAt >= 0))
        strips_.erase(std::remove_if(strips_.begin(), strips_.end(),
                                     [&](const Strip& s) {
                                         // Besides faded strips, this takes detached ones that
                                         // expiry has cut below two points, as they draw nothing.
                                         return (s.detachedAt >= 0 && now - s.detachedAt >= fadeTime) ||
                                                (s.detachedAt >= 0 && s.points.size() < 2);
                                     }),
                      strips_.end());
    // Checked after the clean-up above, so strips already laid go on fading while emission is off.
    if (!emitting) {
        Detach();
        return;
    }
    const unsigned long long version = transform().version();
    if (version == headVersion_ && !strips_.empty() && strips_.back().detachedAt < 0 &&
        !strips_.back().points.empty())
        return;
    headVersion_ = version;
    // The head is born now, so a point's life counts from the last move that placed it.
    Point head{transform().position(), transform().up(), now};
    if (strips_.empty() || strips_.back().detachedAt >= 0) strips_.push_back({});
    Strip& strip = strips_.back();
    auto& pts = strip.points;
    // The newest point follows the object until it is far enough from the one before; then it
    // stays, and the next movement starts a new one.
    if (pts.empty()) {
        pts.push_back(head);
    } else if (glm::length(pts.back().position - head.position) < 1e-4f) {
        // not moving
    } else if (!strip.headLive) {
        // With a point at 0 and minVertexDistance 0.2, a move to 0.1 adds a live point and a move
        // to 0.25 shifts that same point and fixes it there.
        pts.push_back(head);
        strip.headLive = true;
    } else {
        pts.back() = head;
        if (glm::length(pts[pts.size() - 2].position - head.position) >= minVertexDistance)
            strip.headLive = false;
    }
}

void TrailRenderer::Collect(std::vector<DrawItem>& out, const ViewInfo&) {
    mesh_.vertices.clear();
    mesh_.indices.clear();
    double now = Time::time();
    for (const auto& s : strips_) {
        const auto& pts = s.points;
        if (pts.size() < 2) continue;
        auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
        for (std::size_t i = 0; i < pts.size(); ++i) {
            // Runs from the previous point to the next, so the edges turn smoothly at bends; an
            // end point stands in for its own missing neighbour.
            Vec3 along = pts[std::min(i + 1, pts.size() - 1)].position - pts[i > 0 ? i - 1 : 0].position;
            Vec3 up = math::SafeNormalize(pts[i].up);
            Vec3 side = math::SafeNormalize(glm::cross(up, along)) * (width * 0.5f);
            Vec3 p = pts[i].position + up * lift;
            Vec4 c = color;
            c.w *= Alpha(s, pts[i], now);
            float v = static_cast<float>(i);
            mesh_.vertices.push_back({p - side, up, c, {0, v}});
            mesh_.vertices.push_back({p + side, up, c, {1, v}});
        }
        for (std::uint32_t i = 0; i + 1 < pts.size(); ++i) {
            // Each point gave a left and a right vertex, so with base 0 and i = 1 the quad is a=2,
            // b=3, c=5, d=4.
            std::uint32_t a = base + 2 * i, b = a + 1, c = a + 3, d = a + 2;
            // The cross product of the diagonals tells which way the quad faces; the winding is
            // then chosen to face along the up axis.
            Vec3 geo = glm::cross(mesh_.vertices[c].position - mesh_.vertices[a].position,
                                  mesh_.vertices[d].position - mesh_.vertices[b].position);
            if (glm::dot(geo, mesh_.vertices[a].normal) >= 0)
                mesh_.indices.insert(mesh_.indices.end(), {a, b, c, a, c, d});
            else
                mesh_.indices.insert(mesh_.indices.end(), {a, c, b, a, d, c});
        }
    }
    if (mesh_.indices.empty()) return;
    mesh_.MarkChanged();
    DrawItem item;
    item.mesh = &mesh_;
    item.material = &material();
    item.worldBounds = mesh_.bounds();
    item.castShadows = false;
    out.push_back(item);
}

}  // namespace engine
