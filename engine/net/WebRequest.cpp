/*
 * Builds HTTP requests, hands them to libcurl and turns the outcome into a result, a status code
 * and an error text. The state of one request sits in a heap-allocated Transfer owned by its
 * WebRequest. Get, Post and SetRequestHeader fill it, and Send copies the shared settings into it
 * and starts it, after which headers are refused. ConfigureEasy points a curl handle at the
 * transfer, OnHeader and OnBody collect the answer there, and Complete or Fail marks it done. A
 * moved-from WebRequest has no transfer, and its methods then fall back to fixed values.
 */
#include "engine/net/WebRequest.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <string_view>

#include "engine/net/WebTransfer.h"

namespace giostra {
namespace {

// Built on first use, so it is ready even for code that runs during static initialisation.
WebRequestSettings& Settings() {
    static WebRequestSettings settings;
    return settings;
}

// The sizes are compared first so that std::equal cannot run past b. The characters go in as
// unsigned char because std::tolower is undefined for negative values.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// RFC 9110 token characters: a header name made of anything else could split the request.
bool IsHeaderName(std::string_view name) {
    // std::all_of is true for an empty range, so an empty name has to be refused separately.
    if (name.empty()) return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) ||
               std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
    });
}

// CR or LF would end the header line and begin another. The explicit length 3 keeps the NUL in the
// set; without it the view would stop before it.
bool IsHeaderValue(std::string_view value) {
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// Line ends are cut only at the back, where curl leaves them on header lines. The result is a view
// into `text` and lives no longer than it.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// curl calls this for each piece of the body, after decoding, so the limit applies to the decoded
// size. With a limit of 1000 and 900 bytes held, a piece of 100 is taken and one of 101 is
// refused.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<web_detail::Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer.response.size() + bytes > transfer.settings.maxResponseBytes) {
        // Lets Complete tell this stop from other write errors.
        transfer.tooLarge = true;
        return 0;  // curl ends the transfer with a write error
    }
    transfer.response.append(data, bytes);
    return bytes;
}

// Receives one header line per call. Only the first colon splits it, so "Date: 10:30" keeps
// "10:30" as its value; lines without a name and a colon, such as the blank one at the end, are
// skipped.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<web_detail::Transfer*>(user);
    const std::string_view line = Trim(std::string_view(data, size * count));
    if (line.starts_with("HTTP/")) {
        // A new answer begins (after a redirect or an interim 1xx): only the last one counts.
        transfer.statusLine = line;
        transfer.responseHeaders.clear();
    } else if (auto colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
        transfer.responseHeaders.push_back(
            {std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))});
    }
    // The full untrimmed count, for skipped lines too: any other number makes curl end the
    // transfer.
    return size * count;
}

// The accessors return references, so the fallbacks for a moved-from request must outlive the
// call.
const std::string kEmpty;
const std::vector<WebRequestHeader> kNoHeaders;

}  // namespace

// Affects requests sent from now on; those already sent hold their own copy.
void SetWebRequestSettings(WebRequestSettings settings) {
    Settings() = std::move(settings);
}

const WebRequestSettings& GetWebRequestSettings() {
    return Settings();
}

