#pragma once
// A slot of the word: its right letter, its trigger (tag "Base") that tiles are dropped into,
// its glow while a tile hovers with the pointer held, and its enlarged collider, shown while it
// is solved or filled by the help, which keeps the pointer off the tile it holds. Its record
// (busy, solved, occupant) lives in the layout's board.
#include <string>

#include "engine/core/Component.h"

class HorizontalLayout08Script;
class Letter08Script;
struct Slot08;

class Base08Script : public Component {
public:
    /// The slot's right letter (one character).
    std::string letter;
    /// The enlarged collider.
    GameObject* colliderBig = nullptr;
    /// The glow.
    GameObject* imgSlotLetter_Bagliore = nullptr;
    /// Index of the slot in the word.
    int index = 0;
    HorizontalLayout08Script* horizontalLayout08 = nullptr;

    /// A tile occupies the slot.
    bool isBusy() const;
    /// The slot has been solved.
    bool isCorrectAnswer() const;
    /// The occupying tile, or null.
    Letter08Script* letterObjectAdded() const;
    /// The occupant's letter and object name (empty when none).
    const std::string& letterAdded() const;
    const std::string& nameLetterAdded() const;

    void OnTriggerStay(const Contact& contact) override;
    void OnTriggerExit(const Contact& contact) override;
    /// Not busy, no occupant, not solved, enlarged collider hidden.
    void ResetBase();

private:
    const Slot08& Record() const;
};
