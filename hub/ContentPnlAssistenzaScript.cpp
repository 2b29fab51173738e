/*
 * Fills a row of the assistance panel and folds or unfolds its answer. Start writes either the
 * title or the question with its answer, and leaves two delayed steps running: a question folds
 * after 0.2 s, and any row with an item takes its parent's x after 0.5 s. Both fold directions
 * switch the same set of parts to opposite states and end in Relayout, which settles the row first
 * and the column around it second.
 */
#include "hub/ContentPnlAssistenzaScript.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hub/RowText.h"
#include "hub/VerticalAndCenterLayoutScript.h"

namespace {
void SetActive(GameObject* object, bool active) {
    if (object) object->SetActive(active);
}
// Switches the image's whole object, not just the drawn picture; a part that is not assigned is
// skipped.
void SetActive(Image* image, bool active) {
    if (image) image->gameObject()->SetActive(active);
}
}  // namespace

void ContentPnlAssistenzaScript::Start() {
    if (!itemTemp) return;
    const ItemScript& item = *itemTemp;
    if (!isTitolo) {
        if (txtDomanda) txtDomanda->SetText(row_text::Literal(item.domanda));
        robotoBold.ApplyTo(txtDomanda, 45);
        if (txtDescrizioneDomanda) txtDescrizioneDomanda->SetText(row_text::Literal(item.descrizioneDomanda));
        robotoRegular.ApplyTo(txtDescrizioneDomanda, 42);
        // Only questions fold; a title row has no folded state and goes straight to the position
        // reset.
        StartTask(FoldAtStart());
    } else {
        row_text::Apply(txtTitolo, {&marvin, 75, "#ff9541", -35.f, -25.f});
        if (txtTitolo) txtTitolo->SetText(row_text::Literal(item.titolo));
    }
    StartTask(ResetPositionXLater());
}

FrameTask ContentPnlAssistenzaScript::FoldAtStart() {
    co_await WaitSeconds(0.2f);
    BtnShrink();
}

FrameTask ContentPnlAssistenzaScript::ResetPositionXLater() {
    // Counted from the same Start as the fold's 0.2 s, so x is corrected about 0.3 s after the
    // fold has laid the column out again.
    co_await WaitSeconds(0.5f);
    ResetPositionX();
}

// Works in world coordinates and changes x alone, so the height the column gave the row is kept.
// Nothing moves when the parent is missing or has no rectangle.
void ContentPnlAssistenzaScript::ResetPositionX() {
    Transform* parent = transform().parent();
    if (!parent || !RectTransform::Of(parent->gameObject())) return;
    Vector3 position = transform().position();
    position.x = parent->position().x;
    transform().SetPosition(position);
}

void ContentPnlAssistenzaScript::BtnShrink() {
    SetActive(content, false);
    SetActive(btnShrink, false);
    SetActive(btnExpand, true);
    // Folded, the centre piece alone forms the background, with its own sprite; BtnExpand swaps
    // the sprite and brings the top and bottom pieces back.
    if (imgCenter) imgCenter->sprite = bgSmallGrigio;
    SetActive(imgTop, false);
    SetActive(imgBottom, false);
    if (txtDomanda) txtDomanda->color = row_text::Hex("#F58E03");
    if (txtDescrizioneDomanda) txtDescrizioneDomanda->color = row_text::Hex("#FFFFFF");
    Relayout();
}

void ContentPnlAssistenzaScript::BtnExpand() {
    SetActive(content, true);
    SetActive(btnShrink, true);
    SetActive(btnExpand, false);
    if (imgCenter) imgCenter->sprite = bgBigArancione;
    SetActive(imgTop, true);
    SetActive(imgBottom, true);
    if (txtDomanda) txtDomanda->color = row_text::Hex("#FFFFFF");
    if (txtDescrizioneDomanda) txtDescrizioneDomanda->color = row_text::Hex("#FFFFFF");
    Relayout();
}

void ContentPnlAssistenzaScript::Relayout() {
    // Folding changes the row's height: the row's own layout settles it now, and the column the
    // rows are stacked in stacks them again so that no entry covers the next.
    if (RectTransform* rect = RowRect()) LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    if (GameObject* parent = gameObject()->parent())
        if (auto* column = parent->GetComponentInParent<VerticalAndCenterLayoutScript>())
            column->SpawnerContent();
}
