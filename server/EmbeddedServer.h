// The service inside another program (the game, tests): its own store, title
// data seeded from the data folder, served on a free loopback port until Stop
// or destruction.
#pragma once

#include <memory>
#include <string>

#include "server/Service.h"

namespace server {

class HttpServer;
class SqliteStore;

class EmbeddedServer {
 public:
  EmbeddedServer();
  ~EmbeddedServer();
  EmbeddedServer(const EmbeddedServer&) = delete;
  EmbeddedServer& operator=(const EmbeddedServer&) = delete;

  // Opens `dbPath`, seeds the title data of `dataDir` and serves on
  // 127.0.0.1; gives the port. Throws std::runtime_error on a failure (and
  // logic_error when already started). `clock` serves tests; `threads` bounds
  // the connections served at once (each keep-alive connection holds one).
  int Start(const std::string& dbPath, const std::string& dataDir, Clock clock = SystemSeconds, int threads = 8);
  // Waits for open connections to end: an idle keep-alive one is closed by the
  // server within 5 s, so clients should close theirs first.
  void Stop();

  bool Running() const { return http_ != nullptr; }
  int Port() const { return port_; }
  Store& GetStore();

 private:
  std::unique_ptr<SqliteStore> store_;
  std::unique_ptr<Service> service_;
  std::unique_ptr<HttpServer> http_;
  int port_ = 0;
};

}  // namespace server
