/*
 * Builds the backend settings in layers: built-in defaults, then the settings file, then
 * environment variables, each later layer replacing the earlier value of the same key. Values stay
 * raw text in one map until both sources are merged, so a bad value is judged once, whichever
 * source it came from. PrepareBackendTraffic loads the result afresh on each call, hands the
 * certificate file and time-outs to the web request module and makes sure its pump is polled; the
 * base URLs travel separately, through ApiEndpoints.
 */
#include "host/ClientSettings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>

#include "engine/assets/DataFolders.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"

namespace {

constexpr int kDefaultPort = 8443;

std::string Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return std::string(s);
}

// The whole text must be a number: "8443" passes, while "8443x", an empty string, a leading "+" or
// a value too big for long long gives nothing. A negative number parses and is left to the
// caller's range check.
std::optional<long long> ParseWhole(const std::string& text) {
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A base URL the module can append endpoint paths to.
bool IsBaseUrl(const std::string& url) {
    const std::string scheme = "https://";
    const std::string tail = "/api/";
    return url.size() > scheme.size() + tail.size() && url.compare(0, scheme.size(), scheme) == 0 &&
           url.compare(url.size() - tail.size(), tail.size(), tail) == 0 &&
           std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

std::map<std::string, std::string> ReadFile(const std::filesystem::path& file) {
    std::map<std::string, std::string> values;
    std::ifstream in(file);
    std::string line;
    while (in && std::getline(in, line)) {
        // The comment goes before the "=" is looked for, so "port = 9000 # local" yields "port"
        // and "9000". A value can therefore never contain "#".
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        std::string key = Trim(std::string_view(line).substr(0, equals));
        // A key that occurs twice keeps its last value.
        if (!key.empty()) values[key] = Trim(std::string_view(line).substr(equals + 1));
    }
    return values;
}

std::filesystem::path DefaultFile() {
    // A variable that is set but empty counts as not set.
    if (const char* named = std::getenv("GIOSTRA_CLIENT_CONFIG"); named && *named) return named;
    return giostra::DataFolders::DataPath() / "client.conf";
}

}  // namespace

ClientSettings ClientSettings::Load() {
    return LoadFrom(DefaultFile());
}

ClientSettings ClientSettings::LoadFrom(const std::filesystem::path& file) {
    std::map<std::string, std::string> values = ReadFile(file);
    for (const char* key :
         {"prestaging", "staging", "prod", "port", "ca_file", "connect_timeout_ms", "transfer_timeout_ms"}) {
        std::string name = "GIOSTRA_API_";
        for (const char* c = key; *c; ++c)
            name += static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
        // Here a variable that is set but empty does override the file: an empty
        // GIOSTRA_API_CA_FILE returns to the system store, an empty GIOSTRA_API_PORT is refused.
        if (const char* value = std::getenv(name.c_str())) values[key] = Trim(value);
    }

    ClientSettings settings;
    auto refuse = [&](const std::string& key) {
        settings.refusedKeys.push_back(key);
        LogError("Impostazione del client non valida: " + key);
    };

    int port = kDefaultPort;
    if (auto it = values.find("port"); it != values.end()) {
        const auto parsed = ParseWhole(it->second);
        if (parsed && *parsed > 0 && *parsed < 65536)
            port = static_cast<int>(*parsed);
        else
            refuse("port");
    }
    // The port only shapes these local defaults; an environment with a valid URL of its own
    // ignores it.
    const std::string local = "https://127.0.0.1:" + std::to_string(port) + "/api/";
    settings.endpoints = ApiEndpoints(local, local, local);
    auto url = [&](const char* key, std::string& target) {
        auto it = values.find(key);
        if (it == values.end()) return;
        if (IsBaseUrl(it->second))
            target = it->second;
        else
            refuse(key);
    };
    url("prestaging", settings.endpoints.prestaging);
    url("staging", settings.endpoints.staging);
    url("prod", settings.endpoints.prod);

    if (auto it = values.find("ca_file"); it != values.end()) settings.caFile = it->second;
    // Accepts 1 ms up to one hour (3,600,000 ms); zero and negative values are refused and the
    // target keeps its default.
    auto millis = [&](const char* key, std::chrono::milliseconds& target) {
        auto it = values.find(key);
        if (it == values.end()) return;
        const auto parsed = ParseWhole(it->second);
        if (parsed && *parsed > 0 && *parsed <= 3'600'000)
            target = std::chrono::milliseconds(*parsed);
        else
            refuse(key);
    };
    millis("connect_timeout_ms", settings.connectTimeout);
    millis("transfer_timeout_ms", settings.transferTimeout);
    return settings;
}

void EnsureWebRequestPolling() {
    // Engine::Reset drops every hook, and ids are never reused: removing the one we added last
    // and adding it again leaves exactly one, whether or not a reset happened in between.
    static int hookId = 0;
    Engine::RemoveHook(hookId);
    hookId = Engine::AddHook(FramePhase::BeforeFrame, [] { giostra::WebRequestPump::Poll(); });
}

void PrepareBackendTraffic() {
    const ClientSettings settings = ClientSettings::Load();
    // Starts from the current settings so that fields not assigned here keep their values.
    giostra::WebRequestSettings web = giostra::GetWebRequestSettings();
    web.caFile = settings.caFile;
    web.connectTimeout = settings.connectTimeout;
    web.transferTimeout = settings.transferTimeout;
    giostra::SetWebRequestSettings(std::move(web));
    EnsureWebRequestPolling();
}
