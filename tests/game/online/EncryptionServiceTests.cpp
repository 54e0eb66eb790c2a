// The encryption service's text (Base64 of the IV and the AES-CBC cipher text
// of the value's JSON), its round trips over the three AES key sizes, the
// absent key, and the failures that reach the caller.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/platform/Crypto.h"
#include "game/online/clans/ClanData.h"
#include "game/online/crypto/EncryptionService.h"

namespace {

namespace crypto = engine::crypto;
using ClanSystem::ClanData;
using EncryptionSystem::EncryptionService;

// The tests encrypt values with the service and take the text apart with the crypto functions
// directly, so its layout is checked apart from the service's own Decrypt. The text decodes to a
// 16-byte IV followed by the cipher blocks; the tests split it at byte 16 to reach the JSON. Round
// trips then cover numbers, strings, lists and a whole record, and the failure table separates bad
// arguments from unreadable texts. These three keys have the lengths AES accepts, 16, 24 and 32
// bytes.
const std::string kKey16 = "0123456789abcdef";
const std::string kKey24 = "0123456789abcdefghijklmn";
const std::string kKey32 = "0123456789abcdefghijklmnopqrstuv";

// A record with nested parts, empty strings, enumerations, a bool and numbers, so that comparing
// it after a round trip covers these kinds of field at once.
ClanData Wolves() {
  ClanData data;
  data.WritableDatas = {"Wolves", "", "We fight", ""};
  data.JoiningRequirements = {400, 5};
  data.Location = ClanSystem::Countries::UnitedStates;
  data.Language = ClanSystem::Languages::English;
  data.Type = ClanSystem::ClanType::AnyoneCanJoin;
  data.WarDatas = {ClanSystem::WarFrequency::OnceAWeek, true};
  data.IconData = {2, 4};
  return data;
}

// A text in the service's format made here with a fixed IV, so that what a
// wrong key does to it is the same on every run.
std::string TextWithFixedIv(const std::string& key, const std::string& plain) {
  // The vector serves as the IV first and becomes the output afterwards. The cipher text may be
  // appended only after the encryption, which needs exactly these 16 bytes.
  crypto::Bytes bytes(16, 0x5a);
  const crypto::Bytes cipher = crypto::AesCbcEncrypt(crypto::ToBytes(key), bytes, crypto::ToBytes(plain));
  bytes.insert(bytes.end(), cipher.begin(), cipher.end());
  return crypto::Base64Encode(bytes);
}

TEST(EncryptionServiceTest, SevenIsTheIvAndOneCipherBlockIn44Characters) {
  const EncryptionService service;
  const std::optional<std::string> text = service.Encrypt(7, kKey16);
  ASSERT_TRUE(text);
  // The JSON "7" is one byte and is padded to a block of 16. With the IV that makes 32 bytes, and
  // Base64 turns them into 11 groups of four characters, so 44.
  EXPECT_EQ(text->size(), 44u);

  // The first 16 bytes are the IV under which the rest decrypts to the JSON "7".
  const crypto::Bytes bytes = crypto::Base64Decode(*text);
  // Stops the test on a short result, since the iterators at offset 16 below would otherwise leave
  // the vector.
  ASSERT_EQ(bytes.size(), 32u);
  const crypto::Bytes iv(bytes.begin(), bytes.begin() + 16);
  const crypto::Bytes cipher(bytes.begin() + 16, bytes.end());
  EXPECT_EQ(crypto::ToString(crypto::AesCbcDecrypt(crypto::ToBytes(kKey16), iv, cipher)), "7");

  EXPECT_EQ(service.Decrypt<int>(*text, kKey16), 7);
}

TEST(EncryptionServiceTest, EachEncryptionTakesAFreshIvAndBothDecrypt) {
  const EncryptionService service;
  const auto first = service.Encrypt(7, kKey16);
  const auto second = service.Encrypt(7, kKey16);
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  // The decoded bytes are compared too, so that the difference lies in the data and not just in
  // how it is written as text.
  EXPECT_NE(crypto::Base64Decode(*first), crypto::Base64Decode(*second));
  EXPECT_EQ(service.Decrypt<int>(*first, kKey16), 7);
  EXPECT_EQ(service.Decrypt<int>(*second, kKey16), 7);
}

TEST(EncryptionServiceTest, ValuesOfEveryLengthComeBackUnderEachKeySize) {
  const EncryptionService service;
  // Sixteen spaces count as a key, not as an absent one. The last key has eight letters of two
  // bytes each, so the length is measured in bytes and not in letters.
  const std::vector<std::string> keys{kKey16, kKey24, kKey32, std::string(16, ' '), "ключключ"};  // 16 UTF-8 bytes
  // Holds only when the literal is stored as UTF-8; in another encoding the key would have another
  // length and the loop would fail for an unrelated reason.
  ASSERT_EQ(keys.back().size(), 16u);
  std::vector<int> manyNumbers;
  // The numbers run from -7 to 98993, and their JSON is long enough to need many cipher blocks.
  for (int i = 0; i < 100; ++i) manyNumbers.push_back(i * 1000 - 7);
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    // The smallest int is written as a subtraction because 2147483648 does not fit an int before
    // the minus sign is applied.
    EXPECT_EQ(service.Decrypt<int>(*service.Encrypt(-2147483647 - 1, key), key), -2147483647 - 1);
    // 0.25 has an exact binary form, so it can be compared with plain equality after passing
    // through text.
    EXPECT_EQ(service.Decrypt<float>(*service.Encrypt(0.25f, key), key), 0.25f);
    // 15 bytes of JSON fill one block with padding; 16 need a second block.
    EXPECT_EQ(service.Decrypt<std::string>(*service.Encrypt(std::string(13, 'x'), key), key), std::string(13, 'x'));
    // Thirteen letters and two quotation marks are 15 bytes, and one byte of padding fills the
    // block: 16 for the IV and 16 for the cipher text.
    EXPECT_EQ(crypto::Base64Decode(*service.Encrypt(std::string(13, 'x'), key)).size(), 32u);
    // Sixteen bytes of JSON fill a block exactly, yet padding is still added, as a whole block of
    // its own: 16 + 32 = 48.
    EXPECT_EQ(crypto::Base64Decode(*service.Encrypt(std::string(14, 'x'), key)).size(), 48u);
    EXPECT_EQ(service.Decrypt<std::string>(*service.Encrypt(std::string("Ünal 狼"), key), key), "Ünal 狼");
    EXPECT_EQ(service.Decrypt<std::vector<int>>(*service.Encrypt(manyNumbers, key), key), manyNumbers);
    EXPECT_EQ(service.Decrypt<ClanData>(*service.Encrypt(Wolves(), key), key), Wolves());
  }
}

