// The scene components and the bridge to the renderer, on the null renderer (draws recorded,
// nothing drawn): what is drawn and what is not, materials, particles, lines, texture uploads
// and their release, and the text measurer.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/LineRenderer.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TestScenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace gr = giostra::render;

namespace {
// Four bytes a pixel, all 255 at first; the loop then sets the first byte of each pixel, giving
// (r, 255, 255, 255), fully opaque.
std::shared_ptr<giostra::Texture> SolidTexture(int w, int h, std::uint8_t r) {
    std::vector<std::uint8_t> px(size_t(w) * h * 4, 255);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = r;
    return std::make_shared<giostra::Texture>(w, h, std::move(px), "solid");
}

int Count(const gr::NullRenderer& r, gr::DrawRecord::Kind kind) {
    int n = 0;
    for (const auto& rec : r.Records()) n += rec.kind == kind;
    return n;
}

// Installs a recording renderer around each test. TearDown detaches it before the member is
// destroyed, so Graphics is never left pointing at a dead renderer.
class OnNullRenderer : public testing::Test {
protected:
    void SetUp() override { Graphics::SetRenderer(&renderer); }
    void TearDown() override { Graphics::SetRenderer(nullptr); }
    void Draw(Scene& s) {
        // Records are cleared first, so the counts in a test describe one frame and not the sum of
        // all frames so far.
        renderer.ResetRecords();
        Graphics::RenderScene(s);
    }
    gr::NullRenderer renderer{540, 960};
};
}  // namespace

TEST_F(OnNullRenderer, WorldDrawsFollowActivationEnablingAndCullingMasks) {
    Camera* cam = nullptr;
    GameObject *cube = nullptr, *sphere = nullptr;
    Scene& s = LoadScene("world", [&](Scene& scene) {
        cam = scene.CreateObject("Camera")->AddComponent<Camera>();
        cube = CreatePrimitive(scene, PrimitiveType::Cube);
        sphere = CreatePrimitive(scene, PrimitiveType::Sphere);
        // The layer is a bit number in the camera's cullingMask; the cube stays on its default
        // layer.
        sphere->layer = 5;
    });
    Draw(s);
    EXPECT_EQ(Count(renderer, gr::DrawRecord::Mesh), 2);
    cube->SetActive(false);
    Draw(s);
    EXPECT_EQ(Count(renderer, gr::DrawRecord::Mesh), 1);
    cube->SetActive(true);
    sphere->GetComponent<MeshRenderer>()->SetEnabled(false);
    Draw(s);
    EXPECT_EQ(Count(renderer, gr::DrawRecord::Mesh), 1);
    sphere->GetComponent<MeshRenderer>()->SetEnabled(true);
    // Clears bit 5 alone. Cube and sphere are both active and enabled again by now, so the one
    // draw left is the cube's.
    cam->cullingMask = ~(1 << 5);
    Draw(s);
    EXPECT_EQ(Count(renderer, gr::DrawRecord::Mesh), 1) << "layer 5 is not seen";
    cam->gameObject()->SetActive(false);
    Draw(s);
    EXPECT_EQ(Count(renderer, gr::DrawRecord::Mesh), 0) << "no camera, no world";
    // Five draws have passed, the last without any mesh: hiding an object does not drop its
    // upload, and showing it again does not add another.
    EXPECT_EQ(renderer.LiveMeshes(), 2) << "each primitive mesh uploaded once";
}

