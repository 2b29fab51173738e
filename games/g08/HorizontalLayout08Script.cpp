/*
 * Keeps the scene's slots and tiles in step with the board's rules. Calls such as Drop, ResetLevel
 * and HelpGame go down to board_, which decides and reports back through the On... callbacks, and
 * those move, recolour or destroy the objects. Tile ids index letters_ and slot indices index
 * listSlots, so both lists must match the board in use. A new word needs ClearAll first and then
 * InstantiatePrefab, which fills the board before it makes the objects.
 */
#include "games/g08/HorizontalLayout08Script.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/g08/AudioManager08Script.h"
#include "games/g08/Base08Script.h"
#include "games/g08/CreateBoard08Script.h"
#include "games/g08/GameManager08Script.h"
#include "games/g08/Letter08Script.h"
#include "games/g08/PnlPunteggioFinale08Script.h"

namespace {
// Masters stand tilted back by 20° about the x axis.
const Quaternion kRowTilt = glm::angleAxis(0.34906584f, Vector3(1, 0, 0));
}  // namespace

// Null for a negative id, an id past the end and a tile whose object is already destroyed, so
// callers can pass the board's -1 straight in.
Letter08Script* HorizontalLayout08Script::LetterOf(int tileId) const {
    return tileId >= 0 && tileId < static_cast<int>(letters_.size()) ? letters_[tileId].Get() : nullptr;
}

Base08Script* HorizontalLayout08Script::SlotOf(int index) const {
    return index >= 0 && index < static_cast<int>(listSlots.size())
               ? listSlots[index]->GetComponent<Base08Script>()
               : nullptr;
}

// Builds a new vector from the board's ids and leaves out tiles without a live object. Callers may
// therefore change the board while they walk the result.
std::vector<Letter08Script*> HorizontalLayout08Script::listLetters() const {
    std::vector<Letter08Script*> placed;
    for (int id : board_.ListLetters())
        if (Letter08Script* l = LetterOf(id)) placed.push_back(l);
    return placed;
}

void HorizontalLayout08Script::Keep(int id, Letter08Script* letter) {
    // Ids can arrive beyond the current end; the gap is filled with empty references, which
    // LetterOf gives back as null.
    if (id >= static_cast<int>(letters_.size())) letters_.resize(id + 1);
    letters_[id] = letter;
}

float HorizontalLayout08Script::RenderedWidth(const GameObject* object) {
    // Tiles and slots are unit cubes turned about the x axis only: their width is their x scale.
    return object->transform().lossyScale().x;
}

// Adds up the widths and gaps, starts half that total left of the parent and puts each centre half
// a width further on. Three objects 1 wide with 0.05 between them total 3.1: the left edge is at
// -1.55 and the centres at -1.05, 0 and 1.05 from the parent.
void HorizontalLayout08Script::LayoutChildrenHorizontally(const Transform& parent,
                                                          const std::vector<GameObject*>& list,
                                                          float spacing) {
    if (list.empty()) return;
    float total = spacing * static_cast<float>(list.size() - 1);
    for (const GameObject* o : list) total += RenderedWidth(o);
    const Vector3 at = parent.position();
    float x = at.x - total / 2;
    for (GameObject* o : list) {
        const float width = RenderedWidth(o);
        o->transform().SetPosition(Vector3(x + width / 2, at.y, at.z));
        x += width + spacing;
    }
}

// Copies the board's tile data onto a new object and turns its ids into pointers. The source tile
// and the slot are looked up in letters_ and listSlots, so they have to be there already;
// otherwise the pointers are null.
Letter08Script* HorizontalLayout08Script::MakeTile(const Tile08& tile, GameObject* parent, Vector3 position,
                                                   Quaternion rotation) {
    GIOSTRA_ASSERT(letterPrefab, "the layout has no tile template");
    GameObject* object = scene()->Instantiate(letterPrefab, parent);
    object->name = tile.name;
    object->transform().SetPosition(position);
    object->transform().SetRotation(rotation);
    auto* letter = object->GetComponent<Letter08Script>();
    GIOSTRA_ASSERT(letter, "the tile template has no Letter08Script");
    letter->letter = tile.letter;
    letter->tileId = tile.id;
    letter->isMaster = tile.isMaster;
    letter->isClone = tile.isClone;
    letter->isGreen = tile.isGreen;
    letter->gameManager08 = gameManager08;
    letter->horizontalLayout08 = this;
    letter->previuosLetterPrefab = LetterOf(tile.previuosLetterPrefab);
    letter->basePosition = SlotOf(tile.basePosition);
    // The label is a separate object under the canvas, not a child of the tile. Letter08Script
    // moves it every frame and destroys it with the tile.
    if (canvasLetters) {
        GameObject* label = scene()->CreateObject("txtLetter", canvasLetters);
        auto& rect = label->UseTransform<RectTransform>();
        // A square of twice the font size; LateUpdate divides by this same size when it scales the
        // label, so change both together.
        rect.SetSizeDelta(Vector2(2 * letter->labelFontSize));
        auto* text = label->AddComponent<Text>();
        text->font = "Roboto-Bold";
        text->bold = true;
        text->alignment = TextAnchor::MiddleCenter;
        text->horizontalOverflow = HorizontalWrapMode::Overflow;
        text->SetFontSize(letter->labelFontSize);
        text->color = Color::White();
        text->raycastTarget = false;
        text->SetText(tile.letter);
        letter->txtLetter = text;
    }
    letter->ShowColour(tile.colour);
    Keep(tile.id, letter);
    return letter;
}