namespace web_detail {

// curl is given pointers into the transfer, so it must stay alive at the same address until the
// handle is finished with. Meant for one call per transfer, since the headers are appended to
// headerList.
void ConfigureEasy(Transfer& t) {
    CURL* easy = t.easy;
    // Leads from a bare curl handle back to its transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(easy, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer);
    // Keeps curl from using signals for its timeouts, which do not mix well with threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Only the web: a URL named by a server must never reach files or other protocols.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    const bool secure =
        t.url.size() >= 8 && EqualsIgnoreCase(std::string_view(t.url).substr(0, 8), "https://");
    // A request begun over https may not be redirected down to http, while http may move up to
    // https.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    // With no redirects allowed, a 3xx answer comes back as it is, and Complete counts it as a
    // success.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, t.settings.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(t.settings.maxRedirects));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(t.settings.connectTimeout.count()));
    // For curl, zero here means no time limit.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(t.settings.transferTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, t.settings.userAgent.c_str());
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // whatever curl can decode
    // This checks the certificate's chain and the next option that it belongs to the host; both
    // are needed to know who is answering.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // The lowest version accepted, not the only one.
    curl_easy_setopt(easy, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    if (!t.settings.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, t.settings.caFile.c_str());
    // Stops early when the announced length is too big. OnBody covers answers that announce none
    // or grow when decoded.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.settings.maxResponseBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);

    // The flag decides, not the body's size, so a POST with an empty body is still a POST.
    if (t.hasBody) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // With the size given, the body may contain zero bytes; otherwise curl would measure it as
        // a C string.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
        // curl does not copy these bytes, so the body must stay unchanged during the transfer.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.body.data());
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }

    // No "Expect: 100-continue" round trip on larger bodies.
    t.headerList = curl_slist_append(t.headerList, "Expect:");
    for (const auto& header : t.requestHeaders) {
        // "Name:" alone would make curl drop the header; "Name;" sends it with an empty value.
        const std::string line = header.value.empty() ? header.name + ";" : header.name + ": " + header.value;
        // curl copies the line, so the local string may go. The list itself is not copied and must
        // last as long as the transfer.
        t.headerList = curl_slist_append(t.headerList, line.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headerList);
}

// Leaves the response and headers alone; callers that may hold partial data clear them afterwards.
void Fail(Transfer& t, std::string error) {
    t.done = true;
    t.result = WebRequestResult::ConnectionError;
    t.responseCode = 0;
    t.error = std::move(error);
}

// Needs the easy handle still open, since the status is read from it.
void Complete(Transfer& t, CURLcode code) {
    t.done = true;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    const std::string detail = t.errorBuffer[0] != '\0' ? t.errorBuffer : curl_easy_strerror(code);

    if (code == CURLE_OK) {
        t.responseCode = status;
        // The body is kept, so an error message from the server can be read through Text. A 404
        // gives ProtocolError with the status line as its error, or "HTTP 404" if there is none.
        if (status >= 400) {
            t.result = WebRequestResult::ProtocolError;
            t.error = !t.statusLine.empty() ? t.statusLine : "HTTP " + std::to_string(status);
        } else {
            t.result = WebRequestResult::Success;
        }
        return;
    }
    // A write error counts as too large only if OnBody raised its flag.
    if ((code == CURLE_WRITE_ERROR && t.tooLarge) || code == CURLE_FILESIZE_EXCEEDED) {
        t.result = WebRequestResult::DataProcessingError;
        t.responseCode = status;
        t.error = "Response larger than " + std::to_string(t.settings.maxResponseBytes) + " bytes";
        t.response.clear();
        return;
    }
    if (code == CURLE_BAD_CONTENT_ENCODING) {
        t.result = WebRequestResult::DataProcessingError;
        // The server did answer, so its status is kept, unlike in the transport failures below.
        t.responseCode = status;
        t.error = "Cannot decode the response (" + detail + ")";
        t.response.clear();
        return;
    }

    // Everything else is a transport failure: no usable answer, code 0, and no partial body.
    const char* what = "Connection error";
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            what = "Request timeout";
            break;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            what = "Cannot resolve destination host";
            break;
        case CURLE_COULDNT_CONNECT:
            what = "Cannot connect to destination host";
            break;
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
            what = "Malformed or unsupported URL";
            break;
        case CURLE_TOO_MANY_REDIRECTS:
            what = "Redirect limit reached";
            break;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
            what = "Unable to complete SSL connection";
            break;
        default:
            break;
    }
    // Several codes share one sentence, so curl's own detail is added to tell them apart. The
    // status becomes 0 even if the connection broke after a 200 had arrived.
    Fail(t, std::string(what) + " (" + detail + ")");
    t.response.clear();
    t.responseHeaders.clear();
}

}  // namespace web_detail

WebRequest::WebRequest(std::unique_ptr<web_detail::Transfer> transfer) : transfer(std::move(transfer)) {}

// Leaves `other` without a transfer, a state the methods below check for.
WebRequest::WebRequest(WebRequest&& other) noexcept = default;

// The old transfer is cancelled before it is freed, because curl may still hold pointers into it.
// Without the self check, moving a request onto itself would cancel it.
WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
    if (this != &other) {
        if (transfer) web_detail::CancelTransfer(*transfer);
        transfer = std::move(other.transfer);
    }
    return *this;
}

// Also runs for requests never sent or already done, so CancelTransfer has to accept both.
WebRequest::~WebRequest() {
    if (transfer) web_detail::CancelTransfer(*transfer);
}

WebRequest WebRequest::Get(std::string url) {
    auto t = std::make_unique<web_detail::Transfer>();
    t->method = "GET";
    t->url = std::move(url);
    return WebRequest(std::move(t));
}

