/*
 * Checks the engine::crypto functions in two ways: against fixed outputs for digests, Base64 and
 * ciphers, and by encrypting and decrypting across block boundaries. Hex turns byte results into
 * text that can be compared with published digits, while FromHex builds the keys and IV shared by
 * the cipher tests. Those constants are set before the tests run and never change, so the tests do
 * not depend on their order. Unusable keys and IVs must raise ArgumentError, and malformed encoded
 * or encrypted input ParseError.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Errors.h"
#include "engine/platform/Crypto.h"

using namespace engine::crypto;

namespace {
std::string Hex(const Bytes& bytes) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (uint8_t b : bytes) {
    // The high half comes first: 0xd4 gives 'd' and then '4'.
    out += kHex[b >> 4];
    out += kHex[b & 0xF];
  }
  return out;
}

Bytes FromHex(std::string_view hex) {
  Bytes out;
  // Comparing i + 1 rather than size() - 1 keeps an empty string from wrapping around; an odd last
  // digit is dropped.
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

const Bytes kKey16 = FromHex("000102030405060708090a0b0c0d0e0f");
const Bytes kKey24 = FromHex("000102030405060708090a0b0c0d0e0f1011121314151617");
const Bytes kIv = FromHex("0f0e0d0c0b0a09080706050403020100");
}  // namespace

TEST(CryptoTest, DigestsMatchKnownVectors) {
  EXPECT_EQ(Hex(Md5(ToBytes(""))), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
  EXPECT_EQ(Hex(Sha256(ToBytes("abc"))), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(CryptoTest, Base64EncodesAndDecodesTheStandardVectors) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\xff\xfe\x00\x01", 4), "//4AAQ=="},
  };
  for (const auto& [plain, text] : cases) {
    EXPECT_EQ(Base64Encode(ToBytes(plain)), text);
    EXPECT_EQ(ToString(Base64Decode(text)), plain) << text;
  }
  // 200 bytes encode to 268 characters, well past the 64 or 76 columns at which some encoders
  // break lines.
  std::string longText = Base64Encode(Bytes(200, 0x41));
  EXPECT_EQ(longText.find('\n'), std::string::npos);
  EXPECT_EQ(Base64Decode(longText), Bytes(200, 0x41));
}

TEST(CryptoTest, Base64RejectsWhatIsNotBase64) {
  // In turn: a length that is no multiple of four, a character outside the alphabet, three pads,
  // data after a pad, a leading space and an embedded newline. " Zg=" is four characters long, so
  // a length check alone would let it through.
  for (const char* bad : {"Zm9", "Zm9v!A==", "Z===", "Zg=a", " Zg=", "Zm9v\nYg=="})
    EXPECT_THROW(Base64Decode(bad), engine::ParseError) << bad;
}

TEST(CryptoTest, TripleDesMatchesFixedVectors) {
  // From `openssl enc -des-ede-ecb` / `-des-ede3-ecb` with these keys.
  const Bytes plain = ToBytes("hello world");
  EXPECT_EQ(Hex(TripleDesEcbEncrypt(kKey16, plain)), "954e36b64c5771ee18fd64ea90b22f1c");
  EXPECT_EQ(Hex(TripleDesEcbEncrypt(kKey24, plain)), "1c978f7041fcb10a13dc967bb733b01f");
  // Two-key is three-key with K3 = K1.
  Bytes k1k2k1 = kKey16;
  // Appending the first 8 bytes makes a 24-byte key of the form K1 K2 K1.
  k1k2k1.insert(k1k2k1.end(), kKey16.begin(), kKey16.begin() + 8);
  EXPECT_EQ(TripleDesEcbEncrypt(k1k2k1, plain), TripleDesEcbEncrypt(kKey16, plain));
}

TEST(CryptoTest, CiphersRoundTripEveryLengthWithPadding) {
  // The lengths sit on and around the 8-byte and 16-byte block edges.
  for (size_t length : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 17u, 100u}) {
    Bytes plain(length);
    for (size_t i = 0; i < length; ++i) plain[i] = static_cast<uint8_t>(i * 37);
    Bytes des = TripleDesEcbEncrypt(kKey16, plain);
    // Padding is always added, a whole block when the text already fills its last one: 7 bytes
    // give 8, but 8 give 16 and 0 give 8.
    EXPECT_EQ(des.size(), (length / 8 + 1) * 8);
    EXPECT_EQ(TripleDesEcbDecrypt(kKey16, des), plain);
    EXPECT_EQ(TripleDesEcbDecrypt(kKey24, TripleDesEcbEncrypt(kKey24, plain)), plain);
    Bytes aes = AesCbcEncrypt(kKey16, kIv, plain);
    EXPECT_EQ(aes.size(), (length / 16 + 1) * 16);
    EXPECT_EQ(AesCbcDecrypt(kKey16, kIv, aes), plain);
    EXPECT_EQ(AesCbcDecrypt(kKey24, kIv, AesCbcEncrypt(kKey24, kIv, plain)), plain);
    Bytes key32 = RandomBytes(32);
    EXPECT_EQ(AesCbcDecrypt(key32, kIv, AesCbcEncrypt(key32, kIv, plain)), plain);
  }
}

TEST(CryptoTest, AesCbcMatchesAFixedVector) {
  // From `openssl enc -aes-128-cbc` with this key and IV.
  EXPECT_EQ(Hex(AesCbcEncrypt(kKey16, kIv, ToBytes("hello world"))), "3fb51c0ccbcb533bb82a08e6817013ea");
}

TEST(CryptoTest, BadKeysAndDamagedCipherTextAreErrors) {
  EXPECT_THROW(TripleDesEcbEncrypt(Bytes(8), ToBytes("x")), engine::ArgumentError);
  // 20 bytes lies between the AES key sizes 16 and 24; the next line gives an IV of half a block.
  EXPECT_THROW(AesCbcEncrypt(Bytes(20), kIv, ToBytes("x")), engine::ArgumentError);
  EXPECT_THROW(AesCbcEncrypt(kKey16, Bytes(8), ToBytes("x")), engine::ArgumentError);

  Bytes des = TripleDesEcbEncrypt(kKey16, ToBytes("hello world"));
  EXPECT_THROW(TripleDesEcbDecrypt(kKey16, Bytes(des.begin(), des.end() - 1)), engine::ParseError);
  // Even an empty text encrypts to one block, so empty cipher text cannot come from the encryptor.
  EXPECT_THROW(TripleDesEcbDecrypt(kKey16, {}), engine::ParseError);
  Bytes aes = AesCbcEncrypt(kKey16, kIv, ToBytes("hello world"));
  EXPECT_THROW(AesCbcDecrypt(kKey16, kIv, Bytes(aes.begin(), aes.begin() + 10)), engine::ParseError);
}

TEST(CryptoTest, RandomBytesHaveTheSizeAskedForAndDiffer) {
  EXPECT_TRUE(RandomBytes(0).empty());
  Bytes a = RandomBytes(32), b = RandomBytes(32);
  EXPECT_EQ(a.size(), 32u);
  EXPECT_NE(a, b);
}
