/*
 * Builds the lane runner's scene in code: camera, light, display, sounds, turbo button, spawners,
 * pools, sky, drone and runner. BuildGame01Scene runs the builders in turn and then links their
 * components, because several of them refer to one another. The template functions make no object
 * when called; they return a callable that a spawner, the pool manager or the play manager holds,
 * and that builds a new object under a given parent when run. Some object names matter beyond
 * display, since the animation tracks find their targets by them.
 */
#include "games/g01/Scene01.h"

#include <array>
#include <string>

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "gameframe/CurvedWorldScript.h"
#include "gameframe/FrameScene.h"
#include "gameframe/FrameSceneKit.h"
#include "games/g01/DriverCommands01.h"
#include "games/g01/AudioManager01Script.h"
#include "games/g01/CanvasManager01Script.h"
#include "games/g01/CloudsMovemnt01Script.h"
#include "games/g01/DroneController01Script.h"
#include "games/g01/ExplosionEffect01Script.h"
#include "games/g01/GameManager01Script.h"
#include "games/g01/GetPoint01Script.h"
#include "games/g01/ImgAdvertising01Script.h"
#include "games/g01/LookAtTarget01Script.h"
#include "games/g01/Obstacle01Script.h"
#include "games/g01/Parent01Script.h"
#include "games/g01/PlayerController01Script.h"
#include "games/g01/PnlPunteggioFinale01Script.h"
#include "games/g01/PoolerManager01Script.h"
#include "games/g01/PowerUp01Script.h"
#include "games/g01/RandomTransform01Script.h"
#include "games/g01/SpawnerObstacles01Script.h"
#include "games/g01/SpawnerTerrain01Script.h"
#include "games/g01/Timer01Script.h"
#include "games/g01/TouchPlayerController01Script.h"
#include "games/g01/Turbo01Script.h"
#include "games/g01/TxtPunteggioOttenuto01Script.h"

using namespace framekit;

