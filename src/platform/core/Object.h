#pragma once
#include <memory>

namespace engine {

class Object;
void Destroy(Object* object, float delay);

// Base of everything that lives in a scene (game objects and components). Its handle reads as
// empty once the object has really been destroyed, which is what Ref<T> looks at.
class Object {
  public:
    Object() : handle_(std::make_shared<Object*>(this)) {}
    virtual ~Object() { *handle_ = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // True once Destroy has been asked for (the object still exists until the end of the frame).
    bool destroyRequested() const { return destroyRequested_; }
    const std::shared_ptr<Object*>& handle() const { return handle_; }

  protected:
    friend class Engine;
    friend void Destroy(Object* object, float delay);
    bool destroyRequested_ = false;

  private:
    std::shared_ptr<Object*> handle_;
};

// Destroys a game object (with its children) or a component at the end of the frame, or once
// `delay` seconds of game time have passed.
inline void Destroy(Object* object) {
    Destroy(object, 0.0f);
}

}  // namespace engine
