// Removing many bodies at once must leave Bullet's world exactly as removing
// them one by one does: the same pairs in the same order, the same contact
// manifolds, bodies and simulation afterwards.
#include "engine/physics/bulk_removal.h"
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using engine::detail::BulkPairCache;
using engine::detail::removeBodies;

// A crowd of overlapping balls (static, kinematic and dynamic) over a
// ground box, stepped until solid contacts and pairs of every kind exist.
struct Pile {
    // The members are built from top to bottom and each Bullet object is handed the ones above it,
    // so their order must stay. The broadphase works on `pairs`, which makes it the very cache
    // that removeBodies edits and picture() reads.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    BulkPairCache pairs;
    btDbvtBroadphase broadphase{&pairs};
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btSphereShape ball{0.5f};
    btBoxShape floor{btVector3(20, 0.5f, 20)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    Pile() {
        // Added first, so the ground has user index 0 and ball i has index i + 1. Its top face
        // lies at height 0, where the lower balls rest.
        add(floor, btVector3(0, -0.5f, 0), 0, false);
        // Two layers of 6 by 5 balls, set closer than their diameter of 1 so that neighbours
        // overlap at once. Ball 37, for example, is at x = 1 * 0.8, y = 0.5 + 1 * 0.7 and z = 1 *
        // 0.8.
        for (int i = 0; i < 60; ++i) {
            btVector3 at(static_cast<float>(i % 6) * 0.8f, 0.5f + static_cast<float>(i / 30) * 0.7f,
                         static_cast<float>(i / 6 % 5) * 0.8f);
            int kind = i % 3;  // static, kinematic, dynamic
            add(ball, at, kind == 2 ? 1.0f : 0.0f, kind == 1);
        }
        // With 0 as the number of substeps Bullet takes one step of exactly the given length per
        // call, so both piles of a comparison go through identical steps.
        for (int i = 0; i < 10; ++i) world.stepSimulation(1.0f / 50, 0);
    }

    void add(btCollisionShape& shape, btVector3 at, float mass, bool kinematic) {
        btVector3 inertia(0, 0, 0);
        // Bullet takes a mass of zero as immovable, so static and kinematic bodies keep the zero
        // inertia.
        if (mass > 0) shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform.setIdentity();
        info.m_startWorldTransform.setOrigin(at);
        auto body = std::make_unique<btRigidBody>(info);
        // The flags are set before the body is added, because the world sorts a body into its
        // collision groups at that moment.
        if (kinematic) {
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setActivationState(DISABLE_DEACTIVATION);
        }
        // The index equals the place in `bodies`. It names the same body in two piles, where
        // pointers would differ.
        body->setUserIndex(static_cast<int>(bodies.size()));
        // The world keeps a plain pointer only; `bodies` owns the object, and removing a body from
        // the world does not delete it.
        world.addRigidBody(body.get());
        bodies.push_back(std::move(body));
    }

    // Keeps the order of the indices, which matters: the order of removal decides how the lists of
    // the world end up arranged.
    std::vector<btRigidBody*> pick(const std::vector<int>& which) const {
        std::vector<btRigidBody*> out;
        for (int i : which) out.push_back(bodies[static_cast<size_t>(i)].get());
        return out;
    }
};

// In a collision world the client object of a proxy is its collision object, which leads back to
// the user index.
int idOf(const btBroadphaseProxy* proxy) {
    return static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserIndex();
}

// Everything about the world whose order the simulation depends on.
struct Picture {
    std::vector<int> pairs, objects, movers, manifolds;
    std::vector<float> poses;
    // Compares element by element, floats included and without a tolerance, so the smallest drift
    // between two simulations counts as a difference.
    bool operator==(const Picture&) const = default;
};

Picture picture(Pile& pile) {
    Picture p;
    const btBroadphasePairArray& pairs = pile.pairs.getOverlappingPairArray();
    // Each pair gives three numbers: its two bodies and whether a collision algorithm has been
    // attached. The algorithm's address is of no use here, as it differs between worlds.
    for (int i = 0; i < pairs.size(); ++i) {
        p.pairs.push_back(idOf(pairs[i].m_pProxy0));
        p.pairs.push_back(idOf(pairs[i].m_pProxy1));
        p.pairs.push_back(pairs[i].m_algorithm ? 1 : 0);
    }
    const btCollisionObjectArray& objects = pile.world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        p.objects.push_back(objects[i]->getUserIndex());
        const btVector3& at = objects[i]->getWorldTransform().getOrigin();
        p.poses.insert(p.poses.end(), {at.x(), at.y(), at.z()});
    }
    const auto& movers = pile.world.getNonStaticRigidBodies();
    for (int i = 0; i < movers.size(); ++i) p.movers.push_back(movers[i]->getUserIndex());
    for (int i = 0; i < pile.dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* m = pile.dispatcher.getManifoldByIndexInternal(i);
        p.manifolds.push_back(m->getBody0()->getUserIndex());
        p.manifolds.push_back(m->getBody1()->getUserIndex());
    }
    return p;
}

TEST(BulkRemoval, LeavesTheWorldAsRemovingOneByOneDoes) {
    // The numbers are user indices, so 0 is the ground. The lists are not all sorted, which tests
    // that the order asked for is honoured.
    std::vector<std::vector<int>> cases{
        {5},                                      // one body
        {3, 4, 5, 6, 7, 8, 9, 10, 11, 12},        // neighbours, every kind
        {40, 2, 33, 17, 0, 58, 21},               // scattered, the ground among them
        {60, 59, 58, 57, 56, 55, 54, 53, 52, 51}  // from the end of every list
    };
    // Removes the ground and all 60 balls, which must leave both worlds equally empty.
    std::vector<int> all;
    for (int i = 0; i <= 60; ++i) all.push_back(i);
    cases.push_back(all);

    for (const auto& which : cases) {
        // Each case gets two new piles, since the one before has taken bodies out and moved the
        // rest.
        Pile oneByOne, atOnce;
        // The comparison rests on two piles being built and stepped alike; if they differed here,
        // a difference after the removal would prove nothing.
        ASSERT_EQ(picture(oneByOne), picture(atOnce));
        // Without contacts the manifold lists would be empty and would match whatever the removal
        // did.
        ASSERT_GT(oneByOne.dispatcher.getNumManifolds(), 0);
        for (btRigidBody* body : oneByOne.pick(which)) oneByOne.world.removeRigidBody(body);
        removeBodies(atOnce.world, atOnce.pairs, atOnce.pick(which));
        EXPECT_EQ(picture(oneByOne), picture(atOnce)) << which.size() << " bodies from " << which.front();
        // Stepping on brings out differences in state that the picture does not hold, such as
        // leftovers in the solver or broadphase: they would show up as other poses, pairs or
        // contacts.
        for (int i = 0; i < 20; ++i) {
            oneByOne.world.stepSimulation(1.0f / 50, 0);
            atOnce.world.stepSimulation(1.0f / 50, 0);
        }
        EXPECT_EQ(picture(oneByOne), picture(atOnce)) << "after stepping on";
    }
}

}  // namespace
