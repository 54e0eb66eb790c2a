/*
 * Turns a path, a session ticket and a JSON body into a JSON reply. Handle picks a login, a route
 * or a named function from static tables, parses the body and runs the handler in a store
 * transaction: a Read where the table says it writes nothing, else a Write. Login stores a hash of
 * the ticket it issues, and Authenticate later finds the account by that hash. Handlers refuse by
 * throwing ApiError, which Handle turns into the error reply. SeedTitleData fills the title data
 * that the handlers serve.
 */
#include "server/Service.h"

#include <openssl/rand.h>
#include <openssl/sha.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "server/ApiError.h"
#include "server/GroupService.h"
#include "server/Json.h"
#include "server/SqliteStore.h"

namespace server {

// Whole seconds since the Unix epoch, the unit FormatTime expects.
std::int64_t SystemSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

namespace {

// The player-data keys and statistics clients may name.
const std::vector<std::string> kUserDataKeys = {"Building",         "StaticMilitary",      "MatchHistory",
                                                "ArmyCampSoldiers", "UnlockedSoldierInfo", "GeneralData",
                                                "UnderAttack"};
// Clients may read these keys, but UpdatePlayFabData refuses to write them: HandleEndGame appends
// to MatchHistory and AttackPlayer sets UnderAttack.
const std::set<std::string> kServerWrittenKeys = {"MatchHistory", "UnderAttack"};
const std::string kRank = "Rank";
// Kinds run from 0 to 16; HandleEndGame refuses any other Key.
constexpr std::int64_t kSoldierKinds = 17;

// Two digits per byte, high half first: 0xA7 gives "a7". The digits must stay lower-case, since
// TicketNumber and IsOlderTicket accept no others.
std::string Hex(const unsigned char* bytes, std::size_t n) {
  static const char* digits = "0123456789abcdef";
  std::string out(n * 2, '0');
  for (std::size_t i = 0; i < n; ++i) {
    out[2 * i] = digits[bytes[i] >> 4];
    out[2 * i + 1] = digits[bytes[i] & 15];
  }
  return out;
}

// Gives two characters per byte, so the 8 bytes asked for by Login make a 16-character account id.
// When OpenSSL has no random bytes to give, the throw ends the request with a 500 instead of using
// a guessable value.
std::string RandomHex(std::size_t bytes) {
  std::vector<unsigned char> buffer(bytes);
  if (RAND_bytes(buffer.data(), static_cast<int>(bytes)) != 1) throw std::runtime_error("no random bytes");
  return Hex(buffer.data(), bytes);
}

// 64 digits. Login and Authenticate must hash the same ticket text in the same way, or no issued
// ticket would be found again.
std::string Sha256Hex(const std::string& text) {
  std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
  return Hex(digest.data(), digest.size());
}

// A numbered ticket has 16 digits of number and 64 of secret, 80 in all. TicketNumber tells it
// from an older 64-digit one by this length.
constexpr std::size_t kTicketNumberDigits = 16;
constexpr std::size_t kTicketSecretBytes = 32;

// A ticket's text: its number, then its random secret.
std::string TicketText(std::int64_t number, const std::string& secretHex) {
  // The highest byte comes first, so the digits read as the number itself: 258 becomes
  // 0000000000000102.
  std::array<unsigned char, 8> bytes{};
  auto n = static_cast<std::uint64_t>(number);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(n >> (56 - 8 * i));
  return Hex(bytes.data(), bytes.size()) + secretHex;
}

// Formats in UTC whatever the host's time zone. strftime returns 0 when the text does not fit the
// buffer, which would give an empty string; the two formats used here need about 20 of its 64
// bytes.
std::string FormatTime(std::int64_t unixSeconds, const char* format) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buffer[64];
  std::size_t n = std::strftime(buffer, sizeof buffer, format, &tm);
  return std::string(buffer, n);
}

// Second 0 gives 1970-01-01T00:00:00Z.
std::string IsoTime(std::int64_t unixSeconds) { return FormatTime(unixSeconds, "%Y-%m-%dT%H:%M:%SZ"); }

// These three never return, so a caller may use a pointer or optional right after the check that
// guards it.
[[noreturn]] void Invalid(const std::string& message) { throw ApiError(400, "InvalidParams", message); }
[[noreturn]] void Forbidden(const std::string& message) { throw ApiError(403, "Forbidden", message); }
[[noreturn]] void NotFound(const std::string& message) { throw ApiError(404, "AccountNotFound", message); }

// A member that is null counts as present, so it is the caller's type check that refuses it. The
// result refers into `obj` and lives no longer than that. `where` only lengthens the name in the
// message, as in "KeyValuePairs.Rank".
const Json& Require(const Json& obj, const std::string& name, const std::string& where) {
  const Json* v = FindField(obj, name);
  if (!v) Invalid("Missing field '" + where + name + "'");
  return *v;
}

// An empty string passes; callers that need some text, such as Login and Opponent, test for it
// themselves.
std::string RequireString(const Json& obj, const std::string& name, const std::string& where = "") {
  const Json& v = Require(obj, name, where);
  if (!v.is_string()) Invalid("Field '" + where + name + "' must be a string");
  return v.get<std::string>();
}

// Both bounds are allowed values. A number written as 1.0 is parsed as a float and is refused,
// even though its value is whole.
std::int64_t RequireInt(const Json& obj, const std::string& name, std::int64_t lo, std::int64_t hi,
                        const std::string& where = "") {
  const Json& v = Require(obj, name, where);
  if (!v.is_number_integer()) Invalid("Field '" + where + name + "' must be an integer");
  // The parser keeps non-negative integers as unsigned. One above the int64 range would turn
  // negative in the conversion below (18446744073709551615 would read as -1) and might then pass,
  // so it is compared unsigned first. The cast needs `hi` to be zero or more.
  if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(hi)) {
    Invalid("Field '" + where + name + "' must be between " + std::to_string(lo) + " and " + std::to_string(hi));
  }
  std::int64_t n = v.get<std::int64_t>();
  if (n < lo || n > hi) {
    Invalid("Field '" + where + name + "' must be between " + std::to_string(lo) + " and " + std::to_string(hi));
  }
  return n;
}

