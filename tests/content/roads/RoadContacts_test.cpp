// Trucks against the real road: the engine's mesh contacts must find exactly the triangles and
// contacts Bullet's own algorithms find on the meshes the road builder makes, bit for bit and in
// the same order, since races replay from a seed.
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "content/roads/RoadBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/TriangleShape.h"
#include "platform/physics/TriangleWindow.h"
#include "platform/roads/SplinePath.h"
#include "support/EngineFixture.h"
#include "support/MeshContactWorld.h"

namespace {

using engine::Vec3;
using testing_support::ExpectSameContacts;
using testing_support::MeshContactWorld;
using testing_support::SameBits;

btVector3 Bt(const Vec3& v) {
    return btVector3(v.x, v.y, v.z);
}

// A climbing S-bend of dirt road with its barriers, built by the game's road builder, and the
// game's collision shapes for its surface and barriers.
class RoadContactsTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* go = engine::GameObject::Create("Stretch");
        path_ = go->AddComponent<engine::SplinePath>();
        path_->SetPoints({{Vec3(0, 0, 0)}, {Vec3(12, 2, 40)}, {Vec3(-4, 5, 80)}, {Vec3(-18, 3, 120)}}, false);
        content::BuildRoadStretch(go->transform(), *path_, 0.0f, path_->length(), content::RoadStyle{});
        for (engine::Transform* child : go->transform().children()) {
            const std::string& name = child->gameObject().name;
            if (name != "Surface" && name != "Barriers") continue;
            const auto& mesh = child->gameObject().GetComponent<engine::MeshCollider>()->mesh();
            shapes_.push_back(engine::bullet::StaticTriangles(mesh.vertices, mesh.indices, Vec3(1.0f)));
        }
        ASSERT_EQ(shapes_.size(), 2u);
    }

    // A pose `along` metres down the road, `lateral` right of its centre, `height` above it.
    btTransform OnRoad(float along, float lateral, float height, const btQuaternion& turn) const {
        const engine::RoadSample s = content::PlaceOnRoad(*path_, along, lateral, height);
        const btQuaternion road(s.rotation.x, s.rotation.y, s.rotation.z, s.rotation.w);
        return btTransform(road * turn, Bt(s.position));
    }

    // The road's meshes, and crates standing on it that a truck meets and leaves behind.
    std::vector<std::pair<btCollisionShape*, btTransform>> Statics() {
        crate_.initializePolyhedralFeatures();
        return {{shapes_[0].get(), btTransform::getIdentity()},
                {shapes_[1].get(), btTransform::getIdentity()},
                {&crate_, OnRoad(12.0f, 2.0f, 0.8f, btQuaternion(btVector3(0, 1, 0), 0.4f))},
                {&crate_, OnRoad(55.0f, -3.0f, 0.8f, btQuaternion::getIdentity())}};
    }

    engine::SplinePath* path_ = nullptr;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;  // surface and barriers
    btBoxShape crate_{btVector3(1.0f, 0.8f, 1.0f)};
};

// Notes every triangle a walk reports.
struct Reported : btTriangleCallback, engine::bullet::TriangleWindow::PlacedCallback {
    struct Triangle {
        int part, index;
        btVector3 corners[3];
        btVector3 placed[3];
    };
    std::vector<Triangle> triangles;
    void processTriangle(btVector3* t, int part, int index) override {
        triangles.push_back({part, index, {t[0], t[1], t[2]}, {}});
    }
    void ProcessPlaced(const btVector3 (&t)[3], const btVector3 (&placed)[3], int part, int index) override {
        triangles.push_back({part, index, {t[0], t[1], t[2]}, {placed[0], placed[1], placed[2]}});
    }
};

// The same triangles, in the same order, to the bit.
void ExpectSameTriangles(const Reported& want, const Reported& got) {
    ASSERT_EQ(want.triangles.size(), got.triangles.size());
    for (std::size_t i = 0; i < want.triangles.size(); ++i) {
        EXPECT_EQ(want.triangles[i].part, got.triangles[i].part);
        ASSERT_EQ(want.triangles[i].index, got.triangles[i].index);
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(SameBits(want.triangles[i].corners[k], got.triangles[i].corners[k]));
    }
}

struct Motion {
    const char* name;
    btVector3 half;  // of the box
    float stride;    // metres along the road per step
    float across;    // right of the centre line (the barriers stand at 12.5 m)
    float spread;    // how far the box wanders across and up and down
    float height;    // above the road
};

