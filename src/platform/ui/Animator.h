#pragma once
// Named triggers and flags mapped to small tweens ("tikla" pulses a pressed button, "no"
// shakes it, a flag "Full" keeps a gauge glowing while it is set). Content defines the clips.
//
// A trigger plays its clip from the start (cutting off what was playing); a flag plays its
// "true" clip when it becomes set and its "false" clip (or the rest state) when it is cleared.
// A finished clip holds its last values; a flag still set resumes its clip after a trigger.
// While disabled the animator leaves its properties where they are.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/AnimationClip.h"

namespace engine::ui {

class Animator : public Component {
  public:
    // Game time stops while paused; menus shown during a pause set this to keep animating.
    bool unscaledTime = false;

    void AddTrigger(const std::string& name, AnimationClip clip);
    void AddFlag(const std::string& name, AnimationClip whenSet, AnimationClip whenCleared = {});
    bool HasTrigger(const std::string& name) const { return triggers_.count(name) > 0; }

    void SetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;

    bool isPlaying() const { return playing_; }
    // Name of the trigger or flag whose clip plays or last played ("" before any).
    const std::string& state() const { return state_; }
    // Advances the playing clip (Update calls this with the frame time).
    void Advance(float seconds);

  protected:
    void Update() override;

  private:
    struct Rest {
        Vec3 scale{1.0f};
        Vec3 position{0.0f};
        Vec2 anchored{0.0f};
        Quat rotation{1, 0, 0, 0};
        Vec4 color{1.0f};
        float alpha = 1.0f;
    };
    struct Flag {
        AnimationClip whenSet, whenCleared;
        bool value = false;
    };
    void Play(const std::string& state, const AnimationClip* clip);
    void Apply(float t);
    void Capture(TweenProperty p);
    void Restore(TweenProperty p);
    Vec4 Read(TweenProperty p) const;
    Vec4 Absolute(const Tween& tween, const Vec4& value) const;
    void Write(TweenProperty p, const Vec4& value, const Quat* rotation);

    std::map<std::string, AnimationClip> triggers_;
    std::map<std::string, Flag> flags_;
    AnimationClip clip_;  // a copy: clips may be redefined while one plays
    std::string state_;
    float time_ = 0;
    bool playing_ = false;
    Rest rest_;
    bool driven_[kTweenPropertyCount] = {};
    std::vector<Vec4> startValues_;  // per tween of the clip, for fromCurrent
};

}  // namespace engine::ui
