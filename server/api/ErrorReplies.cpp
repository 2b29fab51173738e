/*
 * Turns the outcome of a rule into the HTTP reply a client gets. A refusal goes through one switch
 * that picks status and message, then is wrapped as a JSON object; a success keeps the body it
 * came with. Both paths meet in the ReplyFor overloads, which keep no state.
 */
#include "server/api/ErrorReplies.h"

#include <nlohmann/json.hpp>

namespace giostra::server::api {

using core::Fault;

namespace {

struct Answer {
    int status;
    std::string message;
};

// Messages name no internals: a client learns what to do, never why the server failed.
Answer AnswerFor(const core::DomainError& e) {
    // There is no default label: a Fault without a case of its own leaves the switch and gets the
    // 500 below.
    switch (e.fault) {
        case Fault::badBody: return {400, "Corpo della richiesta non valido"};
        // The detail reaches the client: a missing "points" in SetResult ends this message with
        // "points".
        case Fault::badField: return {400, "Campo mancante o non valido: " + e.detail};
        case Fault::badFraming: return {400, "Richiesta HTTP non valida"};
        case Fault::badToken: return {403, "Token non valido o scaduto"};
        case Fault::badRefresh: return {403, "Refresh token non valido"};
        case Fault::refreshReused: return {403, "Refresh token già usato: sessione revocata"};
        case Fault::noRoute: return {404, "Risorsa non trovata"};
        case Fault::noSeason: return {404, "Stagione non trovata"};
        case Fault::noPlay: return {404, "Giocata non trovata"};
        case Fault::noContent: return {404, "Contenuto non trovato"};
        case Fault::wrongMethod: return {405, "Metodo non consentito"};
        case Fault::noTurns: return {409, "Non hai più giri a disposizione per oggi"};
        case Fault::resultRecorded: return {409, "Risultato già registrato per questa giocata"};
        case Fault::bodyTooLarge: return {413, "Richiesta troppo grande"};
        // Here detail is the upper limit, so "100" gives "(0 - 100)".
        case Fault::pointsOutOfRange: return {422, "Punteggio fuori dai limiti del gioco (0 - " + e.detail + ")"};
        case Fault::resultRefused: return {422, "Risultato non verificabile per questa giocata"};
        case Fault::rateLimited: return {429, "Troppe richieste, riprova tra poco"};
        case Fault::headerTooLarge: return {431, "Intestazioni della richiesta troppo grandi"};
        case Fault::unavailable: return {503, "Servizio momentaneamente non disponibile, riprova più tardi"};
        case Fault::internal: break;
    }
    return {500, "Errore interno del servizio"};
}

}  // namespace

Reply ReplyFor(const core::DomainError& error) {
    Answer a = AnswerFor(error);
    // dump() escapes quotes in the message but throws on invalid UTF-8, so a detail must be valid
    // UTF-8.
    return Reply{a.status, nlohmann::ordered_json{{"error", a.message}}.dump()};
}

Reply ReplyFor(core::Result<core::Body> result) {
    // Taken by value so that the body can be moved out, not copied.
    if (result.Ok()) return Reply{200, std::move(result.Value())};
    return ReplyFor(result.Error());
}

}  // namespace giostra::server::api