void HorizontalLayout08Script::InstantiatePrefab(int numInstances) {
    GIOSTRA_ASSERT(createBoard08 && slotLetterParent && letterParent01 && letterParent02 && slotLetterPrefab,
                   "the layout is not wired");
    // The board comes first: the loops below read its slots and masters.
    board_.Create(createBoard08->charListBase, createBoard08->extractedLetters);
    letters_.clear();
    listSlots.clear();
    for (int i = 0; i < numInstances && i < static_cast<int>(board_.Slots().size()); ++i) {
        GameObject* slot = scene()->Instantiate(slotLetterPrefab, slotLetterParent->gameObject());
        slot->name = "Slot " + std::to_string(i + 1);
        slot->transform().SetPosition(slotLetterParent->position());
        slot->transform().SetRotation(Quaternion(1, 0, 0, 0));
        auto* base = slot->GetComponent<Base08Script>();
        GIOSTRA_ASSERT(base, "the slot template has no Base08Script");
        base->letter = board_.SlotAt(i).letter;
        base->index = i;
        base->horizontalLayout08 = this;
        listSlots.push_back(slot);
    }
    // A long word's slots narrow so that the row keeps within the view.
    if (!listSlots.empty()) {
        const float n = static_cast<float>(listSlots.size());
        const float width = RenderedWidth(listSlots.front());
        // The width that makes n slots and their n - 1 gaps fill the limit exactly. For 10 slots:
        // (12.6 - 9 * 0.05) / 10 = 1.215, and 10 * 1.215 + 0.45 = 12.6 again.
        const float fit = (maxSlotRowWidth - (n - 1) * spacingSlotLetter) / n;
        if (fit < width)
            for (GameObject* slot : listSlots) {
                // Scaling by the ratio keeps the face's proportions and works under a scaled
                // parent, since fit and width are both world sizes. Depth is left alone.
                Vector3& scale = slot->transform().localScale;
                scale = Vector3(scale.x * fit / width, scale.y * fit / width, scale.z);
            }
    }
    // Has to follow the narrowing, because the layout reads the current widths.
    LayoutChildrenHorizontally(*slotLetterParent, listSlots, spacingSlotLetter);

    listLetter01.clear();
    listLetter02.clear();
    for (int id : board_.Masters()) {
        const Tile08& tile = *board_.Tile(id);
        Transform* row = tile.row == 0 ? letterParent01 : letterParent02;
        // All masters of a row start on the same point; the two layout calls at the end spread
        // them out.
        Letter08Script* letter = MakeTile(tile, row->gameObject(), row->position(), kRowTilt);
        (tile.row == 0 ? listLetter01 : listLetter02).push_back(letter->gameObject());
    }
    // A word of very many distinct letters makes longer rows: their tiles narrow the same way.
    for (const auto* row : {&listLetter01, &listLetter02}) {
        if (row->empty()) continue;
        const float n = static_cast<float>(row->size());
        const float width = RenderedWidth(row->front());
        const float fit = (maxSlotRowWidth - (n - 1) * spacingLetter) / n;
        if (fit < width)
            for (GameObject* tile : *row) {
                Vector3& scale = tile->transform().localScale;
                scale = Vector3(scale.x * fit / width, scale.y * fit / width, scale.z);
            }
    }
    LayoutChildrenHorizontally(*letterParent01, listLetter01, spacingLetter);
    LayoutChildrenHorizontally(*letterParent02, listLetter02, spacingLetter);
}

// The board judges the drop from the tile's id and whether the tile is still inside its last slot.
// Moves, copies and removals that follow from it reach the objects through the callbacks, possibly
// before CollisionBase returns.
void HorizontalLayout08Script::Drop(Letter08Script& tile) {
    const Drop08 drop = board_.CollisionBase(tile.tileId, tile.IsInside(tile.basePosition));
    if (drop.sound) {
        AudioManager08Script* audio = gameManager08 ? gameManager08->audioManager08 : nullptr;
        GIOSTRA_ASSERT(audio, "the layout reaches no audio manager");
        audio->PlayAudio(audio->audioG1_01LetteraNellaCasella);
    }
    // The board has the last word on where the tile rests: a negative slot there clears the
    // object's pointer, which a mere touch may have set.
    if (board_.Tile(tile.tileId)->basePosition < 0) tile.basePosition = nullptr;
}

