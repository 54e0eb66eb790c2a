// The scalar player-data provider as the rest of the game sees it. Its value
// lookups and serializer come with the scalar player data.
#pragma once

namespace DataSystem {

class IDataProvider {
 public:
  virtual ~IDataProvider() = default;
};

}  // namespace DataSystem
