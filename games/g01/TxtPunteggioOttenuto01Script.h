#pragma once
// The score text of a strike: the object rises in the world, its number is drawn on the screen at
// the object's screen point (the anchor follows it every frame); it goes back to its pool 2 s
// after it is shown.
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class TxtPunteggioOttenuto01Script : public Component {
public:
    Text* txtPunteggioOttenuto = nullptr;
    /// The UI object placed at the screen point of this object; the text stands on it.
    GameObject* anchor = nullptr;

    void OnEnable() override;
    void LateUpdate() override;

private:
    void PlaceAnchor();
};
