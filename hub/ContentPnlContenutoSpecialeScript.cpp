/*
 * Styles one element of a detail page by comparing its kind name with the known ones. Text kinds
 * get a font, a size and in some cases a colour, and hide the image; the image kind takes its
 * sprite's native size and hides the text. A name that matches none leaves both as they are.
 */
#include "hub/ContentPnlContenutoSpecialeScript.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hub/RowText.h"

void ContentPnlContenutoSpecialeScript::Start() {
    using row_text::Show;
    if (typeInventory == "TitleBold_Center") {
        row_text::Apply(text, {&marvin, 70, "#ff9541", -35.f, -25.f});
        Show(image, false);
    } else if (typeInventory == "SubTitleBold_Center") {
        row_text::Apply(text, {&robotoBold, 47});
        Show(image, false);
    } else if (typeInventory == "TextRegular_Center") {
        row_text::Apply(text, {&robotoRegular, 55, "#222222"});
        Show(image, false);
    } else if (typeInventory == "Image") {
        if (image) {
            image->preserveAspect = true;
            image->SetNativeSize();
        }
        Show(text, false);
    } else if (typeInventory == "SpecialTextBigBold_Center") {
        row_text::Apply(text, {&robotoBold, 100});
        Show(image, false);
    }
}
