/*
 * Hides the shot summary at the start and runs the flip-book picture once through its sprites each
 * time isAnimating is set.
 */
#include "games/g02/CanvasManager02Script.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void CanvasManager02Script::Start() {
    GIOSTRA_ASSERT(pnlProssimoTiro && btnProssimoTiro, "the shot summary panel and its button are wired");
    pnlProssimoTiro->SetActive(false);
    btnProssimoTiro->SetInteractable(false);
    btnProssimoTiro->gameObject()->SetActive(false);
}

void CanvasManager02Script::Update() {
    if (!isAnimating || !imgLancioDiProva) return;
    imgLancioDiProva->gameObject()->SetActive(true);
    timer += Time::deltaTime;
    if (timer >= frameRate) {
        // Subtracting the frame time rather than zeroing the timer keeps the remainder, so the
        // changes do not drift: 0.13 s leaves 0.03 s towards the next picture.
        timer -= frameRate;
        if (currentFrame < static_cast<int>(imgsLancioDiProva.size()))
            imgLancioDiProva->sprite = imgsLancioDiProva[currentFrame];
        ++currentFrame;
    }
    if (currentFrame >= static_cast<int>(imgsLancioDiProva.size())) {
        currentFrame = 0;
        isAnimating = false;
        imgLancioDiProva->gameObject()->SetActive(false);
    }
}
