/*
 * Keeps the gem record as a save item: text in and out, spending, adding, and the ids of paid
 * transactions. Spending and adding raise the update event once the count has changed, while a
 * load and a clean start raise none. After a write, the ids found in the written text are marked
 * saved before the second event goes out.
 */
#include "game/data/dynamic/GemDataProvider.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/data/save/LocalDataJson.h"

namespace Global::Data {

namespace {
constexpr int kCleanGems = 500;
}

std::string GemDataProvider::GetDataJson() const { return engine::json::Dump(gemData.ToJson()); }

void GemDataProvider::LoadDataJson(const std::string& data) {
  GemData parsed;
  parsed.FromJson(GameDataLocalSystem::LocalDataJson::ParseRecord(data));
  gemData = parsed;
  gemData.transactions.MarkHeldSaved();
}

void GemDataProvider::CreateCleanData() { gemData.gem = kCleanGems; }

bool GemDataProvider::TrySpendGem(int gem) {
  if (gemData.gem < gem) return false;
  gemData.gem -= gem;
  onDataUpdated_.Invoke();
  return true;
}

void GemDataProvider::AddGem(int gem) {
  // Saturates instead of wrapping round to a negative count.
  const int64_t sum = static_cast<int64_t>(gemData.gem) + gem;
  gemData.gem = static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  onDataUpdated_.Invoke();
}

void GemDataProvider::AddGem(int gem, const std::string& transactionId) {
  // The id goes in first, so listeners to the one event raised by AddGem find both the id and the
  // gems.
  gemData.transactions.Add(transactionId);
  AddGem(gem);
}

void GemDataProvider::RemoveTransaction(const std::string& id) {
  if (gemData.transactions.Remove(id)) onDataUpdated_.Invoke();
}

void GemDataProvider::OnDataSaved(const std::string& data) {
  gemData.transactions.MarkSaved(data);
  transactionsSaved_.Invoke();
}

void GemDataProvider::Read(const engine::Json& json, engine::AssetReader& reader) {
  (void)reader;
  engine::json::Read(json, "gemData", gemData);
}

}  // namespace Global::Data
