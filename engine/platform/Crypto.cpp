/*
 * Wraps OpenSSL's EVP interface in functions that take and return whole byte vectors. The encrypt
 * and decrypt functions pick a cipher name from the key size and share Run; the digests share
 * Digest. OpenSSL objects are held in unique_ptrs with their own deleters, so the exceptions
 * thrown on failure release them.
 */
#include "engine/platform/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <memory>

#include "engine/core/Errors.h"

namespace engine::crypto {
namespace {

// OpenSSL objects must be released by their own free functions, not by delete, hence these
// deleters.
struct CipherCtxFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
struct CipherFree {
  void operator()(EVP_CIPHER* cipher) const { EVP_CIPHER_free(cipher); }
};
struct MdFree {
  void operator()(EVP_MD* md) const { EVP_MD_free(md); }
};

// The fetched cipher belongs to the caller. The fetch fails when no loaded OpenSSL provider offers
// the name, which is reported apart from bad keys or data.
std::unique_ptr<EVP_CIPHER, CipherFree> FetchCipher(const char* name) {
  std::unique_ptr<EVP_CIPHER, CipherFree> cipher(EVP_CIPHER_fetch(nullptr, name, nullptr));
  if (!cipher) throw EngineError(std::string("The cipher '") + name + "' is not available");
  return cipher;
}

// OpenSSL takes lengths as int. The margin of 64 leaves room for the padding block, so the output
// length fits an int too.
int CheckedLength(size_t size) {
  if (size > static_cast<size_t>(INT_MAX) - 64) throw ArgumentError("Data too large to encrypt");
  return static_cast<int>(size);
}

// One pass of a block cipher with PKCS7 padding. A failed final step while
// decrypting means a wrong key, bad padding or a length that is not whole blocks.
Bytes Run(const char* cipherName, const Bytes& key, const Bytes* iv, const Bytes& input, bool encrypt) {
  auto cipher = FetchCipher(cipherName);
  std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
  if (!ctx) throw EngineError("Out of memory for a cipher");
  // OpenSSL reads the key and IV through bare pointers and cannot see their sizes. The callers
  // must have matched them to the cipher, as TripleDesName and AesCbcName do. ECB has no IV and
  // passes null.
  if (EVP_CipherInit_ex2(ctx.get(), cipher.get(), key.data(), iv ? iv->data() : nullptr, encrypt ? 1 : 0, nullptr) != 1)
    throw EngineError(std::string("Cannot start the cipher '") + cipherName + "'");
  int inLength = CheckedLength(input.size());
  // PKCS7 adds between one byte and a whole block, so one extra block is enough: 16 bytes under
  // AES become 32, and 16 under Triple DES become 24.
  Bytes out(input.size() + static_cast<size_t>(EVP_CIPHER_get_block_size(cipher.get())));
  int written = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), inLength) != 1)
    throw ParseError("The data cannot be processed by the cipher");
  int last = 0;
  // Writes after what the update produced. When encrypting this is the padded last block; when
  // decrypting it is the last block with its padding checked and removed.
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1) {
    if (encrypt) throw EngineError("Encryption failed");
    throw ParseError("Cannot decrypt: wrong key, bad padding or truncated data");
  }
  // Cuts the buffer to the bytes really written; after decryption that is less than was allocated.
  out.resize(static_cast<size_t>(written + last));
  return out;
}

Bytes Digest(const char* name, const Bytes& data) {
  std::unique_ptr<EVP_MD, MdFree> md(EVP_MD_fetch(nullptr, name, nullptr));
  if (!md) throw EngineError(std::string("The digest '") + name + "' is not available");
  Bytes out(static_cast<size_t>(EVP_MD_get_size(md.get())));
  unsigned int length = 0;
  if (EVP_Digest(data.data(), data.size(), out.data(), &length, md.get(), nullptr) != 1)
    throw EngineError(std::string("The digest '") + name + "' failed");
  out.resize(length);
  return out;
}

