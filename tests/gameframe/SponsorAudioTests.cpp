// Sponsor images with their neutral fallbacks, and the game audio manager's sound rules.
#include <gtest/gtest.h>

#include "gameframe/ImgAdvertisingXXScript.h"
#include "tests/gameframe/FrameTestSupport.h"

namespace {

// The buffer is 2 × 2 pixels of 4 bytes, 16 in all. Without `keep` the sprite's reference owns the
// texture. With `keep` it only borrows it, so the caller's pointer keeps the pixels alive, and
// resetting that pointer unloads them under the sprite.
SpriteRef SpriteWithPixels(std::string name, std::shared_ptr<const giostra::Texture>* keep = nullptr) {
    auto texture = std::make_shared<const giostra::Texture>(2, 2, std::vector<uint8_t>(16, 255));
    if (keep) *keep = texture;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->texture = keep ? giostra::TextureRef::Borrowed(texture) : giostra::TextureRef::Owning(texture);
    return sprite;
}

struct Holder {
    ImgAdvertisingXXScript* holder = nullptr;
    Image* logo = nullptr;
};

// The fields are set while the scene is being built, and the tests read the results without
// running a frame, so the script has to choose its images during the load.
Holder BuildHolder(SpriteRef logoNull, SpriteRef imgNull, giostra::TextureRef textureTorus) {
    Holder h;
    LoadGame("sponsor", [&](Scene& s) {
        h.logo = framekit::MakeImage(s, "imgAdvertising", s.CreateObject("Canvas"), {0, 0}, {100, 100});
        h.holder = s.CreateObject("imgAdvertisingXX")->AddComponent<ImgAdvertisingXXScript>();
        h.holder->imgAdvertising = h.logo;
        h.holder->logoNull = std::move(logoNull);
        h.holder->imgNull = std::move(imgNull);
        h.holder->matTorus = std::make_shared<SurfaceMaterial>();
        h.holder->textureTorus = textureTorus;
    });
    return h;
}

// Nothing is put in the store here, so the holder's own neutral images are expected in all three
// places.
TEST(SponsorImages, NoSponsorShowsTheNeutralLogoImageAndTexture) {
    SpriteRef logoNull = SpriteWithPixels("logoNull"), imgNull = SpriteWithPixels("imgNull");
    SpriteRef torus = SpriteWithPixels("torus");
    Holder h = BuildHolder(logoNull, imgNull, torus->texture);
    EXPECT_EQ(h.logo->sprite, logoNull);
    EXPECT_EQ(h.holder->imgAdvertising02, imgNull);
    EXPECT_TRUE(h.holder->matTorus->mainTexture == torus->texture);
}

TEST(SponsorImages, TheStoresSponsorImagesWinAndAnUnloadedOneFallsBack) {
    std::shared_ptr<const giostra::Texture> bundlePixels;
    ObjectStorageScript::logo = SpriteWithPixels("logo");
    ObjectStorageScript::advetising01 =
        SpriteWithPixels("adv1", &bundlePixels);  // borrowed, like a bundle image
    ObjectStorageScript::advetising02 = SpriteWithPixels("adv2");
    SpriteRef torus = SpriteWithPixels("torus");
    Holder h = BuildHolder(SpriteWithPixels("logoNull"), SpriteWithPixels("imgNull"), torus->texture);
    EXPECT_EQ(h.logo->sprite, ObjectStorageScript::logo);
    // The numbers are shifted by one: the store's advetising01 goes to imgAdvertising02, and
    // advetising02 gives its texture to the torus.
    EXPECT_EQ(h.holder->imgAdvertising02, ObjectStorageScript::advetising01);
    EXPECT_TRUE(h.holder->matTorus->mainTexture == ObjectStorageScript::advetising02->texture);

    // The store still holds a non-null sprite whose texture is gone, so a null check on the sprite
    // alone would miss the fallback.
    bundlePixels.reset();  // the bundle is unloaded: its image reads "no image"
    Holder again = BuildHolder(SpriteWithPixels("logoNull"), SpriteWithPixels("imgNull"), torus->texture);
    EXPECT_EQ(again.holder->imgAdvertising02->name, "imgNull");
}

class GameAudioTest : public testing::Test {
protected:
    AudioManagerTTScript* audio = nullptr;
    std::vector<AudioSource*> list;
    void SetUp() override {
        LoadGame("audio", [&](Scene& s) {
            GameObject* o = s.CreateObject("audioManager");
            audio = o->AddComponent<AudioManagerTTScript>();
            audio->audioG1_00Sottofondo = framekit::MakeSound(s, "audioG1_00Sottofondo", o, "", true);
            // Far longer than the half second of the fade, so a stop seen by then is not the clip
            // running out.
            audio->audioG1_00Sottofondo->clip = ClipOfLength(16);
            audio->audioG1_00Sottofondo->volume = 0.8f;
            // No test calls Play on this source: activating its object is what has it playing one
            // frame later.
            audio->audioG1_00Sottofondo->gameObject()->SetActive(true);
            for (int i = 0; i < 2; ++i) {
                list.push_back(framekit::MakeSound(s, "bolla" + std::to_string(i), o, ""));
                list.back()->clip = ClipOfLength(0.3);
            }
        });
        RunFrames(1);
    }
};

TEST_F(GameAudioTest, FadeOutEndsSilentAndStoppedHalfASecondLater) {
    ASSERT_TRUE(audio->audioG1_00Sottofondo->isPlaying());
    audio->StartFadeOutSottofondo();
    RunSeconds(0.25);
    // 0.8 falling evenly to 0 over 0.5 s is 0.4 halfway. That is 1.6 a second, so 0.03 allows for
    // about 0.019 s of frame timing.
    EXPECT_NEAR(audio->audioG1_00Sottofondo->volume, 0.4f, 0.03f);
    RunSeconds(0.25 + kFrame);
    EXPECT_EQ(audio->audioG1_00Sottofondo->volume, 0.0f);
    EXPECT_FALSE(audio->audioG1_00Sottofondo->isPlaying());
}

TEST_F(GameAudioTest, ListPlaysTheFirstIdleSourceAndNothingWhenAllAreBusy) {
    audio->PlayAudioList(list);
    EXPECT_TRUE(list[0]->gameObject()->activeSelf());
    EXPECT_FALSE(list[1]->gameObject()->activeSelf());
    audio->PlayAudioList(list);
    EXPECT_TRUE(list[1]->gameObject()->activeSelf());
    // A restarted source is expected to get a new voice id, so an unchanged sum means neither was
    // restarted.
    const int voices = list[0]->voiceId() + list[1]->voiceId();
    audio->PlayAudioList(list);  // both busy: nothing restarts
    EXPECT_EQ(list[0]->voiceId() + list[1]->voiceId(), voices);
    // Both sources were started with no frame run in between, so their 0.3 s clips end together.
    RunSeconds(0.3 + kFrame);
    EXPECT_FALSE(list[0]->gameObject()->activeSelf());  // back to rest once the clip is over
    EXPECT_FALSE(list[1]->gameObject()->activeSelf());
}

}  // namespace