TEST_F(RoadContactsTest, WindowReportsTheTrianglesBulletsWalkReports) {
    const Motion motions[] = {
        {"truck body creeping by the edge", {1.3f, 0.6f, 2.3f}, 0.05f, 11.0f, 0.3f, 0.6f},
        {"truck body at speed", {1.3f, 0.6f, 2.3f}, 0.7f, 0.0f, 4.0f, 0.8f},
        {"lamp zone lying still", {1.5f, 1.5f, 1.5f}, 0.0f, 12.0f, 0.02f, 0.5f},
        {"box bouncing along the barrier", {0.6f, 0.6f, 0.6f}, 0.4f, 12.5f, 1.0f, 1.0f},
        {"jumps far between steps", {1.0f, 0.5f, 2.0f}, 9.0f, 0.0f, 6.0f, 2.0f},
        {"high above the road", {1.0f, 0.5f, 2.0f}, 0.5f, 0.0f, 2.0f, 30.0f},
        {"off the end and the sides", {2.0f, 2.0f, 2.0f}, 1.5f, 0.0f, 40.0f, 0.0f},
    };
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (const Motion& m : motions) {
        std::size_t reported = 0;  // on either mesh
        for (std::size_t s = 0; s < shapes_.size(); ++s) {
            SCOPED_TRACE(std::string(m.name) + (s == 0 ? " on the surface" : " by the barriers"));
            const auto& mesh = static_cast<const btConcaveShape&>(*shapes_[s]);
            btBoxShape box(m.half);
            engine::bullet::TriangleWindow window, placing;
            float along = 2.0f, lateral = m.across, height = m.height;
            btQuaternion turn = btQuaternion::getIdentity();
            for (int step = 0; step < 300; ++step) {
                along += m.stride * (1.0f + 0.3f * unit(rng));
                if (along > path_->length() + 10.0f) along = -5.0f;
                lateral = std::clamp(lateral + m.spread * 0.3f * unit(rng), m.across - m.spread,
                                     m.across + m.spread);
                height = m.height + m.spread * 0.2f * unit(rng);
                turn *=
                    btQuaternion(btVector3(unit(rng), unit(rng), unit(rng)).normalized(), 0.05f * unit(rng));
                btVector3 lo, hi;
                box.getAabb(OnRoad(along, lateral, height, turn), lo, hi);
                Reported want, got, placed;
                mesh.processAllTriangles(&want, lo, hi);
                window.ProcessTriangles(mesh, got, lo, hi);
                SCOPED_TRACE("step " + std::to_string(step));
                ExpectSameTriangles(want, got);
                // Placed by a mesh pose that now and then moves: the corners placed anew each time.
                const btTransform pose(btQuaternion(btVector3(0, 1, 0), 0.1f * (step / 40)),
                                       btVector3(0.5f * (step / 40), 0, 0));
                placing.ProcessPlacedTriangles(mesh, pose, placed, lo, hi);
                ExpectSameTriangles(want, placed);
                for (const Reported::Triangle& t : placed.triangles)
                    for (int k = 0; k < 3; ++k) EXPECT_TRUE(SameBits(t.placed[k], pose * t.corners[k]));
                if (HasFatalFailure()) return;
                reported += want.triangles.size();
            }
            if (m.stride < 0.1f) {  // the slow and still ones answer most steps from the window they have
                EXPECT_LT(window.fetches(), 30);
            }
        }
        if (m.height < 10.0f) {
            EXPECT_GT(reported, 0u) << m.name;
        }
    }
}

// A truck's two boxes, a lone box and a hull driven over the road, into its barriers and through
// the crates on it: every contact as Bullet's own algorithms make it, step after step, whichever
// side of the pair the mover is on.
TEST_F(RoadContactsTest, ContactsAreBulletsOnTheRoadAndItsBarriers) {
    btBoxShape chassis(btVector3(1.2f, 0.45f, 2.4f)), cab(btVector3(0.9f, 0.5f, 0.8f)),
        lone(btVector3(0.5f, 0.5f, 0.5f));
    for (btBoxShape* b : {&chassis, &cab, &lone}) b->initializePolyhedralFeatures();
    btCompoundShape truck;
    truck.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.5f, 0)), &chassis);
    truck.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 1.45f, -0.4f)), &cab);
    btConvexHullShape hull;
    for (const btVector3& p : {btVector3(-0.8f, 0, -1), btVector3(0.8f, 0, -1), btVector3(-0.8f, 0, 1),
                               btVector3(0.8f, 0, 1), btVector3(0, 1.1f, 0.6f), btVector3(0, 0.9f, -0.8f)})
        hull.addPoint(p, false);
    hull.recalcLocalAabb();
    hull.initializePolyhedralFeatures();
    struct Mover {
        const char* name;
        btCollisionShape* shape;
    };
    const Mover movers[] = {{"truck", &truck}, {"box", &lone}, {"hull", &hull}};
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (const Mover& mover : movers)
        for (bool moverFirst : {false, true}) {
            SCOPED_TRACE(std::string(mover.name) + (moverFirst ? ", mover first" : ", meshes first"));
            MeshContactWorld bullets(false, Statics()), engines(true, Statics());
            ASSERT_TRUE(engines.registered());
            bullets.SetMover(mover.shape, moverFirst);
            engines.SetMover(mover.shape, moverFirst);
            int touching = 0;
            float along = 3.0f, lateral = 0.0f;
            btQuaternion turn = btQuaternion::getIdentity();
            for (int step = 0; step < 400; ++step) {
                SCOPED_TRACE("step " + std::to_string(step));
                // Creeping, then sliding fast toward a barrier and back, dipping into the surface.
                along += step % 100 < 50 ? 0.05f : 0.6f;
                lateral = std::clamp(lateral + 0.5f * unit(rng), -12.5f, 12.5f);
                turn *=
                    btQuaternion(btVector3(unit(rng), unit(rng), unit(rng)).normalized(), 0.08f * unit(rng));
                const btTransform pose = OnRoad(along, lateral, 0.05f + 0.1f * unit(rng), turn);
                const auto want = bullets.Contacts(pose);
                ExpectSameContacts(want, engines.Contacts(pose));
                ASSERT_EQ(bullets.manifolds(), engines.manifolds());
                touching += !want.empty();
                if (HasFatalFailure()) return;
            }
            EXPECT_GT(touching, 200);
        }
}

}  // namespace
