// The soldier table's load: a kind the barracks trains or the laboratory
// researches without level rows fails the load, naming the table and the kind.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Errors.h"
#include "game/data/static/SoldierStaticDataWriter.h"
#include "tests/game/data/DataFixture.h"
#include "tests/support/TempFolder.h"

namespace {

class SoldierTableTest : public DataFixture {
 protected:
  void SetUp() override {
    DataFixture::SetUp();
    engine::Paths::SetDataPath(folder.path());
  }
  // A table of the kinds 0 to 6 with one level row each, but `without` (its
  // record left out, or kept with no rows).
  void WriteTable(int without, bool keepRecord) {
    std::string rows;
    for (int kind = 0; kind <= 6; ++kind) {
      if (kind == without && !keepRecord) continue;
      if (!rows.empty()) rows += ", ";
      rows += "{\"barackSoldierType\": " + std::to_string(kind) + ", \"soldierLevelData\": [" +
              (kind == without ? "" : "{\"level\": 1}") + "]}";
    }
    folder.Write("Soldiers.json",
                 R"({"$type": "SoldierStaticDataWriter", "soldierStaticData": {"soldierData": [)" + rows + "]}}");
  }
  TempFolder folder;
};

TEST_F(SoldierTableTest, ATrainedOrResearchedKindWithoutLevelRowsFailsTheLoadNamingTheTable) {
  struct Case {
    int kind;
    bool keepRecord;
    const char* name;
  };
  for (const Case& c : {Case{5, true, "Balloon"}, Case{6, false, "Wizard"}, Case{0, true, "Barbarian"}}) {
    SCOPED_TRACE(c.name);
    WriteTable(c.kind, c.keepRecord);
    try {
      engine::AssetDatabase::Current().Load("Soldiers");
      ADD_FAILURE() << "loaded";
    } catch (const engine::ParseError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("Soldier table 'Soldiers'"), std::string::npos) << what;
      EXPECT_NE(what.find(c.name), std::string::npos) << what;
    }
    engine::Resources::UnloadAll();
  }
  // Complete for the seven, and the other kinds may lack rows.
  WriteTable(-1, false);
  EXPECT_NO_THROW(engine::AssetDatabase::Current().Load("Soldiers"));
}

}  // namespace