// Absent and null both mean false. The text "true" or the number 1 is an error, not a yes.
bool OptionalBool(const Json& obj, const std::string& name) {
  const Json* v = FindField(obj, name);
  if (!v || v->is_null()) return false;
  if (!v->is_boolean()) Invalid("Field '" + name + "' must be true or false");
  return v->get<bool>();
}

// Absent and null are alike to the callers; a value of another type is an error rather than a
// missing one.
std::optional<std::string> OptionalString(const Json& obj, const std::string& name) {
  const Json* v = FindField(obj, name);
  if (!v || v->is_null()) return std::nullopt;
  if (!v->is_string()) Invalid("Field '" + name + "' must be a string or null");
  return v->get<std::string>();
}

// A list of texts, or nullopt when absent or null.
std::optional<std::vector<std::string>> OptionalStrings(const Json& obj, const std::string& name,
                                                        const std::string& where = "") {
  // Callers that use the list as a filter take nullopt as "no filter", while an empty list lets
  // nothing through.
  const Json* v = FindField(obj, name);
  if (!v || v->is_null()) return std::nullopt;
  if (!v->is_array()) Invalid("Field '" + where + name + "' must be a list of strings");
  std::vector<std::string> out;
  for (const Json& item : *v) {
    if (!item.is_string()) Invalid("Field '" + where + name + "' must be a list of strings");
    out.push_back(item.get<std::string>());
  }
  return out;
}

bool IsUserDataKey(const std::string& key) {
  return std::find(kUserDataKeys.begin(), kUserDataKeys.end(), key) != kUserDataKeys.end();
}

// The match is exact in case, unlike that of field names, because the text is then used as the key
// in the store.
void CheckUserDataKey(const std::string& key) {
  if (!IsUserDataKey(key)) Invalid("Unknown player-data key '" + key + "'");
}

// The leaderboard and the statistics update accept Rank alone.
void CheckStatisticName(const std::string& name) {
  if (name != kRank) Invalid("Unknown statistic '" + name + "'");
}

// 3 to 25 characters of valid UTF-8 without control characters.
void CheckDisplayName(const std::string& name) {
  // Counts code points, not bytes: three two-byte letters are 6 bytes but 3 characters, and pass.
  // The loop moves on by the length of each character.
  std::size_t count = 0;
  for (std::size_t i = 0; i < name.size();) {
    auto c = static_cast<unsigned char>(name[i]);
    std::uint32_t cp = 0;
    std::size_t len = 0;
    // The high bits of the first byte give the length and the mask keeps its payload bits: 0xC3 is
    // 110 00011, so two bytes and a payload of 3.
    if (c < 0x80) {
      cp = c;
      len = 1;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      len = 2;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      len = 3;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      len = 4;
    } else {
      // A continuation byte (0x80 to 0xBF) or a byte from 0xF8 on cannot start a character.
      Invalid("The display name is not valid UTF-8");
    }
    // A name cut off in the middle of a character is refused here, before the loop below would
    // read past its end.
    if (i + len > name.size()) Invalid("The display name is not valid UTF-8");
    for (std::size_t k = 1; k < len; ++k) {
      auto cc = static_cast<unsigned char>(name[i + k]);
      if ((cc & 0xC0) != 0x80) Invalid("The display name is not valid UTF-8");
      // Each further byte adds six bits: 0xC3 0xA9 starts with 3 and gives 3 * 64 + 41 = 233.
      cp = (cp << 6) | (cc & 0x3F);
    }
    // The test is on the code point because the range from 0x80 to 0x9F arrives as two bytes, such
    // as 0xC2 0x85, neither of which shows it alone.
    if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) {
      Invalid("The display name must not hold control characters");
    }
    i += len;
    ++count;
  }
  if (count < 3 || count > 25) Invalid("The display name must have 3 to 25 characters");
}

// Permission is a fixed text and decides nothing: which values another player may see is settled
// in Payload and in the functions.
Json ValueRecord(const StoredValue& v) {
  return Json{{"Value", v.value}, {"LastUpdated", IsoTime(v.updated)}, {"Permission", "Private"}};
}

Json StatisticRow(const std::string& name, std::int64_t value) {
  return Json{{"StatisticName", name}, {"Value", value}, {"Version", 0}};
}

// An account without a display name gives null, so the member is present either way. Both arms are
// wrapped in Json because the conditional needs one common type.
Json Profile(const Account& a) {
  return Json{{"PlayerId", a.id},
              {"DisplayName", a.displayName ? Json(*a.displayName) : Json(nullptr)},
              {"Created", IsoTime(a.created)}};
}

