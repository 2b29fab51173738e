#pragma once

namespace giostra::server {

/// The giostra-server command line: serve, seed, issue-host-token, migrate. Returns the exit code.
int RunCli(int argc, char** argv);

}  // namespace giostra::server
