#pragma once
// Settings of the module's backend traffic: the three base URLs, the CA file that verifies the
// backend's certificate, and the request time-outs.
//
// They are read from a file of `key = value` lines (`#` starts a comment): the file named by the
// environment variable GIOSTRA_CLIENT_CONFIG, else "client.conf" in the application's data folder
// (a missing file leaves the defaults). An environment variable GIOSTRA_API_<KEY> (key in upper
// case) overrides the file. Keys: `prestaging`, `staging`, `prod`, `port`, `ca_file`,
// `connect_timeout_ms`, `transfer_timeout_ms`.
//
// Defaults: all three URLs "https://127.0.0.1:<port>/api/" (port 8443), the system CA store,
// connect 10 s, whole transfer 30 s. A bad value is refused with an error log line naming the key
// (never the value) and the default stays.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "host/ApiEndpoints.h"

/// The client's backend settings.
struct ClientSettings {
    /// Base URLs of the three environments.
    ApiEndpoints endpoints{std::string(), std::string(), std::string()};
    /// PEM file of the CAs that verify the backend; empty for the system store.
    std::string caFile;
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds transferTimeout{30'000};
    /// Keys refused while loading (for tests and the start-up report).
    std::vector<std::string> refusedKeys;

    /// Reads the settings file and the environment.
    static ClientSettings Load();
    /// Reads a given file (may be missing) and the environment.
    static ClientSettings LoadFrom(const std::filesystem::path& file);
};

/// Applies the CA file and time-outs to every later web request, and makes sure the frame loop
/// polls the web request pump. Idempotent; every component that sends requests calls it when created.
void PrepareBackendTraffic();

/// Makes the frame loop poll the web requests once per frame (a BeforeFrame hook, re-registered
/// if an engine reset dropped it). Idempotent.
void EnsureWebRequestPolling();
