#pragma once
// The hub's content records: the items that the panels show and the item lists from which the list
// panels build their rows. The request component's list builders fill fresh items; the hub's
// content filler copies display fields into its fixed items.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"

class GameObject;

/// How a text or image item is presented.
enum class TypeInventory : int {
    Empty_PleaseSelectType = 0,
    TitleBold_Center = 1,
    SubTitleBold_Center = 2,
    TextRegular_Center = 3,
    Image = 4,
    SpecialTextBigBold_Center = 5,
    SpecialTextMediumBold_Center = 6,
    SpecialTextSmallBold_Center = 7,
    SpecialTextBigRegular_Center = 8,
    SpecialTextMediumRegular_Center = 9,
    SpecialTextSmallRegular_Center = 10,
    SubTitleBold_Center_Orange = 11,
    ImageBackground = 12,
};

/// One page of a scene-configured tutorial.
struct Tutorial {
    std::string titolo;
    std::string immagine;
    std::string descrizione;
};

/// One scene-configured day of plays.
struct Giocata {
    std::string data;
    std::vector<std::string> nome;
    std::vector<std::string> punti;
};

/// One scene-configured question.
struct Faq {
    std::string domanda;
    std::string descrizioneDomanda;
};

/// A special content record (no item refers to it).
struct ContenutoSpeciale {
    int id = 0;
    std::string titolo;
    std::string descrizione;
    std::string immagine;
    std::string button;
};

/// A ranking record (no item refers to it).
struct Classifica {
    std::string nome;
    std::string order;
    std::string punti;
    std::string colore1;
    std::string colore2;
    std::string colore3;
};

/// A content record: every field optional, each panel uses its own group.
struct ItemScript {
    // Generic.
    TypeInventory typeInventory = TypeInventory::Empty_PleaseSelectType;
    std::string title;
    SpriteRef image;
    std::vector<Tutorial> tutorial;
    // Game card.
    std::string typeGame;
    std::string poweredByPnlGiochi;
    int idGame = 0;
    int giocateDisponibili = 0;
    std::string txtGioca;
    std::string txtProva;
    int idGiocataDaFare = 0;
    /// The seed the roll chose for that play (0: none), so a replayable game records it.
    int64_t seedGiocataDaFare = 0;
    double moltiplicatorePunti = 0;
    int percentPoints = 0;
    std::string background;
    std::string logo;
    int idSponsor = 0;
    std::string advetising01;
    std::string advetising02;
    std::string advetising03;
    // Your plays (the two lists exist once something was appended).
    std::string data;
    std::unique_ptr<std::vector<std::string>> listaDettagliGiocate;
    std::unique_ptr<std::vector<std::string>> listaDettagliGiocatePunti;
    std::vector<Giocata> listaDate;
    // Special contents.
    int idContenuti = 0;
    std::string titoloContenuti;
    std::string descrizioneContenuti;
    std::string imageContenuti;
    std::string imageCoperturaContenuti;
    std::string buttonContenuti;
    int groupId = 0;
    std::string poweredBy;
    // Assistance.
    std::string titolo;
    std::string domanda;
    std::string descrizioneDomanda;
    std::vector<Faq> domande;
    // Team ranking.
    std::string posizioneRegioneClassificaS;
    std::string regioneClassificaS;
    std::string puntiTotaliClassificaS;
    float handleClassificaS = 0;
    std::string immagineSquadraS;
    // Personal ranking.
    std::string inizialiNomeClassificaP;
    std::string puntiOttenutiClassificaP;
    std::string puntiTotaliClassificaP;
    std::string immagineClassificaP;
    std::string readData01;
};

/// One slot of an item list.
struct InventorySlots {
    std::shared_ptr<ItemScript> item;
    InventorySlots() = default;
    explicit InventorySlots(std::shared_ptr<ItemScript> item) : item(std::move(item)) {}
};

/// An item list: the row template and its slots.
struct InventoryObjectsSOScript {
    /// The template object from which one row per slot is built.
    GameObject* content = nullptr;
    std::vector<InventorySlots> containerSO;
};
