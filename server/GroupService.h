// The group (clan) and entity-object requests: `POST /Group/<Request>` and
// `POST /Object/<Request>`, each run for the session's account inside the
// request's transaction. Rights are decided here (see server/README.md).
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "server/Json.h"
#include "server/Store.h"

namespace server {

struct GroupCall {
  StoreTx& tx;
  const Json& body;
  std::int64_t now;
  const Account& caller;
};

struct GroupRoute {
  bool write;
  Json (*run)(GroupCall&);
};

// Route path to its handler.
const std::map<std::string, GroupRoute>& GroupRoutes();

}  // namespace server
