#include "server/HttpServer.h"

#include <chrono>

#include <arpa/inet.h>
#include <sys/socket.h>

#include <httplib.h>

namespace server {

namespace {

constexpr int kKeepAliveSeconds = 5;

}  // namespace

bool IsLoopback(const std::string& address) {
  if (address == "localhost" || address == "::1") return true;
  in_addr v4{};
  if (inet_pton(AF_INET, address.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  return false;
}

HttpServer::HttpServer(Service& service, const HttpOptions& options) : service_(service) {
  bool wantTls = !options.tlsCert.empty() || !options.tlsKey.empty();
  if (wantTls && (options.tlsCert.empty() || options.tlsKey.empty())) {
    throw ConfigError("--tls-cert and --tls-key go together");
  }
  if (!wantTls && !IsLoopback(options.bind)) {
    throw ConfigError("refusing plain HTTP on " + options.bind +
                      ": session tickets and device ids would travel in the clear; bind a loopback address or give "
                      "--tls-cert and --tls-key");
  }
  if (wantTls) {
    auto ssl = std::make_unique<httplib::SSLServer>(options.tlsCert.c_str(), options.tlsKey.c_str());
    if (!ssl->is_valid()) throw ConfigError("cannot load the TLS certificate or key");
    http_ = std::move(ssl);
    tls_ = true;
  } else {
    http_ = std::make_unique<httplib::Server>();
  }
  int threads = options.threads;
  http_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  http_->set_payload_max_length(Service::kMaxBodyBytes);
  http_->set_keep_alive_max_count(1000000);
  // An idle keep-alive connection holds its worker, and Stop waits for it,
  // this long.
  http_->set_keep_alive_timeout(kKeepAliveSeconds);
  http_->set_tcp_nodelay(true);
  // httplib listens with a backlog of 5: a burst of clients connecting at
  // once would overflow it and stall. Listening again on the bound socket
  // widens the queue.
  socket_t listening = INVALID_SOCKET;
  http_->set_socket_options([&listening](socket_t sock) {
    httplib::default_socket_options(sock);
    listening = sock;
  });
  http_->Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
    Reply reply = service_.Handle(req.path, req.get_header_value("X-Authorization"), req.body);
    res.status = reply.status;
    res.set_content(reply.body, "application/json");
  });
  // httplib calls this for every status from 400 on, the service's own
  // errors included: those already have their body. The rest reached no
  // handler: other methods (404 from the router), bodies over the limit (413)
  // and requests httplib could not read.
  http_->set_error_handler(
      httplib::Server::HandlerWithResponse([](const httplib::Request& req, httplib::Response& res) {
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        Reply reply;
        if (res.status == 413) {
          reply = Service::Error(413, "RequestTooLarge", "The body is over 1 MiB");
        } else if (res.status == 404 || res.status == 405) {
          reply = Service::Error(400, "UnknownRoute", "Unknown route '" + req.method + " " + req.path + "'");
        } else {
          reply = Service::Error(res.status, "InvalidRequest", "The request could not be read");
        }
        res.status = reply.status;
        res.set_content(reply.body, "application/json");
        return httplib::Server::HandlerResponse::Handled;
      }));
  if (options.port == 0) {
    port_ = http_->bind_to_any_port(options.bind.c_str());
  } else if (http_->bind_to_port(options.bind.c_str(), options.port)) {
    port_ = options.port;
  } else {
    port_ = -1;
  }
  if (port_ <= 0) throw ConfigError("cannot listen on " + options.bind + ":" + std::to_string(options.port));
  if (listening != INVALID_SOCKET) ::listen(listening, SOMAXCONN);
  http_->set_socket_options(httplib::default_socket_options);
}

HttpServer::~HttpServer() { Stop(); }

void HttpServer::Start() {
  listenEnded_ = false;
  thread_ = std::thread([this] {
    http_->listen_after_bind();
    listenEnded_ = true;
  });
  // A stop before the loop runs would find nothing to stop and the join would
  // wait for ever: return only once it is running (or has already failed).
  while (!http_->is_running() && !listenEnded_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void HttpServer::Run() { http_->listen_after_bind(); }

void HttpServer::Stop() {
  if (http_) http_->stop();
  if (thread_.joinable()) thread_.join();
}

}  // namespace server
