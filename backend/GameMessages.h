#pragma once
// Wire form of the game endpoints: roll, games list, rankings, history, FAQ, special contents,
// credits, play result, quiz question and word. Same conventions as UserMessages.h. List answers
// carry presence so a list builder can tell an absent list from an empty one.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"

// ---- requests ----

/// Body of POST "game/games/roll".
struct GameRollApiRequest {
    int mondoId = 0;
};
GIOSTRA_JSON_RECORD(GameRollApiRequest, mondoId)

/// Body of POST "game/games/games".
struct GameGamesApiRequest {
    int mondoId = 0;
};
GIOSTRA_JSON_RECORD(GameGamesApiRequest, mondoId)

/// Body of POST "game/games/getUsersRanking".
struct GameGetUsersRankingApiRequest {
    int mondoId = 0;
};
GIOSTRA_JSON_RECORD(GameGetUsersRankingApiRequest, mondoId)

/// Body of POST "game/games/history".
struct GameHistoryApiRequest {
    int mondoId = 0;
    bool hideDay = true;
};
GIOSTRA_JSON_RECORD(GameHistoryApiRequest, mondoId, hideDay)

/// Body of POST "game/utilities/faq".
struct GameFaqApiRequest {
    int mondoId = 0;
};
GIOSTRA_JSON_RECORD(GameFaqApiRequest, mondoId)

/// Body of POST "game/utilities/getListEditorialContent/".
struct GameGetListEditorialContentApiRequest {
    int mondoId = 0;
};
GIOSTRA_JSON_RECORD(GameGetListEditorialContentApiRequest, mondoId)

/// Body of POST "game/utilities/getCountCredits".
struct GameGetCountCreditsApiRequest {
    int mondoId = 0;
};
GIOSTRA_JSON_RECORD(GameGetCountCreditsApiRequest, mondoId)

/// Body of POST "game/games/setResult".
struct GameSetResultApiRequest {
    int id = 0;
    int points = 0;
    /// What a replayable game recorded of the play (empty for the others); a server that does not
    /// replay plays ignores it.
    std::string playLog;
};
GIOSTRA_JSON_RECORD(GameSetResultApiRequest, id, points, playLog)

/// Body of POST "game/games/getQuiz".
struct GameGetQuizApiRequest {
    int id = 0;
};
GIOSTRA_JSON_RECORD(GameGetQuizApiRequest, id)

/// Body of POST "game/games/getParole".
struct GameGetParoleApiRequest {
    int id = 0;
};
GIOSTRA_JSON_RECORD(GameGetParoleApiRequest, id)

/// The special content to fetch; its id goes into the GET path, not into a body.
struct GameGetEditorialContentIdRequest {
    int id = 0;
};
GIOSTRA_JSON_RECORD(GameGetEditorialContentIdRequest, id)

// ---- roll ----

/// The play the roll assigned.
struct GameRollApiUserPlayed {
    int id = 0;
    int gameId = 0;
    std::string status;
    int contentId = 0;
    /// The seed a replayable game draws its play from; absent (0) from a server that does not replay.
    int64_t seed = 0;
};
GIOSTRA_JSON_RECORD(GameRollApiUserPlayed, id, gameId, status, contentId, seed)

/// Scoring values of the play.
struct GameRollApiGame {
    double points = 0;
    int percentPoints = 0;
};
GIOSTRA_JSON_RECORD(GameRollApiGame, points, percentPoints)

/// The game's tutorial texts and images.
struct GameRollApiTutorial {
    std::string title;
    std::string gameName;
    std::string imageUrl;
    std::string imageUrl2;
    std::string imageUrl3;
    std::string text1;
    std::string text2;
    std::string text3;
    std::string labelSponsorizzato;
    std::string txtButton;
};
GIOSTRA_JSON_RECORD(GameRollApiTutorial, title, gameName, imageUrl, imageUrl2, imageUrl3, text1, text2, text3,
                    labelSponsorizzato, txtButton)

/// What the loading panel shows.
struct GameRollApiContent {
    int id = 0;
    std::string poweredBy;
    int groupId = 0;
    std::string imageUrl;
    std::string detailUrl;
    std::string title;
    std::string description;
};
GIOSTRA_JSON_RECORD(GameRollApiContent, id, poweredBy, groupId, imageUrl, detailUrl, title, description)

/// The sponsor of the play and its asset paths.
struct GameRollApiSponsor {
    int id = 0;
    std::string name;
    std::string urlLogo;
    std::string elementoGiostra1;
    std::string elementoGiostra2;
    std::string elementoGiostra3;
    std::string url1;
    std::string url2;
};
GIOSTRA_JSON_RECORD(GameRollApiSponsor, id, name, urlLogo, elementoGiostra1, elementoGiostra2,
                    elementoGiostra3, url1, url2)

