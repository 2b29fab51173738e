#pragma once
// Internals shared by WebRequest.cpp and WebRequestPump.cpp: the state of one transfer, which
// outlives moves of its WebRequest handle and is what the pump points at while it is in flight.

#include <curl/curl.h>

#include <string>
#include <vector>

#include "engine/net/WebRequest.h"

namespace giostra::web_detail {

struct Transfer {
    // What to send.
    std::string method;
    std::string url;
    std::string body;
    bool hasBody = false;
    std::vector<WebRequestHeader> requestHeaders;
    std::string refusedHeader;  // name of the first header SetRequestHeader refused
    WebRequestSettings settings;

    // The transfer in flight (owned by the pump while easy != nullptr).
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool sent = false;
    bool tooLarge = false;
    std::string statusLine;  // "HTTP/1.1 403 Forbidden" of the last answer

    // What came back.
    bool done = false;
    WebRequestResult result = WebRequestResult::InProgress;
    long responseCode = 0;
    std::string error;
    std::string response;
    std::vector<WebRequestHeader> responseHeaders;
};

// Configures `transfer.easy` (already created) for the request it describes.
void ConfigureEasy(Transfer& transfer);
// Maps curl's outcome to the result fields; the easy handle is still valid.
void Complete(Transfer& transfer, CURLcode code);
// Ends the transfer without a network outcome (refused header, abort).
void Fail(Transfer& transfer, std::string error);

// The pump's side (WebRequestPump.cpp).
void StartTransfer(Transfer& transfer);
void CancelTransfer(Transfer& transfer);

}  // namespace giostra::web_detail
