#pragma once
// The layout of the board: it owns the board's rules (Board08), makes the slot and tile objects
// from their templates, lays them out in rows, and turns what the board reports into objects
// made, moved, returned, recoloured and destroyed.
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/WeakRef.h"
#include "games/g08/Board08.h"

class Base08Script;
class CreateBoard08Script;
class GameManager08Script;
class Letter08Script;

class HorizontalLayout08Script : public Component, public Board08Observer {
public:
    Transform* slotLetterParent = nullptr;
    Template slotLetterPrefab;
    /// World units between two slots.
    float spacingSlotLetter = 0.05f;
    std::vector<GameObject*> listSlots;
    Transform* letterParent01 = nullptr;
    Transform* letterParent02 = nullptr;
    Template letterPrefab;
    /// World units between two tiles of a row.
    float spacingLetter = 0.05f;
    /// The master tiles of each row.
    std::vector<GameObject*> listLetter01;
    std::vector<GameObject*> listLetter02;
    GameManager08Script* gameManager08 = nullptr;
    CreateBoard08Script* createBoard08 = nullptr;
    /// Parent of the confirmed tiles kept for the next attempt.
    Transform* transformListListLettersInSlots = nullptr;
    /// The widest a row of slots or tiles may be (world units): longer rows get narrower.
    float maxSlotRowWidth = 12.6f;
    /// Where the tiles' letter labels are drawn (a screen canvas under the display).
    GameObject* canvasLetters = nullptr;

    Board08& Board() { return board_; }
    const Board08& Board() const { return board_; }
    /// The tile object of a board id, or null once it is gone.
    Letter08Script* LetterOf(int tileId) const;
    /// The slot object of a slot index.
    Base08Script* SlotOf(int index) const;
    /// The copies placed on slots (`listLetters`).
    std::vector<Letter08Script*> listLetters() const;
    /// Checks done for this word.
    int counterListListLettersInSlots() const { return board_.CounterListListLettersInSlots(); }

    void Awake() override { board_.SetObserver(this); }

    /// The board of the board builder's word and letters: `numInstances` slots and the tiles.
    void InstantiatePrefab(int numInstances);
    /// Places the objects side by side, centred on the parent, `spacing` apart.
    static void LayoutChildrenHorizontally(const Transform& parent, const std::vector<GameObject*>& list,
                                           float spacing);
    /// End of a check: the next attempt's snapshot, complete letters' masters blue, off-board tiles
    /// removed one second later.
    void CheckColor();
    /// Every placed copy above y = 10 that is not confirmed goes.
    void RemoveObjectsBroken();
    bool CheckQuantityLetter(const std::string& let) const { return board_.CheckQuantityLetter(let); }
    /// Destroys every slot, master tile and placed copy.
    void ClearAll();
    /// Every placed copy goes, every slot is free and unsolved.
    void ResetLevel();
    /// The help's tile on the first free slot; its id, or -1.
    int HelpGame();
    /// A released tile's drop.
    void Drop(Letter08Script& tile);

    // Board08Observer.
    void OnTileMade(const Tile08& tile) override;
    void OnTileMovedToSlot(const Tile08& tile, int slot) override;
    void OnTileReturned(const Tile08& tile, float delay) override;
    void OnTileRemoved(const Tile08& tile, float delay) override;
    void OnColour(const Tile08& tile) override;
    void OnSlotChanged(int slot) override;

private:
    Letter08Script* MakeTile(const Tile08& tile, GameObject* parent, Vector3 position, Quaternion rotation);
    void Keep(int id, Letter08Script* letter);
    static float RenderedWidth(const GameObject* object);

    Board08 board_;
    std::vector<WeakRef<Letter08Script>> letters_;
};
