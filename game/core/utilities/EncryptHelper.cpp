/*
 * Turns text into Base64 cipher text and back. KeyOf derives the key in both directions, so a text
 * comes back only under the key text it was encrypted with. SetEncrypt goes from text to cipher
 * bytes to Base64; GetDecrypt runs those steps in reverse and passes the bytes through IsUtf8
 * before they become a string, because a wrong key can by chance leave valid padding.
 */
#include "game/core/utilities/EncryptHelper.h"

#include <cstdint>

#include "engine/core/Errors.h"
#include "engine/platform/Crypto.h"

namespace Core::EncryptHelper {

namespace {
engine::crypto::Bytes KeyOf(std::string_view hashKey) { return engine::crypto::Md5(engine::crypto::ToBytes(hashKey)); }

bool IsUtf8(const engine::crypto::Bytes& bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    uint8_t c = bytes[i];
    size_t extra;
    uint32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // The last continuation byte sits at i + extra, so a sequence cut off by the end is refused
    // before it is read.
    if (i + extra >= bytes.size()) return false;
    for (size_t k = 1; k <= extra; ++k) {
      uint8_t cc = bytes[i + k];
      if ((cc & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: C3 A9 gives 0x03, then 0x03 << 6 | 0x29 = 0xE9.
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not text.
    static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // C0 80 decodes to 0, below the two-byte minimum 0x80, so it is refused.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}
}  // namespace

std::string SetEncrypt(std::string_view stringData, std::string_view hashKey) {
  auto cipher = engine::crypto::TripleDesEcbEncrypt(KeyOf(hashKey), engine::crypto::ToBytes(stringData));
  return engine::crypto::Base64Encode(cipher);
}

std::string GetDecrypt(std::string_view stringData, std::string_view hashKey) {
  auto plain = engine::crypto::TripleDesEcbDecrypt(KeyOf(hashKey), engine::crypto::Base64Decode(stringData));
  if (!IsUtf8(plain)) throw engine::ParseError("Decrypted data is not UTF-8 text");
  return engine::crypto::ToString(plain);
}

}  // namespace Core::EncryptHelper
