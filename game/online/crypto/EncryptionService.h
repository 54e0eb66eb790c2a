// Turns a value into a text that only the holder of the key text can turn
// back: Base64 of a fresh 16-byte IV followed by the AES-CBC (PKCS#7) cipher
// text of the value's UTF-8 JSON. The key text's bytes are the AES key as they
// are, so it must be 16, 24 or 32 bytes long (AES-128, -192 or -256).
//
// No key (absent or empty) is not an error: Encrypt gives no text and Decrypt
// the type's default, without looking at the data. Everything else that goes
// wrong throws to the caller: a key of another length (engine::ArgumentError),
// a text that is not Base64, a wrong key or damaged data (the padding check),
// and JSON that does not read as the value (engine::ParseError).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/online/crypto/EncryptionSerializer.h"

namespace EncryptionSystem {

// A key text; std::nullopt is an absent key.
using KeyText = std::optional<std::string_view>;

class IEncryptionService {
 public:
  virtual ~IEncryptionService() = default;

  // A key of blanks passes; only an absent or empty one fails.
  static bool KeyCheck(KeyText key) { return key.has_value() && !key->empty(); }

  template <class T>
  std::optional<std::string> Encrypt(const T& data, KeyText key) const {
    if (!KeyCheck(key)) return std::nullopt;
    return EncryptText(Serializer().Serialize(data), *key);
  }

  template <class T>
  T Decrypt(std::string_view encryptedData, KeyText key) const {
    if (!KeyCheck(key)) return T{};
    return Serializer().template Deserialize<T>(DecryptText(encryptedData, *key));
  }

 protected:
  virtual const IEncrytionSerializer& Serializer() const = 0;
  // The encrypted text of a JSON text, and back; `key` is not empty.
  virtual std::string EncryptText(std::string_view json, std::string_view key) const = 0;
  virtual std::string DecryptText(std::string_view encryptedData, std::string_view key) const = 0;
};

// Each call builds its own cipher, so one service may serve several callers.
class EncryptionService final : public IEncryptionService {
 public:
  static constexpr size_t kBlockSize = 16;

 protected:
  const IEncrytionSerializer& Serializer() const override { return _serializer; }
  std::string EncryptText(std::string_view json, std::string_view key) const override;
  std::string DecryptText(std::string_view encryptedData, std::string_view key) const override;

 private:
  EncryptionSerializer _serializer;
};

}  // namespace EncryptionSystem
