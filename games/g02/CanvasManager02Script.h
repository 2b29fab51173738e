#pragma once
// The archery display: the frame's fields (txtPoints, imgLives, imgTypeLives, txtTimer), the
// draw bar, the wind, the side view, the rising score text, the shot summary panel, the trial and
// first-shot announcements and a flip-book picture. Before its first frame it hides the summary.
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "gameframe/CanvasManagerXXScript.h"

class CameraController02Script;

class CanvasManager02Script : public CanvasManagerXXScript {
public:
    GameObject* header = nullptr;
    GameObject* footer = nullptr;
    /// The draw bar (its fill amount is the draw, 0 … 1).
    Image* imgCaricaFG = nullptr;
    /// Background and container of the side view (the trajectory line and the landing markers).
    GameObject* imgBackgroundCamLineRenderer = nullptr;
    GameObject* containerLineRenderer = nullptr;
    /// Shots left, as a decimal number.
    Text* txtLives = nullptr;
    /// Not used.
    GameObject* pnlGameOver = nullptr;
    /// The wind's strength ("3.2").
    Text* txtWindValue = nullptr;
    /// The rising score text ("+ 11000") and the transform whose local position is its rest.
    Text* txtPunteggioOttenuto = nullptr;
    Transform* initialPositionPunteggioText = nullptr;
    /// Held but not used.
    std::vector<GameObject*> imgsCamMirror;
    GameObject* wind = nullptr;
    /// Wind direction icons.
    GameObject* imgWindRight = nullptr;
    GameObject* imgWindLeft = nullptr;
    GameObject* imgWindCenter = nullptr;
    /// Metres flown by the arrow.
    Text* txtDistanceArrowTravelled = nullptr;
    /// The shot summary panel and its next-shot button.
    GameObject* pnlProssimoTiro = nullptr;
    Button* btnProssimoTiro = nullptr;
    /// The summary's target distance, hit marker (anchored y over the target picture), shot
    /// points, time and then extra points, total, and coins animation.
    Text* txtDistanceTarget = nullptr;
    Image* imgIndicatorePuntoColpito = nullptr;
    Text* txtScore = nullptr;
    Text* txtTimerCountDown = nullptr;
    Text* txtTotalPoints = nullptr;
    GameObject* animMonete = nullptr;
    /// The first scored shot's announcement.
    GameObject* imgPrimoTiro = nullptr;
    Button* btnPrimoTiro = nullptr;
    /// The trial shot's announcement.
    GameObject* imgTiroProva = nullptr;
    Button* btnTiroProva = nullptr;
    /// The exit button's panel.
    GameObject* pnlExitGame = nullptr;
    /// A flip-book picture: it runs once through its sprites while `isAnimating` (the scene sets it).
    Image* imgLancioDiProva = nullptr;
    std::vector<SpriteRef> imgsLancioDiProva;
    int currentFrame = 0;
    float timer = 0;
    bool isAnimating = false;
    CameraController02Script* cameraController02 = nullptr;

    void Start() override;
    void Update() override;

    /// Seconds per flip-book picture.
    float FrameRate() const { return frameRate; }

private:
    float frameRate = 0.1f;
};
