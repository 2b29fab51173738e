/*
 * Chooses one of two product sets by sponsor id and hands its templates and sprites to the snake,
 * the play manager and the images.
 */
#include "games/g11/ImgAdvertising11Script.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "games/g11/GameManager11Script.h"
#include "games/g11/PlayerController11Script.h"
#include "host/ObjectStorageScript.h"

void ImgAdvertising11Script::Awake() {
    Log("ObjectStorageScript.idSponsor: " + std::to_string(ObjectStorageScript::idSponsor));
    isBrivoTemplate = ObjectStorageScript::idSponsor != kTorvanoSponsorId11;
    BrivoTemplate();
    // This must follow BrivoTemplate, which sets the same sprite and would overwrite the sponsor's
    // logo.
    if (ObjectStorageScript::logo && ObjectStorageScript::logo->IsValid())
        imgAdvertising->sprite = ObjectStorageScript::logo;
}

void ImgAdvertising11Script::BrivoTemplate() {
    GIOSTRA_ASSERT(gameManager11 && playerController11 && imgScore && imgAdvertising,
                   "the sponsor template is wired");
    playerController11->tailObjsPrefab = isBrivoTemplate ? listTails_Brivo : listTails_Torvano;
    // OnPlaced asserts exactly four entries and indexes them by fruit type, so both lists must
    // keep that size and order.
    gameManager11->coinObjsPrefab = isBrivoTemplate ? listObjs_Brivo : listObjs_Torvano;
    imgScore->sprite = isBrivoTemplate ? imgPoints_Brivo : imgPoints_Torvano;
    imgAdvertising->sprite = isBrivoTemplate ? imgLogo_Brivo : imgLogo_Torvano;
}
