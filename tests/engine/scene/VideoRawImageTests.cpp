// A decoded video frame shown on a raw UI image through VideoRawImage, and drawn.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/Screenshot.h"
#include "engine/scene/VideoRawImage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/engine/video/MediaFixtures.h"
#include "tests/support/TestMain.h"

namespace {
// Registered below as a test reset, so a case that turned decoding on does not leave the shared
// switch on for others.
void StopDecoding() {
    Video::SetDecoding(false);
}
// The comma expression registers the reset while the file's statics are initialised, then gives
// the constant its value, true. The cast to void in the test only marks it as used.
const bool kVideoReset = (RegisterTestReset(&StopDecoding), true);

// Frame i is one flat colour that changes with i.
::Rgb FrameColour(int frame, bool) {
    // Red and green swap dominance at frame 10: frames 0 to 9 are (200, 40, 90), later ones (30,
    // 180, 90). Reading green is enough to tell which half of the clip a picture came from.
    return {static_cast<uint8_t>(frame < 10 ? 200 : 30), static_cast<uint8_t>(frame < 10 ? 40 : 180), 90};
}
}  // namespace

TEST(VideoRawImage, NewFramesAreCopiedToTheImageAndDrawn) {
    (void)kVideoReset;
    const std::string path = TestMediaDir("scene_video_raw_image") + "/clip.mp4";
    TestVideoSpec spec;
    spec.frames = 20;
    spec.fps = 10;
    spec.colour = FrameColour;
    ASSERT_EQ(EncodeTestVideo(path, spec), "");
    Video::SetDecoding(true);

    VideoPlayer* player = nullptr;
    VideoRawImage* bridge = nullptr;
    RawImage* image = nullptr;
    LoadScene("video", [&](Scene& s) {
        GameObject* root = s.CreateObject("Canvas");
        root->AddComponent<Canvas>();
        GameObject* o = s.CreateObject("rawVideo", root);
        o->UseTransform<RectTransform>().SetSize({1080, 1920});
        image = o->AddComponent<RawImage>();
        player = o->AddComponent<VideoPlayer>();
        // Playback starts only at the explicit Play() below, so the frame counts of the test begin
        // at a known moment.
        player->playOnAwake = false;
        player->clip = VideoClip::Load(path).clip;
        bridge = o->AddComponent<VideoRawImage>();
    });
    ASSERT_TRUE(player->clip);
    player->Play();
    Frames(2);
    ASSERT_TRUE(bridge->texture());
    EXPECT_EQ(image->texture.Lock(), bridge->texture());
    EXPECT_EQ(bridge->texture()->width, 64);
    EXPECT_EQ(bridge->texture()->pixels, player->targetTexture->pixels);
    const int copies = bridge->copies();
    Frames(3);
    // A picture lasts six frames at 10 fps, and only 2 + 3 = 5 have run since Play().
    EXPECT_EQ(bridge->copies(), copies) << "no new picture at 10 fps within 3 frames of 60";
    // Frame 15 lies past the colour change, so the copied green must go from about 40 to about
    // 180; the tolerance of 16 absorbs the encoder's losses.
    player->SetFrame(15);
    Frames(1);
    EXPECT_GT(bridge->copies(), copies);
    EXPECT_EQ(bridge->texture()->pixels, player->targetTexture->pixels);
    EXPECT_NEAR(bridge->texture()->pixels[1], 180, 16) << "frame 15's green";

    // Everything above works without OpenGL, so it is checked before the case can be skipped.
    if (!RequireGl()) GTEST_SKIP() << "no GL";
    auto shot = Screenshot::Capture();
    ASSERT_TRUE(shot) << shot.Error();
    const Pixel centre = PixelAt(*shot, 270, 480);
    EXPECT_NEAR(centre.r, 30, 16);
    EXPECT_NEAR(centre.g, 180, 16);
    EXPECT_NEAR(centre.b, 90, 16);
}