// The combined information asked for. Of another account only the profile and
// the Rank statistic are given.
Json Payload(StoreTx& tx, const Account& target, bool self, bool withProfile, const Json& params) {
  // A part appears only if its flag is true, so one not asked for is absent, not empty.
  // `withProfile` is false only for the account Login has just created, whose reply leaves the
  // profile out even when it is asked for.
  Json payload = Json::object();
  if (!params.is_null() && !params.is_object()) Invalid("Field 'InfoRequestParameters' must be an object");
  if (params.is_null()) return payload;
  if (OptionalBool(params, "GetPlayerProfile") && withProfile) payload["PlayerProfile"] = Profile(target);
  if (OptionalBool(params, "GetPlayerStatistics")) {
    auto names = OptionalStrings(params, "PlayerStatisticNames", "InfoRequestParameters.");
    Json list = Json::array();
    for (const auto& [name, value] : tx.Statistics(target.seq)) {
      // This holds whatever names were asked for; the name filter after it can only narrow the
      // list further.
      if (!self && name != kRank) continue;
      if (names && std::find(names->begin(), names->end(), name) == names->end()) continue;
      list.push_back(StatisticRow(name, value));
    }
    payload["PlayerStatistics"] = std::move(list);
  }
  if (OptionalBool(params, "GetUserData")) {
    auto keys = OptionalStrings(params, "UserDataKeys", "InfoRequestParameters.");
    Json data = Json::object();
    // For another account UserData stays an empty object instead of raising an error, so the reply
    // keeps its shape.
    if (self) {
      for (const auto& [key, value] : tx.UserValues(target.seq)) {
        if (keys && std::find(keys->begin(), keys->end(), key) == keys->end()) continue;
        data[key] = ValueRecord(value);
      }
    }
    payload["UserData"] = std::move(data);
  }
  // These two are empty objects whenever they are asked for; nothing is read from the store for
  // them.
  if (OptionalBool(params, "GetUserReadOnlyData")) payload["UserReadOnlyData"] = Json::object();
  if (OptionalBool(params, "GetUserVirtualCurrency")) payload["UserVirtualCurrency"] = Json::object();
  if (OptionalBool(params, "GetTitleData")) {
    auto keys = OptionalStrings(params, "TitleDataKeys", "InfoRequestParameters.");
    Json data = Json::object();
    // Title data belongs to no account, so `self` plays no part here.
    for (const auto& [key, value] : tx.TitleData()) {
      if (keys && std::find(keys->begin(), keys->end(), key) == keys->end()) continue;
      data[key] = value;
    }
    payload["TitleData"] = std::move(data);
  }
  return payload;
}

// Returns a reference, so an absent field needs a null that outlives the call; a local one would
// dangle. Payload takes that null as nothing asked for.
const Json& InfoParams(const Json& body) {
  static const Json none;
  const Json* p = FindField(body, "InfoRequestParameters");
  return p ? *p : none;
}

// What a handler gets for one request. The references hold only while the transaction runs, so a
// handler must not keep them. Handle fills `caller` from Authenticate, which throws when there is
// no account, and so handlers dereference it without a test.
struct Call {
  StoreTx& tx;
  const Json& body;
  std::int64_t now;
  std::optional<Account> caller;
};

// --- logins ---

struct LoginKind {
  const char* kind;   // each kind is a namespace of credentials of its own
  const char* field;  // the request's credential field
};

// A login reads on the request's thread, from one snapshot: the credential's
// account and the reply's payload. The commit on the writer thread then only
// drops expired tickets, stores the ticket and the login time.
// A credential without an account is looked for again inside the write, since
// a simultaneous first login may have created it meanwhile; only there is an
// account created.
Json Login(Store& store, const Json& body, std::int64_t now, const LoginKind& k) {
  std::string field = k.field;
  std::string credential = RequireString(body, field);
  if (credential.empty() || credential.size() > 256) Invalid("Field '" + field + "' must have 1 to 256 characters");
  bool create = OptionalBool(body, "CreateAccount");
  const Json& params = InfoParams(body);
  // The kind is part of the hashed text, so "abc" as a CustomId and "abc" as a PlayerId are two
  // credentials. Changing a kind's text would cut existing accounts off from their logins.
  std::string credentialHash = Sha256Hex(std::string(k.kind) + '\n' + credential);
  // Drawn before any transaction; only the number has to wait for the commit.
  std::string secret = RandomHex(kTicketSecretBytes);
  std::string ticket;
  std::optional<Account> account;
  Json payload;
  // Without an account the payload stays null here and is built inside the write instead.
  store.Read([&](StoreTx& tx) {
    account = tx.AccountByCredential(credentialHash);
    if (!account) return;
    payload = Payload(tx, *account, true, true, params);
  });
  // An unknown credential without CreateAccount ends here, before the writer is troubled at all.
  if (!account && !create) NotFound("No account has this credential");
  bool created = false;
  std::optional<std::int64_t> lastLogin;
  store.Write([&](StoreTx& tx) {
    if (!account) {
      // Assigns and tests in one step. An account found here was created after the snapshot, so
      // this login is an ordinary one and NewlyCreated stays false. Otherwise fresh random ids are
      // tried until the store accepts one.
      if ((account = tx.AccountByCredential(credentialHash))) {
        payload = Payload(tx, *account, true, true, params);
      } else {
        while (!account) account = tx.CreateAccount(RandomHex(8), credentialHash, now);
        created = true;
        payload = Payload(tx, *account, true, false, params);
      }
    }
    // The previous login as of this commit: another login of the account may
    // have committed since the snapshot.
    lastLogin = tx.LastLogin(account->seq);
    tx.DropExpiredTickets(now);
    // The number is taken in the commit, so the ticket's text is made here.
    std::int64_t number = tx.NextTicketNumber();
    ticket = TicketText(number, secret);
    // LastLogin has to be read before this step: once the new login time is stored it would give
    // this login, not the previous one. The store gets the hash alone, while the ticket's text
    // goes to the client.
    tx.AddTicket(number, Sha256Hex(ticket), account->seq, now, now + Service::kTicketSeconds);
  });
  Json data = Json::object();
  data["SessionTicket"] = ticket;
  data["PlayFabId"] = account->id;
  data["NewlyCreated"] = created;
  // Null when the store has no earlier login of the account.
  data["LastLoginTime"] = lastLogin ? Json(IsoTime(*lastLogin)) : Json(nullptr);
  data["InfoResultPayload"] = std::move(payload);
  return data;
}

