#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace engine {

class GameObject;
class Transform;

// Result of an asynchronous instantiation, completed on a later frame.
struct AssetOperation {
    enum class Status { Pending, Succeeded, Failed };
    std::string key;
    Status status = Status::Pending;
    Ref<GameObject> result;
    bool isDone() const { return status != Status::Pending; }
};
using AssetHandle = std::shared_ptr<AssetOperation>;

// The asset-loading service: keys mapped to factories that build an object tree.
class Assets {
  public:
    using Factory = std::function<GameObject*()>;

    static void Register(const std::string& key, Factory factory);
    static bool IsRegistered(const std::string& key);
    // Forgets every key. The engine calls it as it ends: the next engine (a new run, the next
    // test) knows only the assets registered for it.
    static void ForgetAll();
    // Builds the asset at a world placement on a later frame. An unknown key fails cleanly.
    static AssetHandle InstantiateAsync(const std::string& key, const Vec3& position, const Quat& rotation);
    // Builds the asset under `parent`, keeping the asset's own local placement.
    static AssetHandle InstantiateAsync(const std::string& key, Transform* parent);
    // Destroys an instance made by InstantiateAsync.
    static void ReleaseInstance(GameObject* instance);
    static void Release(const AssetHandle& handle);
};

}  // namespace engine
