// This device's stable identity for the custom-id login: 128 random bits,
// made once and kept in "DeviceIdentity.json" in the data folder (owner-only,
// written atomically). The id is a credential: it is never logged, and no
// message here contains it.
//
// A file that cannot be read as an identity is set aside beside itself
// (".unreadable") rather than lost, and a new identity made. A write that
// fails keeps the identity in memory for this run; Save() tries again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine::backend {

class DeviceIdentity {
 public:
  static constexpr const char* kFileName = "DeviceIdentity.json";
  // Larger files are not identities of ours.
  static constexpr uint64_t kMaxFileBytes = 4096;

  // Loads the identity of `folder`, or makes and writes one.
  explicit DeviceIdentity(std::filesystem::path folder);

  // 32 lower-case hex digits.
  const std::string& id() const { return id_; }
  bool saved() const { return saved_; }
  // Writes the identity if its last write failed; true once it is on disk.
  bool Save();
  // A new identity (so a new account), written at once.
  void Renew();

  std::filesystem::path path() const { return folder_ / kFileName; }

 private:
  bool Load();
  void Make();

  std::filesystem::path folder_;
  std::string id_;
  bool saved_ = false;
};

}  // namespace engine::backend
