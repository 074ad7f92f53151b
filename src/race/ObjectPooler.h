#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"

namespace game {

// One kind of pooled object: what builds a copy, the tag that names the kind, how many copies
// are made up front and whether the kind may grow when every copy is in use.
struct ObjectPoolItem {
    engine::Prefab objectToPool;
    std::string tag;  // stamped on every copy, so the kind is found again by it
    int amountToPool = 0;
    bool shouldExpand = true;
};

// A pool of short-lived scene objects (sparks and the like), made once at start and handed out
// again and again so nothing is created while the race runs. A caller places and shows what it
// gets and hides it again to give it back.
class ObjectPooler : public engine::Component, public engine::SingleInstance<ObjectPooler> {
  public:
    std::vector<engine::Ref<engine::GameObject>> pooledObjects;
    std::vector<ObjectPoolItem> itemsToPool;

    static ObjectPooler* Instance() { return I(); }

    // A hidden object of the kind, or null when the kind is unknown, or exhausted and may not grow.
    engine::GameObject* GetPooledObject(const std::string& tag);

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::GameObject* MakeCopy(const ObjectPoolItem& item);
};

}  // namespace game
