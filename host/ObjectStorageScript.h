#pragma once
// The session store: process-wide values that outlive every scene load — the backend tokens and
// the last sign-in answer, what the hub hands to a game scene (play id, sponsor images, quiz
// question, word), the points a game hands back, a few hub flags, and the local asset bundle from
// which every image named by the backend is taken (beside the uploaded images fetched from the
// backend, engine/assets/FetchedImages.h).
#include <cstdint>
#include <memory>
#include <string>

#include "backend/UserMessages.h"
#include "engine/assets/AssetBundle.h"
#include "engine/ui/Sprite.h"

class ObjectStorageScript {
public:
    /// Bearer token of every request (the host's token until the sign-in replaces it).
    static inline std::string jwtToken;
    /// Token of the refresh call.
    static inline std::string refreshToken;
    /// Last sign-in or home answer, shared with the home scene's request component; none at start.
    static inline std::shared_ptr<UsersAuthApiResponse> responseUsersAuthApi;
    /// The hub has not been shown yet in this process.
    static inline bool isFirstTimePnlHome = true;
    /// The play in progress is a trial play.
    static inline bool isProva = false;
    /// Exit pressed or an error panel just shown: no further error panel for now.
    static inline bool isBtnExtitHomePressed = false;
    /// Server id of the play in progress; 0 for a trial or no play.
    static inline int idGiocata = 0;
    /// The roll's point multiplier of the play in progress.
    static inline double moltiplicatorePunti = 0;
    /// Points of the play just finished.
    static inline int puntiPartitaAttuale = 0;
    /// The seed the roll chose for the play in progress; 0 when the backend sent none.
    static inline int64_t playSeed = 0;
    /// What a replayable game recorded of the play just finished; empty for other games.
    static inline std::string playLog;
    /// Sponsor logo for the game scene (borrowed from the bundle: reads "no image" once it is unloaded).
    static inline SpriteRef logo;
    /// First sponsor image.
    static inline SpriteRef advetising01;
    /// Second sponsor image.
    static inline SpriteRef advetising02;
    /// Third sponsor image.
    static inline SpriteRef advetising03;
    /// Sponsor id of the play.
    static inline int idSponsor = 0;
    /// The play's percentage; 100 for a game with no pending play.
    static inline int percentPoints = 0;
    /// How the quiz image is shown: 1 as the sponsor logo, 2 as a big image.
    static inline int valueImgOrLogo = 0;
    /// The quiz's big image.
    static inline SpriteRef imgBig;
    /// Quiz question text.
    static inline std::string question;
    /// First answer.
    static inline std::string answers01;
    /// Second answer.
    static inline std::string answers02;
    /// Third answer.
    static inline std::string answers03;
    /// Number of the right answer.
    static inline int correctAnswer = 0;
    /// The word of the word game.
    static inline std::string word;
    /// The local asset bundle; none until loaded or when it could not be loaded.
    static inline std::shared_ptr<giostra::AssetBundle> assetBundle;
    /// First hub panel the host asked for: 0 home, 1 personal ranking, 2 team ranking.
    static inline int popupToOpen = 0;

    /// Unloads the local bundle if one is held, then loads "brivo-android/assetbundles" from the
    /// streaming-assets folder (no bundle when the file is missing or unreadable).
    static void LoadAssetBrivo();

    /// Back to the values at process start, unloading the bundle (test resets).
    static void ResetForTests();
};