TEST_F(OnNullRenderer, SharedMaterialsShowEverywhereInstanceMaterialsOnlyOnTheirOwner) {
    MeshRenderer *a = nullptr, *b = nullptr;
    Scene& s = LoadScene("materials", [&](Scene& scene) {
        scene.CreateObject("Camera")->AddComponent<Camera>();
        auto shared = Material::Create(Color::FromBytes(200, 0, 0));
        a = CreatePrimitive(scene, PrimitiveType::Cube)->GetComponent<MeshRenderer>();
        b = CreatePrimitive(scene, PrimitiveType::Torus)->GetComponent<MeshRenderer>();
        a->SetSharedMaterial(shared);
        b->SetSharedMaterial(shared);
    });
    // Draws a frame and lists the mesh colours in record order. The expected vectors below rely on
    // a being recorded before b.
    auto colours = [&] {
        Draw(s);
        std::vector<gr::Color> out;
        for (const auto& r : renderer.Records())
            if (r.kind == gr::DrawRecord::Mesh) out.push_back(r.color);
        return out;
    };
    a->sharedMaterial->color = {0, 0, 1, 1};
    EXPECT_EQ(colours(), (std::vector<gr::Color>{{0, 0, 1, 1}, {0, 0, 1, 1}}));
    // Calling material() gives a its own copy of the shared material, so the green stays on a
    // while b keeps the shared blue.
    a->material().color = {0, 1, 0, 1};
    EXPECT_EQ(colours(), (std::vector<gr::Color>{{0, 1, 0, 1}, {0, 0, 1, 1}}));
    b->sharedMaterial->color = {1, 1, 0, 1};
    EXPECT_EQ(colours(), (std::vector<gr::Color>{{0, 1, 0, 1}, {1, 1, 0, 1}}))
        << "the copy no longer follows";
    // A texture swapped in at run time is drawn from the next frame on.
    auto tex = SolidTexture(4, 4, 10);
    b->sharedMaterial->mainTexture = giostra::TextureRef::Owning(tex);
    Draw(s);
    bool textured = false;
    // A handle converts to true when it refers to a texture. The |= gathers over all records, so
    // one textured mesh is enough.
    for (const auto& r : renderer.Records()) textured |= r.kind == gr::DrawRecord::Mesh && bool(r.texture);
    EXPECT_TRUE(textured);
}

TEST_F(OnNullRenderer, TextureUploadsAreMadeOnceRefreshedOnChangeAndFreedWithTheTexture) {
    auto tex = SolidTexture(8, 8, 100);
    const gr::TextureHandle first = Graphics::TextureFor(*tex);
    ASSERT_TRUE(first);
    EXPECT_EQ(Graphics::TextureFor(*tex), first);
    // A baseline that includes this texture's upload; the counts below are relative to it, so
    // other live uploads do not matter.
    const int live = renderer.LiveTextures();
    // Pixels changed in place (a video frame): the same upload takes the new size.
    tex->width = tex->height = 16;
    // The size and the pixel bytes have to agree before TextureChanged is called: 16 × 16 × 4 =
    // 1024 bytes.
    tex->pixels.assign(16 * 16 * 4, 7);
    Graphics::TextureChanged(*tex);
    EXPECT_EQ(Graphics::TextureFor(*tex), first);
    EXPECT_EQ(renderer.TextureSize(first), glm::ivec2(16, 16));
    // Wanted as a tiled texture, it is made again with wrapping; still one upload.
    const gr::TextureHandle tiled = Graphics::TextureFor(*tex, true);
    EXPECT_TRUE(tiled);
    EXPECT_EQ(renderer.LiveTextures(), live);
    // This was the last reference, so the texture is destroyed here, and its upload goes with it
    // without any call to Graphics.
    tex.reset();
    EXPECT_EQ(renderer.LiveTextures(), live - 1) << "freed with the texture";
    // A broken texture (too few bytes) is not uploaded.
    giostra::Texture bad(4, 4, std::vector<std::uint8_t>(10), "bad");
    EXPECT_FALSE(Graphics::TextureFor(bad));
    // Another renderer: uploads start over there, and the old one keeps nothing of ours.
    auto again = SolidTexture(2, 2, 1);
    Graphics::TextureFor(*again);
    gr::NullRenderer other;
    Graphics::SetRenderer(&other);
    // The count was live - 1 after the first texture went, rose to live with the upload of again,
    // and falls back when the renderer is switched.
    EXPECT_EQ(renderer.LiveTextures(), live - 1);
    EXPECT_TRUE(Graphics::TextureFor(*again));
    EXPECT_EQ(other.LiveTextures(), 1);
    EXPECT_EQ(Graphics::LiveTextureUploads(), 1);
    // Must happen before the local renderer goes out of scope, which is earlier than TearDown. The
    // texture is still alive here, so it is the detaching that clears the uploads.
    Graphics::SetRenderer(nullptr);
    EXPECT_EQ(Graphics::LiveTextureUploads(), 0);
}

