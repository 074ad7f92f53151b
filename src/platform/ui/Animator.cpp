/*
 * Plays one clip at a time on the properties of its object. SetTrigger and SetBool choose a clip
 * and Play installs it; Advance moves the time on, and Apply turns that time into values, using
 * Absolute to combine relative keys with the rest state and Write to store the result. driven_
 * marks the properties whose rest value is held in rest_, and Play must settle both before it
 * reads the start values and applies the first frame.
 */
#include "platform/ui/Animator.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {
namespace {
// Maps progress 0..1 to eased progress with both ends fixed. Halfway, In gives 0.25, Out 0.75 and
// InOut 0.5.
float Eased(Ease e, float t) {
    switch (e) {
        case Ease::In:
            return t * t;
        case Ease::Out:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOut:
            return t * t * (3.0f - 2.0f * t);
        default:
            return t;
    }
}
Quat EulerQuat(const Vec4& v) {
    return math::Euler(v.x, v.y, v.z);
}
}  // namespace

void Animator::AddTrigger(const std::string& name, AnimationClip clip) {
    triggers_[name] = std::move(clip);
}

// Redefining a flag keeps its current value and starts nothing; a clip already playing goes on
// from its copy in clip_.
void Animator::AddFlag(const std::string& name, AnimationClip whenSet, AnimationClip whenCleared) {
    Flag& f = flags_[name];
    f.whenSet = std::move(whenSet);
    f.whenCleared = std::move(whenCleared);
}

void Animator::SetTrigger(const std::string& name) {
    auto it = triggers_.find(name);
    if (it == triggers_.end()) {
        Log::Info("Animator on " + gameObject().name + " has no trigger \"" + name + "\"");
        return;
    }
    Play(name, &it->second);
}

void Animator::SetBool(const std::string& name, bool value) {
    Flag& f = flags_[name];  // an unknown flag is still remembered, as an animator's parameter is
    // Repeating the same value is a no-op, so callers may set a flag every frame without
    // restarting its clip.
    if (f.value == value) return;
    f.value = value;
    if (value && !f.whenSet.tweens.empty())
        Play(name, &f.whenSet);
    else if (!value && !f.whenCleared.tweens.empty())
        Play(name, &f.whenCleared);
    else if (!value && state_ == name)
        Play("", nullptr);  // back to rest
}

bool Animator::GetBool(const std::string& name) const {
    auto it = flags_.find(name);
    return it != flags_.end() && it->second.value;
}

// Switches to a new clip, or with a null clip just puts the driven properties back to rest. Rest
// is captured only when a property goes from undriven to driven. If a pulse from scale 1 is cut
// off at 1.1 by another scale clip, rest stays 1, so repeated interruptions do not make the object
// drift.
void Animator::Play(const std::string& state, const AnimationClip* clip) {
    bool next[kTweenPropertyCount] = {};
    if (clip)
        for (const Tween& t : clip->tweens) next[static_cast<int>(t.property)] = true;
    for (int p = 0; p < kTweenPropertyCount; ++p) {
        auto prop = static_cast<TweenProperty>(p);
        if (driven_[p] && !next[p]) {
            Restore(prop);
            driven_[p] = false;
        } else if (!driven_[p] && next[p]) {
            Capture(prop);
            driven_[p] = true;
        }
    }
    state_ = state;
    clip_ = clip ? *clip : AnimationClip{};
    time_ = 0;
    playing_ = clip != nullptr;
    startValues_.clear();
    // Read after the restores above and before the first Apply, so a fromCurrent tween glides from
    // the value on screen, even one left halfway by the clip just cut off.
    for (const Tween& t : clip_.tweens) startValues_.push_back(Read(t.property));
    if (playing_) Apply(0.0f);
}