WebRequest WebRequest::Post(std::string url, std::string body, std::string contentType) {
    auto t = std::make_unique<web_detail::Transfer>();
    t->method = "POST";
    t->url = std::move(url);
    t->body = std::move(body);
    t->hasBody = true;
    // An empty type adds no header, and curl then sends its default for form data.
    if (!contentType.empty()) t->requestHeaders.push_back({"Content-Type", std::move(contentType)});
    return WebRequest(std::move(t));
}

// The Accept header only asks for an image; nothing is decoded here, and the answer is read like
// that of any Get.
WebRequest WebRequest::GetTexture(std::string url) {
    WebRequest request = Get(std::move(url));
    request.transfer->requestHeaders.push_back({"Accept", "image/*"});
    return request;
}

bool WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
    if (!transfer || transfer->sent) return false;
    if (!IsHeaderName(name) || !IsHeaderValue(value)) {
        // The first refusal is remembered and makes Send fail, so a caller that ignores the false
        // still learns of it; a later valid call does not undo it. An invalid name becomes "?" to
        // keep its characters out of the error text.
        if (transfer->refusedHeader.empty()) transfer->refusedHeader = IsHeaderName(name) ? name : "?";
        return false;
    }
    // Replaces a header of the same name whatever its case: setting "accept" after GetTexture
    // overwrites "Accept" and takes the new spelling.
    for (auto& header : transfer->requestHeaders) {
        if (EqualsIgnoreCase(header.name, name)) {
            header = {std::string(name), std::string(value)};
            return true;
        }
    }
    transfer->requestHeaders.push_back({std::string(name), std::string(value)});
    return true;
}

void WebRequest::Send() {
    if (!transfer || transfer->sent) return;
    // Set before anything can fail, so a second Send does nothing, even after a refused header.
    transfer->sent = true;
    transfer->settings = Settings();
    if (!transfer->refusedHeader.empty()) {
        // The request is done at once and StartTransfer is never reached.
        web_detail::Fail(*transfer, "Invalid request header '" + transfer->refusedHeader + "'");
        return;
    }
    web_detail::StartTransfer(*transfer);
}

// A finished request keeps its result; one not yet sent is marked failed.
void WebRequest::Abort() {
    if (!transfer || transfer->done) return;
    transfer->sent = true;  // an aborted request is never sent afterwards
    // Cancelled before the buffers are cleared, since curl's callbacks append to them.
    web_detail::CancelTransfer(*transfer);
    web_detail::Fail(*transfer, "Request aborted");
    transfer->response.clear();
    transfer->responseHeaders.clear();
}

// True for a moved-from request, so a waiting loop ends. A request that was never sent or aborted
// is not done.
bool WebRequest::IsDone() const {
    return !transfer || transfer->done;
}

WebRequestResult WebRequest::Result() const {
    return transfer ? transfer->result : WebRequestResult::ConnectionError;
}

long WebRequest::ResponseCode() const {
    return transfer ? transfer->responseCode : 0;
}

const std::string& WebRequest::Error() const {
    return transfer ? transfer->error : kEmpty;
}

// The reference points into the transfer, so it survives a move of the WebRequest but not its
// destruction.
const std::string& WebRequest::Text() const {
    return transfer ? transfer->response : kEmpty;
}

// The same storage as Text without a copy, so the span is valid only while that string is
// unchanged.
std::span<const unsigned char> WebRequest::Bytes() const {
    const std::string& body = Text();
    return {reinterpret_cast<const unsigned char*>(body.data()), body.size()};
}

// The first match wins when a name is repeated; ResponseHeaders has them all. A missing header and
// an empty one both give an empty string.
std::string WebRequest::GetResponseHeader(std::string_view name) const {
    for (const auto& header : ResponseHeaders()) {
        if (EqualsIgnoreCase(header.name, name)) return header.value;
    }
    return {};
}

const std::vector<WebRequestHeader>& WebRequest::ResponseHeaders() const {
    return transfer ? transfer->responseHeaders : kNoHeaders;
}

// The address as given to Get or Post; curl follows redirects itself and they are not recorded
// here.
const std::string& WebRequest::Url() const {
    return transfer ? transfer->url : kEmpty;
}

const std::string& WebRequest::Method() const {
    return transfer ? transfer->method : kEmpty;
}

}  // namespace giostra
