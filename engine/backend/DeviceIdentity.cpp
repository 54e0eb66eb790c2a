/*
 * Construction settles the identity in one pass: a file that loads is used as it stands, and
 * anything else leads to a fresh one being generated and written. Loading, making and saving share
 * one flag that tells whether the id in memory matches the disk, and saving does nothing while it
 * is set. A failed write is only logged, so the object holds a usable id either way.
 */
#include "engine/backend/DeviceIdentity.h"

#include <system_error>

#include "engine/core/Console.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Json.h"

namespace engine::backend {

namespace {

bool IsIdentity(const std::string& text) {
  if (text.size() != 32) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace

DeviceIdentity::DeviceIdentity(std::filesystem::path folder) : folder_(std::move(folder)) {
  if (Load()) return;
  Make();
}

bool DeviceIdentity::Load() {
  const std::filesystem::path file = path();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return false;
  std::string reason;
  try {
    Json json = Json::parse(FileSystem::ReadAllText(file, kMaxFileBytes));
    std::string id;
    json::Read(json, "DeviceId", id);
    // Text that parses but has another length or an upper-case digit falls through to the
    // set-aside path below, like a damaged file.
    if (IsIdentity(id)) {
      id_ = std::move(id);
      saved_ = true;
      return true;
    }
    reason = "it holds no identity";
  } catch (const Json::exception&) {
    // The parser's own message quotes what it read: the id must not show.
    reason = "it is not JSON";
  } catch (const std::exception& e) {
    // A FileError or a FieldError names the path or field, never the text.
    reason = e.what();
  }
  std::filesystem::path aside = file;
  aside += ".unreadable";
  // Moved before Make() runs, because its Save() writes to this same path. The error code overload
  // keeps a failed rename from throwing out of the constructor.
  std::filesystem::rename(file, aside, ec);
  Debug::LogWarning("The device identity could not be read (" + reason + "); it was set aside and a new one made.");
  return false;
}

void DeviceIdentity::Make() {
  static constexpr char kDigits[] = "0123456789abcdef";
  crypto::Bytes bytes = crypto::RandomBytes(16);
  id_.clear();
  // Each byte gives two digits, high half first: 0x3F becomes "3f". Sixteen bytes therefore give
  // the 32 digits that IsIdentity() demands on the next load.
  for (uint8_t b : bytes) {
    id_ += kDigits[b >> 4];
    id_ += kDigits[b & 0x0F];
  }
  // Must be cleared before Save(), which returns at once while it is set; Renew() after a
  // successful load would otherwise never reach the disk.
  saved_ = false;
  Save();
}

bool DeviceIdentity::Save() {
  if (saved_) return true;
  Json json = Json::object();
  json["DeviceId"] = id_;
  try {
    FileSystem::WriteAllTextAtomically(path(), json::Dump(json), /*ownerOnly=*/true);
    saved_ = true;
  } catch (const FileError& e) {
    Debug::LogWarning(std::string("The device identity could not be written: ") + e.what());
  }
  return saved_;
}

void DeviceIdentity::Renew() { Make(); }

}  // namespace engine::backend