// Throws on other sizes, so Run is not reached with a key shorter than the cipher reads.
const char* TripleDesName(const Bytes& key) {
  if (key.size() == 16) return "DES-EDE-ECB";
  if (key.size() == 24) return "DES-EDE3-ECB";
  throw ArgumentError("Triple DES takes a 16- or 24-byte key, not " + std::to_string(key.size()));
}

// The key size in bytes picks the variant: 32 bytes are 256 bits. The IV is one AES block whatever
// the key size.
const char* AesCbcName(const Bytes& key, const Bytes& iv) {
  if (iv.size() != 16) throw ArgumentError("AES-CBC takes a 16-byte IV, not " + std::to_string(iv.size()));
  switch (key.size()) {
    case 16:
      return "AES-128-CBC";
    case 24:
      return "AES-192-CBC";
    case 32:
      return "AES-256-CBC";
    default:
      throw ArgumentError("AES takes a 16-, 24- or 32-byte key, not " + std::to_string(key.size()));
  }
}

bool IsBase64Char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}
}  // namespace

// Copies the bytes as they are, with no change of encoding; ToString is the reverse.
Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

std::string ToString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string Base64Encode(const Bytes& data) {
  if (data.empty()) return {};
  // Base64 turns 3 bytes into 4 characters, so this limit keeps the encoded length within an int.
  if (data.size() > static_cast<size_t>(INT_MAX) / 4 * 3) throw ArgumentError("Data too large for Base64");
  // Four characters for each started group of 3, plus one for the NUL that EVP_EncodeBlock writes.
  // 5 bytes need 4 * (7 / 3) + 1 = 9, and the resize below leaves 8.
  std::string out(4 * ((data.size() + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.data(), static_cast<int>(data.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

Bytes Base64Decode(std::string_view text) {
  if (text.empty()) return {};
  // EVP_DecodeBlock accepts more than canonical Base64 (blanks, stray padding),
  // so the text is checked here first.
  if (text.size() % 4 != 0 || text.size() > static_cast<size_t>(INT_MAX))
    throw ParseError("Not Base64: the length is not a multiple of 4");
  size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
  // Only the last one or two characters may be '='. In "a===" two count as padding and the one at
  // index 1 is refused.
  for (size_t i = 0; i < text.size() - padding; ++i)
    if (!IsBase64Char(text[i])) throw ParseError("Not Base64: unexpected character at " + std::to_string(i));
  Bytes out(text.size() / 4 * 3);
  int n =
      EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) throw ParseError("Not Base64");
  // EVP_DecodeBlock counts padding as zero bytes. "QQ==" gives n = 3, and taking off 2 leaves the
  // single byte.
  out.resize(static_cast<size_t>(n) - padding);
  return out;
}

Bytes Md5(const Bytes& data) { return Digest("MD5", data); }

std::string Md5Hex(std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (uint8_t b : Md5(ToBytes(text))) {
    // High half first, so the byte 0xA5 becomes "a5".
    out += kHex[b >> 4];
    out += kHex[b & 0xF];
  }
  return out;
}

Bytes Sha256(const Bytes& data) { return Digest("SHA2-256", data); }

Bytes TripleDesEcbEncrypt(const Bytes& key, const Bytes& plain) {
  return Run(TripleDesName(key), key, nullptr, plain, true);
}

Bytes TripleDesEcbDecrypt(const Bytes& key, const Bytes& cipher) {
  return Run(TripleDesName(key), key, nullptr, cipher, false);
}

// The result holds the cipher text only. The caller must keep the IV, because decryption needs the
// same one.
Bytes AesCbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& plain) {
  return Run(AesCbcName(key, iv), key, &iv, plain, true);
}

Bytes AesCbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& cipher) {
  return Run(AesCbcName(key, iv), key, &iv, cipher, false);
}

Bytes RandomBytes(size_t count) {
  Bytes out(count);
  if (count > static_cast<size_t>(INT_MAX)) throw ArgumentError("Too many random bytes asked for");
  // A count of 0 returns an empty vector without asking the generator.
  if (count && RAND_bytes(out.data(), static_cast<int>(count)) != 1)
    throw EngineError("The random number generator failed");
  return out;
}

}  // namespace engine::crypto