namespace {

// ---------------------------------------------------------------- look

const Color kSky = Color::FromBytes(0x8e, 0xc9, 0xf0);
const Color kRoad = Color::FromBytes(0x4a, 0x4f, 0x5c);
const Color kKerb = Color::FromBytes(0xe8, 0xe8, 0xe8);
const Color kLine = Color::FromBytes(0xf4, 0xf1, 0xde);
// Even tile indices take the first shade and odd ones the second.
const Color kGrass[] = {Color::FromBytes(0x6c, 0xbf, 0x5a), Color::FromBytes(0x5d, 0xb0, 0x4e)};
const Color kRobot = Color::FromBytes(0xf2, 0xf4, 0xf7), kRobotAccent = Color::FromBytes(0x3d, 0x8b, 0xe8);
const Color kEnemy = Color::FromBytes(0x6b, 0x3f, 0xa0), kEnemyEye = Color::FromBytes(0xff, 0xd2, 0x3f);

/// Length of a road tile (the spacing of the road: three times its dash).
constexpr float kTileLength = 12;
/// Where the item spawner stands: behind the runner, at the items' height. Items appear 80 ahead.
const Vector3 kSpawnerObstacles{0, 1.609f, -8};
/// Where the road spawner's zone stands: behind the camera, below the road.
const Vector3 kSpawnerTerrain{0, -1.5f, -20};

// Makes a new material on each call, so parts share one where the same pointer is passed to them.
// The runner, the drone and the turbo streaks pass false for `curved`; the road, the items, the
// enemies and the finish line keep the default.
std::shared_ptr<Material> Mat(Color color, bool curved = true) {
    auto material = Material::Create(color);
    material->curvedWorld = curved;
    return material;
}

/// A primitive's renderer-only object.
GameObject* Part(Scene& scene, PrimitiveType type, std::string name, GameObject* parent, Vector3 at, Vector3 scale,
                 std::shared_ptr<Material> material) {
    GameObject* object = CreatePrimitive(scene, type, std::move(name), parent);
    // Position and scale are in the parent's space, so a part follows whatever moves or turns its
    // parent.
    object->transform().localPosition = at;
    object->transform().localScale = scale;
    // The material is shared, not copied: changing it later changes each part that was given the
    // same pointer.
    object->GetComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
    return object;
}

/// A body that moves with the world: the mover and a kinematic body, so that the static trigger
/// zones (the sword's reach, the runner, the hand-back zones) meet it.
Obstacle01Script* MakeMover(GameObject* root, std::string type, std::string tag) {
    // The tag and the type are separate marks. `typeObstacle` is the key lane01::ScoreOf looks up,
    // so a colour name or "Advertising" has a score, while "Enemy" and "Terrain" find none. The
    // mover is returned for callers that have more to set on it, such as an enemy's side.
    root->tag = std::move(tag);
    auto* mover = root->AddComponent<Obstacle01Script>();
    mover->typeObstacle = std::move(type);
    auto* body = root->AddComponent<Rigidbody>();
    // Kinematic and free of gravity, so the physics step neither drops the body nor pushes it away
    // on contact.
    body->isKinematic = true;
    body->useGravity = false;
    return mover;
}

// ---------------------------------------------------------------- templates

// A coloured item: the root travels (mover, body, box); its visual child spins. Three shapes per
// colour, the colour's piece art on every face.
Template ItemTemplate(lane01::ItemColor color, int shape) {
    // Captured by value, because the callable is kept and run after this function has returned.
    return [color, shape](Scene& scene, GameObject* parent) {
        GameObject* root = scene.CreateObject(std::string("Item") + lane01::ColorName(color), parent);
        MakeMover(root, lane01::ColorName(color), "Obstacle");
        // The box sits on the root and so keeps its orientation while the visual child spins.
        root->AddComponent<BoxCollider>()->size = Vector3(0.6f);
        // Indexed by the value of ItemColor, so the order has to follow that enum: red, green,
        // yellow, blue.
        static const char* art[] = {"Sprites/Games/G01/ElementoRosso", "Sprites/Games/G01/ElementoVerde",
                                    "Sprites/Games/G01/ElementoGiallo", "Sprites/Games/G01/ElementoBlu"};
        auto material = Mat(Color::White());
        // Without the picture the item is still built, in plain white.
        if (SpriteRef sprite = ResourceSprite(art[static_cast<int>(color)])) material->mainTexture = sprite->texture;
        static const PrimitiveType shapes[] = {PrimitiveType::Cube, PrimitiveType::Cylinder, PrimitiveType::Sphere};
        // For the cube and the sphere this is the scale of all three axes. For the cylinder, shape
        // 1, it is the y scale alone, and the other two axes take 0.55.
        const float scale = shape == 1 ? 0.25f : 0.55f;
        GameObject* visual = Part(scene, shapes[shape % 3], "visual", root, Vector3(0),
                                  shape == 1 ? Vector3(0.55f, scale, 0.55f) : Vector3(scale), material);
        // Tipping the cylinder by 90 degrees about z lays its own y axis flat. PowerUp01Script
        // turns the visual about that own axis, so the cylinder rolls about its length while the
        // other shapes turn upright.
        visual->transform().SetLocalEulerAngles(Vector3(0, 45, shape == 1 ? 90 : 0));
        visual->AddComponent<PowerUp01Script>();
        return root;
    };
}

// The bonus item: a sponsor card on a spinning stand; its first grandchild shows the image.
Template AdvertisingTemplate() {
    return [](Scene& scene, GameObject* parent) {
        GameObject* root = scene.CreateObject("ItemAdvertising", parent);
        MakeMover(root, "Advertising", "Obstacle");
        root->AddComponent<BoxCollider>()->size = Vector3(0.9f, 0.9f, 0.6f);
        GameObject* visual = scene.CreateObject("visual", root);
        // With this flag PowerUp01Script moves the visual up and down and never turns it, so the
        // card keeps facing the way it was built.
        visual->AddComponent<PowerUp01Script>()->isAdvertising = true;
        // Has to be created before the frame, so that it stays the first child of the visual and
        // thus the root's first grandchild.
        GameObject* card = scene.CreateObject("card", visual);
        auto* sprite = card->AddComponent<SpriteRenderer>();
        // Set before the size is read for the scale below. A picture of 3 by 2 units gets a scale
        // of 0.3 and shows as 0.9 by 0.6; the floor of 0.01 keeps the division defined when the
        // size is zero.
        sprite->sprite = ResourceSprite("Sprites/Games/Frame/ImmagineNeutra");
        sprite->sortingOrder = 2;
        // Sized to about 0.9 units whatever the picture's pixels.
        card->transform().localScale = Vector3(0.9f / std::max(0.01f, std::max(sprite->size().x, sprite->size().y)));
        // The cube's front face lies at z 0.01, just behind the card at 0. At 1.0 wide against the
        // card's 0.9 on its longer side, it shows as a border of 0.05.
        Part(scene, PrimitiveType::Cube, "frame", visual, Vector3(0, 0, 0.03f), Vector3(1.0f, 1.0f, 0.04f),
             Mat(Color::FromBytes(0xff, 0xd2, 0x3f)));
        return root;
    };
}

// An enemy at the roadside: a squat purple robot. Template 0 stands on the left; template 1,
// on the right, is one of the idle ones ("EnemyIdle").
Template EnemyTemplate(int index) {
    return [index](Scene& scene, GameObject* parent) {
        GameObject* root = scene.CreateObject(index == 0 ? "EnemyLeft" : "EnemyRight", parent);
        // Index 0 is the left enemy and index 1 the right one; name, tag and side all follow from
        // that, so the three choices have to change together.
        Obstacle01Script* mover = MakeMover(root, "Enemy", index == 0 ? "Enemy" : "EnemyIdle");
        mover->side = index == 0 ? "Left" : "Right";
        auto* box = root->AddComponent<BoxCollider>();
        box->size = Vector3(0.7f, 1.6f, 0.7f);
        // A height of 1.6 centred at 0.8 puts the bottom of the box at the root's own height, so
        // the root is placed at ground level.
        box->center = Vector3(0, 0.8f, 0);
        auto body = Mat(kEnemy), eye = Mat(kEnemyEye);
        Part(scene, PrimitiveType::Capsule, "body", root, Vector3(0, 0.7f, 0), Vector3(0.6f, 0.45f, 0.6f), body);
        Part(scene, PrimitiveType::Sphere, "head", root, Vector3(0, 1.35f, 0), Vector3(0.5f), body);
        Part(scene, PrimitiveType::Cube, "eye", root, Vector3(0, 1.4f, -0.22f), Vector3(0.3f, 0.08f, 0.08f), eye);
        return root;
    };
}

// A road tile: the road surface, its dashed lane lines (the first child: three dashes make a
// tile), kerbs, grass and a few decorations of its own.
Template TileTemplate(int index) {
    return [index](Scene& scene, GameObject* parent) {
        GameObject* root = scene.CreateObject("Terrain" + std::to_string(index), parent);
        MakeMover(root, "Terrain", "Terrain");
        // Well under the road, where only the road spawner's zone meets it.
        auto* box = root->AddComponent<BoxCollider>();
        box->size = Vector3(4, 0.2f, kTileLength);
        // The box spans y -1.6 to -1.4. The road spawner's zone covers -2 to -1 and meets it,
        // whereas the item spawner's zone ends near -0.89 and the runner's trigger at 0, so both
        // pass above it.
        box->center = Vector3(0, -1.5f, 0);
        // Create this part first, since the dash's place as first child and its length of 12 / 3 =
        // 4 give the tile's measure. It lies at x -0.6, midway between two lanes, and its
        // underside at 0.001 clears the road's top at 0, so the two faces do not flicker.
        Part(scene, PrimitiveType::Cube, "dash", root, Vector3(-0.6f, 0.011f, 0), Vector3(0.08f, 0.02f, kTileLength / 3),
             Mat(kLine));
        Part(scene, PrimitiveType::Cube, "dash2", root, Vector3(0.6f, 0.011f, 0),
             Vector3(0.08f, 0.02f, kTileLength / 3), Mat(kLine));
        Part(scene, PrimitiveType::Cube, "road", root, Vector3(0, -0.05f, 0), Vector3(3.6f, 0.1f, kTileLength),
             Mat(kRoad));
        for (float side : {-1.0f, 1.0f}) {
            // The strips meet edge to edge: the road ends at 1.8 from the middle, the kerb runs
            // from 1.8 to 2, and the grass from 2 to 14.
            Part(scene, PrimitiveType::Cube, "kerb", root, Vector3(side * 1.9f, 0.02f, 0), Vector3(0.2f, 0.14f, kTileLength),
                 Mat(kKerb));
            Part(scene, PrimitiveType::Cube, "grass", root, Vector3(side * 8, -0.1f, 0), Vector3(12, 0.1f, kTileLength),
                 Mat(kGrass[index % 2]));
        }
        // Decorations: trees and blocks by the road, a different set on every tile.
        GameObject* decorations = scene.CreateObject("decorations", root);
        decorations->AddComponent<Parent01Script>();
        // Two to four decorations, placed by arithmetic on the tile's index instead of by chance,
        // so copies of one template look alike.
        const int count = 2 + index % 3;
        for (int i = 0; i < count; ++i) {
            const float side = (i + index) % 2 ? 1.0f : -1.0f;
            // The distance from the middle runs from 3.2 to 6.8, clear of the kerb. For tile 4 and
            // its first decoration, (28 + 0) % 5 = 3 gives 5.9, on the left because 0 + 4 is even.
            // That tile has three decorations, so z is -6 + 0.5 * 12 / 3 = -4.
            const float x = side * (3.2f + ((index * 7 + i * 3) % 5) * 0.9f);
            const float z = -kTileLength / 2 + (i + 0.5f) * kTileLength / count;
            GameObject* deco = scene.CreateObject("deco" + std::to_string(i), decorations);
            deco->transform().localPosition = Vector3(x, 0, z);
            deco->AddComponent<RandomTransform01Script>();
            if ((index + i) % 3 == 0) {
                // The index gives heights of 1.5, 2.1, 2.7 or 3.3. Placing the block's centre at
                // half its height stands it on the ground.
                const float h = 1.5f + (index % 4) * 0.6f;
                Part(scene, PrimitiveType::Cube, "block", deco, Vector3(0, h / 2, 0), Vector3(1.4f, h, 1.4f),
                     Mat(Color::FromBytes(0xf0, 0xa2 - (index * 9) % 60, 0x5a + (i * 30) % 90)));
            } else {
                Part(scene, PrimitiveType::Cylinder, "trunk", deco, Vector3(0, 0.5f, 0), Vector3(0.2f, 0.5f, 0.2f),
                     Mat(Color::FromBytes(0x8b, 0x5a, 0x2b)));
                Part(scene, PrimitiveType::Sphere, "crown", deco, Vector3(0, 1.5f, 0), Vector3(1.3f),
                     Mat(Color::FromBytes(0x3f, 0x9f - (index * 5) % 30, 0x4f)));
            }
        }
        return root;
    };
}

Template FinishLineTemplate() {
    return [](Scene& scene, GameObject* parent) {
        GameObject* root = scene.CreateObject("finishLine", parent);
        // The mover is added alone, without the body and box that MakeMover and the other
        // templates provide, so the trigger zones have nothing to meet here.
        root->AddComponent<Obstacle01Script>()->typeObstacle = "FinishLine";
        auto post = Mat(Color::FromBytes(0x2b, 0x2d, 0x42));
        for (float side : {-1.0f, 1.0f})
            Part(scene, PrimitiveType::Cylinder, "post", root, Vector3(side * 2.1f, 1.6f, 0), Vector3(0.15f, 1.6f, 0.15f),
                 post);
        Part(scene, PrimitiveType::Cube, "stripe", root, Vector3(0, 0.012f, 0), Vector3(3.6f, 0.02f, 0.6f),
             Mat(Color::White()));
        GameObject* banner = scene.CreateObject("banner", root);
        banner->transform().localPosition = Vector3(0, 3.1f, 0);
        auto* sprite = banner->AddComponent<SpriteRenderer>();
        sprite->sprite = ResourceSprite("Sprites/Games/G01/Traguardo");
        sprite->sortingOrder = 3;
        // Scaled by width alone to 4.2 units, the distance between the posts at -2.1 and 2.1; the
        // height follows the picture's proportions. The floor again avoids a division by zero.
        banner->transform().localScale = Vector3(4.2f / std::max(0.01f, sprite->size().x));
        return root;
    };
}

Template ExplosionTemplate() {
    return [](Scene& scene, GameObject* parent) {
        GameObject* root = scene.CreateObject("ExplosionEffect", parent);
        // PoolerManager01Script looks for this component on each copy it makes and hands it the
        // play manager, so it has to sit on the root.
        root->AddComponent<Obstacle01Script>()->typeObstacle = "Effect";
        auto* sprite = root->AddComponent<SpriteRenderer>();
        sprite->sortingOrder = 5;
        root->transform().localScale = Vector3(0.9f);
        auto* effect = root->AddComponent<ExplosionEffect01Script>();
        // The pictures are appended in playing order, 00 to 05. The name pattern adds a single
        // digit after the zero, so it serves ten frames at most.
        for (int i = 0; i < 6; ++i)
            effect->explosionSprites.push_back(ResourceSprite("Sprites/Games/G01/Esplosione_0" + std::to_string(i)));
        return root;
    };
}

// A score text: the root travels and rises in the world; its number is drawn on a screen canvas
// of its own, under the game's display, at the screen point of the root.
Template ScoreTextTemplate() {
    return [](Scene& scene, GameObject* parent) {
        GameObject* root = scene.CreateObject("TxtPunteggioOttenuto", parent);
        root->AddComponent<Obstacle01Script>()->typeObstacle = "Effect";
        auto* score = root->AddComponent<TxtPunteggioOttenuto01Script>();
        GameObject* canvasObject = scene.CreateObject("canvas", root);
        canvasObject->AddComponent<Canvas>()->sortingOrder = -1;
        // The number is a child of this anchor, so moving the anchor over the screen carries the
        // text with it. The canvas itself belongs to the root and is pooled together with it.
        score->anchor = MakeUi(scene, "anchor", canvasObject, {0, 0}, {10, 10});
        score->txtPunteggioOttenuto = MakeText(scene, "txtPunteggioOttenuto", score->anchor, {0, 0}, {500, 120}, 84, "", true);
        return root;
    };
}

// ---------------------------------------------------------------- animations

std::shared_ptr<const AnimatorController> RunnerController() {
    // Built on the first call and shared from then on, including by later builds of the scene. The
    // tracks address a child named "robot", so BuildRunner has to keep that name under the object
    // that carries the Animator.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        // Leans to `z` degrees and back in 0.48 s, which is also what a lane of 1.2 units takes at
        // 2.5 units per second. The left lean uses +14 and the right one -14.
        auto lean = [](const char* name, float z) {
            auto clip = std::make_shared<AnimationClip>(name);
            clip->AddTrack<Vector3>("robot", animprop::kLocalEulerAngles,
                                    {{0, Vector3(0)}, {0.24f, Vector3(0, 0, z)}, {0.48f, Vector3(0)}});
            return clip;
        };
        auto run = std::make_shared<AnimationClip>("Run");
        // The first and last keys are equal, so the looping bob has no jump at the seam.
        run->AddTrack<Vector3>("robot", animprop::kLocalPosition,
                               {{0, Vector3(0)}, {0.2f, Vector3(0, 0.06f, 0)}, {0.4f, Vector3(0)}});
        auto hit = std::make_shared<AnimationClip>("Collision");
        hit->AddTrack<Vector3>("robot", animprop::kLocalEulerAngles,
                               {{0, Vector3(0)}, {0.1f, Vector3(-20, 0, 8)}, {0.3f, Vector3(-10, 0, -8)}, {0.6f, Vector3(0)}});
        auto c = std::make_shared<AnimatorController>();
        c->AddTrigger("ScrollToLeft").AddTrigger("ScrollToRight").AddTrigger("Collision");
        c->AddState("Run", run, true);
        c->AddState("ScrollToLeft", lean("ScrollToLeft", 14));
        c->AddState("ScrollToRight", lean("ScrollToRight", -14));
        c->AddState("Collision", hit);
        // State and trigger share one name, which lets a single loop wire all three. They can
        // start from any state, themselves included, so a second swipe during a lean restarts it.
        // The way back to "Run" has no condition and waits for the clip to finish.
        for (const char* state : {"ScrollToLeft", "ScrollToRight", "Collision"}) {
            c->AddAnyStateTransition(state).OnTrigger(state).canTransitionToSelf = true;
            auto& back = c->AddTransition(state, "Run");
            back.hasExitTime = true;
        }
        return c;
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> SwordController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto idle = std::make_shared<AnimationClip>("Idle");
        // A single key simply holds the resting pose of -35 degrees.
        idle->AddTrack<Vector3>("blade", animprop::kLocalEulerAngles, {{0, Vector3(-35, 0, 0)}});
        auto attack = std::make_shared<AnimationClip>("Attack");
        // Starts from the resting pose, so entering the attack does not make the blade jump. The
        // state is not looped and ends at -5 degrees.
        attack->AddTrack<Vector3>("blade", animprop::kLocalEulerAngles,
                                  {{0, Vector3(-35, 0, 0)}, {0.12f, Vector3(10, 0, 0)}, {0.35f, Vector3(-5, 0, 0)}});
        auto c = std::make_shared<AnimatorController>();
        // Two separate flags steer the two states, so the code that drives them has to flip both.
        // With "Attack" and "Idle" both true, each state would have its way out open and the sword
        // would keep switching.
        c->AddBool("Attack").AddBool("Idle", true);
        c->AddState("Idle", idle, true);
        c->AddState("Attack", attack);
        c->AddTransition("Idle", "Attack").If("Attack");
        c->AddTransition("Attack", "Idle").If("Idle");
        return c;
    }();
    return controller;
}

