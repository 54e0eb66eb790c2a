/*
 * Checks EncryptHelper in three ways: against cipher texts made by another tool, against itself,
 * and on input it must refuse. The fixed vectors pin the exact output, so a change to the key
 * digest or the padding fails here even if both directions still agree with each other.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Errors.h"
#include "engine/core/ProcessState.h"
#include "game/core/utilities/EncryptHelper.h"

using namespace Core;

namespace {
class EncryptHelperTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::ProcessState::ResetForTests(); }
};

// Made with the openssl command line: the key is the MD5 digest of the key
// text, `openssl enc -des-ede -nosalt -K <digest hex> -base64`.
struct Vector {
  const char* plain;
  const char* cipher;
};
constexpr const char* kKey = "village-secret";
constexpr Vector kVectors[] = {
    {"Gold:500;Elixir:500", "Gw39CF6Dhdx6wkMR+9K9BoipAPBSg+iI"},
    {"A\xc4\x9f"
     "a\xc3\xa7 k\xc3\xb6y",
     "m63YLSucLf8Dg31vBDJzLQ=="},
    {"", "F4R6z7BOLSc="},
};
}  // namespace

TEST_F(EncryptHelperTest, MatchesTheReferenceCipherBothWays) {
  for (const auto& v : kVectors) {
    EXPECT_EQ(EncryptHelper::SetEncrypt(v.plain, kKey), v.cipher) << v.plain;
    EXPECT_EQ(EncryptHelper::GetDecrypt(v.cipher, kKey), v.plain) << v.cipher;
  }
}

TEST_F(EncryptHelperTest, RoundTripsAcrossBlockBoundaries) {
  // With 8-byte blocks, 7, 8 and 9 fall just under, on and just over a boundary.
  for (size_t n : {1u, 7u, 8u, 9u, 64u, 1000u}) {
    std::string text(n, 'x');
    // A different first letter sets the first block apart; otherwise all full blocks would be
    // alike and a mixed-up order would not show.
    text[0] = 'a';
    EXPECT_EQ(EncryptHelper::GetDecrypt(EncryptHelper::SetEncrypt(text, "k"), "k"), text) << n;
  }
}

TEST_F(EncryptHelperTest, BadInputFailsWithAParseError) {
  std::string cipher = EncryptHelper::SetEncrypt("Gold:500;Elixir:500", kKey);
  EXPECT_THROW(EncryptHelper::GetDecrypt(cipher, "wrong-key"), engine::ParseError);
  EXPECT_THROW(EncryptHelper::GetDecrypt("not base64 !!", kKey), engine::ParseError);
  EXPECT_THROW(EncryptHelper::GetDecrypt("QUJD", kKey), engine::ParseError);  // 3 bytes: not whole blocks
  // Empty cipher text is not what empty text encrypts to: that gives one whole block of padding.
  EXPECT_THROW(EncryptHelper::GetDecrypt("", kKey), engine::ParseError);
}
