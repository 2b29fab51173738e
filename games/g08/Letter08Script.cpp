/*
 * Gives a tile its body: its label on screen, the slots it overlaps, its colours and its movements
 * after a check. Trigger contacts keep inside_ and basePosition up to date and tell the board
 * which slot was touched, and a release goes through CollisionBase to the layout's Drop. The
 * response coroutines animate first and then report to the board, which settles what becomes of
 * the tile. Colours and removals mostly come back from the board through the layout, so the two
 * stay in agreement.
 */
#include "games/g08/Letter08Script.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Camera.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "games/g08/Base08Script.h"
#include "games/g08/HorizontalLayout08Script.h"

// Reads two digits per channel, with or without a leading '#'. "#FF8000" gives 255, 128, 0 and
// keeps the preset alpha of 255; eight digits set alpha as well. A wrong length or a character
// that is not a hex digit gives no colour.
std::optional<Color> ParseHexColor08(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    int channels[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size(); i += 2) {
        int value = 0;
        for (size_t j = i; j < i + 2; ++j) {
            const char c = hex[j];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) return std::nullopt;
            value = value * 16 + digit;
        }
        channels[i / 2] = value;
    }
    return Color::FromBytes(channels[0], channels[1], channels[2], channels[3]);
}

// Records the resting pose and size that ReturnToStart restores, so the tile must be placed and
// scaled before this runs.
void Letter08Script::Start() {
    startPosition = transform().position();
    startRotation = transform().rotation();
    normalScale = transform().localScale;
    bigScale = normalScale * 1.2f;
    if (txtLetter) txtLetter->SetText(letter);
    started_ = true;
}

void Letter08Script::SetStartPose(Vector3 position, Quaternion rotation) {
    startPosition = position;
    startRotation = rotation;
}

void Letter08Script::LateUpdate() {
    if (!txtLetter) return;
    const Camera* camera = Camera::main();
    if (!camera) return;
    // The label stands on the tile's front face (toward −z) and takes the face's size on screen,
    // so it grows with a dragged tile and narrows as the tile turns.
    const Vector3 scale = transform().lossyScale();
    const Vector3 centre = transform().position();
    // Half the depth along the tile's own -z axis, so the point stays on the face as the tile
    // turns.
    const Vector3 front = centre + transform().rotation() * Vector3(0, 0, -0.5f * scale.z);
    const Vector3 screen = camera->WorldToScreenPoint(front);
    // Projecting the middle of the right and top edges gives half the face's width and height in
    // pixels, with perspective and tilt included.
    const Vector3 right = camera->WorldToScreenPoint(front + transform().right() * (0.5f * scale.x));
    const Vector3 up = camera->WorldToScreenPoint(front + transform().up() * (0.5f * scale.y));
    const Vector3 towardCamera = camera->transform().position() - front;
    // Positive when the face's normal points to the camera's side; a label on a face turned away
    // would otherwise show through the tile.
    const bool facing = glm::dot(transform().rotation() * Vector3(0, 0, -1), towardCamera) > 0;
    GameObject* label = txtLetter->gameObject();
    if (label->activeSelf() != (facing && screen.z > 0)) label->SetActive(facing && screen.z > 0);
    const Canvas* canvas = Canvas::RootOf(label);
    const float factor = canvas ? canvas->scaleFactor() : 1;
    const float reference = 2 * labelFontSize * factor;  // the label's rectangle is 2 × its font size
    const float width = 2 * glm::length(Vector2(right) - Vector2(screen));
    const float height = 2 * glm::length(Vector2(up) - Vector2(screen));
    label->transform().SetPosition(Vector3(screen.x, screen.y, 0));
    // A face as wide as the label's rectangle gives a scale of 1.6. With font size 50 and factor 1
    // the rectangle is 100 pixels, so a face 50 pixels wide gives 0.8.
    label->transform().localScale = Vector3(width / reference * 1.6f, height / reference * 1.6f, 1);
}

void Letter08Script::OnDestroy() {
    // The label lives under the canvas, so it would outlast the tile.
    if (txtLetter) GameObject::Destroy(txtLetter->gameObject());
}

void Letter08Script::OnTriggerEnter(const Contact& contact) {
    if (contact.otherTag != "Base" || !contact.other) return;
    auto* slot = contact.other->GetComponent<Base08Script>();
    if (!slot) return;
    // A slot is listed once even if its contact is reported again; one exit then removes it fully.
    if (std::find(inside_.begin(), inside_.end(), slot) == inside_.end()) inside_.push_back(slot);
    basePosition = slot;
    horizontalLayout08->Board().TouchSlot(tileId, slot->index);
}

// Leaving the current slot falls back to the one entered last among those still overlapped: in
// slots 2 and 3, leaving 3 makes 2 current again. When none is left, basePosition keeps its old
// value, and IsInside tells Drop that the tile is no longer there.
void Letter08Script::OnTriggerExit(const Contact& contact) {
    if (contact.otherTag != "Base" || !contact.other) return;
    auto* slot = contact.other->GetComponent<Base08Script>();
    inside_.erase(std::remove(inside_.begin(), inside_.end(), slot), inside_.end());
    // Brushing a neighbouring slot on the way must not lose the slot the tile is still in.
    if (slot == basePosition && !inside_.empty()) {
        basePosition = inside_.back();
        horizontalLayout08->Board().TouchSlot(tileId, basePosition->index);
    }
}

bool Letter08Script::IsInside(const Base08Script* slot) const {
    return slot && std::find(inside_.begin(), inside_.end(), slot) != inside_.end();
}