// --- client requests ---

Json GetPlayerCombinedInfo(Call& c) {
  // Without an id, or with the caller's own, the caller stays the target and no lookup is needed.
  std::optional<std::string> id = OptionalString(c.body, "PlayFabId");
  std::optional<Account> target = c.caller;
  if (id && *id != c.caller->id) {
    target = c.tx.AccountById(*id);
    if (!target) NotFound("No account with id '" + *id + "'");
  }
  // Compared by account, not by whether an id was sent, so players who name themselves still get
  // their full data.
  bool self = target->seq == c.caller->seq;
  return Json{{"PlayFabId", target->id}, {"InfoResultPayload", Payload(c.tx, *target, self, true, InfoParams(c.body))}};
}

// The lookup by name lets players set again a name they already hold, perhaps to change its case
// if the store matches that way. SetDisplayName has the last word, and its refusal gives the same
// 409.
Json UpdateUserTitleDisplayName(Call& c) {
  std::string name = RequireString(c.body, "DisplayName");
  CheckDisplayName(name);
  std::optional<Account> holder = c.tx.AccountByName(name);
  if (holder && holder->seq != c.caller->seq) throw ApiError(409, "NameNotAvailable", "The name is taken");
  if (!c.tx.SetDisplayName(c.caller->seq, name)) throw ApiError(409, "NameNotAvailable", "The name is taken");
  return Json{{"DisplayName", name}};
}

// Without Keys the whole title data is given. A key that does not exist is left out silently, not
// reported.
Json GetTitleData(Call& c) {
  auto keys = OptionalStrings(c.body, "Keys");
  Json data = Json::object();
  for (const auto& [key, value] : c.tx.TitleData()) {
    if (keys && std::find(keys->begin(), keys->end(), key) == keys->end()) continue;
    data[key] = value;
  }
  return Json{{"Data", std::move(data)}};
}

Json GetLeaderboardAroundPlayer(Call& c) {
  std::string name = RequireString(c.body, "StatisticName");
  CheckStatisticName(name);
  std::int64_t count = 10;
  // Null is tested here because RequireInt would refuse it; null and absent both leave the count
  // at 10.
  if (const Json* v = FindField(c.body, "MaxResultsCount"); v && !v->is_null()) {
    count = RequireInt(c.body, "MaxResultsCount", 1, 100);
  }
  std::optional<Account> player = c.caller;
  if (auto id = OptionalString(c.body, "PlayFabId"); id && *id != c.caller->id) {
    player = c.tx.AccountById(*id);
    if (!player) NotFound("No account with id '" + *id + "'");
  }
  std::vector<BoardRow> shown;
  std::int64_t start = 0;
  // A player without the statistic has no place on the board and is shown its top instead, with
  // positions counted from 0.
  if (auto value = c.tx.Statistic(player->seq, name)) {
    // Half the rows before the player where there are so many, the rest
    // from the player on; near an end of the board the other side fills up.
    std::vector<BoardRow> ahead = c.tx.BoardNear(name, player->seq, *value, count, true);
    // Both sides ask for the full count, since either may have to fill the whole reply when the
    // other is short.
    std::vector<BoardRow> from = c.tx.BoardNear(name, player->seq, *value, count, false);
    // With count 10, 10 rows ahead and 3 from the player on, `before` is first 5, `after` is
    // min(3, 5) = 3, and the second pass raises `before` to min(10, 7) = 7, so 10 rows are shown.
    // With 2 ahead and 10 from the player on, it is 2 and 8 at once.
    auto before = std::min<std::int64_t>(static_cast<std::int64_t>(ahead.size()), count / 2);
    auto after = std::min<std::int64_t>(static_cast<std::int64_t>(from.size()), count - before);
    before = std::min<std::int64_t>(static_cast<std::int64_t>(ahead.size()), count - after);
    // The position of the first row shown: a player at position 12 with 5 rows before gives 7.
    start = c.tx.BoardPosition(name, player->seq, *value) - before;
    // `ahead` is nearest first, so its first `before` rows are taken in reverse: with `before` 2
    // that is ahead[1], then ahead[0]. That puts the rows in board order up to the player.
    shown.assign(ahead.rend() - before, ahead.rend());
    shown.insert(shown.end(), from.begin(), from.begin() + after);
  } else {
    shown = c.tx.BoardTop(name, count);
  }
  Json rows = Json::array();
  std::int64_t position = start;
  for (const BoardRow& row : shown) {
    rows.push_back(Json{{"PlayFabId", row.accountId},
                        {"DisplayName", row.displayName ? Json(*row.displayName) : Json(nullptr)},
                        {"StatValue", row.value},
                        {"Position", position++}});
  }
  return Json{{"Leaderboard", std::move(rows)}, {"Version", 0}};
}

// --- server-side functions: each takes the parsed parameter and gives the
// result (null for none) ---

