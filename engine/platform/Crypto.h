// Cryptographic primitives over OpenSSL, on byte strings. A key or IV of the
// wrong size throws ArgumentError.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::crypto {

using Bytes = std::vector<uint8_t>;

Bytes ToBytes(std::string_view text);
std::string ToString(const Bytes& bytes);

// Standard alphabet, padded, no line breaks.
std::string Base64Encode(const Bytes& data);
// Throws ParseError on text that is not Base64.
Bytes Base64Decode(std::string_view text);

Bytes Md5(const Bytes& data);
std::string Md5Hex(std::string_view text);  // lower-case hex of the UTF-8 text's digest
Bytes Sha256(const Bytes& data);

// Triple DES in ECB mode with PKCS7 padding; a 16-byte key is two-key (K1 K2 K1),
// a 24-byte key three-key. Decrypt throws ParseError on bad padding or length.
Bytes TripleDesEcbEncrypt(const Bytes& key, const Bytes& plain);
Bytes TripleDesEcbDecrypt(const Bytes& key, const Bytes& cipher);

// AES (128/192/256 by key size) in CBC mode with PKCS7 padding and a 16-byte
// IV. Decrypt throws ParseError on bad padding or length.
Bytes AesCbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& plain);
Bytes AesCbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& cipher);

// From the system's cryptographic generator.
Bytes RandomBytes(size_t count);

}  // namespace engine::crypto
