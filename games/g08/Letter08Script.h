#pragma once
// A letter tile (tag "Player", a physics body and a collider): one of the master tiles of the
// two rows, a copy placed on a slot, or a help tile. It remembers the pose it returns to, the
// slots it is inside, its colour, and runs its responses to a check. Its letter is drawn by a
// label on the letters' screen canvas that follows the tile's face. Its state on the board
// (placed, confirmed, the hint counts) lives in the layout's board under `tileId`.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "games/g08/Board08.h"

class Base08Script;
class GameManager08Script;
class HorizontalLayout08Script;
class Text;

/// "#RRGGBB" or "#RRGGBBAA" (the "#" optional; alpha 255 when absent), channels ÷ 255; none for
/// anything else.
std::optional<Color> ParseHexColor08(std::string_view hex);

class Letter08Script : public Component {
public:
    /// The slot that the tile last touched.
    Base08Script* basePosition = nullptr;
    std::string letter;
    /// The label showing the letter.
    Text* txtLetter = nullptr;
    /// A copy placed on a slot.
    bool isClone = false;
    /// For a copy, the master tile it was made from.
    Letter08Script* previuosLetterPrefab = nullptr;
    /// One of the master tiles of the rows.
    bool isMaster = true;
    /// Confirmed right by a check.
    bool isGreen = false;
    /// The scale before the first frame, and 1.2 times it while dragged.
    Vector3 normalScale{1};
    Vector3 bigScale{1.2f};
    /// The hint colour.
    Color yellowColor = Color::FromBytes(0xff, 0xcf, 0x3f);
    GameManager08Script* gameManager08 = nullptr;
    HorizontalLayout08Script* horizontalLayout08 = nullptr;
    /// The tile's id on the layout's board.
    int tileId = -1;
    /// The label's font size, in reference units, for a tile seen at its normal size.
    float labelFontSize = 120;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnTriggerEnter(const Contact& contact) override;
    void OnTriggerExit(const Contact& contact) override;

    /// The tile inside a slot's trigger now.
    bool isCollisionBase() const { return !inside_.empty(); }
    /// Inside this slot's trigger now.
    bool IsInside(const Base08Script* slot) const;
    /// The released tile's drop (the layout's board decides).
    void CollisionBase();

    void ChangeColorGreen();
    void ChangeColorYellow();
    void ChangeColorBlue();
    /// Shows a board colour.
    void ShowColour(TileColour08 colour);
    /// The colour on the tile's mesh now.
    Color CurrentColor() const;

    /// Back to the pose captured before the first frame (or the slot it was moved to).
    void ReturnToStart();
    /// Makes this pose the one the tile returns to.
    void SetStartPose(Vector3 position, Quaternion rotation);
    Vector3 StartPosition() const { return startPosition; }
    /// The timed removal: a master goes back to its start pose, any other tile is destroyed.
    void DestroyGO();

    /// Right letter: forward, green, a full turn in four quarter turns, back; confirmed.
    void ObjectResponseCase01();
    /// Letter elsewhere in the word: forward, then its master turns yellow and it goes.
    void ObjectResponseCase02();
    /// Letter not in the word: forward, then it goes.
    void ObjectResponseCase03();
    /// A response is running.
    bool IsResponding() const { return responding_ > 0; }

    FrameTask PositionGO(Vector3 from, Vector3 to, float duration);
    FrameTask RotateGO(Quaternion from, Quaternion to, float duration);
    FrameTask ScaleGO(Vector3 from, Vector3 to, float duration);

private:
    FrameTask RightResponse();
    FrameTask WrongResponse(bool elsewhere);
    void SetMeshColor(Color color);

    Vector3 startPosition{0};
    Quaternion startRotation{1, 0, 0, 0};
    std::vector<Base08Script*> inside_;
    float timeDurationAnimation = 0.2f;
    std::string hexColor = "#00ACFF";
    int responding_ = 0;
    bool started_ = false;
};
