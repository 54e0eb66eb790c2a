// Load figures of stockade-server in its own process on loopback: accounts are
// created first, untimed, then four timed phases of N concurrent clients, one
// keep-alive connection each: logins, player-data writes, leaderboard reads and
// clan reads (a group's object and its members, by turns).
//   stockade_server_bench [--clients 64] [--accounts 10000] [--seconds 3]
//                         [--server PATH] [--keep-db]
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

// Starts the server as a child process on a free loopback port with a new database, fills it
// through its HTTP interface, and then measures it with one thread per client. The accounts set up
// first supply the tickets that the later phases send. Phases run one after another, and clans are
// made just before the phase that reads them. A failed request or set-up step makes the exit code
// 1, while a missed target is only printed.
struct Options {
  int clients = 64;
  int accounts = 10000;
  double seconds = 3;
  std::string server = STOCKADE_SERVER_PATH;
  std::string data = STOCKADE_DATA_DIR;
};

// The device name is chosen here; the ticket and id come from the login reply. The ticket goes
// into the X-Authorization header, and the id names the player in group applications.
struct Account {
  std::string device;
  std::string ticket;
  std::string id;
};

// Binding to port 0 lets the kernel choose a port, and getsockname reads back which one. The
// socket is closed again so that the server can bind that number itself.
int FreePort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

// The server in a child process; its first output line names its settings.
struct ServerProcess {
  pid_t pid = -1;
  std::string banner;

  bool Start(const Options& o, int port, const std::string& db) {
    int out[2];
    if (::pipe(out) != 0) return false;
    // No client thread exists yet at this point, so the child is a copy of a single-threaded
    // process.
    pid = ::fork();
    if (pid == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      ::close(out[0]);
      ::close(out[1]);
      std::string portText = std::to_string(port);
      ::execl(o.server.c_str(), o.server.c_str(), "--port", portText.c_str(), "--db", db.c_str(), "--data",
              o.data.c_str(), static_cast<char*>(nullptr));
      // Reached only if execl fails, as success replaces this program. The message goes to stderr,
      // not into the pipe, and _exit leaves without running the parent's exit handlers in the
      // child. The parent then reads end of file, and Start gives false.
      std::perror("exec stockade-server");
      ::_exit(127);
    }
    ::close(out[1]);
    // Reads one byte at a time up to the first newline, which also makes the parent wait until the
    // server has spoken. The parent's own write end is closed first; otherwise a child that died
    // silently would never give end of file here.
    char c;
    while (::read(out[0], &c, 1) == 1 && c != '\n') banner += c;
    ::close(out[0]);
    return !banner.empty();
  }

  ~ServerProcess() {
    // The test also protects against the starting value and a failed fork: kill with -1 would
    // signal every process this user may signal. Waiting for the child means the server has ended
    // before the caller goes on to delete its database.
    if (pid > 0) {
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
    }
  }
};

// Keep-alive spares each request a new connection, and no-delay stops small requests from being
// held back for batching. After 30 seconds without an answer a request fails, so a stalled server
// cannot block a thread for good.
httplib::Client MakeClient(int port) {
  httplib::Client c("127.0.0.1", port);
  c.set_keep_alive(true);
  c.set_tcp_nodelay(true);
  c.set_read_timeout(30, 0);
  return c;
}

// Used both to create the accounts and in the timed logins, so both send the same request apart
// from the device name.
Json LoginBody(const std::string& device) {
  return Json{{"CustomId", device},
              {"CreateAccount", true},
              {"InfoRequestParameters",
               {{"GetPlayerProfile", true},
                {"GetPlayerStatistics", true},
                {"GetUserReadOnlyData", true},
                {"GetUserVirtualCurrency", true}}}};
}

// A result without a response, such as a refused connection or a timeout, tests false and must be
// ruled out before the status is read.
bool Ok(const httplib::Result& r) { return r && r->status == 200; }

// Each client runs `call(client, index, n)` until the time is up; gives the
// latencies in microseconds and counts the failures.
struct PhaseResult {
  std::vector<double> micros;
  int failures = 0;
  double seconds = 0;
};

