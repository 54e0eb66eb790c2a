// An embedded server on a loopback port with a hand clock and its own database,
// and the calls the tests make to it through a real HTTP client.
#pragma once

#include <httplib.h>
#include <openssl/sha.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "server/EmbeddedServer.h"
#include "tests/support/TempFolder.h"

namespace server_test {

using Json = nlohmann::ordered_json;

struct Answer {
  int status = 0;
  Json body;
  // The reply's data (success) or error name (failure).
  const Json& data() const { return body.at("data"); }
  std::string error() const { return body.value("error", std::string()); }
  std::string message() const { return body.value("errorMessage", std::string()); }
};

struct Player {
  std::string ticket;
  std::string id;
};

// SHA-256 in lower-case hex: the stored form of tickets and credentials.
inline std::string Sha256Hex(const std::string& text) {
  std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
  static const char* digits = "0123456789abcdef";
  std::string hex;
  for (unsigned char b : digest) {
    hex += digits[b >> 4];
    hex += digits[b & 15];
  }
  return hex;
}
inline std::string TicketHash(const std::string& ticket) { return Sha256Hex(ticket); }

inline const std::string kDataDir = std::string(STOCKADE_SOURCE_DIR) + "/data";

class Connection {
 public:
  explicit Connection(int port) : client_("127.0.0.1", port) {
    client_.set_keep_alive(true);
    client_.set_tcp_nodelay(true);
    client_.set_read_timeout(30, 0);
  }

  Answer PostRaw(const std::string& path, const std::string& body, const std::string& ticket = "") {
    httplib::Headers headers;
    if (!ticket.empty()) headers.emplace("X-Authorization", ticket);
    auto res = client_.Post(path.c_str(), headers, body, "application/json");
    Answer a;
    if (!res) {
      ADD_FAILURE() << "no reply to " << path << ": " << httplib::to_string(res.error());
      return a;
    }
    a.status = res->status;
    a.body = Json::parse(res->body, nullptr, false);
    EXPECT_FALSE(a.body.is_discarded()) << "reply is not JSON: " << res->body;
    if (!a.body.is_discarded()) {
      EXPECT_EQ(a.body.value("code", 0), a.status) << res->body;
    }
    return a;
  }
  Answer Post(const std::string& path, const Json& body, const std::string& ticket = "") {
    return PostRaw(path, body.dump(), ticket);
  }

  Player Login(const std::string& customId) {
    Answer a = Post("/Client/LoginWithCustomID", Json{{"CustomId", customId}, {"CreateAccount", true}});
    EXPECT_EQ(a.status, 200) << a.body.dump();
    if (a.status != 200) return {};
    return Player{a.data().at("SessionTicket").get<std::string>(), a.data().at("PlayFabId").get<std::string>()};
  }

  // ExecuteFunction with the parameter's JSON text as a JSON string.
  Answer Execute(const Player& p, const std::string& function, const Json& parameter) {
    Json body = {{"FunctionName", function},
                 {"FunctionParameter", parameter.is_null() ? Json(nullptr) : Json(parameter.dump())},
                 {"GeneratePlayStreamEvent", true}};
    return Post("/CloudScript/ExecuteFunction", body, p.ticket);
  }

  // The function result parsed from its JSON text.
  static Json Result(const Answer& a) {
    const Json& r = a.data().at("FunctionResult");
    return r.is_string() ? Json::parse(r.get<std::string>()) : Json(nullptr);
  }

  Answer SetName(const Player& p, const std::string& name) {
    return Post("/Client/UpdateUserTitleDisplayName", Json{{"DisplayName", name}}, p.ticket);
  }

  Answer Write(const Player& p, const std::string& key, const std::string& value) {
    return Execute(p, "UpdatePlayFabData", Json{{"KeyValuePairs", {{key, value}}}});
  }

  // The player's own value under `key`, or null when it has none.
  Json Read(const Player& p, const std::string& key) {
    Answer a = Execute(p, "RequestPlayFabData", Json{{"DataToRequest", {key}}, {"UserDisplayName", nullptr}});
    EXPECT_EQ(a.status, 200) << a.body.dump();
    if (a.status != 200) return nullptr;
    Json list = Result(a);
    for (const Json& row : list) {
      if (row.at("dataKey") == key) return row.at("dataRecord").at("Value");
    }
    return nullptr;
  }

 private:
  httplib::Client client_;
};

class ServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Room for the concurrency tests' 64 clients and the fixture's own.
    port_ = server_.Start((folder_.path() / "backend.db").string(), kDataDir, [this] { return now_.load(); }, 96);
  }

  Connection Connect() { return Connection(port_); }
  void Advance(std::int64_t seconds) { now_ += seconds; }

  TempFolder folder_;
  // 2026-12-27 06:00:00 UTC.
  std::atomic<std::int64_t> now_{1798351200};
  server::EmbeddedServer server_;
  int port_ = 0;
};

}  // namespace server_test