/// Answer of "game/games/roll"; also one pending play of the games list.
struct GameRollApiResponse {
    GameRollApiUserPlayed userPlayed;
    GameRollApiGame game;
    GameRollApiTutorial tutorial;
    GameRollApiContent content;
    std::string labelLoading;
    GameRollApiSponsor sponsor;
};
GIOSTRA_JSON_RECORD(GameRollApiResponse, userPlayed, game, tutorial, content, labelLoading, sponsor)

// ---- games list ----

/// One game of the games list.
struct GameGamesApiList {
    int id = 0;
    std::string name;
    std::string labelName;
    std::string labelText;
    int games = 0;
    std::string backgroundUrl;
    GameRollApiTutorial tutorial;
    std::vector<GameRollApiResponse> plays;
};
GIOSTRA_JSON_RECORD(GameGamesApiList, id, name, labelName, labelText, games, backgroundUrl, tutorial, plays)

/// Answer of "game/games/games".
struct GameGamesApiResponse {
    std::string txtTitle;
    std::string txtAbstract;
    std::string btnLabelDemo;
    std::string btnLabelGioca;
    std::vector<GameGamesApiList> list;
};
GIOSTRA_JSON_RECORD(GameGamesApiResponse, txtTitle, txtAbstract, btnLabelDemo, btnLabelGioca, list)

// ---- rankings ----

/// One team of the team ranking (also the team of a personal ranking row).
struct GameGetTeamsRankingApiRankingTeam {
    int id = 0;
    std::string name;
    int position = 0;
    std::string color1;
    std::string color2;
    std::string color3;
    std::string url;
    std::string url2;
    std::string url3;
    int members = 0;
    int points = 0;
    int games = 0;
    float distribution = 0;
};
GIOSTRA_JSON_RECORD(GameGetTeamsRankingApiRankingTeam, id, name, position, color1, color2, color3, url, url2,
                    url3, members, points, games, distribution)

/// Answer of "game/games/getTeamsRanking".
struct GameGetTeamsRankingApiResponse : giostra::JsonKeyPresence {
    std::string txtTitle;
    std::string txtAbstract;
    std::string btnLabel;
    int totalTeamsPoints = 0;
    std::vector<GameGetTeamsRankingApiRankingTeam> teams;
};
GIOSTRA_JSON_RECORD(GameGetTeamsRankingApiResponse, txtTitle, txtAbstract, btnLabel, totalTeamsPoints, teams)

/// The user of a personal ranking row; a sent `name` marks a row to show.
struct GameGetUsersRankingApiRankingUser : giostra::JsonKeyPresence {
    int games = 0;
    std::string points;
    int id = 0;
    std::string name;
};
GIOSTRA_JSON_RECORD(GameGetUsersRankingApiRankingUser, games, points, id, name)

/// One row of the personal ranking.
struct GameGetUsersRankingApiRanking {
    std::string order;
    GameGetUsersRankingApiRankingUser user;
    GameGetTeamsRankingApiRankingTeam team;
};
GIOSTRA_JSON_RECORD(GameGetUsersRankingApiRanking, order, user, team)

/// Answer of "game/games/getUsersRanking".
struct GameGetUsersRankingApiResponse : giostra::JsonKeyPresence {
    std::string txtTitle;
    std::string txtAbstract;
    std::string btnLabel;
    std::vector<GameGetUsersRankingApiRanking> ranking;
};
GIOSTRA_JSON_RECORD(GameGetUsersRankingApiResponse, txtTitle, txtAbstract, btnLabel, ranking)

// ---- history ----

/// One entry of a day: a play ("game") or a coupon won ("coupon").
struct GameHistoryDateList {
    std::string type;
    std::string name;
    std::string points;
};
GIOSTRA_JSON_RECORD(GameHistoryDateList, type, name, points)

/// One day of the history.
struct GameHistoryDate {
    std::string date;
    std::vector<GameHistoryDateList> list;
};
GIOSTRA_JSON_RECORD(GameHistoryDate, date, list)

/// Answer of "game/games/history".
struct GameHistoryApiResponse : giostra::JsonKeyPresence {
    std::string txtTitle;
    std::string txtAbstract;
    std::string btnLabel;
    std::string txtLabelEmpty;
    std::vector<GameHistoryDate> items;
};
GIOSTRA_JSON_RECORD(GameHistoryApiResponse, txtTitle, txtAbstract, btnLabel, txtLabelEmpty, items)

// ---- FAQ ----

