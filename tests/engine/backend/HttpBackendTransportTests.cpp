// The HTTP transport against a small server of the test's own on loopback:
// what goes on the wire, replies on the main thread, and an unreachable or
// silent server as a reply without status.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/BackendClient.h"
#include "engine/backend/HttpBackendTransport.h"
#include "tests/support/SteppedAppTest.h"

namespace {

using engine::backend::HttpBackendSettings;
using engine::backend::HttpBackendTransport;
using engine::backend::TransportReply;

class TestServer {
 public:
  TestServer() {
    // The pattern matches any path, so each POST lands here, on a thread of the server library
    // rather than the test's; that is why seen_ is written under the mutex. The inner braces
    // release it before the sleep, so seen() isn't held up by /slow.
    server_.Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard lock(mutex_);
        Seen seen{req.path, req.get_header_value("X-Authorization"), req.get_header_value("Content-Type"), req.body,
                  req.remote_port};
        seen_.push_back(seen);
      }
      // 700 ms is longer than the 0.3 seconds the silent-server case waits, so its client gives up
      // before this reply.
      if (req.path == "/slow") std::this_thread::sleep_for(std::chrono::milliseconds(700));
      res.status = req.path == "/missing" ? 404 : 200;
      res.set_content(req.path == "/missing" ? "not json" : R"({"code":200,"data":{}})", "application/json");
    });
    // Binding first fixes the port, so url() is valid before the thread listens. The loop then
    // waits until the server runs, so a test can't send too early.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~TestServer() {
    // stop makes listen_after_bind return; without it join would wait for ever, and a thread
    // destroyed unjoined ends the process.
    server_.stop();
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  struct Seen {
    std::string path, ticket, contentType, body;
    // The client's end of the connection: equal ports in two requests mean they came over the same
    // one.
    int remotePort;
  };
  std::vector<Seen> seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::vector<Seen> seen_;
};

class HttpBackendTransportTest : public SteppedAppTest {
 protected:
  // Steps frames until `count` replies came, for at most two seconds of real time.
  void StepUntil(const std::vector<TransportReply>& replies, size_t count) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Replies are handed over inside app.Step, and the short sleep gives the transport's thread
    // real time to work. The loop can also end with too few replies, so callers check the size
    // before they index.
    while (replies.size() < count && std::chrono::steady_clock::now() < until) {
      app.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
};

TEST_F(HttpBackendTransportTest, PostsTheBodyWithTheTicketAndKeepsTheConnection) {
  TestServer server;
  HttpBackendTransport transport(HttpBackendSettings{server.url(), 1});
  std::vector<TransportReply> replies;
  std::thread::id mainThread = std::this_thread::get_id();
  bool onMain = true;
  auto done = [&](TransportReply r) {
    // &= keeps a single callback on a wrong thread visible to the end, where a plain assignment
    // would show the last one alone.
    onMain &= std::this_thread::get_id() == mainThread;
    replies.push_back(std::move(r));
  };
  transport.Send("/Client/GetTitleData", R"({"Keys":null})", "secret-ticket", done);
  transport.Send("/Client/LoginWithCustomID", R"({"CustomId":"x"})", "", done);
  transport.Send("/missing", "{}", "t", done);
  EXPECT_TRUE(replies.empty());
  StepUntil(replies, 3);
  ASSERT_EQ(replies.size(), 3u);
  EXPECT_TRUE(onMain);
  EXPECT_EQ(replies[0].status, 200);
  EXPECT_EQ(replies[0].body, R"({"code":200,"data":{}})");
  EXPECT_EQ(replies[2].status, 404);

  auto seen = server.seen();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].path, "/Client/GetTitleData");
  EXPECT_EQ(seen[0].ticket, "secret-ticket");
  EXPECT_EQ(seen[0].contentType, "application/json");
  EXPECT_EQ(seen[0].body, R"({"Keys":null})");
  EXPECT_EQ(seen[1].ticket, "") << "no ticket header without a ticket";
  // One worker, one keep-alive connection: every request from the same port.
  EXPECT_EQ(seen[1].remotePort, seen[0].remotePort);
  EXPECT_EQ(seen[2].remotePort, seen[0].remotePort);
}

TEST_F(HttpBackendTransportTest, AnUnreachableOrSilentServerIsAReplyWithoutStatus) {
  std::string closedUrl;
  {
    // The server lives just long enough to get a port; when the block ends it is stopped, so
    // connecting there is refused.
    TestServer gone;
    closedUrl = gone.url();
  }
  TestServer slow;
  struct Case {
    const char* name;
    std::string url;
    std::string route;
  };
  for (const Case& c : std::vector<Case>{{"closed port", closedUrl, "/x"}, {"read timeout", slow.url(), "/slow"}}) {
    SCOPED_TRACE(c.name);
    HttpBackendSettings settings{c.url, 1, 1.0, 0.3};
    HttpBackendTransport transport(settings);
    std::vector<TransportReply> replies;
    transport.Send(c.route, "{}", "", [&](TransportReply r) { replies.push_back(std::move(r)); });
    StepUntil(replies, 1);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].status, 0);
    EXPECT_FALSE(replies[0].failure.empty());
  }
}

TEST_F(HttpBackendTransportTest, TheClientFlushesItsLastRequestsWithoutFrames) {
  TestServer server;
  engine::backend::BackendClient client(std::make_shared<HttpBackendTransport>(HttpBackendSettings{server.url()}));
  int done = 0;
  engine::backend::LoginWithCustomIDRequest login;
  login.CustomId = "device";
  client.LoginWithCustomID(
      login, [&](const auto&) { ++done; }, [&](const auto&) { ++done; });
  // No app.Step runs here, so Flush itself has to wait for the reply and call back. Both callbacks
  // count, so done is 1 whether the login is read as a success or an error, and 2 would mean a
  // double call.
  EXPECT_TRUE(client.Flush(2.0));
  EXPECT_EQ(done, 1);
}

}  // namespace