// All threads connect first and wait at a common gate, so connection set-up stays out of the
// figures. Each thread records into its own vector, which needs no lock, and the vectors are
// joined once the threads have ended.
PhaseResult RunPhase(const Options& o, int port, const std::function<bool(httplib::Client&, int client, int n)>& call) {
  std::vector<std::vector<double>> perClient(o.clients);
  std::atomic<int> failures{0};
  std::atomic<int> ready{0};
  std::atomic<bool> go{false};
  // A plain value shared by all threads: it is written before go is set and read only after go is
  // seen, and that order is what makes it free of a data race.
  auto deadline = std::make_shared<Clock::time_point>();
  std::vector<std::thread> threads;
  for (int i = 0; i < o.clients; ++i) {
    threads.emplace_back([&, i] {
      httplib::Client client = MakeClient(port);
      // Connect before the clock starts.
      client.Post("/Client/GetTitleData", "{}", "application/json");
      ++ready;
      while (!go.load()) std::this_thread::yield();
      auto& mine = perClient[i];
      for (int n = 0; Clock::now() < *deadline; ++n) {
        auto start = Clock::now();
        bool ok = call(client, i, n);
        // Every call is recorded, failed or not, so the request count in the report includes the
        // failures.
        mine.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        if (!ok) ++failures;
      }
    });
  }
  while (ready.load() < o.clients) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  auto begin = Clock::now();
  *deadline = begin + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o.seconds));
  go = true;
  for (auto& t : threads) t.join();
  PhaseResult r;
  // Taken after the joins: a call begun just before the deadline still finishes and counts, so the
  // rate divides by the time really used, not by the time asked for.
  r.seconds = std::chrono::duration<double>(Clock::now() - begin).count();
  for (auto& v : perClient) r.micros.insert(r.micros.end(), v.begin(), v.end());
  r.failures = failures.load();
  return r;
}

// Rounds the rank down: for 1,000 values and p = 0.99 it picks index 989. Only a partial sort is
// done, which reorders the caller's vector. An empty vector gives 0.
double Percentile(std::vector<double>& v, double p) {
  if (v.empty()) return 0;
  auto k = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1));
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
  return v[k];
}

// Takes the result by value because Percentile reorders it. Latencies come in microseconds and are
// divided into milliseconds here. A target of 0 prints no verdict; otherwise both the rate and the
// p99 limit must hold.
void Report(const char* name, PhaseResult r, double targetPerSecond) {
  double rate = static_cast<double>(r.micros.size()) / r.seconds;
  double p50 = Percentile(r.micros, 0.50) / 1000.0;
  double p99 = Percentile(r.micros, 0.99) / 1000.0;
  std::printf("%-22s %9.0f requests/s  p50 %6.2f ms  p99 %6.2f ms  (%zu requests, %d failed)", name, rate, p50, p99,
              r.micros.size(), r.failures);
  if (targetPerSecond > 0) {
    std::printf("  target >= %.0f/s and p99 <= 5 ms: %s", targetPerSecond,
                rate >= targetPerSecond && p99 <= 5.0 ? "met" : "MISSED");
  }
  std::printf("\n");
}

