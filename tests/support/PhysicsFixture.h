#pragma once
// A headless engine with helpers to build small physics scenes and step them one fixed step
// (0.02 s) per frame.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contacts.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineFixture.h"

namespace testing_support {

// Counts the contact callbacks its object receives and keeps the last of each.
class ContactRecorder : public engine::Component {
  public:
    int collisionEnters = 0, collisionExits = 0, triggerEnters = 0, triggerExits = 0;
    engine::Collision lastEnter;
    std::string lastTriggerTag;
    std::vector<std::string> triggerLog;  // "enter:<name>" / "exit:<name>"

    void OnCollisionEnter(const engine::Collision& c) override {
        ++collisionEnters;
        lastEnter = c;
    }
    void OnCollisionExit(const engine::Collision&) override { ++collisionExits; }
    void OnTriggerEnter(engine::Collider& other) override {
        ++triggerEnters;
        lastTriggerTag = other.tag();
        triggerLog.push_back("enter:" + other.gameObject().name);
    }
    void OnTriggerExit(engine::Collider& other) override {
        ++triggerExits;
        triggerLog.push_back("exit:" + other.gameObject().name);
    }
};

class PhysicsTest : public EngineTest {
  protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        EngineTest::SetUp();
        engine::Log::SetEcho(false);
    }

    engine::PhysicsWorld& world() { return engine().System<engine::PhysicsWorld>(); }

    // One fixed physics step per call.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine().Frame(kStep);
    }

    // A flat square of two triangles with its top at `height`, tilted about x by `tiltDegrees`
    // (positive lowers the +z side).
    engine::MeshCollider* Ground(float height = 0.0f, float halfSize = 50.0f, float tiltDegrees = 0.0f,
                                 const std::string& name = "Ground") {
        auto* go = engine::GameObject::Create(name);
        go->transform().SetPosition({0, height, 0});
        go->transform().SetRotation(engine::math::Euler(tiltDegrees, 0, 0));
        auto* mesh = go->AddComponent<engine::MeshCollider>();
        float h = halfSize;
        mesh->SetMesh({{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}}, {0, 2, 1, 0, 3, 2});
        return mesh;
    }

    engine::Rigidbody* Box(const engine::Vec3& position, const engine::Vec3& size = engine::Vec3(1.0f),
                           float mass = 1.0f, const std::string& name = "Box") {
        auto* go = engine::GameObject::Create(name);
        go->transform().SetPosition(position);
        go->AddComponent<engine::BoxCollider>()->size = size;
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->SetMass(mass);
        return rb;
    }

    engine::BoxCollider* StaticBox(const engine::Vec3& position, const engine::Vec3& size,
                                   const std::string& name = "Wall") {
        auto* go = engine::GameObject::Create(name);
        go->transform().SetPosition(position);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = size;
        return box;
    }
};

}  // namespace testing_support
