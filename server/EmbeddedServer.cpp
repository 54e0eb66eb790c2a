/*
 * Owns the store, the service over it and the HTTP server over that, building them in this order
 * in Start and taking them down in reverse in Stop.
 */
#include "server/EmbeddedServer.h"

#include <stdexcept>

#include "server/HttpServer.h"
#include "server/SqliteStore.h"

namespace server {

EmbeddedServer::EmbeddedServer() = default;

EmbeddedServer::~EmbeddedServer() { Stop(); }

int EmbeddedServer::Start(const std::string& dbPath, const std::string& dataDir, Clock clock, int threads) {
  if (http_) throw std::logic_error("the embedded server runs already");
  auto store = std::make_unique<SqliteStore>(dbPath);
  SeedTitleData(*store, dataDir);
  auto service = std::make_unique<Service>(*store, std::move(clock));
  HttpOptions options;
  options.threads = threads;
  auto http = std::make_unique<HttpServer>(*service, options);
  http->Start();
  // Members are set only once the server has started, so an exception above leaves this object
  // stopped.
  store_ = std::move(store);
  service_ = std::move(service);
  http_ = std::move(http);
  port_ = http_->Port();
  return port_;
}

void EmbeddedServer::Stop() {
  if (http_) http_->Stop();
  // Users go before what they use: the server refers to the service, and the service to the store.
  http_.reset();
  service_.reset();
  store_.reset();
  port_ = 0;
}

Store& EmbeddedServer::GetStore() {
  if (!store_) throw std::logic_error("the embedded server is not started");
  return *store_;
}

}  // namespace server