// Clans of up to 20 members, made before timing: the first account of each
// slice creates an open clan, the others apply and accept themselves. Gives
// the group ids, one per slice; empty on a failure.
std::vector<std::string> MakeClans(int port, int clients, const std::vector<Account>& accounts) {
  constexpr int kMembers = 20;
  // 10,000 accounts make 500 clans. With 45 accounts there are 2 clans and the last 5 accounts
  // join none; with 10 there is still one clan, and the bound in the member loop stops it at ten.
  const int clans = std::max(1, static_cast<int>(accounts.size()) / kMembers);
  std::vector<std::string> ids(clans);
  std::atomic<int> next{0};
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < clients; ++t) {
    threads.emplace_back([&] {
      httplib::Client c = MakeClient(port);
      // The shared counter gives each clan to exactly one thread, so ids[k] is written without a
      // lock. A clan's members are also added in order by that one thread.
      for (int k = next++; k < clans; k = next++) {
        std::string name = "Bench" + std::to_string(k);
        Json create = {{"GroupName", name},
                       {"CustomTags", {{"ClanData", name + "##We fight#/400#5/1/1/1/3#True/2#4"}}}};
        auto r = c.Post("/Group/CreateGroup", httplib::Headers{{"X-Authorization", accounts[k * kMembers].ticket}},
                        create.dump(), "application/json");
        if (!Ok(r)) {
          ++failures;
          continue;
        }
        ids[k] = Json::parse(r->body)["data"]["Group"]["Id"];
        for (int m = 1; m < kMembers && k * kMembers + m < static_cast<int>(accounts.size()); ++m) {
          const Account& a = accounts[k * kMembers + m];
          httplib::Headers h{{"X-Authorization", a.ticket}};
          Json group = {{"Group", {{"Id", ids[k]}}}};
          Json self = {{"Group", {{"Id", ids[k]}}}, {"Entity", {{"Id", a.id}, {"Type", "title_player_account"}}}};
          if (!Ok(c.Post("/Group/ApplyToGroup", h, self.dump(), "application/json")) ||
              !Ok(c.Post("/Group/AcceptGroupApplication", h, self.dump(), "application/json"))) {
            ++failures;
          }
        }
      }
    });
  }
  for (auto& t : threads) t.join();
  // One failed step discards all ids, so the caller has a single sign of failure to test: an empty
  // list.
  if (failures > 0) ids.clear();
  return ids;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  bool keepDb = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Moves i on to the option's value. A missing value gives an empty string, which the number
    // options read as 0 and then raise to their minimum, so a final "--clients" means one client.
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (arg == "--clients") {
      o.clients = std::max(1, std::atoi(next().c_str()));
    } else if (arg == "--accounts") {
      o.accounts = std::max(1, std::atoi(next().c_str()));
    } else if (arg == "--seconds") {
      o.seconds = std::max(0.1, std::atof(next().c_str()));
    } else if (arg == "--server") {
      o.server = next();
    } else if (arg == "--keep-db") {
      keepDb = true;
    } else {
      std::fprintf(stderr, "unknown option %s\n", arg.c_str());
      return 2;
    }
  }
  namespace fs = std::filesystem;
  // The process id keeps runs at the same time in separate folders.
  fs::path dir = fs::temp_directory_path() / ("stockade-server-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string db = (dir / "bench.db").string();
  int port = FreePort();
  int status = 0;
  {
    // The inner block ends the server's life before the folder with its database is removed below.
    ServerProcess server;
    if (!server.Start(o, port, db)) {
      std::fprintf(stderr, "stockade_server_bench: %s did not start\n", o.server.c_str());
      return 1;
    }
    std::printf("Server load (%s build), %d clients, %d accounts, %.1f s a phase\n%s\n", STOCKADE_BENCH_BUILD,
                o.clients, o.accounts, o.seconds, server.banner.c_str());

    // The accounts, untimed: each logs in (creating it), takes a name and Rank 1.
    std::vector<Account> accounts(o.accounts);
    std::atomic<int> next{0};
    std::atomic<int> setupFailures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < o.clients; ++t) {
      threads.emplace_back([&] {
        httplib::Client c = MakeClient(port);
        // Threads draw account numbers from one counter, so each slot is filled by a single
        // thread. The vector already has its full size and never moves.
        for (int i = next++; i < o.accounts; i = next++) {
          Account& a = accounts[i];
          a.device = "bench-device-" + std::to_string(i);
          auto r = c.Post("/Client/LoginWithCustomID", LoginBody(a.device).dump(), "application/json");
          if (!Ok(r)) {
            ++setupFailures;
            continue;
          }
          Json login = Json::parse(r->body)["data"];
          a.ticket = login["SessionTicket"];
          a.id = login["PlayFabId"];
          httplib::Headers h{{"X-Authorization", a.ticket}};
          bool named = Ok(c.Post("/Client/UpdateUserTitleDisplayName", h,
                                 Json{{"DisplayName", "bench" + std::to_string(i)}}.dump(), "application/json"));
          // The leaderboard phase reads this Rank statistic. The function's parameter is itself
          // JSON packed into a string, hence the inner dump.
          Json stat = {{"FunctionName", "UpdatePlayerStatistics"},
                       {"FunctionParameter", Json{{"KeyValuePairs", {{"Rank", 1}}}}.dump()}};
          bool ranked = Ok(c.Post("/CloudScript/ExecuteFunction", h, stat.dump(), "application/json"));
          if (!named || !ranked) ++setupFailures;
        }
      });
    }
    for (auto& t : threads) t.join();
    if (setupFailures > 0) {
      std::fprintf(stderr, "stockade_server_bench: %d accounts failed to set up\n", setupFailures.load());
      status = 1;
    }

    auto accountOf = [&](int client, int n) -> Account& {
      // Each client walks its own slice of the accounts.
      int perClient = std::max(1, o.accounts / o.clients);
      return accounts[(client * perClient + n % perClient) % o.accounts];
    };
    PhaseResult logins = RunPhase(o, port, [&](httplib::Client& c, int client, int n) {
      return Ok(c.Post("/Client/LoginWithCustomID", LoginBody(accountOf(client, n).device).dump(), "application/json"));
    });
    std::string value(200, 'g');
    PhaseResult writes = RunPhase(o, port, [&](httplib::Client& c, int client, int n) {
      Account& a = accountOf(client, n);
      // The call number at the end makes a client's successive writes differ, so the server is not
      // sent the same value again and again.
      Json body = {{"FunctionName", "UpdatePlayFabData"},
                   {"FunctionParameter", Json{{"KeyValuePairs", {{"GeneralData", value + std::to_string(n)}}}}.dump()},
                   {"GeneratePlayStreamEvent", true}};
      return Ok(c.Post("/CloudScript/ExecuteFunction", httplib::Headers{{"X-Authorization", a.ticket}}, body.dump(),
                       "application/json"));
    });
    PhaseResult reads = RunPhase(o, port, [&](httplib::Client& c, int client, int n) {
      Account& a = accountOf(client, n);
      Json body = {{"StatisticName", "Rank"}, {"MaxResultsCount", 20}};
      return Ok(c.Post("/Client/GetLeaderboardAroundPlayer", httplib::Headers{{"X-Authorization", a.ticket}},
                       body.dump(), "application/json"));
    });
    std::vector<std::string> clans = MakeClans(port, o.clients, accounts);
    if (clans.empty()) {
      std::fprintf(stderr, "stockade_server_bench: the clans failed to set up\n");
      status = 1;
      // The phase below takes a remainder by the number of clans, which must not be zero. The run
      // goes on for its other figures, already marked as failed.
      clans.push_back("0000000000000000");
    }
    PhaseResult clanReads = RunPhase(o, port, [&](httplib::Client& c, int client, int n) {
      Account& a = accountOf(client, n);
      // The factor 7 starts the clients at different clans: with 500 clans, client 3 begins at 21
      // and moves on by one with each call.
      const std::string& id = clans[static_cast<std::size_t>(client * 7 + n) % clans.size()];
      httplib::Headers h{{"X-Authorization", a.ticket}};
      if (n % 2 == 0) {
        Json body = {{"Entity", {{"Id", id}, {"Type", "group"}}}};
        return Ok(c.Post("/Object/GetObjects", h, body.dump(), "application/json"));
      }
      Json body = {{"Group", {{"Id", id}, {"Type", "group"}}}};
      return Ok(c.Post("/Group/ListGroupMembers", h, body.dump(), "application/json"));
    });
    Report("logins", logins, 5000);
    Report("player-data writes", writes, 5000);
    Report("leaderboard reads (20)", reads, 0);
    Report("clan reads", clanReads, 0);
    // Report's verdict would ask for a rate too, but here only the latency has a limit, compared
    // in microseconds. The size test matters because Percentile gives 0 for no data, which would
    // print as met.
    if (clanReads.micros.size() > 0) {
      std::vector<double> sorted = clanReads.micros;
      std::printf("%-22s target p99 <= 5 ms: %s\n", "clan reads",
                  Percentile(sorted, 0.99) <= 5000.0 ? "met" : "MISSED");
    }
    if (logins.failures + writes.failures + reads.failures + clanReads.failures > 0) status = 1;
  }
  // Runs after the server's destructor. With --keep-db the folder and its database stay for
  // inspection.
  if (!keepDb) fs::remove_all(dir);
  return status;
}
