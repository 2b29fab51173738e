#pragma once
// Building blocks of the game scenes' builders: UI objects in one call, built-in art and sounds,
// the exit button with its confirmation panel (on every game scene) and the final score panel's
// objects. Object names are the names of the fields that reference them.
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class Animator;
class PnlExitGameScript;

namespace framekit {

/// A UI object centred on its parent's centre at `anchored`, `size` reference units large.
GameObject* MakeUi(Scene& scene, std::string name, GameObject* parent, Vector2 anchored, Vector2 size);
/// A UI object stretched over its whole parent.
GameObject* MakeFullScreen(Scene& scene, std::string name, GameObject* parent);
/// A centred label.
Text* MakeText(Scene& scene, std::string name, GameObject* parent, Vector2 anchored, Vector2 size,
               float fontSize, std::string value = {}, bool bold = false);
/// An image showing a built-in sprite (plain white when the name is empty or missing).
Image* MakeImage(Scene& scene, std::string name, GameObject* parent, Vector2 anchored, Vector2 size,
                 const std::string& spriteName = {});
/// An image with a button on it.
Button* MakeButton(Scene& scene, std::string name, GameObject* parent, Vector2 anchored, Vector2 size,
                   const std::string& spriteName = {});

/// A built-in sprite by resource name ("Sprites/Games/Frame/VitaPiena"), or none.
SpriteRef ResourceSprite(const std::string& name);
/// A copy of a built-in sprite drawn sliced: `border` pixels (left, bottom, right, top) keep their size.
SpriteRef SlicedSprite(const std::string& name, Vector4 border);
/// An image showing a built-in sprite sliced with `border` pixels on every side, so that a rounded
/// card keeps its corners however wide or tall it is drawn.
Image* MakeSlicedImage(Scene& scene, std::string name, GameObject* parent, Vector2 anchored, Vector2 size,
                       const std::string& spriteName, float border);
/// The same with a border of its own on each side (left, bottom, right, top).
Image* MakeSlicedImage(Scene& scene, std::string name, GameObject* parent, Vector2 anchored, Vector2 size,
                       const std::string& spriteName, Vector4 border);
/// A built-in sound clip by resource name, or none (logged).
std::shared_ptr<AudioClip> ResourceClip(const std::string& name);
/// A sound source on its own inactive object: activating the object plays it.
AudioSource* MakeSound(Scene& scene, std::string name, GameObject* parent, const std::string& clipName,
                       bool loop = false);

/// The objects of a final score panel, for a game's PnlPunteggioFinale to reference.
struct FinalPanelObjects {
    GameObject* pnlPunteggioFinale = nullptr;
    Button* btnPunteggioFinale = nullptr;
    Text* txtScore = nullptr;
    Text* txtTimerCountDown = nullptr;
    Text* txtTotalPoints = nullptr;
    GameObject* animMonete = nullptr;
    AudioSource* audio_ConteggioRisultato = nullptr;
};
/// The final score panel under `parent` (shown by the frame at the end of the play).
FinalPanelObjects BuildFinalPanel(Scene& scene, GameObject* parent);
/// Points a final score panel component at the objects. The button shows only on a panel that has
/// one (`isHasBtn`, set before wiring): nothing else ever makes it usable, and a button that
/// never wakes reads as a broken screen.
template <class Panel>
void Wire(Panel& panel, const FinalPanelObjects& o) {
    if (o.btnPunteggioFinale) o.btnPunteggioFinale->gameObject()->SetActive(panel.isHasBtn);
    panel.pnlPunteggioFinale = o.pnlPunteggioFinale;
    panel.btnPunteggioFinale = o.btnPunteggioFinale;
    panel.txtScore = o.txtScore;
    panel.txtTimerCountDown = o.txtTimerCountDown;
    panel.txtTotalPoints = o.txtTotalPoints;
    panel.animMonete = o.animMonete;
    panel.audio_ConteggioRisultato = o.audio_ConteggioRisultato;
}

/// A tutorial element: an image that grows in over 0.3 s when shown and shrinks away once its
/// animator's bool "close" is set; inactive until shown unless `shown`.
Animator* MakeTutorialElement(Scene& scene, std::string name, GameObject* parent, Vector2 anchored,
                              Vector2 size, const std::string& spriteName, bool shown = false);

/// The game's exit button ("BtnExitGame", top right) and its confirmation panel, last on the
/// canvas so that it draws over the play.
PnlExitGameScript* BuildExitPanel(Scene& scene, GameObject* canvas);

}  // namespace framekit
