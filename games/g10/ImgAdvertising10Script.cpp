/*
 * Picks one of two looks from the sponsor id, applies its images and final panel, then has the
 * grid build its board. The look comes first because it settles which template the board's normal
 * pieces are made from.
 */
#include "games/g10/ImgAdvertising10Script.h"

#include "engine/core/Log.h"
#include "games/g10/GameManager10Script.h"
#include "games/g10/Grid10Script.h"
#include "games/g10/PnlPunteggioFinale10Script.h"
#include "host/ObjectStorageScript.h"

void ImgAdvertising10Script::Awake() {
    Log("ObjectStorageScript.idSponsor: " + std::to_string(ObjectStorageScript::idSponsor));
    isBrivoTemplate = ObjectStorageScript::idSponsor != kTorvanoSponsorId;
    BrivoTemplate();
    if (grid10) grid10->AwakeGrid();
    const SpriteRef& logo = ObjectStorageScript::logo;
    // Runs after BrivoTemplate so that a valid sponsor logo replaces the template's own; without
    // one the template's logo stays.
    if (logo && logo->IsValid() && imgAdvertising) imgAdvertising->sprite = logo;
}

void ImgAdvertising10Script::BrivoTemplate() {
    PnlPunteggioFinale10Script* panel = nullptr;
    if (isBrivoTemplate) {
        if (grid10) grid10->StartGameNoSponsor_Brivo();
        if (imgScore) imgScore->sprite = imgPoints_Brivo;
        if (imgAdvertising) imgAdvertising->sprite = imgLogo_Brivo;
        panel = pnlPunteggioFinale10_Brivo;
    } else {
        if (imgScore) imgScore->sprite = imgPoints_Torvano;
        if (imgAdvertising) imgAdvertising->sprite = imgLogo_Torvano;
        panel = pnlPunteggioFinale10_Torvano;
    }
    if (gameManager10) gameManager10->pnlPunteggioFinale10 = panel;
}