const Json& RequireRecord(const Json& param, const std::string& record) {
  // An absent FunctionParameter arrives as null and is refused here too. Giving back the parameter
  // lets a function check and name it in one step.
  if (!param.is_object()) Invalid("FunctionParameter must be the JSON text of a " + record);
  return param;
}

Json RequestPlayFabData(Call& c, const Json& param) {
  const Json& record = RequireRecord(param, "RequestUserDataRecord");
  auto keys = OptionalStrings(record, "DataToRequest");
  // Here the list is required: absent does not mean everything, as it does in Payload.
  if (!keys) Invalid("Missing field 'DataToRequest'");
  for (const auto& key : *keys) CheckUserDataKey(key);
  std::optional<Account> target = c.caller;
  if (auto name = OptionalString(record, "UserDisplayName")) {
    target = c.tx.AccountByName(*name);
    if (!target) NotFound("No player is named '" + *name + "'");
  }
  // One key that is not allowed refuses the whole request; it is not just dropped from the answer.
  // Naming oneself by display name counts as reading one's own data.
  if (target->seq != c.caller->seq) {
    for (const auto& key : *keys) {
      if (key != "Building") Forbidden("Of another player only Building can be read");
    }
  }
  Json list = Json::array();
  std::set<std::string> seen;
  for (const auto& key : *keys) {
    // A key named twice gives one row, at its first place in the list. A key without a stored
    // value gives no row.
    if (!seen.insert(key).second) continue;
    if (auto value = c.tx.UserValue(target->seq, key)) {
      list.push_back(Json{{"dataKey", key}, {"dataRecord", ValueRecord(*value)}});
    }
  }
  return list;
}

// Works in two passes: each pair is checked before the first is written, so a bad pair at the end
// leaves the earlier ones unwritten. The values are kept as text and are not parsed.
Json UpdatePlayFabData(Call& c, const Json& param) {
  const Json& record = RequireRecord(param, "UpdateUserDataRecord");
  const Json& pairs = Require(record, "KeyValuePairs", "");
  if (!pairs.is_object()) Invalid("Field 'KeyValuePairs' must be an object");
  for (auto it = pairs.begin(); it != pairs.end(); ++it) {
    CheckUserDataKey(it.key());
    if (kServerWrittenKeys.count(it.key())) Forbidden(it.key() + " is written by the server");
    if (!it.value().is_string()) Invalid("Field 'KeyValuePairs." + it.key() + "' must be a string");
    // The limit counts bytes, not characters. get_ref looks at the text in place, which avoids a
    // copy of what may be a large value.
    if (it.value().get_ref<const std::string&>().size() > Service::kMaxValueBytes) {
      throw ApiError(413, "ValueTooLarge", "The value of " + it.key() + " is over 256 KiB");
    }
  }
  for (auto it = pairs.begin(); it != pairs.end(); ++it) {
    c.tx.SetUserValue(c.caller->seq, it.key(), it.value().get<std::string>(), c.now);
  }
  return nullptr;
}

Json UpdatePlayerStatistics(Call& c, const Json& param) {
  const Json& record = RequireRecord(param, "UpdateUserStatisticRequestRecord");
  const Json& pairs = Require(record, "KeyValuePairs", "");
  if (!pairs.is_object()) Invalid("Field 'KeyValuePairs' must be an object");
  for (auto it = pairs.begin(); it != pairs.end(); ++it) {
    CheckStatisticName(it.key());
    // Called for its checks only. The bounds are those of a 32-bit integer, and the second pass
    // relies on the type proved here.
    RequireInt(pairs, it.key(), std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
               "KeyValuePairs.");
  }
  for (auto it = pairs.begin(); it != pairs.end(); ++it) {
    std::int64_t value = it.value().get<std::int64_t>();
    // The login gives a new account its first Rank; after that only the
    // server may change it.
    if (c.tx.Statistic(c.caller->seq, it.key()) || (value != 0 && value != 1)) {
      // A first Rank of 0 or 1 is stored and a first Rank of 2 is refused. Once a Rank exists any
      // update is refused, even one with the same value.
      Forbidden("Rank is kept by the server");
    }
    c.tx.SetStatistic(c.caller->seq, it.key(), value);
  }
  return nullptr;
}

Json RequestUserCombinedInfo(Call& c, const Json& param) {
  // Handle has already parsed FunctionParameter once, and what is left must still be a string. The
  // client therefore sends the name with its own quotes inside the text: "\"Ann\"" gives Ann,
  // while a bare "Ann" fails earlier as InvalidJson.
  if (!param.is_string()) Invalid("FunctionParameter must be the display name as a JSON string");
  std::string name = param.get<std::string>();
  std::optional<Account> target = c.tx.AccountByName(name);
  if (!target) NotFound("No player is named '" + name + "'");
  Json stats = Json::array();
  // A player without a Rank gives an empty list, and one without a Building an empty UserData. No
  // other statistic or key is given out here.
  if (auto rank = c.tx.Statistic(target->seq, kRank)) stats.push_back(StatisticRow(kRank, *rank));
  Json data = Json::object();
  if (auto building = c.tx.UserValue(target->seq, "Building")) data["Building"] = ValueRecord(*building);
  Json payload = Json{{"PlayerProfile", Profile(*target)}, {"PlayerStatistics", std::move(stats)}, {"UserData", data}};
  return Json{{"PlayFabId", target->id}, {"InfoResultPayload", std::move(payload)}};
}

