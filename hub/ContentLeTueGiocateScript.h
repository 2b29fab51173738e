#pragma once
// One day of the user's plays: the date, and the day's entries with their points in a second
// column. Once its texts have settled the row sizes itself and centres its children.
#include <string>
#include <vector>

#include "hub/InventoryObjectsDisplayScript.h"

class Text;
class VerticalLayoutGroup;

class ContentLeTueGiocateScript : public InventoryRowScript {
public:
    Text* txtData = nullptr;
    Text* txtListaDettagliGiocate = nullptr;
    Text* txtListaDettagliGiocatePunti = nullptr;
    bool isContentData = false;
    bool isContentList = false;
    VerticalLayoutGroup* verticalLayoutGroup = nullptr;
    float offsetTopBottomY = 50;
    float offsetVertical = 5;

    void Start() override;
    /// The entries column: one bullet line per entry.
    static std::string EntriesText(const std::vector<std::string>& lines);
    /// The points column: "N PT." per entry, an empty line where an entry has no points.
    static std::string PointsText(const std::vector<std::string>& points);

private:
    FrameTask SizeFitAndCentre();
};