TEST(EncryptionServiceTest, ARecordIsEncryptedAsIndentedJson) {
  const EncryptionService service;
  const crypto::Bytes bytes = crypto::Base64Decode(*service.Encrypt(Wolves(), kKey16));
  const crypto::Bytes iv(bytes.begin(), bytes.begin() + 16);
  const crypto::Bytes cipher(bytes.begin() + 16, bytes.end());
  // Decrypted by hand, because Decrypt would give back the record and hide how the JSON is laid
  // out.
  const std::string json = crypto::ToString(crypto::AesCbcDecrypt(crypto::ToBytes(kKey16), iv, cipher));
  // Two spaces of indentation per level, and the empty Title is written out instead of being left
  // away.
  EXPECT_TRUE(json.starts_with("{\n  \"WritableDatas\": {\n    \"Name\": \"Wolves\",\n    \"Title\": \"\",")) << json;
  EXPECT_TRUE(json.ends_with("\n  \"IconData\": {\n    \"Pattern\": 2,\n    \"Background\": 4\n  }\n}")) << json;
}

TEST(EncryptionServiceTest, NoKeyGivesNoTextAndTheDefaultWithoutReadingTheData) {
  const EncryptionService service;
  // An empty key and no key are treated alike: the result is an empty optional, not an error and
  // not the plain value.
  EXPECT_FALSE(service.Encrypt(7, "").has_value());
  EXPECT_FALSE(service.Encrypt(Wolves(), std::nullopt).has_value());
  // Not Base64, yet no error: the text is not looked at.
  EXPECT_EQ(service.Decrypt<int>("not Base64 at all!", ""), 0);
  EXPECT_EQ(service.Decrypt<std::string>("not Base64 at all!", std::nullopt), "");
  EXPECT_EQ(service.Decrypt<ClanData>("", ""), ClanData{});

  EXPECT_FALSE(EncryptionService::KeyCheck(""));
  EXPECT_FALSE(EncryptionService::KeyCheck(std::nullopt));
  // The check asks only whether a key is there. One space passes it although AES could not use it;
  // the length is checked when the key is used.
  EXPECT_TRUE(EncryptionService::KeyCheck(" "));
}

