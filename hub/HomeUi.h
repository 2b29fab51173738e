#pragma once
// The hub's UI kit: rectangles, images from the generated art, Roboto labels, animated buttons
// and full-screen panels, in the 1080 × 1920 reference units of the home canvas.
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

class Button;
class GameObject;
class Image;
class RectTransform;
class Scene;

namespace homeui {

/// Colours of the palette the generated art uses.
namespace colors {
inline const Color orange = Color::FromBytes(0xff, 0x95, 0x41);
inline const Color orangeDark = Color::FromBytes(0xe0, 0x70, 0x2a);
inline const Color ink = Color::FromBytes(0x2b, 0x2d, 0x42);
inline const Color inkSoft = Color::FromBytes(0x5c, 0x5f, 0x78);
inline const Color cream = Color::FromBytes(0xff, 0xf6, 0xea);
inline const Color green = Color::FromBytes(0x3f, 0xbf, 0x6f);
inline const Color blue = Color::FromBytes(0x3d, 0x7f, 0xe0);
inline const Color red = Color::FromBytes(0xef, 0x4b, 0x5a);
inline const Color navy = Color::FromBytes(0x1f, 0x3b, 0x73);
inline const Color dim = Color::FromBytes(0x1b, 0x1d, 0x30, 0xb0);
}  // namespace colors

/// A built-in sprite by resource name ("Sprites/Hub/IconHome"); null when missing.
SpriteRef Art(const std::string& name);
/// The same sprite nine-sliced with `border` pixels on every side (rounded panels and buttons).
SpriteRef Sliced(const std::string& name, float border);

/// A rectangle with its anchors and pivot at `anchor`, placed at `pos` with `size`.
RectTransform& Box(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                   Vector2 anchor = Vector2(0.5f));
/// A rectangle that fills its parent.
RectTransform& Fill(Scene& s, const std::string& name, GameObject* parent);
/// An image on a new rectangle.
Image* Picture(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
               SpriteRef sprite, Color color = Color::White());
/// A label: Roboto regular (or bold) at `fontSize`, centred unless told otherwise.
Text* Label(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size, float fontSize,
            std::string text, bool bold = false, Color color = colors::ink,
            TextAnchor alignment = TextAnchor::MiddleCenter);
/// A button with an image, a centred bold label (may be empty) and the "BtnOpen"/"BtnClose" animator.
Button* Btn(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
            SpriteRef sprite, std::string label = {}, Color labelColor = Color::White(), float fontSize = 46);
/// A locked button's label: a pale pill of the button's size with `icon` (may be empty) and `text`,
/// drawn over the button's own caption, so while it is shown it stands in for that caption.
GameObject* LockedCover(Scene& s, const std::string& name, Button* button, std::string text,
                        const std::string& icon = {});
/// A round icon button (the icon art carries its own disc).
Button* IconBtn(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, float size,
                const std::string& icon);
/// A full-screen panel with a canvas group and its opening animations; `background` may be empty.
GameObject* Panel(Scene& s, const std::string& name, GameObject* parent, const std::string& background = {},
                  Color tint = Color::White(), bool fullOpacity = false);
/// A white rounded card.
Image* Card(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
            const std::string& art = "Sprites/Hub/PannelloBianco");
/// The animator every guarded button carries ("BtnOpen" pops it in, "BtnClose" presses it).
void AddButtonAnimator(GameObject* button);

}  // namespace homeui