// Another existing account named by `field` of `record`.
Account Opponent(Call& c, const Json& record, const std::string& field) {
  std::string id = RequireString(record, field);
  if (id.empty()) Invalid("Field '" + field + "' must not be empty");
  // HandleEndGame would otherwise append the same match twice to one history.
  if (id == c.caller->id) Invalid("Field '" + field + "' must name another player");
  std::optional<Account> target = c.tx.AccountById(id);
  if (!target) NotFound("No account with id '" + id + "'");
  return *target;
}

// Reads the history, changes it and writes it back, so it must run inside a write transaction;
// otherwise a match stored in between could be lost.
void AppendMatch(Call& c, const Account& account, const Json& entry) {
  Json history = Json::array();
  if (auto stored = c.tx.UserValue(account.seq, "MatchHistory")) {
    // Parsed without exceptions: broken text gives a discarded value, which is not an array
    // either. Both cases end in the throw and a 500, and the stored text is not overwritten with a
    // fresh list.
    history = Json::parse(stored->value, nullptr, false);
    if (!history.is_array()) throw std::runtime_error("a stored MatchHistory is not a JSON list");
  }
  history.push_back(entry);
  // The oldest entries are at the front. A full history grows by one with the new match and then
  // loses its first entry.
  if (history.size() > Service::kMatchHistoryEntries) {
    history.erase(history.begin(),
                  history.begin() + static_cast<std::ptrdiff_t>(history.size() - Service::kMatchHistoryEntries));
  }
  c.tx.SetUserValue(account.seq, "MatchHistory", history.dump(), c.now);
}

// Checks the whole record before the first write, then stores the same entry for both players.
Json HandleEndGame(Call& c, const Json& param) {
  // RequireRecord would refuse null as well; this only gives null a message of its own.
  if (param.is_null()) Invalid("FunctionParameter must be an EndMatchRecord, not null");
  const Json& record = RequireRecord(param, "EndMatchRecord");
  std::string playerId = RequireString(record, "playerID");
  // Players can report only matches they played themselves as playerID.
  if (playerId != c.caller->id) Forbidden("playerID is not the logged-in player");
  Account opponent = Opponent(c, record, "opponentID");
  // Keeps the counts within a 32-bit signed integer.
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  std::int64_t gold = RequireInt(record, "goldCount", 0, kMax);
  std::int64_t elixir = RequireInt(record, "elixirCount", 0, kMax);
  std::int64_t percent = RequireInt(record, "totalBuildingPercent", 0, 100);
  std::int64_t stars = RequireInt(record, "starCount", 0, 3);
  const Json& spent = Require(record, "spentSoldiers", "");
  if (!spent.is_array()) Invalid("Field 'spentSoldiers' must be a list");
  Json soldiers = Json::array();
  std::set<std::int64_t> kinds;
  for (std::size_t i = 0; i < spent.size(); ++i) {
    std::string where = "spentSoldiers[" + std::to_string(i) + "].";
    if (!spent[i].is_object()) Invalid("Field 'spentSoldiers[" + std::to_string(i) + "]' must be an object");
    std::int64_t kind = RequireInt(spent[i], "Key", 0, kSoldierKinds - 1, where);
    std::int64_t count = RequireInt(spent[i], "Value", 0, kMax, where);
    // insert tells whether the kind was new. Without this test two counts for one kind would both
    // land in the history.
    if (!kinds.insert(kind).second) Invalid("Field 'spentSoldiers' names the kind " + std::to_string(kind) + " twice");
    soldiers.push_back(Json{{"Key", kind}, {"Value", count}});
  }
  // The entry is rebuilt from the checked values, so extra fields of the request do not reach the
  // store. The numbers become texts, 250 being stored as "250", and the soldiers become JSON text
  // inside the entry. Readers of the history have to parse them again.
  Json entry = Json{{"playerID", c.caller->id},           {"opponentID", opponent.id},
                    {"Date", FormatMatchDate(c.now)},     {"spentSoldiers", soldiers.dump()},
                    {"goldCount", std::to_string(gold)},  {"elixirCount", std::to_string(elixir)},
                    {"starCount", std::to_string(stars)}, {"totalBuildingPercent", std::to_string(percent)}};
  // Both histories change in the same transaction. The entry keeps the caller as playerID in the
  // opponent's history too.
  AppendMatch(c, *c.caller, entry);
  AppendMatch(c, opponent, entry);
  return nullptr;
}

Json AttackPlayer(Call& c, const Json& param) {
  const Json& record = RequireRecord(param, "AttackEnemyRecord");
  Account target = Opponent(c, record, "enemyPlayFabID");
  // The caller was read before this write began: its name as of the commit.
  std::optional<Account> self = c.tx.AccountBySeq(c.caller->seq);
  // Falls back to the caller as read before the write if the lookup gives nothing; a player
  // without a name is stored as null.
  std::optional<std::string> name = self ? self->displayName : c.caller->displayName;
  Json attack = Json{{"attackerID", c.caller->id},
                     {"attackerName", name ? Json(*name) : Json(nullptr)},
                     {"Date", FormatMatchDate(c.now)}};
  // Replaces the earlier value, so only the latest attack is kept, unlike the list in
  // MatchHistory.
  c.tx.SetUserValue(target.seq, "UnderAttack", attack.dump(), c.now);
  return nullptr;
}

// Touches no data; its null result becomes a null FunctionResult in the reply.
Json TestFunction(Call&, const Json&) { return nullptr; }

// `write` chooses the transaction. A function that sets anything needs true, as with false Handle
// would run it in a Read.
struct Function {
  bool write;
  Json (*run)(Call&, const Json&);
};

