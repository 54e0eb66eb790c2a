// Where time comes from. The system clock reads the machine; the manual clock
// is stepped by hand (tests, the fast headless runner) and moves real time and
// wall time together. The Application installs its clock as the current one.
#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds on a monotonic scale (real time since some start).
  virtual double RealSeconds() const = 0;
  // Wall time: microseconds since the Unix epoch, UTC.
  virtual int64_t WallUtcMicros() const = 0;

  static Clock& Current();
  // Installs a clock (nullptr restores the system clock); returns the previous one.
  static Clock* SetCurrent(Clock* clock);
};

class SystemClock final : public Clock {
 public:
  double RealSeconds() const override {
    using namespace std::chrono;
    return duration<double>(steady_clock::now() - start_).count();
  }
  int64_t WallUtcMicros() const override {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

class ManualClock final : public Clock {
 public:
  // Starts at 2026-01-01 00:00:00 UTC unless told otherwise.
  explicit ManualClock(int64_t wallUtcMicros = 1767225600LL * 1000000) : wall_(wallUtcMicros) {}
  double RealSeconds() const override { return real_; }
  int64_t WallUtcMicros() const override { return wall_ + static_cast<int64_t>(real_ * 1e6); }
  void Advance(double seconds) { real_ += seconds; }
  // Moves the wall clock alone (a device whose date was changed, a long absence).
  void ShiftWall(double seconds) { wall_ += static_cast<int64_t>(seconds * 1e6); }
  void SetWall(int64_t wallUtcMicros) { wall_ = wallUtcMicros - static_cast<int64_t>(real_ * 1e6); }

 private:
  double real_ = 0;
  int64_t wall_;
};

}  // namespace engine
