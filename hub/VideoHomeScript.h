#pragma once
// The video of a hub panel. The intro notice's video keeps its continue button locked until the
// video has been watched to the end; the home panel's video stops on its own at `pauseTime` (the
// moment the roll is shown) until the user lets it go on, and opens the game popup when it ends.
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

class Button;
class CanvasManagerHomeScript;
class Text;
class VideoPlayer;

class VideoHomeScript : public Component {
public:
    /// The player of this object (taken again before the first frame).
    VideoPlayer* videoPlayer = nullptr;
    CanvasManagerHomeScript* canvasManagerHome = nullptr;
    /// The panel has a continue button that unlocks when the video ends.
    bool isHasBtnProsegui = false;
    Button* btnProsegui = nullptr;
    /// Shown while the continue button is locked.
    Text* lblBtnProseguiDisable = nullptr;
    /// The home panel's video: pauses at `pauseTime`, opens the game popup when it ends.
    bool isPnlHome = false;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void PlayVideo();
    /// Stop, first frame, play, pause: the first picture is shown and held.
    void RestartVideo();
    void PauseVideo();
    void PausePlayback();
    /// Plays on; the automatic pause does not come back while this component lives.
    void ContinuePlayback();
    /// The end of the clip: unlocks the continue button; the home video opens the game popup.
    void OnVideoEnd(VideoPlayer& vp);

private:
    FrameTask PlayTask();
    VideoPlayer* Player();
    void SetLocked(bool locked);

    double pauseTime = 6.1;
    bool isPasuse = false;
    WeakRef<VideoPlayer> endSource_;  // the player our end listener is registered with
    int endListener_ = 0;
};