// The map is built at the first call and lives until the program ends, so Handle may hold a
// pointer to an entry while the request runs.
const std::map<std::string, Function>& Functions() {
  static const std::map<std::string, Function> functions = {
      {"RequestPlayFabData", {false, RequestPlayFabData}},
      {"UpdatePlayFabData", {true, UpdatePlayFabData}},
      {"UpdatePlayerStatistics", {true, UpdatePlayerStatistics}},
      {"RequestUserCombinedInfo", {false, RequestUserCombinedInfo}},
      {"HandleEndGame", {true, HandleEndGame}},
      {"AttackPlayer", {true, AttackPlayer}},
      {"OrvandelTestFunction", {false, TestFunction}},
  };
  return functions;
}

// Holds a std::function, not a plain pointer, because the group routes are lambdas that carry
// their handler with them.
struct Route {
  bool write;
  std::function<Json(Call&)> run;
};

// Logins are kept apart from Routes because they need no ticket and open their own transactions.
const std::map<std::string, LoginKind>& LoginRoutes() {
  static const std::map<std::string, LoginKind> routes = {
      {"/Client/LoginWithCustomID", {"custom", "CustomId"}},
      {"/Client/LoginWithGooglePlayGamesServices", {"google", "ServerAuthCode"}},
      {"/Client/LoginWithGameCenter", {"gamecenter", "PlayerId"}},
      {"/Client/LoginWithApple", {"apple", "IdentityToken"}},
  };
  return routes;
}

// C++ initialises a local static once, even when the first requests come at the same moment. After
// that the table is only read, so lookups take no lock.
const std::map<std::string, Route>& Routes() {
  static std::map<std::string, Route> routes = {
      {"/Client/GetPlayerCombinedInfo", {false, GetPlayerCombinedInfo}},
      {"/Client/UpdateUserTitleDisplayName", {true, UpdateUserTitleDisplayName}},
      {"/Client/GetTitleData", {false, GetTitleData}},
      {"/Client/GetLeaderboardAroundPlayer", {false, GetLeaderboardAroundPlayer}},
  };
  // The flag exists only to run this lambda once. emplace leaves an existing entry alone, so a
  // group path that equals a client path would not replace it.
  static const bool withGroups = [] {
    for (const auto& [path, group] : GroupRoutes()) {
      auto run = group.run;
      routes.emplace(path, Route{group.write, [run](Call& c) {
                                   // GroupCall refers to the caller held in `c`, which lives until
                                   // the handler returns.
                                   GroupCall g{c.tx, c.body, c.now, *c.caller};
                                   return run(g);
                                 }});
    }
    return true;
  }();
  (void)withGroups;
  return routes;
}

constexpr const char* kExecuteFunction = "/CloudScript/ExecuteFunction";

Reply Ok(const Json& data) { return Reply{200, Json{{"code", 200}, {"data", data}}.dump()}; }

// The account of an unexpired ticket, else a 401.
Account Authenticate(StoreTx& tx, const std::string& ticket, const std::string& ticketHash, std::int64_t now) {
  // A ticket without a number is one of those made before tickets were
  // numbered (64 hexadecimal digits); it works until it expires.
  std::optional<std::int64_t> number = TicketNumber(ticket);
  std::optional<Account> caller;
  // Text of neither form never reaches the store. For an older ticket the number is empty and only
  // the hash identifies it. Malformed, unknown and expired tickets all get the same 401.
  if (number || IsOlderTicket(ticket)) caller = tx.AccountByTicket(number, ticketHash, now);
  if (!caller) throw ApiError(401, "NotAuthenticated", "The session ticket is unknown or expired");
  return *caller;
}

}  // namespace

namespace {
// A ticket's digits are lower-case hexadecimal; -1 for any other character.
int LowerHexDigit(char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; }
}  // namespace

// A numbered ticket has 80 digits, so no ticket can be of both forms.
bool IsOlderTicket(const std::string& ticket) {
  return ticket.size() == 64 && std::all_of(ticket.begin(), ticket.end(), [](char c) { return LowerHexDigit(c) >= 0; });
}

// The secret's digits are checked too, so a number is given only for text that has the form
// TicketText writes. The digits 000000000000001f and a valid secret after them give 31.
std::optional<std::int64_t> TicketNumber(const std::string& ticket) {
  if (ticket.size() != kTicketNumberDigits + 2 * kTicketSecretBytes) return std::nullopt;
  std::uint64_t number = 0;
  for (std::size_t i = 0; i < ticket.size(); ++i) {
    const int digit = LowerHexDigit(ticket[i]);
    if (digit < 0) return std::nullopt;
    // The first 16 digits, four bits each, fill the 64 bits exactly; shifting in any digit of the
    // secret would push the number out.
    if (i < kTicketNumberDigits) number = number << 4 | static_cast<std::uint64_t>(digit);
  }
  return static_cast<std::int64_t>(number);
}

// Month first and in UTC: second 0 gives 01/01/1970 00:00:00. This text is stored in match and
// attack records, so another format would leave old and new entries mixed.
std::string FormatMatchDate(std::int64_t unixSeconds) { return FormatTime(unixSeconds, "%m/%d/%Y %H:%M:%S"); }

// Request times come from this clock, both for ticket expiry and for stored dates; the steady
// clock only measures how long a function took.
Service::Service(Store& store, Clock clock) : store_(store), clock_(std::move(clock)) {}

// HttpServer uses this too, for requests that reach no handler, so clients meet one shape of
// error. The status is repeated as `code` in the body.
Reply Service::Error(int status, const std::string& name, const std::string& message) {
  return Reply{status, Json{{"code", status}, {"error", name}, {"errorMessage", message}}.dump()};
}

