/*
 * Sends two equal circles through each other in a stepped world and checks that contact events
 * arrive while the motion stays that of free flight.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

// Bodies with real mass, as Box2D would push them apart: the world must still only report.
TEST(PhysicsWorld, TouchesBetweenMassiveBodiesAreReportedButNeverResolved) {
    PhysicsWorld world;
    ShapeOwner ownerA{1, false}, ownerB{2, false};
    auto make = [&](float x, float vx, ShapeOwner& owner) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position.Set(x, 0);
        bd.linearVelocity.Set(vx, 0);
        b2Body* body = world.box2d().CreateBody(&bd);
        b2CircleShape shape;
        shape.m_radius = 0.5f;
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.density = 1;
        fd.restitution = 1;
        // Box2D keeps this address rather than a copy, so the owners live outside the lambda.
        fd.userData.pointer = reinterpret_cast<std::uintptr_t>(&owner);
        body->CreateFixture(&fd);
        return body;
    };
    b2Body* a = make(0, 2, ownerA);
    b2Body* b = make(3, -2, ownerB);
    int begins = 0, stays = 0;
    // Centres start 3 apart and close by 0.08 a step, so they are nearer than the radii's sum of 1
    // from about step 26 to step 49.
    for (int i = 0; i < 60; ++i) {
        world.Step(0.02f);
        for (const ContactEvent& e : world.events()) {
            EXPECT_EQ(e.a, 1u);
            EXPECT_EQ(e.b, 2u);
            begins += e.phase == ContactPhase::Begin;
            stays += e.phase == ContactPhase::Stay;
        }
        world.ClearEvents();
    }
    EXPECT_EQ(begins, 1);
    EXPECT_GT(stays, 10);
    // A resolved hit with equal masses and restitution 1 would swap the two velocities.
    EXPECT_EQ(a->GetLinearVelocity(), b2Vec2(2, 0));
    EXPECT_EQ(b->GetLinearVelocity(), b2Vec2(-2, 0));
    EXPECT_NEAR(a->GetPosition().x, 2.4f, 1e-4);
    EXPECT_NEAR(b->GetPosition().x, 0.6f, 1e-4);
}

}  // namespace