void Animator::Update() {
    Advance(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Animator::Advance(float seconds) {
    if (!playing_) return;
    time_ += seconds;
    float d = clip_.duration();
    // With a duration of 1, time 2.5 shows the clip at 0.5. A looping clip of zero length has no
    // remainder to take, so it falls through and ends like a one-shot.
    if (clip_.loop && d > 0) {
        Apply(std::fmod(time_, d));
        return;
    }
    if (time_ < d) {
        Apply(time_);
        return;
    }
    // Applying d rather than time_ lands exactly on the last keys when a long frame overshoots the
    // end.
    Apply(d);
    playing_ = false;
    // A relative scale clip that ends at 1.2 leaves 1.2 behind, and running it again would end at
    // 1.44. Clips meant to repeat should therefore end at their neutral value.
    for (bool& b : driven_) b = false;  // the held values become the new rest
    // A flag still set takes over again once a trigger's clip is done.
    for (auto& [name, f] : flags_)
        if (f.value && name != state_ && !f.whenSet.tweens.empty()) {
            // Flags are tried in name order and the first match wins. The test against state_
            // keeps a flag's own finished clip from starting over.
            Play(name, &f.whenSet);
            break;
        }
}

// Turns a key value into the value to store. With a rest scale of 2, a relative key of 1.1 gives
// 2.2; with a rest position of (100, 50), an offset of (-8, 0) gives (92, 50).
Vec4 Animator::Absolute(const Tween& tween, const Vec4& v) const {
    if (!tween.relative) return v;
    switch (tween.property) {
        case TweenProperty::Scale:
            return Vec4(rest_.scale * Vec3(v), 0.0f);
        case TweenProperty::Position:
            return GetComponent<RectTransform>() ? Vec4(rest_.anchored + Vec2(v), 0.0f, 0.0f)
                                                 : Vec4(rest_.position + Vec3(v), 0.0f);
        case TweenProperty::Rotation:
            return Vec4(math::EulerAngles(rest_.rotation * EulerQuat(v)), 0.0f);
        case TweenProperty::Color:
            return rest_.color * v;
        case TweenProperty::Alpha:
            return Vec4(rest_.alpha * v.x, 0.0f, 0.0f, 0.0f);
    }
    return v;
}

void Animator::Apply(float t) {
    for (std::size_t i = 0; i < clip_.tweens.size(); ++i) {
        const Tween& tw = clip_.tweens[i];
        if (tw.keys.empty()) continue;
        // k becomes the last key at or before t. With keys at 0, 0.1 and 0.3, t = 0.2 gives k = 1
        // and a raw progress of 0.5 towards the next key.
        std::size_t k = 0;
        while (k + 1 < tw.keys.size() && tw.keys[k + 1].time <= t) ++k;
        auto absAt = [&](std::size_t j) -> Vec4 {
            return (j == 0 && tw.fromCurrent) ? startValues_[i] : Absolute(tw, tw.keys[j].value);
        };
        Vec4 a = absAt(k);
        // Holds a single key's value, before the first key, after the last one or exactly on a
        // key.
        if (k + 1 >= tw.keys.size() || t <= tw.keys[k].time) {
            if (tw.property == TweenProperty::Rotation) {
                // Rotations are combined as quaternions; Write then uses q and ignores the Euler
                // angles in a.
                Quat q = (k == 0 && tw.fromCurrent) || !tw.relative
                             ? EulerQuat(a)
                             : rest_.rotation * EulerQuat(tw.keys[k].value);
                Write(tw.property, a, &q);
            } else {
                Write(tw.property, a, nullptr);
            }
            continue;
        }
        const TweenKey& next = tw.keys[k + 1];
        float span = next.time - tw.keys[k].time;
        float u = span > 0 ? Eased(next.ease, math::Clamp01((t - tw.keys[k].time) / span)) : 1.0f;
        Vec4 b = absAt(k + 1);
        if (tw.property == TweenProperty::Rotation) {
            auto quatAt = [&](std::size_t j) {
                if (j == 0 && tw.fromCurrent) return EulerQuat(startValues_[i]);
                return tw.relative ? rest_.rotation * EulerQuat(tw.keys[j].value)
                                   : EulerQuat(tw.keys[j].value);
            };
            // slerp takes the shorter arc, so keys at 0 and 270 degrees turn 90 degrees the other
            // way. Larger turns need keys in between.
            Quat q = glm::slerp(quatAt(k), quatAt(k + 1), u);
            Write(tw.property, a, &q);
        } else {
            Write(tw.property, a + (b - a) * u, nullptr);
        }
    }
}

// Without a matching component, colour and alpha read as 1, which is neutral for the factors that
// multiply them. The lookup order here must match Write, or rest values would come from one
// component and be written to another.
Vec4 Animator::Read(TweenProperty p) const {
    Transform& tr = transform();
    switch (p) {
        case TweenProperty::Scale:
            return Vec4(tr.localScale(), 0.0f);
        case TweenProperty::Position:
            if (auto* rt = GetComponent<RectTransform>()) return Vec4(rt->anchoredPosition, 0.0f, 0.0f);
            return Vec4(tr.localPosition(), 0.0f);
        case TweenProperty::Rotation:
            return Vec4(tr.localEulerAngles(), 0.0f);
        case TweenProperty::Color:
            if (auto* g = GetComponent<Graphic>()) return g->color;
            return Vec4(1.0f);
        case TweenProperty::Alpha:
            if (auto* cg = GetComponent<CanvasGroup>()) return Vec4(cg->alpha, 0, 0, 0);
            if (auto* g = GetComponent<Graphic>()) return Vec4(g->color.w, 0, 0, 0);
            return Vec4(1.0f, 0, 0, 0);
    }
    return Vec4(0.0f);
}

void Animator::Capture(TweenProperty p) {
    Transform& tr = transform();
    switch (p) {
        case TweenProperty::Scale:
            rest_.scale = tr.localScale();
            break;
        case TweenProperty::Position:
            rest_.position = tr.localPosition();
            if (auto* rt = GetComponent<RectTransform>()) rest_.anchored = rt->anchoredPosition;
            break;
        case TweenProperty::Rotation:
            // Kept as a quaternion so that Restore brings back the exact orientation without a
            // trip through Euler angles.
            rest_.rotation = tr.localRotation();
            break;
        case TweenProperty::Color:
            rest_.color = Read(p);
            break;
        case TweenProperty::Alpha:
            rest_.alpha = Read(p).x;
            break;
    }
}

void Animator::Restore(TweenProperty p) {
    Transform& tr = transform();
    switch (p) {
        case TweenProperty::Scale:
            tr.SetLocalScale(rest_.scale);
            break;
        case TweenProperty::Position:
            if (auto* rt = GetComponent<RectTransform>())
                rt->anchoredPosition = rest_.anchored;
            else
                tr.SetLocalPosition(rest_.position);
            break;
        case TweenProperty::Rotation:
            tr.SetLocalRotation(rest_.rotation);
            break;
        case TweenProperty::Color:
            Write(p, rest_.color, nullptr);
            break;
        case TweenProperty::Alpha:
            Write(p, Vec4(rest_.alpha, 0, 0, 0), nullptr);
            break;
    }
}

// Colour and alpha are dropped silently when no component can take them. Without a CanvasGroup,
// Alpha and Color both write the graphic's w, so the later tween in the clip decides it.
void Animator::Write(TweenProperty p, const Vec4& v, const Quat* rotation) {
    Transform& tr = transform();
    switch (p) {
        case TweenProperty::Scale:
            tr.SetLocalScale(Vec3(v));
            break;
        case TweenProperty::Position:
            if (auto* rt = GetComponent<RectTransform>())
                rt->anchoredPosition = Vec2(v);
            else
                tr.SetLocalPosition(Vec3(v));
            break;
        case TweenProperty::Rotation:
            tr.SetLocalRotation(rotation ? *rotation : EulerQuat(v));
            break;
        case TweenProperty::Color:
            if (auto* g = GetComponent<Graphic>()) g->color = v;
            break;
        case TweenProperty::Alpha:
            if (auto* cg = GetComponent<CanvasGroup>())
                cg->alpha = v.x;
            else if (auto* g = GetComponent<Graphic>())
                g->color.w = v.x;
            break;
    }
}

}  // namespace engine::ui
