#include <gtest/gtest.h>

#include "engine/platform/Json.h"
#include "game/data/dynamic/CurrencyData.h"
#include "game/data/dynamic/GemData.h"

// The records keep the store transactions they paid; a file from before the
// list loads with none.
TEST(PaidTransactions, RecordsKeepTheirIdsAndOlderFilesLoadNone) {
  Global::Data::GemData gem;
  gem.FromJson(engine::Json::parse(R"({"gem": 7})"));
  EXPECT_TRUE(gem.transactions.ids.empty());
  gem.transactions.Add("a");
  gem.transactions.Add("a");
  gem.transactions.Add("b");
  Global::Data::GemData back;
  back.FromJson(gem.ToJson());
  EXPECT_EQ(back.transactions.ids, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(back.gem, 7);

  Global::Data::CurrencyData currency;
  currency.FromJson(engine::Json::parse(R"({"gold": 1, "elixir": 2})"));
  EXPECT_TRUE(currency.transactions.ids.empty());
  currency.transactions.Add("c");
  Global::Data::CurrencyData currencyBack;
  currencyBack.FromJson(currency.ToJson());
  EXPECT_TRUE(currencyBack.transactions.Holds("c"));
  // What reached the file counts as saved; nothing else does.
  currencyBack.transactions.Add("d");
  currencyBack.transactions.MarkSaved(engine::json::Dump(currency.ToJson()));
  EXPECT_TRUE(currencyBack.transactions.IsSaved("c"));
  EXPECT_FALSE(currencyBack.transactions.IsSaved("d"));
}