TEST_F(OnNullRenderer, UiDrawsImagesTextAndSkipsSpritesWhoseTextureIsGone) {
    Image* withSprite = nullptr;
    Scene& s = LoadScene("ui", [&](Scene& scene) {
        GameObject* root = scene.CreateObject("Canvas");
        root->AddComponent<Canvas>();
        GameObject* o = scene.CreateObject("img", root);
        o->UseTransform<RectTransform>().SetSize({200, 200});
        withSprite = o->AddComponent<Image>();
        GameObject* t = scene.CreateObject("txt", root);
        t->UseTransform<RectTransform>().SetSize({600, 100});
        t->AddComponent<Text>()->SetText("<b>Ciao</b> <color=red>mondo</color>");
    });
    // The only owner of the pixels: the sprite merely borrows them, so resetting this pointer
    // later takes the texture away under a sprite that is still assigned.
    auto owner = SolidTexture(4, 4, 200);
    withSprite->sprite =
        MakeUiSprite(giostra::Sprite::FromTexture(giostra::TextureRef::Borrowed(owner), "s"));
    Draw(s);
    ASSERT_GE(Count(renderer, gr::DrawRecord::Ui), 1);
    int textured = 0;
    for (const auto& r : renderer.Records()) textured += r.kind == gr::DrawRecord::Ui && bool(r.texture);
    EXPECT_GE(textured, 2) << "the sprite and the glyph atlas";
    owner.reset();  // the bundle that lent the sprite is unloaded
    Draw(s);
    int after = 0;
    for (const auto& r : renderer.Records()) after += r.kind == gr::DrawRecord::Ui && bool(r.texture);
    // Exactly one textured draw fewer: the image is skipped, while the text still draws from its
    // atlas.
    EXPECT_EQ(after, textured - 1);
}

TEST(SceneParticles, BurstOnActivationStopOnDeactivationAndScaledTime) {
    ParticleSystem* fx = nullptr;
    LoadScene("fx", [&](Scene& scene) {
        GameObject* o = scene.CreateObject("Confetti");
        // Deactivated before the component is added, so the burst is not spent while the scene
        // loads.
        o->SetActive(false);
        o->transform().localPosition = {3, 0, 0};
        fx = o->AddComponent<ParticleSystem>(ParticleSystem::Confetti(), 7);
    });
    Frames(2);
    EXPECT_EQ(fx->particleCount(), 0) << "inactive: nothing emitted";
    fx->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(fx->particleCount(), 120) << "the burst fires on activation";
    for (const auto& b : fx->Billboards()) EXPECT_NEAR(b.position.x, 3, 1.0f) << "around the emitter";
    // The hash stands for the whole particle state, so equal values after five frames at time
    // scale 0 mean that nothing moved, aged or was emitted.
    const auto moved = fx->simulation().StateHash();
    Time::timeScale = 0;
    Frames(5);
    EXPECT_EQ(fx->simulation().StateHash(), moved) << "frozen with the game";
    Time::timeScale = 1;
    fx->gameObject()->SetActive(false);
    // Checked without a frame in between: deactivation clears the particles at once instead of
    // letting them die out.
    EXPECT_EQ(fx->particleCount(), 0);
    fx->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(fx->particleCount(), 120) << "and again on the next activation";

    // A continuous effect keeps emitting; Stop ends the stream and the particles die out.
    ParticleSystem* bubbles =
        fx->gameObject()->scene()->CreateObject("Bubbles")->AddComponent<ParticleSystem>(
            ParticleSystem::Bubbles(), 3);
    // Sixty ticks of 1/60 s make one second of emission.
    Frames(60);
    const int alive = bubbles->particleCount();
    EXPECT_GT(alive, 6);
    EXPECT_TRUE(bubbles->isPlaying());
    bubbles->Stop();
    // About 3.3 seconds, long enough for the particles already in the air to reach the end of
    // their lives.
    Frames(200);
    EXPECT_EQ(bubbles->particleCount(), 0);
    EXPECT_FALSE(bubbles->IsAlive());
}

TEST(SceneLines, PointsInLocalOrWorldSpaceAndOutOfRangeWrites) {
    LineRenderer* line = nullptr;
    LoadScene("lines", [&](Scene& scene) {
        GameObject* o = scene.CreateObject("Line");
        o->transform().localPosition = {1, 2, 3};
        line = o->AddComponent<LineRenderer>();
    });
    line->SetPositionCount(2);
    line->SetPosition(1, {1, 0, 0});
    // Points are in world space by default, so the object's position of (1, 2, 3) is not added.
    EXPECT_EQ(line->WorldPositions()[1], Vector3(1, 0, 0));
    line->useWorldSpace = false;
    // The same stored point is now read as local: (1, 0, 0) + (1, 2, 3) = (2, 2, 3).
    EXPECT_EQ(line->WorldPositions()[1], Vector3(2, 2, 3));
    // Emptied first, so that any line found below comes from the bad write.
    LogSink::Clear();
    // Index 5 is past the two points: the write is refused and the list does not grow. Reading a
    // bad index gives a zero vector.
    line->SetPosition(5, {9, 9, 9});
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_FALSE(LogSink::Lines().empty()) << "misuse is logged";
    EXPECT_EQ(line->GetPosition(-1), Vector3(0));
}