// Called on release. With several slots overlapped, the nearest centre in x and y wins; on a tie
// the slot entered first does.
void Letter08Script::CollisionBase() {
    GIOSTRA_ASSERT(horizontalLayout08, "a tile without its layout");
    // A long word's slots are narrower than a held tile, which then overlaps a neighbour as well:
    // the slot it is dropped on is the nearest of those it is in.
    if (inside_.size() > 1) {
        const Vector2 at(transform().position());
        Base08Script* nearest = nullptr;
        float best = 0;
        for (Base08Script* slot : inside_) {
            const float d = glm::distance(Vector2(slot->transform().position()), at);
            if (!nearest || d < best) nearest = slot, best = d;
        }
        basePosition = nearest;
        // The board must learn of the new choice before Drop, which passes it the tile's id and
        // not the slot.
        horizontalLayout08->Board().TouchSlot(tileId, nearest->index);
    }
    horizontalLayout08->Drop(*this);
}

void Letter08Script::SetMeshColor(Color color) {
    auto* mesh = GetComponent<MeshRenderer>();
    GIOSTRA_ASSERT(mesh, "a tile without its mesh");
    mesh->material().color = color;
}

Color Letter08Script::CurrentColor() const {
    auto* mesh = GetComponent<MeshRenderer>();
    return mesh && mesh->sharedMaterial ? mesh->sharedMaterial->color : Color::Clear();
}

void Letter08Script::ChangeColorGreen() {
    SetMeshColor(Color(0, 1, 0, 1));
}
void Letter08Script::ChangeColorYellow() {
    SetMeshColor(yellowColor);
}
void Letter08Script::ChangeColorBlue() {
    // An unreadable hexColor gives white.
    SetMeshColor(ParseHexColor08(hexColor).value_or(Color::White()));
}
void Letter08Script::ShowColour(TileColour08 colour) {
    switch (colour) {
        case TileColour08::Blue:
            ChangeColorBlue();
            break;
        case TileColour08::Green:
            ChangeColorGreen();
            break;
        case TileColour08::Yellow:
            ChangeColorYellow();
            break;
    }
}

void Letter08Script::ReturnToStart() {
    transform().SetPosition(startPosition);
    transform().SetRotation(startRotation);
    transform().localScale = normalScale;
}

// The common end of the delayed calls: a master is never destroyed here, since it is the source of
// further copies.
void Letter08Script::DestroyGO() {
    if (isMaster) {
        ReturnToStart();
        return;
    }
    GameObject::Destroy(gameObject());
}

// The count goes up before the task starts, so the tile counts as responding from this call on.
void Letter08Script::ObjectResponseCase01() {
    ++responding_;
    StartTask(RightResponse());
}
void Letter08Script::ObjectResponseCase02() {
    ++responding_;
    StartTask(WrongResponse(true));
}
void Letter08Script::ObjectResponseCase03() {
    ++responding_;
    StartTask(WrongResponse(false));
}

// Forward, green, one full turn, back, then the report to the board. With a duration of 0.5 s that
// is 0.5 + 4 * 0.2 + 0.5 = 1.8 s, plus frame rounding.
FrameTask Letter08Script::RightResponse() {
    const Vector3 at = transform().position();
    const Vector3 forward = at + Vector3(0, 0, -1.5f);
    co_await PositionGO(at, forward, timeDurationAnimation);
    horizontalLayout08->Board().Paint(tileId, TileColour08::Green);
    Quaternion turn = transform().rotation();
    const Quaternion quarter = glm::angleAxis(glm::radians(90.0f), Vector3(1, 0, 0));
    // Four quarter turns, because a slerp between equal start and end rotations would not move.
    // Multiplying on the left turns about the world x axis.
    for (int i = 0; i < 4; ++i) {
        const Quaternion next = quarter * turn;
        co_await RotateGO(turn, next, 0.4f * timeDurationAnimation);
        turn = next;
    }
    co_await PositionGO(forward, at, timeDurationAnimation);
    horizontalLayout08->Board().FinishRight(tileId);
    // Set at the end, so RemoveObjectsBroken spares the tile from now on.
    isGreen = true;
    --responding_;
}

FrameTask Letter08Script::WrongResponse(bool elsewhere) {
    const Vector3 at = transform().position();
    co_await PositionGO(at, at + Vector3(0, 0, -1.5f), timeDurationAnimation);
    // Done before the report, after which this object may be gone; nothing may touch the tile
    // after FinishRejected.
    --responding_;
    // The board destroys the object (a copy) through the layout.
    horizontalLayout08->Board().FinishRejected(tileId, elsewhere);
}

// Sets the start position in the first frame and advances by the share of the duration each frame
// took. The clamp makes an overshoot such as 1.07 land exactly on the target.
FrameTask Letter08Script::PositionGO(Vector3 from, Vector3 to, float duration) {
    for (float progress = 0;; progress += Time::deltaTime / duration) {
        const float p = std::clamp(progress, 0.0f, 1.0f);
        transform().SetPosition(from + (to - from) * p);
        if (progress >= 1) break;
        co_await NextFrame();
    }
}

FrameTask Letter08Script::RotateGO(Quaternion from, Quaternion to, float duration) {
    for (float progress = 0;; progress += Time::deltaTime / duration) {
        // Slerp takes the shorter arc, so a single call suits turns below 180 degrees.
        transform().SetRotation(glm::slerp(from, to, std::clamp(progress, 0.0f, 1.0f)));
        if (progress >= 1) break;
        co_await NextFrame();
    }
}

// Same stepping as PositionGO, applied to the local scale.
FrameTask Letter08Script::ScaleGO(Vector3 from, Vector3 to, float duration) {
    for (float progress = 0;; progress += Time::deltaTime / duration) {
        transform().localScale = from + (to - from) * std::clamp(progress, 0.0f, 1.0f);
        if (progress >= 1) break;
        co_await NextFrame();
    }
}
