/*
 * Reads a slot's state from the layout's board and turns trigger contacts into the glow and board
 * updates. The component stores no occupancy itself: the getters look up the record at `index` on
 * each call, so the layout and `index` must be set first.
 */
#include "games/g08/Base08Script.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "games/g08/HorizontalLayout08Script.h"
#include "games/g08/Letter08Script.h"

const Slot08& Base08Script::Record() const {
    GIOSTRA_ASSERT(horizontalLayout08, "a slot without its layout");
    return horizontalLayout08->Board().SlotAt(index);
}

bool Base08Script::isBusy() const {
    return Record().isBusy;
}
bool Base08Script::isCorrectAnswer() const {
    return Record().isCorrectAnswer;
}
Letter08Script* Base08Script::letterObjectAdded() const {
    return horizontalLayout08->LetterOf(Record().letterObjectAdded);
}
const std::string& Base08Script::letterAdded() const {
    return Record().letterAdded;
}
const std::string& Base08Script::nameLetterAdded() const {
    return Record().nameLetterAdded;
}

void Base08Script::OnTriggerStay(const Contact& contact) {
    if (contact.otherTag != "Player") return;
    GIOSTRA_ASSERT(imgSlotLetter_Bagliore, "a slot without its glow");
    // Comparing with the current state first means a contact that lasts does not set the same glow
    // again.
    const bool held = Input::GetMouseButton(0) || Input::touchCount() > 0;
    if (held != imgSlotLetter_Bagliore->activeSelf()) imgSlotLetter_Bagliore->SetActive(held);
}

void Base08Script::OnTriggerExit(const Contact& contact) {
    // This comes before the tag test, so a leaving tile is reported whatever its tag; LeaveSlot
    // decides whether the slot is freed.
    if (contact.other)
        if (auto* tile = contact.other->GetComponent<Letter08Script>())
            horizontalLayout08->Board().LeaveSlot(tile->tileId, index);
    if (contact.otherTag != "Player") return;
    GIOSTRA_ASSERT(imgSlotLetter_Bagliore, "a slot without its glow");
    imgSlotLetter_Bagliore->SetActive(false);
}

void Base08Script::ResetBase() {
    horizontalLayout08->Board().ResetBase(index);
}
