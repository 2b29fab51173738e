/*
 * Fills a ranking row in one of three shapes chosen from the item and the row's flags: a team, a
 * podium place or a personal line. A team name in the item decides first, then the podium flag,
 * and the personal line is what remains. Podium places go through PodiumPlace, which turns an
 * index into the widgets of that place, so filling and clearing work on the same three.
 */
#include "hub/ContentPnlClassificaScript.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hub/RowText.h"

using row_text::SetText;

void ContentPnlClassificaScript::Start() {
    if (!itemTemp) return;
    const ItemScript& item = *itemTemp;
    // A non-empty region makes this a team row even when the podium flag is set, and records that
    // in isClassificaSquadre.
    if (!item.regioneClassificaS.empty()) {
        isClassificaSquadre = true;
        SetText(txtRegioneClassificaS, row_text::Literal(row_text::UpperCulture(item.regioneClassificaS)));
        SetText(txtPosizioneRegioneClassificaS, row_text::Literal(item.posizioneRegioneClassificaS));
        if (handleClassificaS) handleClassificaS->SetFillAmount(item.handleClassificaS);
        row_text::SetBundleImage(immagineSquadraS, item.immagineSquadraS);
    } else if (isClassificaPersonalePrimi3Posti) {
        // The podium fills one place from its own item here; with an index outside 0 to 2 it
        // writes nothing.
        if (numberPositionUser >= 0 && numberPositionUser < 3) FillPodiumPlace(numberPositionUser, item);
    } else {
        // The personal ranking's lines carry the list builder's own markup (bold names).
        SetText(txtNomeUtenteClassificaP, item.inizialiNomeClassificaP);
        SetText(txtPosizioneClassificaP, item.puntiOttenutiClassificaP);
        SetText(txtPuntiTotaliClassificaP, row_text::Literal(item.puntiTotaliClassificaP));
        row_text::SetBundleImage(immagineSquadraClassificaP, item.immagineClassificaP);
    }
}

// Indices count from 0 while the field names count from 1: index 1 gives the widgets ending in
// 2Posto.
ContentPnlClassificaScript::Place ContentPnlClassificaScript::PodiumPlace(int index) const {
    switch (index) {
        case 0:
            return {immagineSquadraClassificaP_1Posto, txtNomeUtenteClassificaP_1Posto,
                    txtPuntiTotaliClassificaP_1Posto};
        case 1:
            return {immagineSquadraClassificaP_2Posto, txtNomeUtenteClassificaP_2Posto,
                    txtPuntiTotaliClassificaP_2Posto};
        case 2:
            return {immagineSquadraClassificaP_3Posto, txtNomeUtenteClassificaP_3Posto,
                    txtPuntiTotaliClassificaP_3Posto};
        default:
            return {};
    }
}

void ContentPnlClassificaScript::FillPodiumPlace(int index, const ItemScript& item) {
    const Place place = PodiumPlace(index);
    // The name goes in without Literal, as in the personal line, so that its markup takes effect;
    // the points are shown literally.
    SetText(place.name, item.inizialiNomeClassificaP);
    SetText(place.points, row_text::Literal(item.puntiTotaliClassificaP));
    row_text::SetBundleImage(place.image, item.immagineClassificaP);
    // Needed because ClearPodiumPlace hides the image: a place that was emptied has to become
    // visible again when a user takes it.
    row_text::Show(place.image, true);
}

void ContentPnlClassificaScript::ClearPodiumPlace(int index) {
    const Place place = PodiumPlace(index);
    SetText(place.name, {});
    SetText(place.points, {});
    if (place.image) place.image->sprite = nullptr;
    row_text::Show(place.image, false);
}
