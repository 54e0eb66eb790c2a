// Enumeration names looked up by the type's name, as authored data names them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EnumNames.h"

namespace enumnamestest {
ENGINE_ENUM(Weather, int32_t, Clear, Rain = 4, Storm)
}  // namespace enumnamestest

using namespace engine;

namespace {

using Names = std::vector<std::string>;

class EnumNamesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const char* name : {"Weather", "Mood"}) EnumNames::Unregister(name);
  }
};

}  // namespace

TEST_F(EnumNamesTest, AKnownTypeGivesItsNamesInDeclarationOrder) {
  EnumNames::Register<enumnamestest::Weather>("Weather");
  EnumNames::Register("Mood", {"Calm", "Cross"});
  // Explicit values do not reorder the names: the position is the declaration's.
  EXPECT_EQ(EnumNames::Get("Weather"), (Names{"Clear", "Rain", "Storm"}));
  EXPECT_EQ(EnumNames::Find("Mood"), (Names{"Calm", "Cross"}));

  // A later registration under the same name replaces the first.
  EnumNames::Register("Mood", {"Glad"});
  EXPECT_EQ(EnumNames::Get("Mood"), (Names{"Glad"}));
}

TEST_F(EnumNamesTest, AnUnknownTypeFailsWithItsNameAfterTheMessage) {
  EnumNames::Register<enumnamestest::Weather>("Weather");
  // Names are matched exactly: case and a namespace prefix make another name.
  for (const char* name : {"Mood", "weather", "enumnamestest.Weather", ""}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(EnumNames::Find(name).has_value());
    try {
      EnumNames::Get(name);
      ADD_FAILURE() << "no error";
    } catch (const InvalidCastError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Invalid enum type.") + name);
    }
  }
  EnumNames::Unregister("Weather");
  EXPECT_THROW(EnumNames::Get("Weather"), InvalidCastError);
}
