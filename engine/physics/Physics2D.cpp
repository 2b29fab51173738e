/*
 * Mirrors a scene's 2D components into a Box2D world, steps it and copies the result back to the
 * transforms. Enabling a component only registers it with a Body2D record; the Box2D bodies and
 * fixtures are made later by Prepare, which runs ahead of steps and queries. A step then writes
 * poses back, compares the touching pairs with those of the step before and sends contact events.
 * Components hold untyped pointers to their record and fixture, so Add and Remove must keep those,
 * the record list and the touch map in agreement.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BodyLife.h"
#include "engine/physics/Physics.h"

namespace {
b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}
float ZAngle(Quaternion q) {
    // Turn about Z of a rotation in the plane (radians).
    const Vector3 right = q * Vector3(1, 0, 0);
    // The result lies within -π to π; a quarter turn counter-clockwise moves the X axis to (0, 1)
    // and gives π/2.
    return std::atan2(right.y, right.x);
}
}  // namespace

using physics_detail::IsGoing;
using physics_detail::kMinExtent;

// One simulated body and the colliders riding on it. rb is null for a lone static collider, and
// body stays null until the first Build. built and builtLocal run parallel to colliders and record
// what the fixtures were made from, so Prepare can spot changes. lastPos and lastRot are the pose
// last exchanged with the transform.
struct Body2D {
    Rigidbody2D* rb = nullptr;
    GameObject* object = nullptr;
    b2Body* body = nullptr;
    std::vector<Collider2D*> colliders;
    std::vector<Collider2D::Shape> built;
    std::vector<Vector2> builtLocal;
    bool dirty = true;
    bool suspended = false;
    RigidbodyType2D type = RigidbodyType2D::Static;
    Vector3 lastPos{0};
    Quaternion lastRot{1, 0, 0, 0};
};

struct PhysicsWorld2D::Impl : b2ContactFilter {
    // A touching pair, with a the collider of the smaller serial, so that a pair has one key
    // whichever way round Box2D reports it.
    struct Touch {
        Collider2D* a;
        Collider2D* b;
        bool trigger;
        std::vector<ContactPoint> points;  // as seen by a
    };
    PhysicsWorld2D& self;
    b2World world{b2Vec2(0, -9.81f)};
    // Held by pointer because the components' body_ and Box2D's user data keep raw addresses of
    // the records, which must survive growth of the vector.
    std::vector<std::unique_ptr<Body2D>> bodies;
    // The pairs found by the last step, keyed by the two serials, smaller first. Colliders must be
    // taken out through EndContacts before they die, as the entries hold plain pointers.
    std::map<std::pair<long long, long long>, Touch> touching;
    long long nextSerial = 1;
    long long lastQueryFrame = -1;

    explicit Impl(PhysicsWorld2D& owner) : self(owner) { world.SetContactFilter(this); }
    ~Impl() override {
        for (auto& b : bodies)
            if (b->body) world.DestroyBody(b->body);
    }

    static Collider2D* ColliderOf(b2Fixture* f) {
        return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
    }
    static Body2D* BodyOf(b2Body* b) { return reinterpret_cast<Body2D*>(b->GetUserData().pointer); }

    // Box2D asks this before it creates a contact. It replaces the library's default filter, so
    // only the shared layer matrix decides here, for triggers as well as solid colliders.
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        return a && b && Physics::LayersCollide(a->gameObject()->layer, b->gameObject()->layer);
    }

    // Finds the nearest body at or above the collider. A Rigidbody2D without a record is passed
    // over, so with a disabled one on the parent the search goes on to the grandparent.
    Rigidbody2D* Owning(Collider2D* c) const {
        for (GameObject* o = c->gameObject(); o; o = o->parent())
            if (auto* rb = o->GetComponent<Rigidbody2D>(); rb && rb->body_) return rb;
        return nullptr;
    }

    Body2D* NewBody(GameObject* object, Rigidbody2D* rb) {
        auto b = std::make_unique<Body2D>();
        b->object = object;
        b->rb = rb;
        Body2D* raw = b.get();
        bodies.push_back(std::move(b));
        return raw;
    }

    // Joins the owning body's record, or makes a static record for this collider alone. No fixture
    // is made yet; the dirty flag leaves that to the next Prepare.
    void Attach(Collider2D* c) {
        Rigidbody2D* rb = Owning(c);
        Body2D* b = rb ? static_cast<Body2D*>(rb->body_) : NewBody(c->gameObject(), nullptr);
        c->body_ = b;
        b->colliders.push_back(c);
        b->dirty = true;
    }

    void DropFixtures(Body2D& b) {
        for (Collider2D* c : b.colliders)
            if (c->fixture_ && b.body) {
                b.body->DestroyFixture(static_cast<b2Fixture*>(c->fixture_));
                c->fixture_ = nullptr;
            }
    }

    void Detach(Collider2D* c) {
        auto* b = static_cast<Body2D*>(c->body_);
        if (!b) return;
        if (c->fixture_ && b->body) b->body->DestroyFixture(static_cast<b2Fixture*>(c->fixture_));
        c->fixture_ = nullptr;
        c->body_ = nullptr;
        std::erase(b->colliders, c);
        b->dirty = true;
        // A static record lives only as long as its collider, while a Rigidbody2D's record may
        // stay with no colliders. The record may be freed here, so nothing may use b afterwards.
        if (!b->rb && b->colliders.empty()) DeleteBody(b);
    }

    void DeleteBody(Body2D* b) {
        // DestroyBody frees the fixtures along with the body, so the colliders' pointers to them
        // are cleared first. The record itself goes on the last line; callers must have cleared or
        // must then clear any body_ that points to it.
        for (Collider2D* c : b->colliders) c->fixture_ = nullptr;
        if (b->body) world.DestroyBody(b->body);
        std::erase_if(bodies, [b](const auto& p) { return p.get() == b; });
    }

    // Forgets the collider's pairs without an exit event, since Contacts sends exits only for
    // pairs still in the map.
    void EndContacts(Collider2D* c) {
        for (auto it = touching.begin(); it != touching.end();)
            it = (it->second.a == c || it->second.b == c) ? touching.erase(it) : std::next(it);
    }

    void Shapes(const Body2D& b, std::vector<Collider2D::Shape>& shapes, std::vector<Vector2>& local) const {
        shapes.clear();
        local.clear();
        const Transform& bt = b.object->transform();
        for (Collider2D* c : b.colliders) {
            shapes.push_back(c->MakeShape(c->transform().lossyScale()));
            Vector2 rel{0};
            if (c->gameObject() != b.object) {
                // Turns the world offset into the body's axes. For a body at (2, 0) turned by 90°
                // and a child at (2, 3), the offset (0, 3) becomes (3, 0). Scale is not divided
                // out, because Box2D bodies have none and MakeShape has already applied it to the
                // sizes.
                const Vector3 d = glm::inverse(bt.rotation()) * (c->transform().position() - bt.position());
                rel = {d.x, d.y};
            }
            local.push_back(rel);
        }
    }

    // Creates the Box2D body on first use and remakes its fixtures on every call. A rebuild keeps
    // the body and so its velocity. It also leaves the touch map alone: that is keyed by serial
    // and not by fixture, so a touch that lasts through a rebuild goes on as a stay.
    void Build(Body2D& b) {
        const Transform& t = b.object->transform();
        b.type = b.rb ? b.rb->bodyType : RigidbodyType2D::Static;
        if (!b.body) {
            b2BodyDef def;
            def.position = b2Vec2(t.position().x, t.position().y);
            def.angle = ZAngle(t.rotation());
            // BodyOf casts this back, so the record must not move while the body exists.
            def.userData.pointer = reinterpret_cast<uintptr_t>(&b);
            // Hands over the velocity that was set, or saved by Remove, while there was no Box2D
            // body.
            if (b.rb) def.linearVelocity = ToB2(b.rb->pendingVelocity_);
            b.body = world.CreateBody(&def);
        }
        DropFixtures(b);
        b.body->SetType(b.type == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                        : b.type == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                               : b2_staticBody);
        Shapes(b, b.built, b.builtLocal);
        float area = 0;
        for (size_t i = 0; i < b.colliders.size(); ++i) {
            const Collider2D::Shape& s = b.built[i];
            const b2Vec2 center = ToB2(b.builtLocal[i] + s.center);
            // Both shapes may live on the stack, since CreateFixture copies the one it is given.
            b2PolygonShape box;
            b2CircleShape circle;
            b2FixtureDef fd;
            if (s.circle) {
                // The lower bound keeps a collider of zero size or zero scale from becoming a
                // degenerate shape; the area below uses the same bounded sizes.
                circle.m_radius = std::max(s.radius, kMinExtent);
                circle.m_p = center;
                fd.shape = &circle;
                area += 3.14159265f * circle.m_radius * circle.m_radius;
            } else {
                box.SetAsBox(std::max(s.halfSize.x, kMinExtent), std::max(s.halfSize.y, kMinExtent), center,
                             0);
                fd.shape = &box;
                area += 4 * std::max(s.halfSize.x, kMinExtent) * std::max(s.halfSize.y, kMinExtent);
            }
            Collider2D* c = b.colliders[i];
            fd.isSensor = c->isTrigger;
            fd.friction = c->friction;
            fd.restitution = c->bounciness;
            fd.density = 1;
            fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
            c->fixture_ = b.body->CreateFixture(&fd);
        }
        if (b.rb && b.type == RigidbodyType2D::Dynamic) {
            // The mass is the body's setting, whatever the shapes' area.
            b2MassData md;
            b.body->GetMassData(&md);
            // With density 1 the computed mass equals the area. A 2 by 1 box has mass 2, so a
            // setting of 6 gives a scale of 3, and the inertia triples with the mass. This has to
            // follow the fixtures, because adding one makes Box2D recompute the mass. Without
            // colliders the area is 0, so the division is skipped and the inertia is a tenth of
            // the mass.
            const float scale = area > 0 ? b.rb->mass / md.mass : 1;
            md.mass = b.rb->mass;
            md.I = area > 0 ? md.I * scale : b.rb->mass * 0.1f;
            b.body->SetMassData(&md);
        }
        b.dirty = false;
    }

    // Brings the Box2D world up to date with the components. The order matters: suspension is
    // settled first, then the fixtures are rebuilt if needed, and only then are settings and pose
    // applied, as they need the body that Build creates.
    void Prepare() {
        world.SetGravity(ToB2(Physics2D::gravity));
        std::vector<Collider2D::Shape> shapes;
        std::vector<Vector2> local;
        for (auto& bp : bodies) {
            Body2D& b = *bp;
            const bool going = IsGoing(b.object);
            // Acts only when the state flips. Pairs are forgotten before the body is disabled, so
            // no exit is sent for them, and a body that comes back and still touches something
            // starts with an enter.
            if (going != b.suspended) {
                b.suspended = going;
                for (Collider2D* c : b.colliders)
                    if (going) EndContacts(c);
                if (b.body) b.body->SetEnabled(!going);
            }
            // A suspended record keeps its dirty flag and is built once it returns.
            if (b.suspended) continue;
            if (!b.dirty) {
                Shapes(b, shapes, local);
                // Comparing with the last build catches edits of size, offset, scale, child
                // position or body type, none of which notify the world.
                if (shapes != b.built || local != b.builtLocal || (b.rb && b.rb->bodyType != b.type))
                    b.dirty = true;
            }
            if (b.dirty) Build(b);
            if (b.rb) {
                b.body->SetGravityScale(b.rb->gravityScale);
                b.body->SetLinearDamping(b.rb->drag);
                b.body->SetAngularDamping(b.rb->angularDrag);
                b.body->SetFixedRotation(b.rb->freezeRotation);
            }
            const Transform& t = b.object->transform();
            const Vector3 p = t.position();
            const Quaternion q = t.rotation();
            // A pose that differs from the last exchanged one was set from outside the simulation,
            // so the body is moved there. An exact comparison works because Step stores what it
            // wrote. The body is woken because Box2D would otherwise leave a sleeping one resting
            // at its new place.
            if (p != b.lastPos || q != b.lastRot) {
                b.lastPos = p;
                b.lastRot = q;
                b.body->SetTransform(b2Vec2(p.x, p.y), ZAngle(q));
                b.body->SetAwake(true);
            }
        }
    }

    void Step(float dt) {
        if (dt <= 0) return;
        Prepare();
        // The solver runs 8 velocity and 3 position iterations.
        world.Step(dt, 8, 3);
        for (auto& bp : bodies) {
            Body2D& b = *bp;
            if (b.suspended || b.type != RigidbodyType2D::Dynamic || !b.body->IsAwake()) continue;
            Transform& t = b.object->transform();
            const Vector3 old = t.position();
            const b2Vec2 p = b.body->GetPosition();
            // Depth is not simulated, so the object keeps its own Z.
            t.SetPosition(Vector3(p.x, p.y, old.z));
            t.SetRotation(math::AngleAxis(b.body->GetAngle() * math::kRad2Deg, Vector3(0, 0, 1)));
            // Read back from the transform and not taken from Box2D: going through a parent can
            // round the values, and Prepare would mistake the difference for an outside move.
            b.lastPos = t.position();
            b.lastRot = t.rotation();
        }
        Contacts();
    }

    // Builds the current set of touching pairs, derives enter, stay and exit by comparing it with
    // the previous set, and sends the events last.
    void Contacts() {
        std::map<std::pair<long long, long long>, Touch> now;
        for (b2Contact* k = world.GetContactList(); k; k = k->GetNext()) {
            if (!k->IsTouching() || !k->IsEnabled()) continue;
            Collider2D* a = ColliderOf(k->GetFixtureA());
            Collider2D* b = ColliderOf(k->GetFixtureB());
            if (!a || !b) continue;
            const bool swap = b->serial_ < a->serial_;
            Touch t{swap ? b : a, swap ? a : b, a->isTrigger || b->isTrigger, {}};
            if (!t.trigger) {
                // Triggers skip this, as Box2D computes no contact points for sensors.
                b2WorldManifold wm;
                k->GetWorldManifold(&wm);
                // Box2D's normal points from A to B; each side sees it pointing at itself.
                const Vector3 n(swap ? wm.normal.x : -wm.normal.x, swap ? wm.normal.y : -wm.normal.y, 0);
                for (int i = 0; i < k->GetManifold()->pointCount; ++i)
                    t.points.push_back({Vector3(wm.points[i].x, wm.points[i].y, 0), n, wm.separations[i]});
            }
            now[{t.a->serial_, t.b->serial_}] = std::move(t);
        }
        // A queued notification for one side of a pair. The weak tokens tell at delivery whether
        // an earlier event's handler has destroyed either collider.
        struct Event {
            ContactKind kind;
            Collider2D* self;
            Collider2D* other;
            std::weak_ptr<const void> selfAlive, otherAlive;
            Contact contact;
        };
        std::vector<Event> events;
        auto add = [&events](const Touch& t, bool enter, bool exit, bool stays) {
            // Each side gets its own event. The points are stored as seen by a, so b's copy has
            // its normals reversed; if a sees (0, 1), b sees (0, -1).
            for (int side = 0; side < 2; ++side) {
                Collider2D* me = side == 0 ? t.a : t.b;
                Collider2D* other = side == 0 ? t.b : t.a;
                ContactKind kind = t.trigger ? ContactKind::TriggerStay : ContactKind::CollisionStay;
                if (enter) kind = t.trigger ? ContactKind::TriggerEnter : ContactKind::CollisionEnter;
                if (exit) kind = t.trigger ? ContactKind::TriggerExit : ContactKind::CollisionExit;
                (void)stays;
                Event e{kind, me, other, me->AliveToken(), other->AliveToken(), {}};
                e.contact.other = other->gameObject();
                e.contact.otherCollider = other;
                e.contact.otherTag = other->gameObject()->tag;
                // A pair that has parted has no current points, so exits carry none.
                if (!exit) e.contact.points = t.points;
                if (side == 1)
                    for (ContactPoint& p : e.contact.points) p.normal = -p.normal;
                events.push_back(std::move(e));
            }
        };
        for (auto& [key, t] : now) add(t, !touching.count(key), false, touching.count(key) > 0);
        for (auto& [key, t] : touching)
            if (!now.count(key)) add(t, false, true, false);
        // The new set is installed before any handler runs, so a handler that disables a collider
        // removes its pairs from the set the next step compares with.
        touching.swap(now);
        for (const Event& e : events) {
            // The tokens are tested first because the last test dereferences other.
            if (e.selfAlive.expired() || e.otherAlive.expired() || IsGoing(e.other->gameObject())) continue;
            Scene::SendContact(e.self->gameObject(), e.kind, e.contact);
            Rigidbody2D* rb = e.self->attachedRigidbody();
            // A collider on a child object also reports to the object of its body. When both are
            // the same object, the test avoids a second message.
            if (rb && rb->gameObject() != e.self->gameObject() && !e.selfAlive.expired())
                Scene::SendContact(rb->gameObject(), e.kind, e.contact);
        }
    }

    // Synchronizes at the first query of a frame and later in that frame only if a record is
    // dirty, so a transform moved between two queries of one frame may go unseen by the second.
    // Suspended records don't count: Prepare leaves them dirty, and they would force a full pass
    // on every query.
    void PrepareQuery() {
        if (lastQueryFrame == Time::frameCount) {
            bool dirty = false;
            for (auto& b : bodies) dirty = dirty || (b->dirty && !b->suspended);
            if (!dirty) return;
        }
        lastQueryFrame = Time::frameCount;
        Prepare();
    }

    static bool Accepts(const Collider2D* c, int mask) {
        if (!c || (c->isTrigger && !Physics2D::queriesHitTriggers)) return false;
        // Masking with 31 keeps the shift within the 32 bits of the mask.
        return (mask >> (c->gameObject()->layer & 31)) & 1;
    }

    std::vector<Collider2D*> PointAll(Vector2 point, int mask) {
        PrepareQuery();
        struct Query : b2QueryCallback {
            b2Vec2 p;
            int mask;
            std::vector<Collider2D*> found;
            bool ReportFixture(b2Fixture* f) override {
                Collider2D* c = ColliderOf(f);
                if (Accepts(c, mask) && f->TestPoint(p)) found.push_back(c);
                return true;
            }
        } q;
        q.p = ToB2(point);
        q.mask = mask;
        b2AABB box;
        // The tiny box only gathers candidates from Box2D's tree; TestPoint decides whether the
        // point is really inside.
        box.lowerBound = q.p - b2Vec2(1e-4f, 1e-4f);
        box.upperBound = q.p + b2Vec2(1e-4f, 1e-4f);
        world.QueryAABB(&q, box);
        // Box2D reports fixtures in tree order, so sorting by serial makes the answer repeatable
        // and puts the first registered collider in front.
        std::sort(q.found.begin(), q.found.end(), [](auto* x, auto* y) { return x->serial_ < y->serial_; });
        q.found.erase(std::unique(q.found.begin(), q.found.end()), q.found.end());
        return q.found;
    }

    RaycastHit2D Ray(Vector2 origin, Vector2 direction, float distance, int mask) {
        RaycastHit2D hit;
        const float len = glm::length(direction);
        // The start point is tested separately because Box2D's ray casts don't report a shape that
        // contains the origin. Such a hit has distance 0 and a normal facing back along the ray,
        // or zero for a zero direction.
        auto inside = PointAll(origin, mask);
        if (!inside.empty()) {
            hit.collider = inside.front();
            hit.point = origin;
            hit.normal = len > 0 ? -direction / len : Vector2(0);
            return hit;
        }
        // Written as negations so that NaN is turned away as well.
        if (!(len > 0) || !(distance > 0)) return hit;
        // The default distance of 1e30 would ruin the precision of Box2D's float arithmetic, so
        // rays end at 100000 units.
        const float reach = std::min(distance, 1e5f);
        struct Cast : b2RayCastCallback {
            int mask;
            RaycastHit2D best;
            // Fractions run from 0 to 1, so the first accepted hit always replaces this. An equal
            // fraction therefore means best.collider is already set.
            float bestFraction = 2;
            float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
                Collider2D* c = ColliderOf(f);
                if (!Accepts(c, mask)) return -1;  // ignore and go on
                if (fraction < bestFraction ||
                    (fraction == bestFraction && c->serial_ < best.collider->serial_)) {
                    bestFraction = fraction;
                    best.collider = c;
                    best.point = FromB2(p);
                    best.normal = FromB2(n);
                    best.fraction = fraction;
                }
                // Returning the fraction shortens the ray to this hit, so Box2D need not report
                // farther ones.
                return fraction;
            }
        } cast;
        cast.mask = mask;
        const Vector2 dir = direction / len;
        world.RayCast(&cast, ToB2(origin), ToB2(origin + dir * reach));
        if (cast.best.collider) {
            hit = cast.best;
            // The fraction is relative to the shortened reach, not to the distance asked for: 0.25
            // of a reach of 10 is 2.5.
            hit.distance = hit.fraction * reach;
        }
        return hit;
    }
};

// ---- components ----

void Rigidbody2D::OnEnable() {
    world_ = &scene()->GetSystem<PhysicsWorld2D>();
    world_->Add(this);
}
void Rigidbody2D::OnDisable() {
    if (world_) world_->Remove(this);
}

// Null both without a record and between registration and the first Prepare; the accessors below
// then fall back to stored values or the transform.
static b2Body* LiveBody(void* body) {
    return body ? static_cast<Body2D*>(body)->body : nullptr;
}

Vector2 Rigidbody2D::velocity() const {
    if (b2Body* b = LiveBody(body_)) return FromB2(b->GetLinearVelocity());
    return pendingVelocity_;
}
void Rigidbody2D::SetVelocity(Vector2 v) {
    if (b2Body* b = LiveBody(body_))
        b->SetLinearVelocity(ToB2(v));
    else
        pendingVelocity_ = v;
}
float Rigidbody2D::angularVelocity() const {
    b2Body* b = LiveBody(body_);
    return b ? b->GetAngularVelocity() * math::kRad2Deg : 0;
}
void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (b2Body* b = LiveBody(body_)) b->SetAngularVelocity(degreesPerSecond * math::kDeg2Rad);
}
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    b2Body* b = LiveBody(body_);
    if (!b) {
        // Before the body exists an impulse becomes a velocity change, so 6 on a mass of 2 adds 3.
        // A plain Force has no step to act over and adds nothing. The lower bound avoids division
        // by a zero mass.
        pendingVelocity_ += mode == ForceMode2D::Impulse ? force / std::max(mass, 1e-6f) : Vector2(0);
        return;
    }
    if (mode == ForceMode2D::Impulse)
        b->ApplyLinearImpulseToCenter(ToB2(force), true);
    else
        b->ApplyForceToCenter(ToB2(force), true);
}
Vector2 Rigidbody2D::position() const {
    if (b2Body* b = LiveBody(body_)) return FromB2(b->GetPosition());
    const Vector3 p = transform().position();
    return {p.x, p.y};
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // A registered collider answers from its record, which gives null for a static one; otherwise
    // the hierarchy is searched.
    if (auto* b = static_cast<Body2D*>(body_)) return b->rb;
    return gameObject()->GetComponentInParent<Rigidbody2D>();
}
bool Collider2D::OverlapPoint(Vector2 point) const {
    if (!world_ || !fixture_) return false;
    world_->impl_->PrepareQuery();
    // PrepareQuery may have rebuilt the body and replaced the fixture, so the pointer is read
    // again.
    return fixture_ && static_cast<b2Fixture*>(fixture_)->TestPoint(ToB2(point));
}
void Collider2D::OnEnable() {
    world_ = &scene()->GetSystem<PhysicsWorld2D>();
    world_->Add(this);
}
void Collider2D::OnDisable() {
    if (world_) world_->Remove(this);
}

Collider2D::Shape BoxCollider2D::MakeShape(Vector3 s) const {
    Shape shape;
    // A mirrored scale must not give a negative size, but it does move the centre to the other
    // side. Size (2, 1) and offset (1, 0) under scale (-3, 2) give half sizes (3, 1) and centre
    // (-3, 0).
    shape.halfSize = Vector2(std::fabs(size.x * s.x), std::fabs(size.y * s.y)) * 0.5f;
    shape.center = offset * Vector2(s.x, s.y);
    return shape;
}
Collider2D::Shape CircleCollider2D::MakeShape(Vector3 s) const {
    Shape shape;
    shape.circle = true;
    shape.radius = std::fabs(radius) * std::max(std::fabs(s.x), std::fabs(s.y));
    shape.center = offset * Vector2(s.x, s.y);
    return shape;
}

// ---- world ----

PhysicsWorld2D::PhysicsWorld2D(Scene&) : impl_(std::make_unique<Impl>(*this)) {}
PhysicsWorld2D::~PhysicsWorld2D() = default;

void PhysicsWorld2D::Step(float dt) {
    impl_->Step(dt);
}
Collider2D* PhysicsWorld2D::OverlapPoint(Vector2 point, int layerMask) {
    auto all = impl_->PointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}
std::vector<Collider2D*> PhysicsWorld2D::OverlapPointAll(Vector2 point, int layerMask) {
    return impl_->PointAll(point, layerMask);
}
RaycastHit2D PhysicsWorld2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    return impl_->Ray(origin, direction, distance, layerMask);
}

// Registers the body and takes over colliders already registered at or below its object. body_ has
// to be set before the loop, since Owning ignores a body without a record; colliders that belong
// to a nearer body stay there.
void PhysicsWorld2D::Add(Rigidbody2D* rb) {
    if (rb->body_) return;
    rb->world_ = this;
    Body2D* body = impl_->NewBody(rb->gameObject(), rb);
    rb->body_ = body;
    body->dirty = true;
    for (Collider2D* c : rb->gameObject()->GetComponentsInChildren<Collider2D>(true))
        if (c->body_ && impl_->Owning(c) == rb) {
            impl_->Detach(c);
            impl_->Attach(c);
        }
}

void PhysicsWorld2D::Remove(Rigidbody2D* rb) {
    auto* body = static_cast<Body2D*>(rb->body_);
    if (!body) return;
    // Saved so that a body enabled again resumes at this velocity.
    if (body->body) rb->pendingVelocity_ = FromB2(body->body->GetLinearVelocity());
    // A copy, because Detach erases from the record's own list.
    std::vector<Collider2D*> riders = body->colliders;
    for (Collider2D* c : riders) impl_->Detach(c);
    impl_->DeleteBody(body);
    // Must precede Attach below, or Owning would find this body again and hand out the freed
    // record. Riders that remain move to an outer body or become static, and keep their touch
    // pairs for the next step to continue or end.
    rb->body_ = nullptr;
    for (Collider2D* c : riders) {
        if (IsGoing(c->gameObject()))
            impl_->EndContacts(c);
        else
            impl_->Attach(c);
    }
}

void PhysicsWorld2D::Add(Collider2D* c) {
    if (c->body_) return;
    c->world_ = this;
    // Given once and kept when the collider is disabled and enabled again, so its place in the
    // ordering lasts; 0 means none yet.
    if (c->serial_ == 0) c->serial_ = impl_->nextSerial++;
    impl_->Attach(c);
}

void PhysicsWorld2D::Remove(Collider2D* c) {
    impl_->EndContacts(c);
    impl_->Detach(c);
}

// Covers components destroyed while still registered. One already removed is harmless here,
// because Detach and Remove return early on a null body_.
void PhysicsWorld2D::OnComponentDestroyed(Component* component) {
    if (auto* c = dynamic_cast<Collider2D*>(component); c && c->world_ == this) Remove(c);
    if (auto* rb = dynamic_cast<Rigidbody2D*>(component); rb && rb->world_ == this) Remove(rb);
}

// ---- queries on the active scene ----

namespace {
PhysicsWorld2D* ActiveWorld2D() {
    Scene* scene = SceneManager::GetActiveScene();
    return scene ? &scene->GetSystem<PhysicsWorld2D>() : nullptr;
}
}  // namespace

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    PhysicsWorld2D* w = ActiveWorld2D();
    return w ? w->OverlapPoint(point, layerMask) : nullptr;
}
std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    PhysicsWorld2D* w = ActiveWorld2D();
    return w ? w->OverlapPointAll(point, layerMask) : std::vector<Collider2D*>{};
}
RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    PhysicsWorld2D* w = ActiveWorld2D();
    return w ? w->Raycast(origin, direction, distance, layerMask) : RaycastHit2D{};
}
void Physics2D::Reset() {
    // Worlds copy this value at their next Prepare. The layer matrix is not touched here;
    // Physics::Reset clears it.
    gravity = {0, -9.81f};
    queriesHitTriggers = true;
}
