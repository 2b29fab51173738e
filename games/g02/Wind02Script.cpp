/*
 * Shows the wind as one of the direction icons and a text, both derived from the same windValue.
 * Start calls it once; code that changes windValue later must call it again to refresh the
 * display.
 */
#include "games/g02/Wind02Script.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "games/g02/CanvasManager02Script.h"
#include "games/g02/Rules02.h"

void Wind02Script::ChangeWindValue() {
    GIOSTRA_ASSERT(canvasManager02 && canvasManager02->imgWindRight && canvasManager02->imgWindLeft &&
                       canvasManager02->imgWindCenter && canvasManager02->txtWindValue,
                   "the wind display is wired");
    const archery::WindIcon icon = archery::WindIconFor(windValue);
    // All three icons are set on each call, so the one shown before is cleared.
    canvasManager02->imgWindRight->SetActive(icon == archery::WindIcon::Right);
    canvasManager02->imgWindCenter->SetActive(icon == archery::WindIcon::Center);
    canvasManager02->imgWindLeft->SetActive(icon == archery::WindIcon::Left);
    canvasManager02->txtWindValue->SetText(archery::WindText(windValue));
}
