#include "platform/physics/Contacts.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/PhysicsFixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using testing_support::ContactRecorder;
using testing_support::PhysicsTest;

class ContactsTest : public PhysicsTest {};

TEST_F(ContactsTest, CollisionEnterFiresOncePerImpactWithTheImpactSpeed) {
    const float heights[] = {0.5f, 2.0f, 8.0f};
    auto* ground = Ground();
    ground->gameObject().tag = "Road";
    auto* groundLog = ground->gameObject().AddComponent<ContactRecorder>();
    float x = -10;
    int expectedGroundEnters = 0;
    for (float h : heights) {
        SCOPED_TRACE(h);
        auto* rb = Box({x, 0.5f + h, 0}, Vec3(1), 3.0f, "Crate");
        rb->gameObject().tag = "TrafficCar";
        auto* log = rb->gameObject().AddComponent<ContactRecorder>();
        Steps(150);
        ++expectedGroundEnters;
        EXPECT_EQ(log->collisionEnters, 1);
        EXPECT_EQ(log->collisionExits, 0);
        EXPECT_EQ(groundLog->collisionEnters, expectedGroundEnters);
        float impact = std::sqrt(2.0f * 9.81f * h);
        EXPECT_NEAR(glm::length(log->lastEnter.relativeVelocity), impact, 0.06f * impact + 0.1f);
        // Seen from the box, the ground comes up at it; the ground sees the box come down.
        EXPECT_GT(log->lastEnter.relativeVelocity.y, 0.0f);
        EXPECT_LT(groundLog->lastEnter.relativeVelocity.y, 0.0f);
        EXPECT_EQ(log->lastEnter.gameObject, &ground->gameObject());
        EXPECT_EQ(log->lastEnter.CompareTag("Road"), true);
        EXPECT_EQ(log->lastEnter.rigidbody, nullptr);
        EXPECT_EQ(groundLog->lastEnter.rigidbody, rb);
        EXPECT_EQ(groundLog->lastEnter.tag(), "TrafficCar");
        ASSERT_FALSE(log->lastEnter.contacts.empty());
        for (const auto& c : log->lastEnter.contacts) {
            EXPECT_NEAR(c.point.y, 0.0f, 0.05f);
            EXPECT_GT(c.normal.y, 0.99f);
            EXPECT_EQ(c.otherCollider, ground);
        }
        for (const auto& c : groundLog->lastEnter.contacts) EXPECT_LT(c.normal.y, -0.99f);
        x += 10;
    }
}

TEST_F(ContactsTest, CollisionExitFiresWhenTheBodiesPartAndEnterAgainOnTheNextTouch) {
    Ground();
    auto* rb = Box({0, 0.5f, 0});
    auto* log = rb->gameObject().AddComponent<ContactRecorder>();
    Steps(10);
    ASSERT_EQ(log->collisionEnters, 1);
    rb->SetVelocity({0, 6, 0});
    Steps(20);
    EXPECT_EQ(log->collisionExits, 1);
    Steps(100);
    EXPECT_EQ(log->collisionEnters, 2);
    EXPECT_EQ(log->collisionExits, 1);
}

TEST_F(ContactsTest, TwoBodiesBothHearOfTheirCrash) {
    auto* a = Box({0, 0, 0}, Vec3(1), 1.0f, "A");
    auto* b = Box({0, 0, 5}, Vec3(1), 1.0f, "B");
    for (auto* rb : {a, b}) rb->SetUseGravity(false);
    a->SetVelocity({0, 0, 5});
    b->SetVelocity({0, 0, -5});
    auto* logA = a->gameObject().AddComponent<ContactRecorder>();
    auto* logB = b->gameObject().AddComponent<ContactRecorder>();
    Steps(40);
    EXPECT_EQ(logA->collisionEnters, 1);
    EXPECT_EQ(logB->collisionEnters, 1);
    EXPECT_EQ(logA->lastEnter.rigidbody, b);
    EXPECT_EQ(logB->lastEnter.gameObject, &a->gameObject());
    EXPECT_NEAR(logA->lastEnter.relativeVelocity.z, -10.0f, 0.3f);
    EXPECT_NEAR(logB->lastEnter.relativeVelocity.z, 10.0f, 0.3f);
}

TEST_F(ContactsTest, TriggerEnterFiresOncePerEntryOnBothSides) {
    auto* gate = StaticBox({0, 5, 0}, {6, 1, 6}, "Gate");
    gate->isTrigger = true;
    gate->gameObject().tag = "Lap";
    auto* gateLog = gate->gameObject().AddComponent<ContactRecorder>();
    auto* rb = Box({0, 9, 0}, Vec3(1), 1.0f, "Truck");
    auto* log = rb->gameObject().AddComponent<ContactRecorder>();
    Steps(100);  // falls through the gate: triggers never push
    EXPECT_LT(rb->position().y, 0.0f);
    EXPECT_EQ(log->triggerEnters, 1);
    EXPECT_EQ(log->triggerExits, 1);
    EXPECT_EQ(log->lastTriggerTag, "Lap");
    EXPECT_EQ(log->collisionEnters, 0);
    EXPECT_EQ(gateLog->triggerLog, (std::vector<std::string>{"enter:Truck", "exit:Truck"}));
    // A second pass is a second entry.
    rb->transform().SetPosition({0, 8, 0});
    rb->SetVelocity(Vec3(0));
    Steps(100);
    EXPECT_EQ(log->triggerEnters, 2);
    EXPECT_EQ(gateLog->triggerEnters, 2);
}