// ---------------------------------------------------------------- the runner

struct Runner {
    // Plain pointers to components that live on the scene's objects. The struct merely carries
    // them to BuildGame01Scene for the wiring and is gone when that function ends.
    PlayerController01Script* controller = nullptr;
    LookAtTarget01Script* tip = nullptr;
    GetPoint01Script* getPoint = nullptr;
};

Runner BuildRunner(Scene& scene) {
    Runner r;
    GameObject* player = scene.CreateObject("Player");
    player->tag = "Player";
    auto* trigger = player->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    // Reaches 0.4 to either side of the runner. An item in the next lane starts at 1.2 - 0.3 = 0.9
    // and the wider bonus item at 0.75, so a runner standing in a lane does not touch what passes
    // beside it.
    trigger->size = Vector3(0.8f, 2.0f, 0.8f);
    trigger->center = Vector3(0, 1, 0);
    r.controller = player->AddComponent<PlayerController01Script>();
    auto* animator = player->AddComponent<Animator>();
    animator->SetController(RunnerController());
    r.controller->animatorController = animator;

    // The visible parts hang under this child, and the clips animate it instead of the player
    // object, so leaning and bobbing never move the runner's trigger.
    GameObject* robot = scene.CreateObject("robot", player);
    auto white = Mat(kRobot, false), accent = Mat(kRobotAccent, false), dark = Mat(Color::FromBytes(0x2b, 0x2d, 0x42), false);
    Part(scene, PrimitiveType::Capsule, "body", robot, Vector3(0, 0.95f, 0), Vector3(0.62f, 0.42f, 0.5f), white);
    Part(scene, PrimitiveType::Sphere, "head", robot, Vector3(0, 1.65f, 0), Vector3(0.5f), white);
    Part(scene, PrimitiveType::Cube, "visor", robot, Vector3(0, 1.67f, 0.2f), Vector3(0.36f, 0.14f, 0.12f), dark);
    Part(scene, PrimitiveType::Cube, "belt", robot, Vector3(0, 0.82f, 0), Vector3(0.66f, 0.12f, 0.54f), accent);
    for (float side : {-1.0f, 1.0f}) {
        Part(scene, PrimitiveType::Capsule, "leg", robot, Vector3(side * 0.16f, 0.3f, 0), Vector3(0.2f, 0.2f, 0.2f), accent);
        Part(scene, PrimitiveType::Capsule, "arm", robot, Vector3(side * 0.4f, 1.0f, 0.05f), Vector3(0.16f, 0.22f, 0.16f),
             accent);
    }
    // A cylinder turned by 90 degrees about x, so that its round face points down the road.
    Part(scene, PrimitiveType::Cylinder, "shield", robot, Vector3(-0.45f, 1.0f, 0.2f), Vector3(0.45f, 0.03f, 0.45f), accent)
        ->transform()
        .SetLocalEulerAngles(Vector3(90, 0, 0));

    // The sword's marks and its tip (the reach trigger), with the scoring trigger at the tip.
    GameObject* idleMark = scene.CreateObject("swordTipIdlePosition", player);
    // Both marks are children of the player, so they follow it through lane changes. In the
    // player's space the attack mark lies 0.9 further ahead and 0.45 higher than this one.
    idleMark->transform().localPosition = Vector3(0.2f, 1.15f, 1.7f);
    GameObject* attackMark = scene.CreateObject("swordTipAttackPosition", player);
    attackMark->transform().localPosition = Vector3(0, 1.6f, 2.6f);
    GameObject* tip = scene.CreateObject("swordTip", player);
    tip->transform().localPosition = idleMark->transform().localPosition;
    auto* reach = tip->AddComponent<BoxCollider>();
    reach->isTrigger = true;
    reach->size = Vector3(0.9f, 1.4f, 3.2f);
    // In z the reach runs from 0.7 behind the tip to 2.5 ahead of it. From the resting position
    // that is 1.0 to 4.2 ahead of the runner, so the box meets an item well before the runner's
    // own trigger does.
    reach->center = Vector3(0, 0, 0.9f);
    r.tip = tip->AddComponent<LookAtTarget01Script>();
    auto* swordAnimator = tip->AddComponent<Animator>();
    swordAnimator->SetController(SwordController());
    r.tip->animatorController = swordAnimator;
    r.tip->swordTipIdlePosition = idleMark;
    r.tip->swordTipAttackPosition = attackMark;
    GameObject* blade = scene.CreateObject("blade", tip);
    // The steel is 1.1 long and centred at -0.55, so its far end lies exactly at the tip's origin.
    // The scoring sphere made below sits at that same point.
    Part(scene, PrimitiveType::Cube, "steel", blade, Vector3(0, 0, -0.55f), Vector3(0.07f, 0.05f, 1.1f),
         Mat(Color::FromBytes(0xc9, 0xd1, 0xdc), false));
    Part(scene, PrimitiveType::Cube, "guard", blade, Vector3(0, 0, -1.05f), Vector3(0.3f, 0.06f, 0.06f), accent);
    // Left at the tip's origin, it moves with the tip, and its radius of 0.35 makes it a much
    // smaller target than the reach box.
    GameObject* point = scene.CreateObject("getPoint", tip);
    auto* strike = point->AddComponent<SphereCollider>();
    strike->isTrigger = true;
    strike->radius = 0.35f;
    r.getPoint = point->AddComponent<GetPoint01Script>();
    r.controller->lookAtTarget = r.tip;
    r.controller->lookAtTarget01 = r.tip;
    r.controller->getPoint = r.getPoint;
    return r;
}

