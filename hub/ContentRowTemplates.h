#pragma once
// The row templates of the hub's item lists: builder functions that make one row of each kind
// with its row component wired to its texts, images and buttons, in the 1080-wide reference units
// of the home canvas. A list's template object carries one of them (RowTemplateScript::build).
#include <string>

class GameObject;
class Scene;

namespace content_rows {

/// A text or image block (welcome, coupon, game loading and tutorial, hub tutorial, empty states).
GameObject* TextImageRow(Scene& s, GameObject* parent);
/// A game card with its play and trial buttons.
GameObject* GameCardRow(Scene& s, GameObject* parent);
/// One day of the user's plays.
GameObject* PlaysDayRow(Scene& s, GameObject* parent);
/// A question of the assistance panel (or, with `title`, the panel's title).
GameObject* FaqRow(Scene& s, GameObject* parent, bool title = false);
/// A row of the team ranking.
GameObject* TeamRankingRow(Scene& s, GameObject* parent);
/// A row of the personal ranking from the fourth place on.
GameObject* PersonalRankingRow(Scene& s, GameObject* parent);
/// The personal ranking's podium (places 1 to 3).
GameObject* PodiumRow(Scene& s, GameObject* parent);
/// A special content card.
GameObject* SpecialContentCard(Scene& s, GameObject* parent);
/// One element of the special content detail page, styled as `typeName` (a TypeInventory name).
GameObject* SpecialContentElement(Scene& s, GameObject* parent, const std::string& typeName);

}  // namespace content_rows
