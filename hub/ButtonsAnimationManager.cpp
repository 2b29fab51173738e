/*
 * Writes the label of each button that is wired, once its animation has ended. Three texts are
 * fixed, while the welcome text is read from the request component at that moment; without that
 * component its label is left unchanged and a warning is logged.
 */
#include "hub/ButtonsAnimationManager.h"

#include "backend/ReadDataManagerScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

void ButtonsAnimationManager::AnimationEnd() {
    if (txtButtonBenvenuto) {
        if (readDataManager)
            txtButtonBenvenuto->SetText(readDataManager->txtButton_00PnlPrivacy);
        else
            LogWarning("ButtonsAnimationManager on \"" + gameObject()->Path() +
                       "\": no request component for the welcome button's label");
    }
    if (txtButtonCaricamento) txtButtonCaricamento->SetText("Continua");
    if (txtButtonDopoRuota) txtButtonDopoRuota->SetText("Procedi");
    if (txtButtonTutorialGioco) txtButtonTutorialGioco->SetText("Gioca");
}