/// One question of the assistance panel; a sent `question` marks an entry to show.
struct GameFaqQuestions : giostra::JsonKeyPresence {
    std::string answer;
    std::string question;
};
GIOSTRA_JSON_RECORD(GameFaqQuestions, answer, question)

/// Answer of "game/utilities/faq".
struct GameFaqApiResponse : giostra::JsonKeyPresence {
    std::string txtTitle;
    std::string btnLabel;
    std::vector<GameFaqQuestions> questions;
};
GIOSTRA_JSON_RECORD(GameFaqApiResponse, txtTitle, btnLabel, questions)

// ---- special contents ----

/// Answer of "game/utilities/getEditorialContent/" + id.
struct GameGetEditorialContentIdApiResponse {
    std::string imageUrl;
    std::string title;
    std::string description;
};
GIOSTRA_JSON_RECORD(GameGetEditorialContentIdApiResponse, imageUrl, title, description)

/// One special content of the list.
struct GameGetListEditorialContentContent {
    int id = 0;
    std::string imageUrl;
    int groupId = 0;
    std::string title;
    std::string description;
    std::string poweredBy;
    std::string backgroundUrl;
    std::string imageListUrl;
    std::string btnLabel;
};
GIOSTRA_JSON_RECORD(GameGetListEditorialContentContent, id, imageUrl, groupId, title, description, poweredBy,
                    backgroundUrl, imageListUrl, btnLabel)

/// Answer of "game/utilities/getListEditorialContent/" (the button key is spelled "bntLabel").
struct GameGetListEditorialContentApiResponse : giostra::JsonKeyPresence {
    std::vector<GameGetListEditorialContentContent> items;
    std::string txtTitle;
    std::string txtLabelEmpty;
    std::string bntLabel;
};
GIOSTRA_JSON_RECORD(GameGetListEditorialContentApiResponse, items, txtTitle, txtLabelEmpty, bntLabel)

// ---- result of a play ----

/// The recorded play.
struct GameSetResultApiUserPlayed {
    int id = 0;
    std::string status;
    int points = 0;
    int pointsTeam = 0;
    std::string team;
    int pointsTeamResult = 0;
    std::string resultTimestamp;
};
GIOSTRA_JSON_RECORD(GameSetResultApiUserPlayed, id, status, points, pointsTeam, team, pointsTeamResult,
                    resultTimestamp)

/// The user's season row after the play (not used).
struct GameSetResultApiUserGame {
    int id = 0;
    int userId = 0;
    int mondoId = 0;
    int points = 0;
    int rowNumber = 0;
    int rank = 0;
    int denseRank = 0;
    std::string dateRankUpdate;
    bool showIntro = false;
    int countAccess = 0;
};
GIOSTRA_JSON_RECORD(GameSetResultApiUserGame, id, userId, mondoId, points, rowNumber, rank, denseRank,
                    dateRankUpdate, showIntro, countAccess)

/// Answer of "game/games/setResult".
struct GameSetResultApiResponse {
    GameSetResultApiUserPlayed userPlayed;
    GameSetResultApiUserGame userGame;
    std::string creditsTotal;
    std::string credits;
    std::string pointsTotal;
    std::string points;
    std::string rank;
    std::string textEnd1;
    std::string textEnd2;
    std::string creditsText;
    std::string rankUpdatedText;
    std::string labelButton;
};
GIOSTRA_JSON_RECORD(GameSetResultApiResponse, userPlayed, userGame, creditsTotal, credits, pointsTotal,
                    points, rank, textEnd1, textEnd2, creditsText, rankUpdatedText, labelButton)

// ---- credits ----

/// Answer of "game/utilities/getCountCredits".
struct GameGetCountCreditsApiResponse {
    std::string title;
    std::string description;
    std::string txtAbstract;
    std::string textCredits;
    std::string credits;
    std::string labelButton;
};
GIOSTRA_JSON_RECORD(GameGetCountCreditsApiResponse, title, description, txtAbstract, textCredits, credits,
                    labelButton)

// ---- quiz and word ----

/// Answer of "game/games/getQuiz" and "game/games/getQuizDemo".
struct GameGetQuizApiResponse {
    int id = 0;
    int typeId = 0;
    std::string imageUrl;
    std::string description;
    std::string answer_1;
    std::string answer_2;
    std::string answer_3;
    int success = 0;
    std::string successDescription;
};
GIOSTRA_JSON_RECORD(GameGetQuizApiResponse, id, typeId, imageUrl, description, answer_1, answer_2, answer_3,
                    success, successDescription)

/// Answer of "game/games/getParole".
struct GameGetParoleApiResponse {
    std::string word;
};
GIOSTRA_JSON_RECORD(GameGetParoleApiResponse, word)
