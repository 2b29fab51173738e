#pragma once
// A game card of the games panel: the game's name, background and plays available, a play button
// that starts a scored play of a pending roll and a trial button that starts an unscored one.
#include "hub/InventoryObjectsDisplayScript.h"

class Button;
class Image;
class RectTransform;
class Text;

/// The navigator's launch step a scored start continues with: the game popup's main button
/// (false: not pressed on the popup), which opens the game loading panel.
class HubGameLaunch {
public:
    virtual ~HubGameLaunch() = default;
    virtual void Pnl031HomePopup_Btn01(bool fromPopup) = 0;
};

class ContentPnlGiochiScript : public InventoryRowScript {
public:
    Image* imgBackground = nullptr;
    Text* txtTypeGame = nullptr;
    /// The label beside the count.
    Text* txtGiocateDisponibiliTxt = nullptr;
    Text* txtGiocateDisponibili = nullptr;
    /// Rectangles of the play and trial buttons.
    RectTransform* btnGioca = nullptr;
    RectTransform* btnProva = nullptr;
    Text* txtGioca = nullptr;
    Text* txtProva = nullptr;
    Button* buttonGioca = nullptr;
    Button* buttonProva = nullptr;
    HubSceneList* sceneManager = nullptr;
    ReadDataManagerScript* readDataManager = nullptr;
    /// The navigator; its launch step is used when it offers one (HubGameLaunch).
    HubNavigator* canvasManagerHome = nullptr;
    /// The x midway between the two buttons.
    float posBtn00 = 0;

    void Start() override;
    /// The play button: a scored play of the card's pending roll.
    void StartScoredPlay();
    /// The trial button: an unscored play with neutral images.
    void StartTrialPlay();
};