// ---------------------------------------------------------------- the world's dressing

void BuildSky(Scene& scene) {
    GameObject* clouds = scene.CreateObject("clouds");
    for (int i = 0; i < 6; ++i) {
        GameObject* cloud = scene.CreateObject("cloud" + std::to_string(i), clouds);
        auto* sprite = cloud->AddComponent<SpriteRenderer>();
        sprite->sprite = ResourceSprite("Sprites/Games/G01/Nuvola");
        // A negative order draws the clouds behind the other sprites here, which use 0 or more.
        sprite->sortingOrder = -10;
        // The clouds stand 35 units apart from x -80 to 95, well inside the camera's far plane of
        // 400. Height and speed both follow i % 3, so clouds at one height drift at one speed and
        // keep their distance.
        cloud->transform().SetPosition(Vector3(-80 + i * 35.0f, 22 + (i % 3) * 6.0f, 150));
        cloud->transform().localScale = Vector3(6 + (i % 2) * 3.0f);
        auto* movement = cloud->AddComponent<CloudsMovemnt01Script>();
        movement->velocity = 1.0f + (i % 3) * 0.4f;
    }
}

// The drone flies in with the sponsor's billboard hanging below it.
SpriteRenderer* BuildDrone(Scene& scene) {
    GameObject* drone = scene.CreateObject("drone");
    drone->transform().SetPosition(Vector3(0, 9, 30));
    auto* body = drone->AddComponent<Rigidbody>();
    // The drone's body is kinematic, so the billboard hung from it cannot drag it down; it serves
    // as the fixed side of the hinge.
    body->isKinematic = true;
    body->useGravity = false;
    auto dark = Mat(Color::FromBytes(0x2b, 0x2d, 0x42), false), orange = Mat(Color::FromBytes(0xff, 0x95, 0x41), false);
    Part(scene, PrimitiveType::Cube, "frame", drone, Vector3(0), Vector3(0.9f, 0.18f, 0.9f), dark);
    for (int i = 0; i < 4; ++i) {
        // The remainder picks left or right and the quotient near or far, which puts one rotor at
        // each corner.
        const float x = i % 2 ? 0.6f : -0.6f, z = i / 2 ? 0.6f : -0.6f;
        Part(scene, PrimitiveType::Cylinder, "rotor", drone, Vector3(x, 0.12f, z), Vector3(0.5f, 0.02f, 0.5f), orange);
    }
    GameObject* billboard = scene.CreateObject("cartellone", drone);
    billboard->transform().localPosition = Vector3(0, -0.8f, 0);
    // Unlike the drone, the billboard is a free body under gravity. It swings on the hinge as the
    // drone moves, while the spring pulls it back and the damper and angular drag let it settle.
    auto* boardBody = billboard->AddComponent<Rigidbody>();
    boardBody->mass = 0.5f;
    boardBody->useGravity = true;
    boardBody->angularDrag = 2;
    auto* hinge = billboard->AddComponent<HingeJoint>();
    hinge->connectedBody = body;
    hinge->useSpring = true;
    hinge->spring.spring = 4;
    hinge->spring.damper = 1;
    Part(scene, PrimitiveType::Cube, "board", billboard, Vector3(0, 0, 0.03f), Vector3(1.3f, 0.72f, 0.04f),
         Mat(Color::White(), false));
    GameObject* logo = scene.CreateObject("imgAdvertising", billboard);
    // Created without a picture. The renderer is returned so that the caller can hand it to
    // ImgAdvertising01Script, which also holds the neutral logo.
    auto* sprite = logo->AddComponent<SpriteRenderer>();
    sprite->sortingOrder = 2;
    logo->transform().localScale = Vector3(0.34f);
    drone->AddComponent<DroneController01Script>()->hingeJointCartellone = hinge;
    return sprite;
}

}  // namespace

