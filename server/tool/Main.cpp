// stockade-server --port N --db FILE [--bind ADDR] [--data DIR] [--tls-cert FILE --tls-key FILE]
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "server/HttpServer.h"
#include "server/Service.h"
#include "server/SqliteStore.h"

namespace {

// Turns the command line into options, then builds the store, the service and the HTTP server on
// one another and serves until Run returns. A signal reaches the server on main's stack through
// this pointer, so it is set only while that server exists. The exit code is 2 for a bad command
// line, 1 for an exception and 0 otherwise.
server::HttpServer* running = nullptr;

void OnSignal(int) {
  if (running) running->Stop();
}

int Usage(const char* message) {
  std::fprintf(stderr,
               "stockade-server: %s\n"
               "usage: stockade-server --port N --db FILE [--bind ADDR] [--data DIR] "
               "[--tls-cert FILE --tls-key FILE]\n",
               message);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  server::HttpOptions options;
  // -1 means not given, since 0 is an accepted port.
  options.port = -1;
  std::string db;
  std::string dataDir = STOCKADE_SERVER_DATA_DIR;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Options come in pairs, so a trailing name is refused before it is even recognised.
    if (i + 1 >= argc) return Usage(("missing value of " + arg).c_str());
    std::string value = argv[++i];
    if (arg == "--port") {
      char* end = nullptr;
      long port = std::strtol(value.c_str(), &end, 10);
      // "80x" stops the parse at the x and is refused.
      if (*end != '\0' || port < 0 || port > 65535) return Usage("--port needs a number from 0 to 65535");
      options.port = static_cast<int>(port);
    } else if (arg == "--db") {
      db = value;
    } else if (arg == "--bind") {
      options.bind = value;
    } else if (arg == "--data") {
      dataDir = value;
    } else if (arg == "--tls-cert") {
      options.tlsCert = value;
    } else if (arg == "--tls-key") {
      options.tlsKey = value;
    } else {
      return Usage(("unknown option " + arg).c_str());
    }
  }
  if (options.port < 0) return Usage("--port is required");
  if (db.empty()) return Usage("--db is required");
  try {
    server::SqliteStore store(db);
    server::SeedTitleData(store, dataDir);
    server::Service service(store);
    server::HttpServer http(service, options);
    // Set before the handlers are installed, so the first signal already finds the server.
    running = &http;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("stockade-server: listening on %s://%s:%d (%s)\n", http.Tls() ? "https" : "http", options.bind.c_str(),
                http.Port(), store.Describe().c_str());
    // Piped output is buffered, and the line could otherwise wait until Run returns.
    std::fflush(stdout);
    http.Run();
    // Cleared before the block's end destroys the server; a later signal then does nothing.
    running = nullptr;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "stockade-server: %s\n", e.what());
    return 1;
  }
  return 0;
}
