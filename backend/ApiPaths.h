/*
 * Defines one small struct type per endpoint, so code picks an endpoint by type and reads its
 * address from the path member of an instance. A macro that exists only within this header
 * generates the structs.
 */
#pragma once
// The path of each backend endpoint, relative to the environment's base URL (no leading slash).
#include <string>

// UsersAuthApiEndpoint, for example, becomes a struct whose default-constructed path is
// "user/users/auth". The member is an ordinary string, so changing it affects that instance alone.
#define GIOSTRA_API_PATH(Name, value)      \
    /** Holds the path of the endpoint. */ \
    struct Name {                          \
        std::string path = value;          \
    };

// Paths are joined as written: getEditorialContent/ keeps its final slash because the content id
// is appended to it.
GIOSTRA_API_PATH(UsersAuthApiEndpoint, "user/users/auth")
GIOSTRA_API_PATH(UsersHomeApiEndpoint, "user/users/home")
GIOSTRA_API_PATH(UsersRefreshApiEndpoint, "user/users/refresh")
GIOSTRA_API_PATH(AppGetInfoApiEndpoint, "brivo/app/getInfo")
GIOSTRA_API_PATH(GameRollApiEndpoint, "game/games/roll")
GIOSTRA_API_PATH(GameGetTeamsRankingApiEndpoint, "game/games/getTeamsRanking")
GIOSTRA_API_PATH(GameGetUsersRankingApiEndpoint, "game/games/getUsersRanking")
GIOSTRA_API_PATH(GameGamesApiEndpoint, "game/games/games")
GIOSTRA_API_PATH(GameHistoryApiEndpoint, "game/games/history")
GIOSTRA_API_PATH(GameFaqApiEndpoint, "game/utilities/faq")
GIOSTRA_API_PATH(GameGetEditorialContentIdApiEndpoint, "game/utilities/getEditorialContent/")
GIOSTRA_API_PATH(GameGetListEditorialContentApiEndpoint, "game/utilities/getListEditorialContent/")
GIOSTRA_API_PATH(GameSetResultApiEndpoint, "game/games/setResult")
GIOSTRA_API_PATH(GameGetCountCreditsApiEndpoint, "game/utilities/getCountCredits")
GIOSTRA_API_PATH(GameGetQuizApiEndpoint, "game/games/getQuiz")
GIOSTRA_API_PATH(GameGetParoleApiEndpoint, "game/games/getParole")
GIOSTRA_API_PATH(GameGetQuizDemoApiEndpoint, "game/games/getQuizDemo")

#undef GIOSTRA_API_PATH
