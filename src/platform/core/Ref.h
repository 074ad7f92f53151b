#pragma once
#include <memory>

#include "platform/core/Object.h"

namespace engine {

// A weak reference to a game object or component: reads as empty once its target is destroyed.
// Keep these across frames instead of raw pointers.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->handle() : nullptr) {}

    T* get() const { return handle_ && *handle_ ? static_cast<T*>(*handle_) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { handle_.reset(); }

  private:
    std::shared_ptr<Object*> handle_;
};

}  // namespace engine