TEST(SceneSprites, SizeFollowsPixelsPerUnit) {
    SpriteRenderer* r = nullptr;
    LoadScene("sprites", [&](Scene& scene) { r = scene.CreateObject("s")->AddComponent<SpriteRenderer>(); });
    EXPECT_EQ(r->size(), Vector2(0));
    // Works on a copy of the sprite, so that pixelsPerUnit can be changed before it is assigned.
    auto sprite = std::make_shared<Sprite>(*MakeUiSprite(SolidTexture(200, 50, 1), "s"));
    sprite->pixelsPerUnit = 50;
    r->sprite = sprite;
    // Pixels divided by pixelsPerUnit: 200 / 50 = 4 wide and 50 / 50 = 1 high.
    EXPECT_EQ(r->size(), Vector2(4, 1));
}

TEST(SceneText, FontMetricsReplaceTheFallbackAndGoBack) {
    const TextStyle regular{"Roboto-Regular", 40, false, false};
    const TextStyle bold{"Roboto-Bold SDF", 40, false, false};
    const float fallback = CurrentTextMeasurer().Width("iiiiii", regular);
    // The fallback counts half an em for each character, whatever the letter: 40 × 0.5 = 20, six
    // times.
    EXPECT_EQ(fallback, 6 * 20.f);
    Graphics::UseFontMetrics(true);
    ASSERT_TRUE(Graphics::UsesFontMetrics());
    const float narrow = CurrentTextMeasurer().Width("iiiiii", regular);
    const float wide = CurrentTextMeasurer().Width("MMMMMM", regular);
    EXPECT_LT(narrow, fallback) << "an i is narrower than half an em";
    EXPECT_GT(wide, narrow * 2);
    EXPECT_GT(CurrentTextMeasurer().Width("MMMMMM", bold), wide) << "the bold face is wider";
    // 40 × 1.172 = 46.88; the tolerance of 1 leaves room for rounding.
    EXPECT_NEAR(CurrentTextMeasurer().LineHeight(regular), 40 * 1.172f, 1.0f) << "Roboto's line advance";
    // Best fit follows the real widths: a long word fits at a larger size than the fallback allows.
    Text* text = nullptr;
    LoadScene("fit", [&](Scene& scene) {
        GameObject* root = scene.CreateObject("Canvas");
        root->AddComponent<Canvas>();
        GameObject* o = scene.CreateObject("t", root);
        o->UseTransform<RectTransform>().SetSize({300, 200});
        text = o->AddComponent<Text>();
        text->bestFit = true;
        text->fontSizeMin = 10;
        text->fontSizeMax = 100;
        text->horizontalOverflow = HorizontalWrapMode::Overflow;
        text->SetText("illuminati");
    });
    // Has to be read while the font metrics are on. The later call on the untouched text gives
    // another size, so the fit follows the current measurer.
    const float realFit = text->EffectiveFontSize();
    Graphics::UseFontMetrics(false);
    EXPECT_EQ(CurrentTextMeasurer().Width("iiiiii", regular), fallback);
    // Ten characters at half an em take 5 × size, and 5 × 60 = 300 fills the width exactly, well
    // below fontSizeMax.
    EXPECT_EQ(text->EffectiveFontSize(), 60) << "fallback: 10 characters × 0.5 em in 300";
    EXPECT_GT(realFit, 60);
}

TEST(SceneUiTestScene, BuildsTheListWithThreeElementsARow) {
    Scene& s = LoadScene("ui", [](Scene& scene) { BuildUiTestScene(scene, 60); });
    Frames(1);
    size_t elements = 0;
    // Summed over the root canvases after one tick. The bound is a minimum, so further elements in
    // the scene do not break the test.
    for (Canvas* c : Canvas::RootCanvases(s)) elements += c->DrawList().size();
    EXPECT_GE(elements, 200u);
}
