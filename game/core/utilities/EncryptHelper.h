// A symmetric text cipher: the key is the MD5 digest of the key text's UTF-8
// bytes, used as a two-key Triple DES key (ECB, PKCS7); the cipher text is
// Base64. The caller supplies the key; none is stored.
// GetDecrypt throws engine::ParseError when the text is not Base64, the key
// is wrong (bad padding) or the result is not UTF-8 text.
#pragma once

#include <string>
#include <string_view>

namespace Core::EncryptHelper {

std::string SetEncrypt(std::string_view stringData, std::string_view hashKey);
std::string GetDecrypt(std::string_view stringData, std::string_view hashKey);

}  // namespace Core::EncryptHelper
