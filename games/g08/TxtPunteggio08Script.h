#pragma once
// A floating points text: when shown it takes its colour (white, red for a wrong word or the
// help), shows the points with a "+" when not negative, rises 2 units over 1 s while it fades,
// and hides itself after 1.2 s. The object stands in the world; its text is drawn on a screen
// canvas at the object's screen point.
#include "engine/core/Component.h"

class Text;

class TxtPunteggio08Script : public Component {
public:
    Text* txtPunteggio = nullptr;
    /// Shown red.
    bool isEnemy = false;
    int points = 0;

    void OnEnable() override;
    void LateUpdate() override;

private:
    FrameTask Rise();
};
