// The service without its transport: one call is a route, the session ticket
// from the X-Authorization header (empty when there was none) and the body,
// and gives the HTTP status with the reply body. Thread-safe: the store keeps
// the state, and every call runs in one transaction of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "server/Store.h"

namespace server {

// Unix seconds; tests step it by hand.
using Clock = std::function<std::int64_t()>;
std::int64_t SystemSeconds();

struct Reply {
  int status = 200;
  std::string body;
};

class Service {
 public:
  static constexpr std::size_t kMaxBodyBytes = 1 << 20;
  static constexpr std::size_t kMaxValueBytes = 256 * 1024;
  static constexpr std::int64_t kTicketSeconds = 24 * 60 * 60;
  static constexpr std::size_t kMatchHistoryEntries = 2000;

  explicit Service(Store& store, Clock clock = SystemSeconds);

  Reply Handle(const std::string& path, const std::string& ticket, const std::string& body);

  // The error reply {"code":status,"error":name,"errorMessage":message}.
  static Reply Error(int status, const std::string& name, const std::string& message);

 private:
  Store& store_;
  Clock clock_;
};

// Stores the title data of `dataDir`/Backend/TitleData.json (an object of
// texts), replacing the values kept. Throws std::runtime_error naming the
// problem.
void SeedTitleData(Store& store, const std::string& dataDir);

// The number a session ticket's text carries: its first 16 of 80 lower-case
// hexadecimal digits (the other 64 are its 32 random bytes). Nullopt for a
// text of another form.
std::optional<std::int64_t> TicketNumber(const std::string& ticket);
// A ticket of the form made before tickets were numbered: 64 lower-case
// hexadecimal digits, looked up by its hash alone.
bool IsOlderTicket(const std::string& ticket);

// "MM/dd/yyyy HH:mm:ss" in UTC.
std::string FormatMatchDate(std::int64_t unixSeconds);

}  // namespace server