void Game01::BuildScene(Scene& scene) {
    BuildGame01Scene(scene);
}

void Game01::RegisterDriverCommands() {
    RegisterGame01DriverCommands();
}

void BuildGame01Scene(Scene& scene) {
    SceneBuild build(scene);

    // The view from behind and above the runner, down the road.
    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().SetPosition(Vector3(0, 3.4f, -5.2f));
    cameraObject->transform().SetLocalEulerAngles(Vector3(14, 0, 0));
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 62;
    camera->farClipPlane = 400;
    camera->backgroundColor = kSky;
    cameraObject->AddComponent<CurvedWorldScript>();
    GameObject* sun = scene.CreateObject("Directional Light");
    sun->transform().SetLocalEulerAngles(Vector3(50, -30, 0));
    sun->AddComponent<Light>()->intensity = 0.9f;

    // The frame: display, managers, clock and the two sounds every play has. The sponsor's logo is
    // the game's own (on the drone's billboard), so the display has none.
    const FrameLook look{.number = "01", .music = "Audio/Games/G01/audioG1_00Sottofondo", .logo = false,
                         .countdown = false};
    // Comes before the rest because the bar, the button, the sounds and the components below need
    // its canvas, audio object and managers. The same `look` goes to FinishFrame at the end.
    auto frame = BuildFrame<Frame01>(scene, look);
    GameObject* canvas = frame.canvas;
    auto* gameManager01 = frame.gameManager;
    auto* canvasManager01 = frame.canvasManager;
    auto* audio = frame.audioManager;
    GameObject* audioObject = audio->gameObject();
    audio->audioG1_01BonusPubblicita =
        MakeSound(scene, "audioG1_01BonusPubblicita", audioObject, "Audio/Games/G01/audioG1_01BonusPubblicita");
    audio->audioG1_02Anelli = MakeSound(scene, "audioG1_02Anelli", audioObject, "Audio/Games/G01/audioG1_02Anelli");
    audio->audioG1_03QuadratoRosso =
        MakeSound(scene, "audioG1_03QuadratoRosso", audioObject, "Audio/Games/G01/audioG1_03QuadratoRosso");
    audio->audioG1_04OstacoloColpito =
        MakeSound(scene, "audioG1_04OstacoloColpito", audioObject, "Audio/Games/G01/audioG1_04OstacoloColpito");
    audio->audioG1_05Turbo = MakeSound(scene, "audioG1_05Turbo", audioObject, "Audio/Games/G01/audioG1_05Turbo", true);
    audio->audioG1_06Traguardo =
        MakeSound(scene, "audioG1_06Traguardo", audioObject, "Audio/Games/G01/audioG1_06Traguardo");
    // Sprite 2 marks a lost life; sprite 1, which the frame's display rule uses, is the same.
    canvasManager01->imgTypeLives = {ResourceSprite("Sprites/Games/Frame/VitaPiena"),
                                     ResourceSprite("Sprites/Games/Frame/VitaPersa"),
                                     ResourceSprite("Sprites/Games/Frame/VitaPersa")};
    // The distance bar, top left.
    Image* barTrack = MakeImage(scene, "imgDistanceTrack", canvas, {-250, 850}, {420, 44}, "Sprites/Hub/BarraSfondo");
    // Neither the track nor the fill takes pointer presses, so a swipe that starts on the bar is
    // not caught by it.
    barTrack->raycastTarget = false;
    Image* bar = MakeImage(scene, "imgDistanceTravelled", barTrack->gameObject(), {0, 0}, {420, 44},
                           "Sprites/Hub/BarraRiempimento");
    // In this mode the fill amount decides how much of the picture shows, starting from the left.
    // An amount of 0.5, which is Run::Fill at 400 of 800 units, shows the left half.
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->fillOrigin = Image::Left;
    bar->SetFillAmount(0);
    bar->raycastTarget = false;
    canvasManager01->imgDistanceTravelled = bar;
    canvasManager01->pnlGameOver = MakeFullScreen(scene, "pnlGameOver", canvas);
    canvasManager01->pnlGameOver->SetActive(false);
    Image* confetti = MakeImage(scene, "imgCoriandoli", canvasManager01->pnlConfetti, {0, 300}, {1080, 1080},
                                "Sprites/Hub/Coriandoli");
    confetti->raycastTarget = false;

    // The turbo button, bottom right, with its label and flip-book.
    Image* turboImage = MakeImage(scene, "Turbo", canvas, {330, -760}, {260, 260}, "Sprites/Games/G01/BtnTurbo_00");
    auto* turbo = turboImage->gameObject()->AddComponent<Turbo01Script>();
    turbo->imgTurboActivated = ResourceSprite("Sprites/Games/G01/BtnTurboAttivo");
    // Loads the eight pictures in playing order; the first is the one the button already shows.
    for (int i = 0; i < 8; ++i)
        turbo->imgsTurboStart.push_back(ResourceSprite("Sprites/Games/G01/BtnTurbo_0" + std::to_string(i)));
    turbo->txtTurbo = MakeText(scene, "txtTurbo", turboImage->gameObject(), {0, -160}, {300, 70}, 48, "TURBO", true);

    // Spawners, pools and the world.
    auto* pooler = scene.CreateObject("poolerManager01")->AddComponent<PoolerManager01Script>();
    // Both templates have to be set before the pool manager's Start runs, since that fills the
    // pools and asserts on an unset template. The play manager set below is passed on to the
    // movers of the copies, so it is needed by then too.
    pooler->prefabExplosionEffect = ExplosionTemplate();
    pooler->prefabTxtPunteggioOttenuto = ScoreTextTemplate();
    pooler->gameManager01 = gameManager01;

    auto* imgAdvertising01 = scene.CreateObject("imgAdvertising01")->AddComponent<ImgAdvertising01Script>();
    imgAdvertising01->logoNull = ResourceSprite("Sprites/Games/Frame/LogoNeutro");
    imgAdvertising01->imgAdvertising = BuildDrone(scene);

    GameObject* spawnerObject = scene.CreateObject("spawnerObstacles01");
    spawnerObject->transform().SetPosition(kSpawnerObstacles);
    auto* zone = spawnerObject->AddComponent<BoxCollider>();
    zone->isTrigger = true;
    // Covers z -8.5 to -7.5, behind the camera at -5.2, so an item is out of view by the time it
    // meets the zone. The width of 8 takes in the three lanes and some of the roadside.
    zone->size = Vector3(8, 5, 1);
    auto* spawner = spawnerObject->AddComponent<SpawnerObstacles01Script>();
    spawner->gameManager01 = gameManager01;
    spawner->imgAdvertising01 = imgAdvertising01;
    spawner->advertisingPrefab = AdvertisingTemplate();
    // The order matters: EnemyTemplate makes the left enemy from index 0 and the right one from
    // index 1.
    for (int i = 0; i < 2; ++i) spawner->enemysPrefabs.push_back(EnemyTemplate(i));
    spawner->listObjDisableHierarchyEnemys = scene.CreateObject("listObjDisableHierarchyEnemys");
    spawner->listObjEnableHierarchyEnemys = scene.CreateObject("listObjEnableHierarchyEnemys");
    for (lane01::ItemColor color : {lane01::ItemColor::Red, lane01::ItemColor::Green, lane01::ItemColor::Yellow,
                                    lane01::ItemColor::Blue}) {
        auto pool = spawner->PoolOf(color);
        const std::string name = lane01::ColorName(color);
        // Shapes 0, 1 and 2 are cube, cylinder and sphere, which makes twelve item templates over
        // the four colours.
        for (int shape = 0; shape < 3; ++shape) pool.prefabs.push_back(ItemTemplate(color, shape));
        pool.listObjDisableHierarchy = scene.CreateObject("listObjDisableHierarchy" + name);
        pool.listObjEnableHierarchy = scene.CreateObject("listObjEnableHierarchy" + name);
    }

    GameObject* terrainObject = scene.CreateObject("spawnerTerrain01");
    terrainObject->transform().SetPosition(kSpawnerTerrain);
    auto* terrainZone = terrainObject->AddComponent<BoxCollider>();
    terrainZone->isTrigger = true;
    // The zone's near side is at z -19.5. A tile of length 12 touches it when its centre reaches
    // -13.5, and its far end is then at -7.5, already behind the camera. Moving the zone closer
    // could make tiles vanish in view.
    terrainZone->size = Vector3(6, 1, 1);
    auto* terrain = terrainObject->AddComponent<SpawnerTerrain01Script>();
    terrain->gameManager01 = gameManager01;
    std::vector<Template> tiles;
    // Ten tiles of 12 units make 120 units of road when laid once each. The list is moved into the
    // spawner afterwards and must not be used again here.
    for (int i = 0; i < 10; ++i) tiles.push_back(TileTemplate(i));
    terrain->Configure(std::move(tiles), scene.CreateObject("listObjDisableHierarchy"),
                       scene.CreateObject("listObjEnableHierarchy"));

    BuildSky(scene);
    Runner runner = BuildRunner(scene);

    // A separate object at the top of the scene, not a child of the runner, so the runner's
    // movement does not carry it along. Its script is given the runner's transform instead.
    GameObject* handle = scene.CreateObject("touchPlayerController01");
    handle->AddComponent<SphereCollider>()->radius = 0.6f;
    handle->GetComponent<SphereCollider>()->isTrigger = true;
    handle->transform().SetPosition(Vector3(0, 1, 0));
    handle->AddComponent<TouchPlayerController01Script>()->player = &runner.controller->transform();

    // A child of the runner, so the streaks stay around it through lane changes.
    GameObject* turboEffect = scene.CreateObject("particleSystemEffectTurbo", runner.controller->gameObject());
    for (int i = 0; i < 6; ++i) {
        // The first three streaks stand at x -3, -0.6 and 1.8, and the other three are shifted by
        // 1.2 into the gaps, at -1.8, 0.6 and 3. Heights alternate between 0.6 and 2.
        GameObject* streak = Part(scene, PrimitiveType::Cube, "streak", turboEffect,
                                  Vector3(-2.4f + (i % 3) * 2.4f + (i / 3) * 1.2f - 0.6f, 0.6f + (i % 2) * 1.4f, -1.5f + i * 0.8f),
                                  Vector3(0.05f, 0.05f, 2.5f), Mat(Color(1, 1, 1, 0.7f), false));
        // Needed for the colour's alpha of 0.7 to show. Mat made this material for the one streak,
        // so no other part is affected.
        streak->GetComponent<MeshRenderer>()->sharedMaterial->renderMode = Material::RenderMode::Transparent;
    }
    // Starts hidden; the turbo script receives the object below and can switch it as a whole.
    turboEffect->SetActive(false);

    // Wiring.
    gameManager01->finishLinePrefab = FinishLineTemplate();
    gameManager01->playerController01 = runner.controller;
    runner.controller->gameManager01 = gameManager01;
    runner.controller->turbo01 = turbo;
    runner.tip->turbo01 = turbo;
    runner.getPoint->lookAtTarget = runner.tip;
    runner.getPoint->spawnerObstacles = spawner;
    runner.getPoint->gameManager01 = gameManager01;
    runner.getPoint->poolerManager01 = pooler;
    runner.getPoint->playerController01 = runner.controller;
    turbo->gameManager01 = gameManager01;
    turbo->particleSystemEffectTurbo = turboEffect;
    // This field and the next take the objects' transforms and not their scripts, whatever their
    // names suggest.
    turbo->touchPlayerController01 = &handle->transform();
    turbo->playerController01 = &runner.controller->transform();

    // Over the play: the final score panel, then the exit button and its panel.
    FinishFrame(scene, frame, look);
}
