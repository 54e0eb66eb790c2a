// The service over HTTP (cpp-httplib): every POST goes to the service, with
// the X-Authorization header as the session ticket. Plain HTTP only on a
// loopback address; any other bind needs a certificate and key and serves
// HTTPS, since tickets and device ids would otherwise travel in the clear.
#pragma once

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "server/Service.h"

namespace httplib {
class Server;
}

namespace server {

struct HttpOptions {
  std::string bind = "127.0.0.1";
  int port = 0;  // 0: a free port, see HttpServer::Port
  std::string tlsCert;
  std::string tlsKey;
  // Each keep-alive connection holds a worker while it is open.
  int threads = 128;
};

class ConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// True for 127.0.0.0/8, ::1 and "localhost".
bool IsLoopback(const std::string& address);

class HttpServer {
 public:
  // Binds at once; throws ConfigError for a refused setting or a failed bind.
  HttpServer(Service& service, const HttpOptions& options);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  int Port() const { return port_; }
  bool Tls() const { return tls_; }
  // Serves on a thread of its own until Stop.
  void Start();
  // Serves on the calling thread until Stop (from another thread or a signal).
  void Run();
  void Stop();

 private:
  Service& service_;
  std::unique_ptr<httplib::Server> http_;
  std::thread thread_;
  std::atomic<bool> listenEnded_{false};
  int port_ = 0;
  bool tls_ = false;
};

}  // namespace server
