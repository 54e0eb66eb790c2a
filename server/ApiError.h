// A refused request: its HTTP status, the error's name and a message for the
// caller. Handlers throw it; the service turns it into the error reply and the
// open transaction is rolled back.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace server {

class ApiError : public std::runtime_error {
 public:
  ApiError(int status, std::string name, const std::string& message)
      : std::runtime_error(message), status_(status), name_(std::move(name)) {}
  int status() const { return status_; }
  const std::string& name() const { return name_; }

 private:
  int status_;
  std::string name_;
};

}  // namespace server
