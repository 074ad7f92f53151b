/*
 * Maps string keys to factories and builds requested objects at the end of a frame. A request
 * creates a shared operation, which the caller polls and the queued job later fills in with a
 * result or a failure. The factory table is static and outlives an engine unless cleared, while
 * the queue belongs to the engine's asset system.
 */
#include "platform/assets/Assets.h"

#include <map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/log/Log.h"

namespace engine {
namespace {

// Factories are registered by the content for the coming or running engine; it forgets them as it ends.
std::map<std::string, Assets::Factory>& Factories() {
    static std::map<std::string, Assets::Factory> factories;
    return factories;
}

// Builds requested assets at the end of the frame they were asked for, so the caller sees the
// result on a later frame, like a real asynchronous load.
class AssetSystem final : public EngineSystem {
  public:
    struct Job {
        AssetHandle op;
        Vec3 position{0.0f};
        Quat rotation{1, 0, 0, 0};
        Ref<GameObject> parent;
        // Tells a request that never had a parent from one whose parent has since been destroyed;
        // the reference is null in both cases.
        bool underParent = false;
    };
    void EndFrame() override {
        std::vector<Job> jobs;
        // The queue is emptied before building, so a factory that requests another asset adds to a
        // fresh list. That request waits for the next EndFrame, and the loop's vector is never
        // changed under it.
        jobs.swap(jobs_);
        for (Job& job : jobs) Build(job);
    }
    void Add(Job job) { jobs_.push_back(std::move(job)); }

  private:
    static void Build(Job& job) {
        // The key is looked up now, not when requested, so a factory registered later in the same
        // frame is still found.
        auto it = Factories().find(job.op->key);
        if (it == Factories().end()) {
            Log::Warning("Asset '" + job.op->key + "' is not registered");
            job.op->status = AssetOperation::Status::Failed;
            return;
        }
        if (job.underParent && !job.parent) {
            Log::Warning("Asset '" + job.op->key + "': its parent was destroyed before it loaded");
            job.op->status = AssetOperation::Status::Failed;
            return;
        }
        GameObject* go = job.underParent ? Instantiate(it->second, &job.parent->transform())
                                         : Instantiate(it->second, job.position, job.rotation);
        if (!go) {
            Log::Warning("Asset '" + job.op->key + "' failed to build");
            job.op->status = AssetOperation::Status::Failed;
            return;
        }
        go->name = job.op->key;
        job.op->result = go;
        job.op->status = AssetOperation::Status::Succeeded;
    }
    std::vector<Job> jobs_;
};

// The job and the caller share one operation, so the status set in Build is seen through the
// returned handle.
AssetHandle Queue(const std::string& key, AssetSystem::Job job) {
    job.op = std::make_shared<AssetOperation>();
    job.op->key = key;
    AssetHandle op = job.op;
    Engine::Get().System<AssetSystem>().Add(std::move(job));
    return op;
}

}  // namespace

void Assets::Register(const std::string& key, Factory factory) {
    // Registering a key again replaces its factory.
    Factories()[key] = std::move(factory);
}
bool Assets::IsRegistered(const std::string& key) {
    return Factories().count(key) > 0;
}
void Assets::ForgetAll() {
    Factories().clear();
}

AssetHandle Assets::InstantiateAsync(const std::string& key, const Vec3& position, const Quat& rotation) {
    AssetSystem::Job job;
    job.position = position;
    job.rotation = rotation;
    return Queue(key, std::move(job));
}

AssetHandle Assets::InstantiateAsync(const std::string& key, Transform* parent) {
    AssetSystem::Job job;
    job.parent = parent ? &parent->gameObject() : nullptr;
    // With a null parent the job keeps its default placement: the origin, with no rotation.
    job.underParent = parent != nullptr;
    return Queue(key, std::move(job));
}

void Assets::ReleaseInstance(GameObject* instance) {
    if (instance) Destroy(instance);
}

void Assets::Release(const AssetHandle& handle) {
    if (handle && handle->result) Destroy(handle->result.get());
}

}  // namespace engine
