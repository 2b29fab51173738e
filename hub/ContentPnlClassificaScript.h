#pragma once
// A ranking row: a team (name, position, share bar, team image), a user of the personal ranking
// (position and name line, points, team image), or the personal ranking's podium, whose three
// places show the first three users.
#include <vector>

#include "engine/ui/Sprite.h"
#include "hub/InventoryObjectsDisplayScript.h"

class Image;
class Text;

class ContentPnlClassificaScript : public InventoryRowScript {
public:
    bool isClassificaSquadre = false;
    // Team row.
    Text* txtRegioneClassificaS = nullptr;
    Text* txtPosizioneRegioneClassificaS = nullptr;
    /// The share bar (a filled image).
    Image* handleClassificaS = nullptr;
    Image* immagineSquadraS = nullptr;
    // Backgrounds: the team rows' four (places 1 to 3, then the others) and the personal rows'.
    Image* imgBackground = nullptr;
    std::vector<SpriteRef> spriteBackground;
    Image* imgBackgroundClassificaP = nullptr;
    std::vector<SpriteRef> spriteBackgroundClassificaP;
    // Personal row.
    Image* immagineSquadraClassificaP = nullptr;
    Text* txtPosizioneClassificaP = nullptr;
    Text* txtNomeUtenteClassificaP = nullptr;
    Text* txtPuntiTotaliClassificaP = nullptr;
    // Podium.
    bool isClassificaPersonalePrimi3Posti = false;
    Image* immagineSquadraClassificaP_1Posto = nullptr;
    Text* txtNomeUtenteClassificaP_1Posto = nullptr;
    Text* txtPuntiTotaliClassificaP_1Posto = nullptr;
    Image* immagineSquadraClassificaP_2Posto = nullptr;
    Text* txtNomeUtenteClassificaP_2Posto = nullptr;
    Text* txtPuntiTotaliClassificaP_2Posto = nullptr;
    Image* immagineSquadraClassificaP_3Posto = nullptr;
    Text* txtNomeUtenteClassificaP_3Posto = nullptr;
    Text* txtPuntiTotaliClassificaP_3Posto = nullptr;
    /// The row's index (0 … 2) for the first three rows; on the podium, the place it fills itself.
    int numberPositionUser = 0;
    ReadDataManagerScript* readDataManager = nullptr;

    void Start() override;
    /// Writes a user into podium place `index` (0 … 2): name, points and team image.
    void FillPodiumPlace(int index, const ItemScript& item);
    /// Empties podium place `index` (no user holds it).
    void ClearPodiumPlace(int index);

private:
    struct Place {
        Image* image = nullptr;
        Text* name = nullptr;
        Text* points = nullptr;
    };
    /// Podium place 0 … 2; all null for another index.
    Place PodiumPlace(int index) const;
};
