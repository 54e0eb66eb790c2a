/*
 * Requests are queued under one mutex and posted by a fixed set of worker threads, each with its
 * own HTTP client. Send adds a job and wakes one worker; the worker posts it without holding the
 * lock, then hands the callback and reply to the main thread's poster. The queue and the count of
 * active jobs together tell WaitIdle when nothing is travelling.
 */
#include "engine/backend/HttpBackendTransport.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/async/MainThreadDispatcher.h"

namespace engine::backend {

struct HttpBackendTransport::Shared {
  struct Job {
    std::string route;
    std::string body;
    std::string ticket;
    std::function<void(TransportReply)> done;
  };

  HttpBackendSettings settings;
  MainThreadDispatcher::Poster poster;
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  std::deque<Job> jobs;
  int active = 0;
  bool stopping = false;
  std::vector<std::thread> threads;

  void Work() {
    httplib::Client client(settings.baseUrl);
    client.set_keep_alive(true);
    // Microseconds keep fractions of a second: 2.5 becomes 2,500,000.
    auto seconds = [](double s) { return std::chrono::microseconds(static_cast<int64_t>(s * 1e6)); };
    client.set_connection_timeout(seconds(settings.connectTimeoutSeconds));
    client.set_read_timeout(seconds(settings.readTimeoutSeconds));
    client.set_write_timeout(seconds(settings.readTimeoutSeconds));
    while (true) {
      Job job;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return stopping || !jobs.empty(); });
        if (stopping) return;
        job = std::move(jobs.front());
        jobs.pop_front();
        // Counted under the lock that removed the job, so WaitIdle cannot find the queue empty
        // while this request is uncounted.
        ++active;
      }
      TransportReply reply;
      httplib::Headers headers;
      if (!job.ticket.empty()) headers.emplace("X-Authorization", job.ticket);
      if (auto res = client.Post(job.route, headers, job.body, "application/json")) {
        reply.status = res->status;
        reply.body = std::move(res->body);
      } else {
        reply.failure = httplib::to_string(res.error());
      }
      // Posted before active drops, so once WaitIdle returns true the reply is already with the
      // poster.
      poster.Post([done = std::move(job.done), reply = std::move(reply)] { done(reply); });
      {
        std::lock_guard lock(mutex);
        --active;
      }
      idle.notify_all();
    }
  }
};

HttpBackendTransport::HttpBackendTransport(HttpBackendSettings settings) : shared_(std::make_shared<Shared>()) {
  shared_->settings = std::move(settings);
  shared_->poster = MainThreadDispatcher::Current().poster();
  int workers = std::max(1, shared_->settings.workers);
  // The raw pointer stays valid because the destructor joins every thread before shared_ is
  // released.
  for (int i = 0; i < workers; ++i) shared_->threads.emplace_back([s = shared_.get()] { s->Work(); });
}

HttpBackendTransport::~HttpBackendTransport() {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->stopping = true;
    shared_->jobs.clear();
  }
  shared_->wake.notify_all();
  // Joined with the mutex released, since a worker needs it to finish its job and to see stopping.
  for (std::thread& t : shared_->threads) t.join();
}

void HttpBackendTransport::Send(std::string route, std::string body, std::string ticket,
                                std::function<void(TransportReply)> done) {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->jobs.push_back({std::move(route), std::move(body), std::move(ticket), std::move(done)});
  }
  shared_->wake.notify_one();
}

bool HttpBackendTransport::WaitIdle(double seconds) {
  std::unique_lock lock(shared_->mutex);
  // On a timeout this returns the condition's value at that moment.
  return shared_->idle.wait_for(lock, std::chrono::duration<double>(seconds),
                                [&] { return shared_->jobs.empty() && shared_->active == 0; });
}

}  // namespace engine::backend
