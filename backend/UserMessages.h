#pragma once
// Wire form of the sign-in, home, refresh and app-information exchanges, and the error body.
// Field order is the JSON key order of what we write; answers are read by key, unknown keys are
// ignored and absent keys leave the defaults. Records whose readers ask "was this key sent?"
// carry presence (giostra::Has).
#include <string>

#include "engine/json/JsonRecord.h"

/// Body of POST "user/users/auth".
struct UsersAuthApiRequest {
    std::string token;
};
GIOSTRA_JSON_RECORD(UsersAuthApiRequest, token)

/// Body of POST "user/users/refresh".
struct UsersRefreshApiRequest {
    std::string refreshToken;
};
GIOSTRA_JSON_RECORD(UsersRefreshApiRequest, refreshToken)

/// Body of "brivo/app/getInfo" (defined by the backend; nothing sends it).
struct AppGetInfoApiRequest {
    int authToken = 0;
};
GIOSTRA_JSON_RECORD(AppGetInfoApiRequest, authToken)

/// New tokens of a sign-in or home answer.
struct UsersAuthApiAuth {
    std::string jwtToken;
    std::string refreshToken;
};
GIOSTRA_JSON_RECORD(UsersAuthApiAuth, jwtToken, refreshToken)

/// The signed-in user.
struct UsersAuthApiUser {
    std::string fidelityCard;
    int id = 0;
    std::string name;
    std::string userBrivoId;
    int signature = 0;
    std::string birthDate;
    std::string dateSignature;
};
GIOSTRA_JSON_RECORD(UsersAuthApiUser, fidelityCard, id, name, userBrivoId, signature, birthDate,
                    dateSignature)

/// One page of the hub's tutorial (only the image is shown).
struct UsersAuthApiInfoTutorial {
    std::string title;
    std::string description;
    std::string labelButton;
    std::string supportText;
    std::string imageUrl;
};
GIOSTRA_JSON_RECORD(UsersAuthApiInfoTutorial, title, description, labelButton, supportText, imageUrl)

/// The current season and the hub tutorial's six pages.
struct UsersAuthApiInfo {
    int id = 0;
    std::string name;
    UsersAuthApiInfoTutorial tutorialApp1;
    UsersAuthApiInfoTutorial tutorialApp2;
    UsersAuthApiInfoTutorial tutorialApp3;
    UsersAuthApiInfoTutorial tutorialApp4;
    UsersAuthApiInfoTutorial tutorialApp5;
    UsersAuthApiInfoTutorial tutorialApp6;
};
GIOSTRA_JSON_RECORD(UsersAuthApiInfo, id, name, tutorialApp1, tutorialApp2, tutorialApp3, tutorialApp4,
                    tutorialApp5, tutorialApp6)

/// Texts of the team-change notice.
struct UsersAuthApiUserGameShowNewTeam {
    std::string text;
    std::string labelButton;
};
GIOSTRA_JSON_RECORD(UsersAuthApiUserGameShowNewTeam, text, labelButton)

/// Texts of the first-access panel; a sent `title` marks a first access.
struct UsersAuthApiUserGameIntro : giostra::JsonKeyPresence {
    std::string title;
    std::string description;
    std::string labelButton;
    std::string description2;
};
GIOSTRA_JSON_RECORD(UsersAuthApiUserGameIntro, title, description, labelButton, description2)

/// The user's standing in the season.
struct UsersAuthApiUserGame {
    std::string points;
    int credits = 0;
    int numPending = 0;
    int numGiocate = 0;
    int position = 0;
    bool isNewTeam = false;
    UsersAuthApiUserGameShowNewTeam showNewTeam;
    UsersAuthApiUserGameIntro intro;
};
GIOSTRA_JSON_RECORD(UsersAuthApiUserGame, points, credits, numPending, numGiocate, position, isNewTeam,
                    showNewTeam, intro)

/// The user's team.
struct UsersAuthApiTeam {
    int id = 0;
    std::string name;
    int position = 0;
    std::string color1;
    std::string color2;
    std::string url;
    std::string color3;
    int members = 0;
    int points = 0;
    std::string url2;
    int pointsTeam = 0;
    std::string url3;
    std::string url4;
    std::string url5;
    std::string url6;
    std::string url7;
    std::string url8;
    std::string url9;
    std::string url10;
};
GIOSTRA_JSON_RECORD(UsersAuthApiTeam, id, name, position, color1, color2, url, color3, members, points, url2,
                    pointsTeam, url3, url4, url5, url6, url7, url8, url9, url10)

/// The coupon offered to the user; a sent `id` means there is one.
struct UsersAuthApiCoupon : giostra::JsonKeyPresence {
    std::string id;
    std::string name;
    std::string imageUrl;
    std::string imageBrandUrl;
    std::string description;
    std::string dialogTitle;
    std::string dialogAbstract;
    std::string dialogDescription;
    std::string dialogButton;
};
GIOSTRA_JSON_RECORD(UsersAuthApiCoupon, id, name, imageUrl, imageBrandUrl, description, dialogTitle,
                    dialogAbstract, dialogDescription, dialogButton)

/// Not used by the module.
struct UsersAuthApiHomepage {
    std::string url1;
    std::string url2;
};
GIOSTRA_JSON_RECORD(UsersAuthApiHomepage, url1, url2)

/// Not used by the module (a downloadable bundle's URL and cache key).
struct UsersAuthApiAsset {
    std::string url;
    std::string urlkey;
};
GIOSTRA_JSON_RECORD(UsersAuthApiAsset, url, urlkey)

/// The chain's commitment panel; a sent `title` means it is shown.
struct UsersAuthApiBrivo : giostra::JsonKeyPresence {
    int id = 0;
    std::string title;
    std::string description;
    std::string imageUrl;
    std::string btnLabel;
    std::string txtImpegno;
};
GIOSTRA_JSON_RECORD(UsersAuthApiBrivo, id, title, description, imageUrl, btnLabel, txtImpegno)

/// Answer of "user/users/auth" and "user/users/home".
struct UsersAuthApiResponse {
    UsersAuthApiAuth auth;
    UsersAuthApiUser user;
    UsersAuthApiInfo info;
    UsersAuthApiUserGame userGame;
    UsersAuthApiTeam team;
    UsersAuthApiCoupon coupon;
    UsersAuthApiHomepage homepage;
    UsersAuthApiAsset asset;
    UsersAuthApiBrivo brivo;
    std::string faqEnabled;
};
GIOSTRA_JSON_RECORD(UsersAuthApiResponse, auth, user, info, userGame, team, coupon, homepage, asset, brivo,
                    faqEnabled)

/// Answer of "user/users/refresh".
struct UsersRefreshApiResponse {
    std::string jwtToken;
    std::string refreshToken;
};
GIOSTRA_JSON_RECORD(UsersRefreshApiResponse, jwtToken, refreshToken)

/// Answer of "brivo/app/getInfo" (defined, not requested).
struct AppGetInfoApiResponse {
    int mondoCorrente = 0;
    int numGiocate = 0;
    std::string dataUltimaGiocata;
    int level = 0;
    int numCoupons = 0;
    int numCredits = 0;
    std::string statusUser;
    std::string statusMondo;
    std::string name;
    std::string endMondo;
};
GIOSTRA_JSON_RECORD(AppGetInfoApiResponse, mondoCorrente, numGiocate, dataUltimaGiocata, level, numCoupons,
                    numCredits, statusUser, statusMondo, name, endMondo)

/// The body of a failed call, as the roll and the result submission read it.
struct ErrorResponse {
    std::string error;
};
GIOSTRA_JSON_RECORD(ErrorResponse, error)