void HorizontalLayout08Script::OnTileMade(const Tile08& tile) {
    Base08Script* slot = SlotOf(tile.standsOn);
    GIOSTRA_ASSERT(slot, "a tile made off the slots");
    // A placed copy stands upright on its slot, unlike the tilted masters, and has no row as
    // parent.
    Letter08Script* letter = MakeTile(tile, nullptr, slot->transform().position(), Quaternion(1, 0, 0, 0));
    // A copy takes its slot's width when the slots are narrower than the tiles.
    const float slotWidth = RenderedWidth(slot->gameObject());
    Vector3& scale = letter->transform().localScale;
    // Height shrinks in the same ratio as width: a tile 1.5 by 1.5 on a slot 1.215 wide becomes
    // 1.215 by 1.215.
    if (slotWidth < scale.x) scale = Vector3(slotWidth, slotWidth * scale.y / scale.x, scale.z);
}

void HorizontalLayout08Script::OnTileMovedToSlot(const Tile08& tile, int slot) {
    Letter08Script* letter = LetterOf(tile.id);
    Base08Script* base = SlotOf(slot);
    GIOSTRA_ASSERT(letter && base, "a move of a tile that is not there");
    letter->transform().SetPosition(base->transform().position());
    letter->transform().SetRotation(Quaternion(1, 0, 0, 0));
    // Makes the slot the pose that ReturnToStart goes back to. The transform is set as well, so a
    // Start that runs later records the same pose.
    letter->SetStartPose(base->transform().position(), Quaternion(1, 0, 0, 0));
}

// The slot pointer is dropped at once, even when the move itself waits. Without a delay the tile
// goes home now; with one, DestroyGO decides, sending a master home and destroying a copy.
void HorizontalLayout08Script::OnTileReturned(const Tile08& tile, float delay) {
    Letter08Script* letter = LetterOf(tile.id);
    if (!letter) return;
    letter->basePosition = nullptr;
    if (delay <= 0) {
        letter->ReturnToStart();
        return;
    }
    letter->CallLater("DestroyGO", delay, [letter] { letter->DestroyGO(); });
}

// Without a delay the object is destroyed whatever its kind; after a delay it goes through
// DestroyGO, which spares masters.
void HorizontalLayout08Script::OnTileRemoved(const Tile08& tile, float delay) {
    Letter08Script* letter = LetterOf(tile.id);
    if (!letter) return;
    letter->basePosition = nullptr;
    if (delay <= 0) {
        GameObject::Destroy(letter->gameObject());
        return;
    }
    letter->CallLater("DestroyGO", delay, [letter] { letter->DestroyGO(); });
}

void HorizontalLayout08Script::OnColour(const Tile08& tile) {
    // A tile without an object can be skipped, since MakeTile applies the tile's colour when it
    // makes one.
    if (Letter08Script* letter = LetterOf(tile.id)) letter->ShowColour(tile.colour);
}

void HorizontalLayout08Script::OnSlotChanged(int slot) {
    Base08Script* base = SlotOf(slot);
    if (!base) return;  // the board is being built: its slot objects come next
    GIOSTRA_ASSERT(base->colliderBig, "a slot without its enlarged collider");
    const bool shown = board_.SlotAt(slot).colliderBig;
    if (base->colliderBig->activeSelf() != shown) base->colliderBig->SetActive(shown);
}

void HorizontalLayout08Script::CheckColor() {
    board_.EndOfCheck();
    // The list is read after EndOfCheck, so it holds the copies the board still has.
    if (transformListListLettersInSlots)
        for (Letter08Script* l : listLetters())
            l->gameObject()->SetParent(transformListListLettersInSlots->gameObject());
    // The call is scheduled by name so that ClearAll can cancel it.
    CallLater("RemoveObjectsBroken", 1.0f, [this] { RemoveObjectsBroken(); });
}

void HorizontalLayout08Script::RemoveObjectsBroken() {
    for (Letter08Script* l : listLetters())
        if (l->transform().position().y > 10 && !l->isGreen) board_.Discard(l->tileId);
}

void HorizontalLayout08Script::ClearAll() {
    // Without this, a call scheduled for the old word could run against the next word's tiles.
    CancelCall("RemoveObjectsBroken");
    for (GameObject* slot : listSlots) GameObject::Destroy(slot);
    // Covers masters and copies alike; tiles already destroyed give null and are skipped. board_
    // keeps its data until the next Create.
    for (auto& letter : letters_)
        if (Letter08Script* l = letter.Get()) GameObject::Destroy(l->gameObject());
    listSlots.clear();
    listLetter01.clear();
    listLetter02.clear();
    letters_.clear();
}

void HorizontalLayout08Script::ResetLevel() {
    board_.ResetLevel();
    // Masters are included, because touching a slot during a drag sets their pointer too.
    for (auto& letter : letters_)
        if (Letter08Script* l = letter.Get()) l->basePosition = nullptr;
}

int HorizontalLayout08Script::HelpGame() {
    return board_.HelpGame();
}
