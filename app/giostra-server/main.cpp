// giostra-server: the game backend service and its operator commands.
#include "server/Cli.h"

int main(int argc, char** argv) { return giostra::server::RunCli(argc, argv); }
