// The device identity: made once and kept, owner-only, never shown in the
// console, an unreadable file set aside instead of lost, a failed write kept
// in memory and tried again.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "engine/backend/DeviceIdentity.h"
#include "engine/core/Console.h"
#include "engine/platform/Guid.h"
#include "engine/platform/Json.h"
#include "engine/platform/JsonIgnoreCase.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::backend::DeviceIdentity;

// Exactly 32 digits of lower-case hex: an empty text fails by its length, an upper-case letter or
// a dash by its character.
bool IsHex32(const std::string& id) {
  return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST(DeviceIdentityTest, IsMadeOnceOwnerOnlyAndKept) {
  TempFolder folder;
  engine::ConsoleCapture console;
  DeviceIdentity first(folder.path());
  EXPECT_TRUE(IsHex32(first.id()));
  EXPECT_TRUE(first.saved());
  struct stat info {};
  ASSERT_EQ(::stat(first.path().c_str(), &info), 0);
  // The mode also carries the file type, so the mask 0777 leaves just the permission bits: 0600 is
  // read and write for the owner.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  DeviceIdentity again(folder.path());
  EXPECT_EQ(again.id(), first.id());

  again.Renew();
  // first still holds the old id in memory, so it serves as the value before Renew; a further
  // object then proves that the new id reached the file.
  EXPECT_NE(again.id(), first.id());
  EXPECT_EQ(DeviceIdentity(folder.path()).id(), again.id());
  EXPECT_TRUE(console.entries().empty());
}

TEST(DeviceIdentityTest, AnUnreadableFileIsSetAsideWithoutShowingItsText) {
  struct Case {
    const char* name;
    std::string text;
  };
  // 31 hex digits and an X: the length is right but the last character is not hex, so it can't
  // pass as an id.
  const std::string secretish = "0123456789abcdef0123456789abcdeX";
  for (const Case& c : std::vector<Case>{{"not JSON", "{\"DeviceId\":\"" + secretish},
                                         {"not an identity", "{\"DeviceId\":\"" + secretish + "\"}"},
                                         {"too large", std::string(5000, ' ')}}) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    folder.Write(DeviceIdentity::kFileName, c.text);
    engine::ConsoleCapture console;
    DeviceIdentity identity(folder.path());
    EXPECT_TRUE(IsHex32(identity.id()));
    EXPECT_EQ(ReadTextFile(folder.path() / "DeviceIdentity.json.unreadable"), c.text);
    ASSERT_EQ(console.Count(engine::LogType::Warning), 1u);
    for (const auto& entry : console.entries()) {
      // Searching for the first 16 characters also catches a message that quotes just a part of
      // the text.
      EXPECT_EQ(entry.message.find(secretish.substr(0, 16)), std::string::npos) << entry.message;
      EXPECT_EQ(entry.message.find(identity.id()), std::string::npos);
    }
  }
}

TEST(DeviceIdentityTest, AFailedWriteKeepsTheIdentityAndIsTriedAgain) {
  TempFolder folder;
  const auto blocked = folder.path() / "blocked";
  WriteTextFile(blocked, "a file where the folder should be");
  engine::ConsoleCapture console;
  DeviceIdentity identity(blocked);
  EXPECT_TRUE(IsHex32(identity.id()));
  EXPECT_FALSE(identity.saved());
  EXPECT_EQ(console.Count(engine::LogType::Warning), 1u);
  EXPECT_EQ(console.entries()[0].message.find(identity.id()), std::string::npos);
  // Once the file is gone nothing is there at all, so Save has to make the folder itself before it
  // writes the id kept in memory.
  std::filesystem::remove(blocked);
  EXPECT_TRUE(identity.Save());
  EXPECT_EQ(DeviceIdentity(blocked).id(), identity.id());
}

TEST(JsonIgnoreCaseTest, FindsAnExactNameFirstThenAnyCase) {
  // value comes before Value in the text, so a search that took the first match of any case would
  // give 1 instead of 2.
  const engine::Json obj = engine::Json::parse(R"({"value":1,"Value":2,"OTHER":3})");
  EXPECT_EQ(*engine::json::FindIgnoreCase(obj, "Value"), 2);
  EXPECT_EQ(*engine::json::FindIgnoreCase(obj, "other"), 3);
  EXPECT_EQ(engine::json::FindIgnoreCase(obj, "missing"), nullptr);
  EXPECT_EQ(engine::json::FindIgnoreCase(engine::Json::array(), "x"), nullptr);
  int out = 0;
  EXPECT_THROW(engine::json::ReadIgnoreCase(engine::Json::parse(R"({"N":"x"})"), "n", out), engine::json::FieldError);
}

TEST(GuidTest, IsAVersionFourGuidAndNeverRepeats) {
  const std::string a = engine::NewGuidText();
  const std::string b = engine::NewGuidText();
  EXPECT_TRUE(engine::IsGuidText(a));
  EXPECT_NE(a, b);
  // In the 8-4-4-4-12 form the digit at index 14 is the version and the one at 19 the variant,
  // which allows just 8, 9, a or b.
  EXPECT_EQ(a[14], '4');
  EXPECT_NE(std::string("89ab").find(a[19]), std::string::npos);
  // The bad texts are empty, without dashes, with a g at the end, and 36 long but with the last
  // dash one place late (groups 8-4-4-5-11).
  for (const char* bad : {"", "0123456789abcdef0123456789abcdef", "01234567-89ab-4def-8123-456789abcdeg",
                          "01234567-89ab-4def-81234-56789abcdef"})
    EXPECT_FALSE(engine::IsGuidText(bad)) << bad;
}

}  // namespace
