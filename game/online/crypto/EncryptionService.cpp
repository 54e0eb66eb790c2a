/*
 * Encrypts JSON text to Base64 and back with AES-CBC, and converts values to and from that JSON.
 * The random IV travels in front of the cipher text, so decryption needs only the text and the
 * same key. Library JSON exceptions are rethrown as the engine's own error types.
 */
#include "game/online/crypto/EncryptionService.h"

#include "engine/platform/Crypto.h"

namespace EncryptionSystem {
namespace {

namespace crypto = engine::crypto;

// The key text's bytes, used as they are: no hashing or stretching.
crypto::Bytes AesKey(std::string_view key) {
  crypto::Bytes bytes = crypto::ToBytes(key);
  // Bytes count, not characters: fifteen ASCII letters and one "é" in UTF-8 make 17 bytes and are
  // refused.
  if (bytes.size() != 16 && bytes.size() != 24 && bytes.size() != 32)
    throw engine::ArgumentError("The key must be 16, 24 or 32 bytes long, not " + std::to_string(bytes.size()));
  return bytes;
}

}  // namespace

std::string EncryptionSerializer::Write(const engine::Json& value) const {
  try {
    return value.dump(2);
  } catch (const nlohmann::json::exception& e) {
    throw engine::ArgumentError(std::string("The value cannot be written as JSON: ") + e.what());
  }
}

engine::Json EncryptionSerializer::Read(std::string_view data) const {
  try {
    return engine::Json::parse(data);
  } catch (const nlohmann::json::exception& e) {
    throw engine::ParseError(std::string("The decrypted text is not JSON: ") + e.what());
  }
}

std::string EncryptionService::EncryptText(std::string_view json, std::string_view key) const {
  const crypto::Bytes aesKey = AesKey(key);
  // The output starts as the IV alone and serves as such for the encryption, so the cipher text
  // may be appended only afterwards. A 20-byte JSON text is padded to 32 bytes, with the IV makes
  // 48, and gives 64 Base64 characters.
  crypto::Bytes out = crypto::RandomBytes(kBlockSize);
  const crypto::Bytes cipher = crypto::AesCbcEncrypt(aesKey, out, crypto::ToBytes(json));
  out.insert(out.end(), cipher.begin(), cipher.end());
  return crypto::Base64Encode(out);
}

std::string EncryptionService::DecryptText(std::string_view encryptedData, std::string_view key) const {
  const crypto::Bytes all = crypto::Base64Decode(encryptedData);
  const crypto::Bytes aesKey = AesKey(key);
  // Must precede the two copies below, whose iterators would otherwise run past the end.
  if (all.size() < kBlockSize) throw engine::ParseError("The encrypted text is shorter than its initialisation vector");
  const crypto::Bytes iv(all.begin(), all.begin() + kBlockSize);
  const crypto::Bytes cipher(all.begin() + kBlockSize, all.end());
  return crypto::ToString(crypto::AesCbcDecrypt(aesKey, iv, cipher));
}

}  // namespace EncryptionSystem