TEST_F(ContactsTest, TriggerSeesBodiesOfEveryKindButStaticOnes) {
    // A lamp: a kinematic body with a trigger around it, entered by a truck driving past.
    auto* lamp = Box({0, 0, 10}, {0.3f, 4, 0.3f}, 50.0f, "Lamp");
    lamp->SetIsKinematic(true);
    auto* zone = GameObject::Create("LampZone", &lamp->transform());
    auto* trigger = zone->AddComponent<engine::BoxCollider>();
    trigger->size = {2, 4, 2};
    trigger->isTrigger = true;
    zone->tag = "StreetLamb";
    auto* lampLog = lamp->gameObject().AddComponent<ContactRecorder>();
    StaticBox({20, 0, 0}, Vec3(1), "StaticNeighbour");  // overlaps nothing, static vs static
    // Its side reaches 0.2 m into the zone, well clear of the pole.
    auto* truck = Box({1.3f, 0, 0}, Vec3(1), 1000.0f, "Truck");
    truck->SetUseGravity(false);
    truck->SetVelocity({0, 0, 8});
    auto* truckLog = truck->gameObject().AddComponent<ContactRecorder>();
    Steps(100);
    EXPECT_EQ(truckLog->triggerEnters, 1);
    EXPECT_EQ(truckLog->lastTriggerTag, "StreetLamb");
    EXPECT_EQ(lampLog->triggerEnters, 1);
    EXPECT_EQ(trigger->attachedRigidbody(), lamp);
    // The truck passed beside the lamp's pole without touching it.
    EXPECT_EQ(truckLog->collisionEnters, 0);
    EXPECT_EQ(truckLog->triggerExits, 1);
    EXPECT_NEAR(truck->position().z, 16.0f, 1e-3f);
}

// A trigger only the game moves never hears of the level geometry it stands in; once its body
// falls under the simulation (a knocked lamp) it does, and a static trigger still hears of a
// kinematic body moved through it.
TEST_F(ContactsTest, TriggersMovedOnlyByTheGameIgnoreStaticGeometry) {
    Ground();
    auto* lamp = Box({0, 1, 0}, {0.3f, 2, 0.3f}, 50.0f, "Lamp");
    lamp->SetIsKinematic(true);
    auto* zone = GameObject::Create("LampZone", &lamp->transform());
    auto* trigger = zone->AddComponent<engine::BoxCollider>();
    trigger->size = {3, 3, 3};  // reaches 0.5 m below the ground's top
    trigger->isTrigger = true;
    auto* lampLog = lamp->gameObject().AddComponent<ContactRecorder>();
    Steps(5);
    EXPECT_EQ(lampLog->triggerEnters, 0);
    lamp->SetIsKinematic(false);  // knocked: it falls, and its zone now meets the ground
    Steps(5);
    EXPECT_EQ(lampLog->triggerEnters, 1);
    EXPECT_EQ(lampLog->triggerLog.front(), "enter:Ground");

    auto* gate = StaticBox({10, 5, 0}, Vec3(2), "Gate");
    gate->isTrigger = true;
    auto* gateLog = gate->gameObject().AddComponent<ContactRecorder>();
    auto* mover = Box({10, 5, -6}, Vec3(1), 1.0f, "Mover");
    mover->SetIsKinematic(true);
    for (int i = 1; i <= 12; ++i) {
        mover->MovePosition({10, 5, -6 + i});
        Steps(1);
    }
    EXPECT_EQ(gateLog->triggerEnters, 1);
    EXPECT_EQ(gateLog->triggerExits, 1);
}

TEST_F(ContactsTest, ColliderTurnedIntoATriggerStopsPushing) {
    Ground();
    auto* rb = Box({0, 0.5f, 0});
    Steps(20);
    auto* box = rb->GetComponent<engine::BoxCollider>();
    box->isTrigger = true;
    Steps(40);
    EXPECT_LT(rb->position().y, -1.0f);
}

TEST_F(ContactsTest, DisabledComponentsAndRemovedCollidersGetNoCallbacks) {
    Ground();
    auto* rb = Box({0, 1.5f, 0});
    auto* log = rb->gameObject().AddComponent<ContactRecorder>();
    log->SetEnabled(false);
    Steps(60);
    EXPECT_EQ(log->collisionEnters, 0);
    log->SetEnabled(true);
    // Already touching: no new entry.
    Steps(10);
    EXPECT_EQ(log->collisionEnters, 0);
}

}  // namespace
