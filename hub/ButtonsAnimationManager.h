#pragma once
// Writes the labels of the animated buttons once their animation has ended: the button art's
// animation leaves the label to the code, which knows the texts (the welcome's comes from the
// backend).
#include "engine/core/Component.h"

class ReadDataManagerScript;
class Text;

class ButtonsAnimationManager : public Component {
public:
    /// The welcome button's label (the backend's text); optional.
    Text* txtButtonBenvenuto = nullptr;
    /// The game loading panel's button label ("Continua"); optional.
    Text* txtButtonCaricamento = nullptr;
    /// The game popup's button label ("Procedi"); optional.
    Text* txtButtonDopoRuota = nullptr;
    /// The game tutorial's button label ("Gioca"); optional.
    Text* txtButtonTutorialGioco = nullptr;
    /// Holds the welcome button's text.
    ReadDataManagerScript* readDataManager = nullptr;

    /// Writes every label that is set; bound to the end of the button's animation.
    void AnimationEnd();
};
