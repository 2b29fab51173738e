/*
 * Fills one row of a list of plays, as a date, as two text columns or as both, and then sizes it.
 * Start writes the texts that the row's two flags ask for and starts a task that fits and centres
 * the row afterwards. The entries and the points are built as separate texts, so they stay side by
 * side through matching line breaks alone.
 */
#include "hub/ContentLeTueGiocateScript.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hub/ColumnLayout.h"
#include "hub/RowText.h"

std::string ContentLeTueGiocateScript::EntriesText(const std::vector<std::string>& lines) {
    std::string out = "<margin-left=0.5em>";
    for (const std::string& line : lines) out += "•<indent=1em>" + row_text::Literal(line) + "</indent>\n";
    return out + "</margin>";
}

std::string ContentLeTueGiocateScript::PointsText(const std::vector<std::string>& points) {
    std::string out = "<margin-right=0.5em>";
    // An entry without points still takes a line, or the points after it would move up beside the
    // wrong entry: "10", "" and "5" give "10 PT.", a blank line and "5 PT.".
    for (const std::string& p : points)
        out += p.empty() ? std::string("\n") : row_text::Literal(p) + " PT.\n";
    return out + "</margin>";
}

void ContentLeTueGiocateScript::Start() {
    if (!itemTemp) return;
    const ItemScript& item = *itemTemp;
    if (isContentData && txtData) {
        txtData->SetText(row_text::Literal(item.data));
        robotoRegular.ApplyTo(txtData, 55);
    }
    if (isContentList && item.listaDettagliGiocate) {
        // Stands in for a null points list; the points column then holds its margin tags alone.
        static const std::vector<std::string> kNone;
        const std::vector<std::string>& lines = *item.listaDettagliGiocate;
        const std::vector<std::string>& points =
            item.listaDettagliGiocatePunti ? *item.listaDettagliGiocatePunti : kNone;
        LogWarning("listaDettagliGiocate" + std::to_string(lines.size()));
        LogWarning("listaDettagliGiocatePunti" + std::to_string(points.size()));
        if (txtListaDettagliGiocate) txtListaDettagliGiocate->SetText(EntriesText(lines));
        if (txtListaDettagliGiocatePunti) txtListaDettagliGiocatePunti->SetText(PointsText(points));
    }
    StartTask(SizeFitAndCentre());
}

FrameTask ContentLeTueGiocateScript::SizeFitAndCentre() {
    co_await SizeFit(offsetTopBottomY);
    // Centre works from the children's current heights, so it has to follow the fit and this
    // pause.
    co_await WaitSeconds(0.2f);
    RectTransform* rect = RowRect();
    if (rect) column_layout::Centre(*rect, offsetVertical);
    if (verticalLayoutGroup) {
        // Off and on again: the group lays the centred children out afresh.
        verticalLayoutGroup->SetEnabled(false);
        verticalLayoutGroup->SetEnabled(true);
    }
}