// The checks run in a fixed order: path, size, JSON, function name and parameter, and last the
// ticket. A caller without a ticket therefore still hears of an unknown route or a malformed body
// first.
Reply Service::Handle(const std::string& path, const std::string& ticket, const std::string& body) {
  try {
    // Just one of these three is set by the time a handler runs. For the function path all of them
    // stay null until the body has named the function.
    const Route* route = nullptr;
    const LoginKind* login = nullptr;
    const Function* function = nullptr;
    if (path != kExecuteFunction) {
      if (auto it = LoginRoutes().find(path); it != LoginRoutes().end()) {
        login = &it->second;
      } else if (auto found = Routes().find(path); found != Routes().end()) {
        route = &found->second;
      } else {
        throw ApiError(400, "UnknownRoute", "Unknown route '" + path + "'");
      }
    }
    if (body.size() > kMaxBodyBytes) throw ApiError(413, "RequestTooLarge", "The body is over 1 MiB");
    Json request;
    try {
      request = Json::parse(body);
    } catch (const Json::parse_error& e) {
      throw ApiError(400, "InvalidJson", std::string("The body is not JSON: ") + e.what());
    }
    if (!request.is_object()) throw ApiError(400, "InvalidJson", "The body is not a JSON object");
    // Logins leave here, before a ticket is asked for.
    if (login) return Ok(Login(store_, request, clock_(), *login));

    // Stays null when FunctionParameter is absent; each function decides whether it accepts that.
    Json param;
    std::string functionName;
    if (!route) {
      functionName = RequireString(request, "FunctionName");
      auto it = Functions().find(functionName);
      if (it == Functions().end()) throw ApiError(400, "UnknownFunction", "Unknown function '" + functionName + "'");
      function = &it->second;
      // A string is taken as JSON text and parsed once more, so "{\"a\":1}" reaches the function
      // as an object. A parameter that is not a string is used as it stands.
      if (const Json* p = FindField(request, "FunctionParameter"); p && p->is_string()) {
        try {
          param = Json::parse(p->get_ref<const std::string&>());
        } catch (const Json::parse_error& e) {
          throw ApiError(400, "InvalidJson", std::string("FunctionParameter is not JSON text: ") + e.what());
        }
      } else if (p) {
        param = *p;
      }
    }

    // One time for the whole request, so the expiry check and the dates it stores agree.
    std::int64_t now = clock_();
    // The steady clock does not jump when the system time is set. The measured time includes the
    // ticket check and any wait for the store.
    auto started = std::chrono::steady_clock::now();
    if (ticket.empty()) throw ApiError(401, "NotAuthenticated", "Missing session ticket (X-Authorization)");
    std::string ticketHash = Sha256Hex(ticket);
    Json result;
    // Puts the result outside the transaction, where the reply is built after the store is done.
    // When `route` is null, `function` is set, as an unknown name has thrown by now.
    auto run = [&](Call& call) { result = route ? route->run(call) : function->run(call, param); };
    if (route ? route->write : function->write) {
      // The ticket is checked on the request's thread, so the writer thread
      // runs only the request's own reads and writes. Accounts are never
      // removed and a caller's id does not change, so the account found
      // stays the caller's.
      std::optional<Account> caller;
      store_.Read([&](StoreTx& tx) { caller = Authenticate(tx, ticket, ticketHash, now); });
      store_.Write([&](StoreTx& tx) {
        Call call{tx, request, now, caller};
        run(call);
      });
    } else {
      // Here the ticket check and the handler share one transaction, so both see the same state.
      store_.Read([&](StoreTx& tx) {
        Call call{tx, request, now, Authenticate(tx, ticket, ticketHash, now)};
        run(call);
      });
    }
    // A route's result is the reply's data as it is; a function's is wrapped with its name and its
    // time.
    if (route) return Ok(result);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    // The result goes out as JSON text inside a string, which the client has to parse again. A
    // null result stays a real null and does not become the text "null".
    return Ok(Json{{"FunctionName", functionName},
                   {"FunctionResult", result.is_null() ? Json(nullptr) : Json(result.dump())},
                   {"ExecutionTimeMilliseconds", ms.count()}});
  } catch (const ApiError& e) {
    // Refusals are meant for the client, so their message is passed on, unlike that of the
    // exceptions caught below.
    return Error(e.status(), e.name(), e.what());
  } catch (const std::exception&) {
    // The store's text may hold request values; the caller gets none of it.
    return Error(500, "InternalError", "The request could not be completed");
  }
}

// Throws when the file is missing or malformed; Handle is not involved, so the exception goes to
// the caller.
void SeedTitleData(Store& store, const std::string& dataDir) {
  std::string path = dataDir + "/Backend/TitleData.json";
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::stringstream text;
  text << in.rdbuf();
  // Parsed without exceptions: broken JSON gives a discarded value, which fails the object test
  // and so shares its message.
  Json data = Json::parse(text.str(), nullptr, false);
  if (!data.is_object()) throw std::runtime_error(path + " is not a JSON object");
  // Each value is checked before the transaction opens, so a bad file changes nothing in the
  // store.
  for (auto it = data.begin(); it != data.end(); ++it) {
    if (!it.value().is_string()) throw std::runtime_error(path + ": the value of '" + it.key() + "' is not a string");
  }
  // Sets the file's keys in one transaction. A key that is no longer in the file is not removed
  // here.
  store.Write([&](StoreTx& tx) {
    for (auto it = data.begin(); it != data.end(); ++it) tx.SetTitleData(it.key(), it.value().get<std::string>());
  });
}

}  // namespace server