TEST(EncryptionServiceTest, FailuresReachTheCaller) {
  const EncryptionService service;
  const std::string seven = *service.Encrypt(7, kKey16);
  // Exactly 16 bytes, so the IV is complete and nothing follows it. That is a different failure
  // from a text too short to hold an IV.
  const std::string onlyAnIv = crypto::Base64Encode(crypto::Bytes(16, 1));
  struct Case {
    const char* name;
    std::function<void()> run;
    bool argumentError;  // else a ParseError
    const char* message;
  };
  // The 17-byte key is eight two-byte letters and a hyphen. In the damaged text, character 30 of
  // the Base64 stands for bits 180 to 185, which lie in bytes 22 and 23 and so in the cipher block
  // behind the IV. Changing it garbles the whole decrypted block and with it the padding.
  const std::vector<Case> cases{
      {"encrypt, 10-character key", [&] { (void)service.Encrypt(7, "0123456789"); }, true, "16, 24 or 32 bytes"},
      {"decrypt, 10-character key", [&] { (void)service.Decrypt<int>(seven, "0123456789"); }, true,
       "16, 24 or 32 bytes"},
      {"decrypt, 17-byte UTF-8 key", [&] { (void)service.Decrypt<int>(seven, "ключ-ключ"); }, true, "not 17"},
      {"wrong key", [&] { (void)service.Decrypt<int>(TextWithFixedIv(kKey16, "7"), "fedcba9876543210"); }, false,
       "bad padding"},
      {"damaged text", [&] { (void)service.Decrypt<int>(TextWithFixedIv(kKey16, "7").replace(30, 1, "A"), kKey16); },
       false, "bad padding"},
      {"an IV and no cipher text", [&] { (void)service.Decrypt<int>(onlyAnIv, kKey16); }, false, "bad padding"},
      {"shorter than an IV",
       [&] {
         (void)service.Decrypt<int>(crypto::Base64Encode({1, 2, 3}), kKey16);
       },
       false, "shorter than its initialisation vector"},
      {"not Base64", [&] { (void)service.Decrypt<int>("abc$", kKey16); }, false, "Not Base64"},
      {"empty text", [&] { (void)service.Decrypt<int>("", kKey16); }, false, "shorter than"},
      {"not JSON", [&] { (void)service.Decrypt<int>(TextWithFixedIv(kKey16, "seven"), kKey16); }, false, "not JSON"},
      {"JSON of another type", [&] { (void)service.Decrypt<int>(*service.Encrypt(std::string("7"), kKey16), kKey16); },
       false, "does not hold"},
      {"invalid UTF-8 value", [&] { (void)service.Encrypt(std::string("\xff"), kKey16); }, true, "UTF-8"},
  };
  // The kind of error matters as much as its message: a key or value the caller got wrong is an
  // ArgumentError, a text that cannot be read is a ParseError. An exception of another type is not
  // caught here and fails the test.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.run();
      ADD_FAILURE() << "no error";
    } catch (const engine::ArgumentError& e) {
      EXPECT_TRUE(c.argumentError) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    } catch (const engine::ParseError& e) {
      EXPECT_FALSE(c.argumentError) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  // A wrong key on a random IV: the padding check or, when it passes by
  // chance, the JSON reader refuses it; never a wrong value.
  for (int i = 0; i < 20; ++i)
    EXPECT_THROW((void)service.Decrypt<int>(*service.Encrypt(7, kKey16), "fedcba9876543210"), engine::ParseError);
}

}  // namespace
