/*
 * Keeps a Bullet world in step with the colliders, bodies and hinges of one scene. Registering a
 * collider or body makes or extends a record in Impl. A step brings the records up to date with
 * the scene, applies springs, runs Bullet, writes the new poses back to the transforms and then
 * turns contact manifolds into enter, stay and exit events. Rays share the same preparation. The
 * link between a collider and its record is renewed when a body above it comes or goes, or when
 * its trigger flag flips.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BodyLife.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorldImpl.h"

using namespace physics_detail;

int PhysicsLayerMatrixVersion();  // Physics.cpp

namespace {
// Points closer than this count as touching (Bullet keeps points a little apart for stability).
constexpr float kTouchDistance = 0.01f;
// Below these speeds for two seconds a body falls asleep (low enough that a slow roll goes on).
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

// Mixes one material value of two touching bodies: 0.4 and 0.6 give 0.5 as an average, 0.4 as a
// minimum, 0.24 multiplied and 0.6 as a maximum. The numeric order of the enum decides between two
// modes, so reordering its values changes how materials mix.
float Combine(float a, float b, PhysicMaterialCombine ma, PhysicMaterialCombine mb) {
    // Of two different modes the later in the list wins, as designers expect from the usual engines.
    switch (std::max(ma, mb)) {
        case PhysicMaterialCombine::Average:
            return (a + b) * 0.5f;
        case PhysicMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicMaterialCombine::Multiply:
            return a * b;
        case PhysicMaterialCombine::Maximum:
            return std::max(a, b);
    }
    return a * b;
}

// The first collider's material speaks for the whole record. Without colliders the result is null,
// and the callers below multiply Bullet's own values instead.
const PhysicMaterial* MaterialOf(const btCollisionObject* co) {
    const Body* b = BodyOf(co);
    return b && !b->colliders.empty() ? &b->colliders.front()->material : nullptr;
}

btScalar CombineFriction(const btCollisionObject* a, const btCollisionObject* b) {
    const PhysicMaterial* ma = MaterialOf(a);
    const PhysicMaterial* mb = MaterialOf(b);
    if (!ma || !mb) return a->getFriction() * b->getFriction();
    return Combine(ma->dynamicFriction, mb->dynamicFriction, ma->frictionCombine, mb->frictionCombine);
}

btScalar CombineRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    const PhysicMaterial* ma = MaterialOf(a);
    const PhysicMaterial* mb = MaterialOf(b);
    if (!ma || !mb) return a->getRestitution() * b->getRestitution();
    return Combine(ma->bounciness, mb->bounciness, ma->bounceCombine, mb->bounceCombine);
}

// Bullet reads these callbacks from globals, so they apply to every Bullet world in the process.
const bool kCombineInstalled = [] {
    gCalculateCombinedFrictionCallback = &CombineFriction;
    gCalculateCombinedRestitutionCallback = &CombineRestitution;
    return true;
}();

// Makes the Bullet shape for an already scaled collider shape. Apart from the hull, which takes
// its points as they are, sizes are held at kMinExtent or more, so a zero scale cannot give a
// shape without extent.
std::unique_ptr<btCollisionShape> MakeBtShape(const Collider::Shape& s) {
    switch (s.kind) {
        case Collider::Shape::Box: {
            const btVector3 half(std::max(s.halfExtents.x, kMinExtent), std::max(s.halfExtents.y, kMinExtent),
                                 std::max(s.halfExtents.z, kMinExtent));
            auto box = std::make_unique<btBoxShape>(half);
            // The margin lies inside a box; a flat one needs a thinner margin to keep its size.
            const float thinnest = std::min({half.x(), half.y(), half.z()});
            // A half thickness of 0.02 gets a margin of 0.01; from 0.08 upward the cap of 0.04
            // applies.
            box->setMargin(std::min(0.04f, thinnest * 0.5f));
            return box;
        }
        case Collider::Shape::Sphere:
            return std::make_unique<btSphereShape>(std::max(s.radius, kMinExtent));
        case Collider::Shape::Capsule: {
            const float r = std::max(s.radius, kMinExtent);
            // Bullet's capsule height counts only the straight part between the caps: height 2
            // with radius 0.5 leaves 1. A height below twice the radius is clamped to 0, which
            // leaves a ball.
            const float h = std::max(0.f, s.height - 2 * r);
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
            return std::make_unique<btCapsuleShape>(r, h);
        }
        case Collider::Shape::Cylinder:
            return std::make_unique<btCylinderShape>(btVector3(std::max(s.halfExtents.x, kMinExtent),
                                                               std::max(s.halfExtents.y, kMinExtent),
                                                               std::max(s.halfExtents.z, kMinExtent)));
        case Collider::Shape::Cone: {
            // A cone's margin lies outside it: shrink it by the margin to keep the size asked for.
            const float margin = std::min({0.04f, s.radius * 0.25f, s.height * 0.25f});
            auto cone = std::make_unique<btConeShape>(std::max(s.radius - margin, kMinExtent),
                                                      std::max(s.height - 2 * margin, kMinExtent));
            cone->setMargin(margin);
            return cone;
        }
        case Collider::Shape::Convex: {
            auto hull = std::make_unique<btConvexHullShape>();
            // The false puts off the bounds, which would otherwise be worked out again for each
            // point; one call after the loop does it.
            for (const Vector3& p : s.points) hull->addPoint(ToBt(p), false);
            hull->recalcLocalAabb();
            hull->setMargin(0.01f);
            // Faces and edges for full contact manifolds: a hull landing on a face stays on it.
            hull->initializePolyhedralFeatures();
            return hull;
        }
    }
    return std::make_unique<btSphereShape>(kMinExtent);
}

btTransform PoseOf(const Transform& t) {
    return btTransform(ToBt(t.rotation()), ToBt(t.position()));
}

// Orders pairs by collider serials and not by addresses, so the same order of registration gives
// the same order of events.
struct PairKey {
    long long a = 0, b = 0;
    bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
};
}  // namespace

// Holds the Bullet world and the records that tie it to the scene. It is also Bullet's overlap
// filter, so needBroadphaseCollision decides which pairs may meet at all.
struct PhysicsWorld::Impl : btOverlapFilterCallback {
    // One registered hinge. The constraint exists only while the bodies it needs are in the world;
    // the other fields remember what it was built from, so EnsureJoints can tell when to rebuild
    // it.
    struct Joint {
        HingeJoint* hinge = nullptr;
        std::unique_ptr<btHingeConstraint> constraint;
        Body* a = nullptr;
        Body* b = nullptr;
        Rigidbody* connected = nullptr;
        bool dirty = true;
    };
    // A touching pair, with the lower serial as `a`. The collider pointers are bare, so
    // EndContacts has to erase the entry before either collider goes away.
    struct Touch {
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        std::vector<ContactPoint> points;  // as seen by `a`
        Vector3 impulse{0};                // on `a`
    };
    // One notice for one side of a pair. Delivery comes after all events are gathered, and some
    // exits wait for the next step, so the tokens tell whether the pointers still lead to living
    // objects.
    struct Event {
        ContactKind kind;
        Collider* self;
        Collider* other;
        GameObject* bodyObject;  // the self side's body object when not the collider's own
        std::weak_ptr<const void> selfAlive, otherAlive, bodyAlive;
        Contact contact;
    };

    PhysicsWorld& self;
    // Bullet's parts refer to one another by address, so the order of these members matters: each
    // is built after the ones it uses and destroyed before them.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btEmptyShape emptyShape;
    std::vector<std::unique_ptr<Body>> bodies;
    std::vector<std::unique_ptr<Joint>> joints;
    std::map<PairKey, Touch> touching;
    std::vector<Event> pendingExits;
    // Starts at 1 because serial 0 means that a collider has none yet.
    long long nextSerial = 1;
    Vector3 gravity{0, -9.81f, 0};
    int matrixVersion = -1;
    long long lastQueryFrame = -1;
    long long lastFullFrame = -1;
    bool changed = true;  // a record was added, removed or moved between records since the last full pass
    float lastDt = 0.02f;

    explicit Impl(PhysicsWorld& owner) : self(owner) {
        (void)kCombineInstalled;
        world.setGravity(ToBt(gravity));
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(this);
        // Only moving bodies need their bounds again each step; static colliders moved by hand
        // get theirs when they are moved.
        world.setForceUpdateAllAabbs(false);
        // One thread, one fixed order: the same inputs give the same positions.
        world.getSolverInfo().m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
    }

    // Records and constraints are declared after the world and so die before it. Bullet holds bare
    // pointers to them, which is why they are taken out here first.
    ~Impl() override {
        for (auto& j : joints) DropConstraint(*j);
        for (auto& b : bodies)
            if (b->inWorld) world.removeRigidBody(b->co.get());
    }

    // Bullet asks this when the bounds of two bodies begin to overlap and then keeps the pair, so
    // a new layer or kind needs a fresh Insert. Solid pairs need a dynamic side; a trigger also
    // meets kinematic bodies, and one riding on a body meets static colliders too.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Body* a = BodyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const Body* b = BodyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b || a == b) return false;
        if (!a->rb && !b->rb) return false;         // two static colliders never meet
        if (a->rb && a->rb == b->rb) return false;  // a body and its own triggers
        if (!Physics::LayersCollide(a->layer, b->layer)) return false;
        const bool trigger = a->kind == BodyKind::Trigger || b->kind == BodyKind::Trigger;
        if (!trigger && !a->IsDynamic() && !b->IsDynamic()) return false;
        // Bodies joined by a hinge do not collide with each other.
        const auto* ca = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* cb = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return ca->checkCollideWith(cb) && cb->checkCollideWith(ca);
    }

    // ---- records ----

    Body* NewBody(BodyKind kind, GameObject* object, Rigidbody* rb) {
        // Makes only the record: the shape is empty, and the body stays out of the Bullet world
        // until a full pass calls Insert.
        auto body = std::make_unique<Body>();
        body->kind = kind;
        body->object = object;
        body->rb = rb;
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &emptyShape, btVector3(0, 0, 0));
        body->co = std::make_unique<btRigidBody>(info);
        body->co->setUserPointer(body.get());
        body->co->setWorldTransform(PoseOf(object->transform()));
        body->co->setInterpolationWorldTransform(body->co->getWorldTransform());
        body->co->setSleepingThresholds(kSleepLinear, kSleepAngular);
        // Remembering the starting pose keeps SyncPose from taking it for a move by hand.
        body->lastPos = object->transform().position();
        body->lastRot = object->transform().rotation();
        if (rb && kind == BodyKind::Rigid) {
            // Usable at once: an impulse right after the object is made must move it.
            body->kinematic = rb->isKinematic;
            body->mass = std::max(rb->mass, 1e-6f);
            if (!body->kinematic) {
                // Bullet ignores impulses on a body of mass 0, so the mass is set already. With no
                // shape yet, a tenth of it serves as inertia on each axis (mass 10 gives 1) until
                // Insert computes it from the shape.
                body->co->setMassProps(body->mass, btVector3(1, 1, 1) * body->mass * 0.1f);
                body->co->updateInertiaTensor();
            }
            // Remove saves the velocity of a record it deletes, so a dynamic body taken out and
            // added again keeps its motion.
            body->co->setLinearVelocity(ToBt(rb->pendingVelocity_));
            body->co->setAngularVelocity(ToBt(rb->pendingAngularVelocity_));
        }
        Body* raw = body.get();
        bodies.push_back(std::move(body));
        changed = true;
        return raw;
    }

    // Constraints go before the body they refer to, and the body leaves the world before its
    // record is freed; otherwise Bullet would keep dangling pointers. The argument is invalid
    // afterwards.
    void DeleteBody(Body* body) {
        for (auto& j : joints)
            if (j->a == body || j->b == body) DropConstraint(*j);
        if (body->inWorld) world.removeRigidBody(body->co.get());
        std::erase_if(bodies, [body](const std::unique_ptr<Body>& b) { return b.get() == body; });
    }

    // Finds the nearest registered Rigidbody at or above the collider's object. One without a
    // record is passed over, which Remove relies on to find the next body further up.
    Rigidbody* OwningBody(Collider* c) const {
        for (GameObject* o = c->gameObject(); o; o = o->parent())
            for (Rigidbody* rb : o->GetComponents<Rigidbody>())
                if (rb->world_ == &self && rb->body_) return rb;
        return nullptr;
    }

    // A trigger gets its own record even when it rides on a body, because the flag for no contact
    // response belongs to a whole Bullet body. A solid collider joins its body's record, or gets a
    // static one if there is no body.
    void Attach(Collider* c) {
        Rigidbody* rb = OwningBody(c);
        Body* body = nullptr;
        if (c->isTrigger) {
            body = NewBody(BodyKind::Trigger, c->gameObject(), rb);
        } else if (rb) {
            body = static_cast<Body*>(rb->body_);
        } else {
            body = NewBody(BodyKind::Static, c->gameObject(), nullptr);
        }
        c->body_ = body;
        // The slot is also the child number in the compound shape, by which contacts and rays name
        // the collider they met.
        c->index_ = static_cast<int>(body->colliders.size());
        body->colliders.push_back(c);
        body->dirty = true;
        changed = true;
    }

    void Detach(Collider* c) {
        Body* body = static_cast<Body*>(c->body_);
        if (!body) return;
        c->body_ = nullptr;
        c->index_ = -1;
        std::erase(body->colliders, c);
        // Later colliders move down: after slot 0 of three is removed, the former 1 and 2 become 0
        // and 1.
        for (size_t i = 0; i < body->colliders.size(); ++i) body->colliders[i]->index_ = static_cast<int>(i);
        body->dirty = true;
        changed = true;
        // A static or trigger record holds just one collider, so it goes with it.
        if (body->kind != BodyKind::Rigid) DeleteBody(body);
    }

    /// Ends the contacts of a collider: the sides still alive hear an exit at the next step,
    /// unless the collider's object is being destroyed.
    void EndContacts(Collider* c, bool withExits) {
        for (auto it = touching.begin(); it != touching.end();) {
            Touch& t = it->second;
            if (t.a != c && t.b != c) {
                ++it;
                continue;
            }
            // Exits are made now, while the colliders still have their records, because MakeEvent
            // reads body_ to find the body's object. A caller that wants exits must therefore come
            // here before Detach.
            if (withExits) {
                pendingExits.push_back(MakeEvent(
                    t.trigger ? ContactKind::TriggerExit : ContactKind::CollisionExit, t, true, {}));
                pendingExits.push_back(MakeEvent(
                    t.trigger ? ContactKind::TriggerExit : ContactKind::CollisionExit, t, false, {}));
            }
            it = touching.erase(it);
        }
    }

    // ---- shapes and settings ----

    void ComputeShapes(const Body& b, std::vector<Collider::Shape>& shapes,
                       std::vector<btTransform>& local) const {
        // Scale goes into the shape, so the relative pose holds only turn and offset: an unturned
        // body at x 5 with a collider object at x 7 and centre 0 gives an offset of 2.
        shapes.clear();
        local.clear();
        const Transform& bt = b.object->transform();
        const Vector3 bp = bt.position();
        const Quaternion inv = glm::inverse(bt.rotation());
        for (Collider* c : b.colliders) {
            const Transform& ct = c->transform();
            Collider::Shape s = c->MakeShape(ct.lossyScale());
            Quaternion rot{1, 0, 0, 0};
            Vector3 pos{0};
            // On the body's own object the rotation stays exactly the identity; rounding from an
            // inverse and a product could fail the exact test in BuildShape.
            if (c->gameObject() != b.object) {
                pos = inv * (ct.position() - bp);
                rot = glm::normalize(inv * ct.rotation());
            }
            local.emplace_back(ToBt(rot), ToBt(pos + rot * s.center));
            shapes.push_back(std::move(s));
        }
    }

    // Rebuilds the shapes and remembers what they were built from, for Prepare to compare. The old
    // shapes are freed here, so the record must be out of the world, and Insert sets the new shape
    // straight after.
    void BuildShape(Body& b) {
        ComputeShapes(b, b.builtShapes, b.builtLocal);
        b.childShapes.clear();
        for (const auto& s : b.builtShapes) b.childShapes.push_back(MakeBtShape(s));
        b.shape.reset();
        b.compound = false;
        // A single centred collider is used directly; a single one with an offset or a turn still
        // needs a compound to hold its pose.
        if (b.childShapes.size() == 1 && b.builtLocal[0] == btTransform::getIdentity()) return;
        if (b.childShapes.empty()) return;
        auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.childShapes.size()));
        // The compound only borrows its children; childShapes owns them and must outlive its use.
        for (size_t i = 0; i < b.childShapes.size(); ++i)
            compound->addChildShape(b.builtLocal[i], b.childShapes[i].get());
        b.shape = std::move(compound);
        b.compound = true;
    }

    btCollisionShape* ShapeOf(Body& b) {
        if (b.shape) return b.shape.get();
        if (!b.childShapes.empty()) return b.childShapes.front().get();
        return &emptyShape;
    }

    // Bullet treats zero inertia as a body that cannot turn, so one without colliders gets a tenth
    // of its mass on each axis.
    btVector3 InertiaOf(Body& b, float mass) {
        btVector3 inertia(0, 0, 0);
        if (b.childShapes.empty())
            inertia = btVector3(1, 1, 1) * mass * 0.1f;
        else
            ShapeOf(b)->calculateLocalInertia(mass, inertia);
        return inertia;
    }

    // Puts a record into the Bullet world, taking it out first if it is there. Bullet sorts a body
    // and filters its pairs on adding, so a new kinematic state or layer has to come through here.
    void Insert(Body& b) {
        if (b.inWorld) {
            world.removeRigidBody(b.co.get());
            b.inWorld = false;
        }
        if (b.suspended) return;
        if (b.dirty) BuildShape(b);
        b.dirty = false;
        btRigidBody& co = *b.co;
        co.setCollisionShape(ShapeOf(b));
        b.layer = b.object->layer;
        int flags = co.getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (b.kind == BodyKind::Rigid) {
            // NewBody already set the flag, so a new dynamic body does not count as switched and
            // keeps its pending velocity. A body that really was kinematic starts from rest.
            const bool wasKinematic = b.kinematic;
            b.kinematic = b.rb->isKinematic;
            b.mass = std::max(b.rb->mass, 1e-6f);
            if (b.kinematic) {
                flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
                co.setMassProps(0, btVector3(0, 0, 0));
                co.setLinearVelocity(btVector3(0, 0, 0));
                co.setAngularVelocity(btVector3(0, 0, 0));
            } else {
                co.setMassProps(b.mass, InertiaOf(b, b.mass));
                if (wasKinematic) {
                    co.setLinearVelocity(btVector3(0, 0, 0));
                    co.setAngularVelocity(btVector3(0, 0, 0));
                }
            }
            if (b.colliders.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            b.drag = b.angularDrag = -1;  // damping again below
            b.constraints = -1;
        } else {
            // A trigger riding on a body follows a moving transform and so is kinematic; other
            // triggers and colliders without a body are static.
            flags |= b.rb ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
            if (b.kind == BodyKind::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            co.setMassProps(0, btVector3(0, 0, 0));
        }
        co.setCollisionFlags(flags);
        co.updateInertiaTensor();
        if (!b.colliders.empty()) {
            co.setFriction(b.colliders.front()->material.dynamicFriction);
            co.setRestitution(b.colliders.front()->material.bounciness);
        }
        // Bodies led by a moving transform must not sleep, because Bullet derives kinematic
        // velocity only for bodies that are awake.
        const bool moving =
            (b.kind == BodyKind::Rigid && b.kinematic) || (b.kind == BodyKind::Trigger && b.rb);
        co.forceActivationState(moving ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        // Group and mask let everything through: the filter callback above decides.
        world.addRigidBody(&co, 1, -1);
        b.inWorld = true;
        ApplySettings(b);
    }

    // Pushes Rigidbody fields to Bullet, comparing them with what was last applied so that an
    // unchanged body costs little.
    void ApplySettings(Body& b) {
        if (b.kind != BodyKind::Rigid || !b.inWorld) return;
        Rigidbody& rb = *b.rb;
        btRigidBody& co = *b.co;
        // The second test catches what the first cannot: when the world's gravity changes, Bullet
        // passes over sleeping bodies, which would keep the old value.
        if (b.useGravity != rb.useGravity ||
            co.getGravity() != (rb.useGravity ? ToBt(gravity) : btVector3(0, 0, 0))) {
            b.useGravity = rb.useGravity;
            if (rb.useGravity)
                co.setFlags(co.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            else
                co.setFlags(co.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            if (!b.kinematic) co.setGravity(rb.useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
        }
        // The step length is part of the test because the converted damping depends on it.
        if (b.drag != rb.drag || b.angularDrag != rb.angularDrag || b.dampingStep != lastDt) {
            b.drag = rb.drag;
            b.angularDrag = rb.angularDrag;
            b.dampingStep = lastDt;
            // Bullet damps by (1 − d)^dt; choose d so one step gives 1 / (1 + dt × drag).
            auto damping = [this](float drag) {
                if (drag <= 0 || lastDt <= 0) return 0.f;
                // With dt 0.02 and drag 5, 1.1^−50 is about 0.0085, so d is about 0.9915. Bullet's
                // 0.0085^0.02 then gives back 1 / 1.1, about 0.909 per step.
                return std::clamp(1.f - std::pow(1.f + lastDt * drag, -1.f / lastDt), 0.f, 1.f);
            };
            co.setDamping(damping(rb.drag), damping(rb.angularDrag));
        }
        if (b.constraints != rb.constraints) {
            b.constraints = rb.constraints;
            const int c = rb.constraints;
            co.setLinearFactor(btVector3((c & kFreezePositionX) ? 0 : 1, (c & kFreezePositionY) ? 0 : 1,
                                         (c & kFreezePositionZ) ? 0 : 1));
            co.setAngularFactor(btVector3((c & kFreezeRotationX) ? 0 : 1, (c & kFreezeRotationY) ? 0 : 1,
                                          (c & kFreezeRotationZ) ? 0 : 1));
            // A frozen axis also stops what the body was already doing along it.
            co.setLinearVelocity(co.getLinearVelocity() * co.getLinearFactor());
            co.setAngularVelocity(co.getAngularVelocity() * co.getAngularFactor());
        }
        // Both sides use the clamped mass, so a mass of 0 is applied once as 1e-6 and not again on
        // every pass.
        if (!b.kinematic && b.mass != std::max(rb.mass, 1e-6f)) {
            b.mass = std::max(rb.mass, 1e-6f);
            co.setMassProps(b.mass, InertiaOf(b, b.mass));
            co.updateInertiaTensor();
        }
    }

    /// Pose from the transform: teleports a dynamic body moved by hand, moves kinematic ones and
    /// triggers riding on a body (Bullet derives their velocity), moves static colliders.
    void SyncPose(Body& b) {
        btRigidBody& co = *b.co;
        const Transform& t = b.object->transform();
        const bool follows =
            (b.kind == BodyKind::Rigid && b.kinematic) || (b.kind == BodyKind::Trigger && b.rb);
        // Only the world transform is set. Bullet derives the velocity from its distance to the
        // interpolation transform, which still holds the earlier pose; setting both would lose
        // that velocity.
        if (follows) {
            co.setWorldTransform(PoseOf(t));
            return;
        }
        const Vector3 p = t.position();
        const Quaternion q = t.rotation();
        // WriteBack remembers each pose it writes, so any difference here is a move from outside
        // the simulation. The body jumps but keeps its velocity.
        if (p == b.lastPos && q == b.lastRot) return;
        b.lastPos = p;
        b.lastRot = q;
        const btTransform pose(ToBt(q), ToBt(p));
        co.setWorldTransform(pose);
        co.setInterpolationWorldTransform(pose);
        if (b.IsDynamic()) co.activate(true);
        // The step refreshes the bounds of active bodies only, so a static collider moved by hand
        // would otherwise be met at its old place.
        if (b.inWorld) world.updateSingleAabb(&co);
    }

    /// Brings the world up to date with the scene. A full pass looks at every record (settings,
    /// shapes, static poses); a light one only at bodies, for the hundreds of hand steps a
    /// preview runs in one frame while nothing but its bodies moves.
    void Prepare(bool full = true) {
        if (!full) {
            for (auto& bp : bodies) {
                Body& b = *bp;
                // Records not yet in the world wait for a full pass, which NewBody requests
                // through `changed`.
                if (b.suspended || !b.rb || !b.inWorld) continue;
                if (IsGoing(b.object)) return Prepare(true);  // it must leave the world now
                ApplySettings(b);
                SyncPose(b);
            }
            return;
        }
        changed = false;
        lastFullFrame = Time::frameCount;
        // Bullet keeps the pairs it has already filtered, so a new layer matrix takes effect only
        // when the records are inserted again, as happens below.
        const int version = PhysicsLayerMatrixVersion();
        const bool matrixChanged = version != matrixVersion;
        matrixVersion = version;
        const Vector3 g = Physics::gravity();
        if (g != gravity) {
            gravity = g;
            world.setGravity(ToBt(g));
        }
        // Triggers switched on or off move between records.
        std::vector<Collider*> moved;
        // Collected first, because Detach and Attach change the lists this loop runs over.
        for (auto& b : bodies)
            for (Collider* c : b->colliders)
                if (c->isTrigger != (b->kind == BodyKind::Trigger)) moved.push_back(c);
        for (Collider* c : moved) {
            EndContacts(c, true);
            Detach(c);
            Attach(c);
        }
        std::vector<Collider::Shape> shapes;
        std::vector<btTransform> local;
        for (size_t i = 0; i < bodies.size(); ++i) {
            Body& b = *bodies[i];
            const bool going = IsGoing(b.object);
            if (going != b.suspended) {
                b.suspended = going;
                if (going) {
                    // Destroyed this frame: out of the world now, its contacts end without exits.
                    for (Collider* c : b.colliders) EndContacts(c, false);
                    for (auto& j : joints)
                        if (j->a == &b || j->b == &b) DropConstraint(*j);
                    if (b.inWorld) world.removeRigidBody(b.co.get());
                    b.inWorld = false;
                } else {
                    b.dirty = true;
                }
            }
            if (b.suspended) continue;
            if (b.kind == BodyKind::Rigid && b.inWorld && b.kinematic != b.rb->isKinematic) b.dirty = true;
            if (!b.dirty) {
                // Computing the shape data afresh and comparing it catches edits to size, scale or
                // a child's pose without anyone marking the record.
                ComputeShapes(b, shapes, local);
                if (shapes != b.builtShapes || local != b.builtLocal) b.dirty = true;
            }
            if (b.dirty || !b.inWorld || matrixChanged || b.layer != b.object->layer) {
                // The pose comes before Insert, as Bullet computes the bounds when the body is
                // added.
                SyncPose(b);
                Insert(b);
            } else {
                ApplySettings(b);
            }
            // Insert may have changed the kinematic flag, which SyncPose branches on. A body that
            // moved while kinematic and has just turned dynamic gets its interpolation transform
            // and remembered pose set by this second call.
            SyncPose(b);
        }
        // Joints come last, since LiveBody accepts only bodies that are in the world by now.
        EnsureJoints();
    }

    // ---- joints ----

    void DropConstraint(Joint& j) {
        if (!j.constraint) return;
        world.removeConstraint(j.constraint.get());
        j.constraint.reset();
        j.a = j.b = nullptr;
    }

    Body* LiveBody(Rigidbody* rb) const {
        if (!rb || rb->world_ != &self || !rb->body_) return nullptr;
        Body* b = static_cast<Body*>(rb->body_);
        return b->inWorld ? b : nullptr;
    }

    // Matches the constraints to their hinges: it drops those whose bodies, connection or settings
    // changed, builds those whose bodies are ready and renews the limits.
    void EnsureJoints() {
        for (auto& jp : joints) {
            Joint& j = *jp;
            HingeJoint& h = *j.hinge;
            Body* a = LiveBody(h.GetComponent<Rigidbody>());
            Body* b = LiveBody(h.connectedBody);
            // Without a connected body the hinge is pinned to the world; with one it waits until
            // both are live.
            const bool ready = a && (!h.connectedBody || b);
            if (j.constraint && (j.dirty || j.a != a || j.b != b || j.connected != h.connectedBody || !ready))
                DropConstraint(j);
            if (!j.constraint && ready) {
                const Transform& ta = h.transform();
                const btVector3 pivotA = ToBt(h.anchor * ta.lossyScale());
                const btVector3 axisA = ToBt(glm::normalize(h.axis()));
                if (b) {
                    const btTransform worldA = a->co->getWorldTransform();
                    const btTransform worldB = b->co->getWorldTransform();
                    // A's pivot is carried into B's space at the present poses, so the bodies are
                    // joined as they stand now. Unturned, with A at x 0, the pivot at 1 and B at x
                    // 3, pivotB is −2.
                    const btVector3 pivotB = worldB.inverse() * (worldA * pivotA);
                    const btVector3 axisB = worldB.getBasis().transpose() * (worldA.getBasis() * axisA);
                    j.constraint =
                        std::make_unique<btHingeConstraint>(*a->co, *b->co, pivotA, pivotB, axisA, axisB);
                } else {
                    j.constraint = std::make_unique<btHingeConstraint>(*a->co, pivotA, axisA);
                }
                // The true switches off collisions between the joined bodies; the overlap filter
                // learns of it through checkCollideWith.
                world.addConstraint(j.constraint.get(), true);
                j.a = a;
                j.b = b;
                j.connected = h.connectedBody;
                j.dirty = false;
                a->co->activate(true);
            }
            if (j.constraint) {
                // Limits are renewed on every full pass and need no rebuild, unlike the anchor and
                // axis, which are fixed when the constraint is built.
                if (h.useLimits)
                    j.constraint->setLimit(h.limits.min * math::kDeg2Rad, h.limits.max * math::kDeg2Rad);
                else
                    j.constraint->setLimit(1, -1);  // lower above upper: free
            }
        }
    }

    /// The hinge angle, positive for a right-handed turn of the body about its axis.
    static float HingeAngle(btHingeConstraint& c) { return c.getHingeAngle(); }

    // Adds a damped spring torque about the hinge axis: spring 10, damper 2, target 90 degrees,
    // angle 0 and relative spin 1 give 10 × 1.571 − 2, about 13.7. Bullet clears torques after a
    // step, so this must run before each one.
    void ApplySprings() {
        for (auto& jp : joints) {
            Joint& j = *jp;
            if (!j.constraint || !j.hinge->useSpring) continue;
            const JointSpring& s = j.hinge->spring;
            btRigidBody& a = *j.a->co;
            const btVector3 axis =
                (a.getWorldTransform().getBasis() * j.constraint->getAFrame().getBasis().getColumn(2))
                    .normalized();
            btVector3 rel = a.getAngularVelocity();
            if (j.b) rel -= j.b->co->getAngularVelocity();
            const float angle = HingeAngle(*j.constraint);
            const float torque =
                s.spring * (s.targetPosition * math::kDeg2Rad - angle) - s.damper * rel.dot(axis);
            if (!a.isStaticOrKinematicObject()) {
                a.applyTorque(axis * torque);
                a.activate(true);
            }
            // The other body takes the opposite torque, so the spring adds no net turning to the
            // pair.
            if (j.b && !j.b->co->isStaticOrKinematicObject()) {
                j.b->co->applyTorque(-axis * torque);
                j.b->co->activate(true);
            }
        }
    }

    // ---- the step ----

    void Step(float dt) {
        if (dt <= 0) return;
        // Set before Prepare, because ApplySettings converts drag with it.
        lastDt = dt;
        // A world that steps by itself gets a full pass every time; one stepped by hand gets it on
        // the frame's first step or after its records changed.
        Prepare(self.autoSimulation || changed || lastFullFrame != Time::frameCount);
        ApplySprings();
        // The solver changes velocities on impact, and contacts report the speed of approach, so
        // it is saved first.
        for (auto& b : bodies)
            if (b->inWorld && b->IsDynamic()) b->preStepVelocity = FromBt(b->co->getLinearVelocity());
        // With zero substeps Bullet advances by exactly dt and carries no leftover time into the
        // next call.
        world.stepSimulation(dt, 0, dt);
        // Poses are written before events go out, so hooks find the objects where the step left
        // them.
        WriteBack();
        Contacts();
    }

    void WriteBack() {
        for (auto& bp : bodies) {
            Body& b = *bp;
            // Kinematic and static records are led by their transforms, and a sleeping body has
            // nothing new to write.
            if (!b.inWorld || !b.IsDynamic() || !b.co->isActive()) continue;
            const btTransform& pose = b.co->getWorldTransform();
            Transform& t = b.object->transform();
            t.SetPosition(FromBt(pose.getOrigin()));
            t.SetRotation(FromBt(pose.getRotation()));
            // Read back from the transform and not from Bullet: the trip through a parent's local
            // space can round the values, and SyncPose would take the difference for a move by
            // hand.
            b.lastPos = t.position();
            b.lastRot = t.rotation();
        }
    }

    Vector3 VelocityOf(const Body* b) const {
        if (!b || b->kind != BodyKind::Rigid) return Vector3(0);
        return b->kinematic ? FromBt(b->co->getLinearVelocity()) : b->preStepVelocity;
    }

    Event MakeEvent(ContactKind kind, const Touch& t, bool forA,
                    const std::vector<ContactPoint>& points) const {
        Collider* me = forA ? t.a : t.b;
        Collider* other = forA ? t.b : t.a;
        // The records as they are now: a record seen at the last step may be gone since.
        const Body* myBody = static_cast<const Body*>(me->body_);
        const Body* otherBody = static_cast<const Body*>(other->body_);
        GameObject* bodyObject = nullptr;
        // Set only when the body sits on another object, so an object with both collider and body
        // hears the event once.
        if (myBody && myBody->rb && myBody->rb->gameObject() != me->gameObject())
            bodyObject = myBody->rb->gameObject();
        Event e{kind,
                me,
                other,
                bodyObject,
                me->AliveToken(),
                other->AliveToken(),
                bodyObject ? bodyObject->AliveToken() : std::weak_ptr<const void>{},
                {}};
        e.contact.other = other->gameObject();
        e.contact.otherCollider = other;
        e.contact.otherTag = other->gameObject()->tag;
        if (!t.trigger) {
            e.contact.points = points;
            if (!forA)
                for (ContactPoint& p : e.contact.points) p.normal = -p.normal;
            e.contact.impulse = forA ? t.impulse : -t.impulse;
            // The other side's velocity relative to this one: falling at −5 onto a static floor
            // gives +5.
            e.contact.relativeVelocity = VelocityOf(otherBody) - VelocityOf(myBody);
        }
        return e;
    }

    void Contacts() {
        std::map<PairKey, Touch> now;
        const int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            Body* b0 = BodyOf(m->getBody0());
            Body* b1 = BodyOf(m->getBody1());
            if (!b0 || !b1 || !b0->inWorld || !b1->inWorld) continue;
            const bool trigger = b0->kind == BodyKind::Trigger || b1->kind == BodyKind::Trigger;
            if (!trigger && !b0->IsDynamic() && !b1->IsDynamic()) continue;
            for (int k = 0; k < m->getNumContacts(); ++k) {
                const btManifoldPoint& pt = m->getContactPoint(k);
                // Bullet also keeps points for shapes that are merely near, so a manifold alone
                // does not mean a touch.
                if (pt.getDistance() > kTouchDistance) continue;
                Collider* c0 = b0->ColliderAt(pt.m_index0);
                Collider* c1 = b1->ColliderAt(pt.m_index1);
                if (!c0 || !c1) continue;
                // Bullet may name the bodies in either order, and sorting by serial gives a pair
                // the same key in every step. With serial 7 on body 0 and 3 on body 1 the key is
                // (3, 7), `a` is the collider on body 1, and the normal is turned round below.
                const bool swap = c1->serial_ < c0->serial_;
                Touch& t = now[swap ? PairKey{c1->serial_, c0->serial_} : PairKey{c0->serial_, c1->serial_}];
                t.a = swap ? c1 : c0;
                t.b = swap ? c0 : c1;
                t.trigger = trigger;
                if (trigger) continue;
                // Bullet's normal points from body 1 toward body 0; each side sees it pointing at itself.
                const Vector3 n = FromBt(pt.m_normalWorldOnB);
                const Vector3 onA = swap ? -n : n;
                const Vector3 mid =
                    (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
                t.points.push_back({mid, onA, pt.getDistance()});
                t.impulse += onA * pt.getAppliedImpulse();
            }
        }
        std::vector<Event> events;
        // Taken over even when nothing is delivered, so that saved exits neither pile up nor
        // arrive late.
        events.swap(pendingExits);
        if (self.deliverContacts) {
            auto prev = touching.begin();
            for (auto& [key, t] : now) {
                // Both maps are sorted by key, so one walk side by side finds the changes. If (1,
                // 2) and (3, 4) touched before and (3, 4) and (5, 6) do now, the events are exit,
                // stay, enter.
                for (; prev != touching.end() && prev->first < key; ++prev) AddExit(events, prev->second);
                const bool stays = prev != touching.end() && !(key < prev->first);
                if (stays) ++prev;
                const ContactKind kind =
                    t.trigger ? (stays ? ContactKind::TriggerStay : ContactKind::TriggerEnter)
                              : (stays ? ContactKind::CollisionStay : ContactKind::CollisionEnter);
                events.push_back(MakeEvent(kind, t, true, t.points));
                events.push_back(MakeEvent(kind, t, false, t.points));
            }
            for (; prev != touching.end(); ++prev) AddExit(events, prev->second);
        } else {
            events.clear();
        }
        // Done before delivery, because a hook may remove a collider, and EndContacts must then
        // find the current contacts. It also runs with delivery off, so a contact that lasts while
        // delivery is switched on arrives as a stay.
        touching.swap(now);
        Deliver(events);
    }

    void AddExit(std::vector<Event>& events, const Touch& t) const {
        const ContactKind kind = t.trigger ? ContactKind::TriggerExit : ContactKind::CollisionExit;
        events.push_back(MakeEvent(kind, t, true, {}));
        events.push_back(MakeEvent(kind, t, false, {}));
    }

    static void Deliver(const std::vector<Event>& events) {
        // Hooks may destroy, disable or change anything: every pointer is checked against its token,
        // and destroyed objects are skipped by SendContact.
        for (const Event& e : events) {
            if (e.selfAlive.expired() || e.otherAlive.expired()) continue;
            if (IsGoing(e.other->gameObject())) continue;  // destroyed by an earlier hook: nothing to meet
            Scene::SendContact(e.self->gameObject(), e.kind, e.contact);
            // Checked again because the first call may have destroyed something. This is how a
            // body's object hears the contacts of colliders on its child objects.
            if (e.bodyObject && !e.bodyAlive.expired() && !e.selfAlive.expired() && !e.otherAlive.expired())
                Scene::SendContact(e.bodyObject, e.kind, e.contact);
        }
    }

    // ---- queries ----

    void PrepareQuery() {
        // One full pass serves the rays of a frame unless a record is waiting to be built. Moving
        // a transform by hand afterwards does not by itself cause another; SyncTransforms does.
        bool dirty = lastQueryFrame != Time::frameCount;
        for (auto& b : bodies) dirty = dirty || (!b->suspended && (b->dirty || !b->inWorld));
        if (!dirty) return;
        lastQueryFrame = Time::frameCount;
        Prepare();
        world.updateAabbs();
    }

    // Collects the hits of one ray. A compound's colliders can sit on objects of different layers,
    // so its layers are tested for each part that is hit, while a plain body is ruled out
    // beforehand.
    struct RayCallback : btCollisionWorld::RayResultCallback {
        int mask = 0;
        bool hitTriggers = true;
        bool closest = true;
        btVector3 from, to;
        struct Found {
            float fraction;
            Collider* collider;
            const Body* body;
            btVector3 normal;
        };
        std::vector<Found> found;

        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const Body* b = BodyOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
            if (!b || b->colliders.empty()) return false;
            if (b->kind == BodyKind::Trigger && !hitTriggers) return false;
            if (!b->compound) return (mask >> (b->colliders.front()->gameObject()->layer & 31)) & 1;
            return true;  // per part below
        }

        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            const Body* b = BodyOf(r.m_collisionObject);
            // For a compound, Bullet reports the child's number as the triangle index; −1 stands
            // for the single shape of a plain body.
            const int part = b->compound && r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = b->ColliderAt(part);
            // Returning the fraction unchanged drops the hit without shortening the ray, so a
            // collider behind it can still be found.
            if (!c || !((mask >> (c->gameObject()->layer & 31)) & 1)) return m_closestHitFraction;
            btVector3 n = normalInWorldSpace
                              ? r.m_hitNormalLocal
                              : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            found.push_back({static_cast<float>(r.m_hitFraction), c, b, n.normalized()});
            m_collisionObject = r.m_collisionObject;
            // Shortens the ray so that farther bodies are skipped. When all hits are wanted, the
            // fraction stays at 1.
            if (closest) m_closestHitFraction = r.m_hitFraction;
            return m_closestHitFraction;
        }
    };

    std::vector<RaycastHit> Cast(const Ray& ray, float maxDistance, int mask,
                                 QueryTriggerInteraction triggers, bool closest) {
        std::vector<RaycastHit> hits;
        const float len = glm::length(ray.direction);
        // Written as negations so that NaN is turned away along with zero and negative values.
        if (!(len > 0) || !(maxDistance > 0)) return hits;
        PrepareQuery();
        // A ray of astronomic length loses all precision in Bullet: cap it far beyond any scene.
        const float reach = std::min(maxDistance, 1e5f);
        const Vector3 dir = ray.direction / len;
        RayCallback cb;
        cb.mask = mask;
        cb.hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                         (triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
        cb.closest = closest;
        // The GJK cast lands on the true surface; the default cast stops up to a few millimetres short.
        cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        cb.from = ToBt(ray.origin);
        cb.to = ToBt(ray.origin + dir * reach);
        world.rayTest(cb.from, cb.to, cb);
        // Even in closest mode there can be several hits, as Bullet may offer a far one before a
        // nearer one. Equal fractions go to the lower serial, which keeps the result repeatable.
        std::sort(cb.found.begin(), cb.found.end(), [](const auto& x, const auto& y) {
            return x.fraction != y.fraction ? x.fraction < y.fraction
                                            : x.collider->serial_ < y.collider->serial_;
        });
        for (const auto& f : cb.found) {
            RaycastHit h;
            h.collider = f.collider;
            h.rigidbody = f.body->kind == BodyKind::Static ? nullptr : f.body->rb;
            // The fraction counts along the capped ray: 0.25 of a reach of 50 is 12.5, whatever
            // the length of the direction passed in.
            h.distance = f.fraction * reach;
            h.point = ray.origin + dir * h.distance;
            h.normal = FromBt(f.normal);
            hits.push_back(h);
            if (closest) break;
        }
        return hits;
    }
};

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>(*this)) {}
PhysicsWorld::~PhysicsWorld() = default;

// With autoSimulation off this does nothing, and the world advances only through Step.
void PhysicsWorld::FixedStep(float dt) {
    if (autoSimulation) impl_->Step(dt);
}

void PhysicsWorld::Step(float dt) {
    impl_->Step(dt);
}

void PhysicsWorld::SyncTransforms() {
    // A value that matches no frame forces a full pass even if a query already ran in this one.
    impl_->lastQueryFrame = -1;
    impl_->PrepareQuery();
}

int PhysicsWorld::BodyCount() const {
    return impl_->world.getNumCollisionObjects();
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) {
    auto hits = impl_->Cast(ray, maxDistance, layerMask, triggers, true);
    // A miss leaves `hit` as it was.
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
    return impl_->Cast(ray, maxDistance, layerMask, triggers, false);
}

void PhysicsWorld::Add(Rigidbody* rb) {
    if (rb->body_) return;
    rb->world_ = this;
    // body_ has to be set before the loop, because OwningBody passes over bodies without a record.
    rb->body_ = impl_->NewBody(BodyKind::Rigid, rb->gameObject(), rb);
    // Colliders below it (up to another body) now belong to it.
    for (Collider* c : rb->gameObject()->GetComponentsInChildren<Collider>(true))
        if (c->body_ && impl_->OwningBody(c) == rb) {
            // Contacts are not ended here: they are keyed by collider serials, so a touch that
            // goes on is reported as a stay.
            impl_->Detach(c);
            impl_->Attach(c);
        }
}

void PhysicsWorld::Remove(Rigidbody* rb) {
    Body* body = static_cast<Body*>(rb->body_);
    if (!body) return;
    rb->pendingVelocity_ = FromBt(body->co->getLinearVelocity());
    rb->pendingAngularVelocity_ = FromBt(body->co->getAngularVelocity());
    // Copied, since Detach edits the record's own list. Triggers riding on the body join in
    // because their records point to it; they are gathered before the first Detach, which deletes
    // such records from `bodies`.
    std::vector<Collider*> riders = body->colliders;
    for (auto& b : impl_->bodies)
        if (b->kind == BodyKind::Trigger && b->rb == rb) riders.push_back(b->colliders.front());
    for (Collider* c : riders) impl_->Detach(c);
    impl_->DeleteBody(body);
    // Cleared before Attach, so that OwningBody looks further up and does not find this body
    // again.
    rb->body_ = nullptr;
    // Its colliders stay where they are: static, or part of a body further up.
    for (Collider* c : riders) {
        // An object being destroyed gets no new record. Its contacts end here, because
        // Remove(Collider) returns at once for a collider without one.
        if (IsGoing(c->gameObject()))
            impl_->EndContacts(c, false);
        else
            impl_->Attach(c);
    }
}

void PhysicsWorld::Add(Collider* c) {
    if (c->body_) return;
    c->world_ = this;
    // Given once and kept when the collider is removed and added again, so its place in the
    // contact order stays the same.
    if (c->serial_ == 0) c->serial_ = impl_->nextSerial++;
    impl_->Attach(c);
}

void PhysicsWorld::Remove(Collider* c) {
    if (!c->body_) return;
    impl_->EndContacts(c, !IsGoing(c->gameObject()));
    impl_->Detach(c);
}

// Only registers the hinge; EnsureJoints builds the constraint on a full pass, once the bodies are
// live. Adding the same hinge twice has no effect.
void PhysicsWorld::Add(HingeJoint* h) {
    for (auto& j : impl_->joints)
        if (j->hinge == h) return;
    h->world_ = this;
    auto joint = std::make_unique<Impl::Joint>();
    joint->hinge = h;
    h->joint_ = joint.get();
    impl_->joints.push_back(std::move(joint));
}

void PhysicsWorld::Remove(HingeJoint* h) {
    for (auto& j : impl_->joints)
        if (j->hinge == h) impl_->DropConstraint(*j);
    std::erase_if(impl_->joints, [h](const auto& j) { return j->hinge == h; });
    h->joint_ = nullptr;
}

void PhysicsWorld::JointChanged(HingeJoint* h) {
    for (auto& j : impl_->joints)
        if (j->hinge == h) j->dirty = true;
}

void PhysicsWorld::OnComponentDestroyed(Component* component) {
    // Normally OnDisable has already let go; this covers anything still registered.
    if (auto* c = dynamic_cast<Collider*>(component); c && c->world_ == this) {
        impl_->EndContacts(c, false);
        impl_->Detach(c);
    } else if (auto* rb = dynamic_cast<Rigidbody*>(component); rb && rb->world_ == this) {
        Remove(rb);
        for (auto& j : impl_->joints)
            if (j->hinge->connectedBody == rb) {
                // Hinges elsewhere may still name this body; clearing the pointer keeps
                // EnsureJoints from following it after the body is gone.
                impl_->DropConstraint(*j);
                j->hinge->connectedBody = nullptr;
            }
    } else if (auto* h = dynamic_cast<HingeJoint*>(component); h && h->world_ == this) {
        Remove(h);
    }
}

// ---- component operations that reach into the Bullet world ----

float HingeJoint::angle() const {
    auto* j = static_cast<PhysicsWorld::Impl::Joint*>(joint_);
    // A hinge without a constraint, as before its first full pass, reads as 0 degrees.
    if (!j || !j->constraint) return 0;
    return PhysicsWorld::Impl::HingeAngle(*j->constraint) * math::kRad2Deg;
}

// Takes the transform's pose as a jump. The interpolation transform is set too, so unlike in
// SyncPose even a kinematic body gains no velocity from it, and the remembered pose keeps the next
// SyncPose from seeing a second move.
void Rigidbody::Teleport() {
    auto* b = static_cast<Body*>(body_);
    if (!b) return;
    const Transform& t = transform();
    b->lastPos = t.position();
    b->lastRot = t.rotation();
    const btTransform pose(ToBt(b->lastRot), ToBt(b->lastPos));
    b->co->setWorldTransform(pose);
    b->co->setInterpolationWorldTransform(pose);
    if (b->inWorld) {
        world_->impl().world.updateSingleAabb(b->co.get());
        b->co->activate(true);
    }
}
