/*
 * Builds hidden copies of each configured template under this object and lends them out by tag.
 * The active state is the only record of use: a hidden copy is free, a shown one is taken.
 */
#include "race/ObjectPooler.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace game {

void ObjectPooler::Awake() {
    Claim(this);
}

void ObjectPooler::Start() {
    pooledObjects.clear();
    for (const ObjectPoolItem& item : itemsToPool)
        for (int i = 0; i < item.amountToPool; ++i) MakeCopy(item);
}

engine::GameObject* ObjectPooler::MakeCopy(const ObjectPoolItem& item) {
    engine::GameObject* copy = engine::Instantiate(item.objectToPool, &transform());
    if (!copy) {
        engine::Log::Error("ObjectPooler: the \"" + item.tag + "\" template built nothing");
        return nullptr;
    }
    copy->tag = item.tag;
    copy->SetActive(false);
    pooledObjects.emplace_back(copy);
    return copy;
}

// The copy comes back still hidden, so the caller must show it before asking again, or the same
// one may be returned twice.
engine::GameObject* ObjectPooler::GetPooledObject(const std::string& tag) {
    for (const auto& ref : pooledObjects) {
        engine::GameObject* go = ref.get();
        if (go && !go->activeSelf() && go->CompareTag(tag)) return go;
    }
    for (const ObjectPoolItem& item : itemsToPool)
        if (item.tag == tag && item.shouldExpand) return MakeCopy(item);
    return nullptr;
}

}  // namespace game
