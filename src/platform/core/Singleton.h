#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {

// The one live instance of a manager component. Call Claim(this) in Awake: a second instance
// created while the first lives destroys its own object and Claim returns false.
template <class T>
class SingleInstance {
  public:
    static T* I() { return instance_.get(); }
    static bool Claim(T* self) {
        if (T* current = instance_.get(); current && current != self) {
            Destroy(&self->gameObject());
            return false;
        }
        instance_ = self;
        return true;
    }
    // Only takes the accessor (for the players that simply overwrite it).
    static void Overwrite(T* self) { instance_ = self; }

  private:
    static inline Ref<T> instance_;
};

}  // namespace engine
