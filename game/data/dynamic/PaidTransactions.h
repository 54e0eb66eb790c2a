// The store transactions a record has paid out, kept in the record itself
// ("transactionIds") so that the payout and the note of it are saved in one
// write: a record that holds an id never pays that transaction again. Which
// ids have reached the file is tracked beside (not saved): the store is told
// a transaction is delivered only once the record's file holds it.
#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "game/data/save/LocalDataJson.h"

namespace Global::Data {

struct PaidTransactions {
  std::vector<std::string> ids;

  bool Holds(const std::string& id) const { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
  bool IsSaved(const std::string& id) const { return saved_.count(id) > 0; }
  void Add(const std::string& id) {
    if (!Holds(id)) ids.push_back(id);
  }
  // True when the id was held.
  bool Remove(const std::string& id) {
    auto it = std::find(ids.begin(), ids.end(), id);
    if (it == ids.end()) return false;
    ids.erase(it);
    return true;
  }

  // Left out while empty, so a record that never paid keeps its old form.
  void Write(engine::Json& record) const {
    if (!ids.empty()) record["transactionIds"] = ids;
  }
  // Older files have no list: nothing paid.
  void Read(const engine::Json& record) {
    ids.clear();
    engine::json::Read(record, "transactionIds", ids);
  }
  // What a finished write put in the file: the record's text then (read as
  // the save reads a record, linear in the text).
  void MarkSaved(const std::string& recordText) {
    PaidTransactions written;
    written.Read(GameDataLocalSystem::LocalDataJson::ParseRecord(recordText));
    saved_ = std::set<std::string>(written.ids.begin(), written.ids.end());
  }
  // After a load: what the record holds is what its file holds.
  void MarkHeldSaved() { saved_ = std::set<std::string>(ids.begin(), ids.end()); }

 private:
  std::set<std::string> saved_;
};

}  // namespace Global::Data
