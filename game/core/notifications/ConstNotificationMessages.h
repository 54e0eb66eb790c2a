// The texts that callers hand to the notification sender. The two
// COULD_NOT_BE_COLLECTED parts frame an amount and a currency name.
#pragma once

#include <string>

namespace Notification {

// Each member is inline, so every file that includes this header shares one string object instead
// of defining its own. The strings are built at program start rather than at compile time, so a
// static initializer in another file must not count on them being ready.
class ConstNotificationMessages {
 public:
  inline static const std::string YOU_HAVE_NOT_ENOUGH_BUILDER = "You have not enough builder";
  inline static const std::string YOU_HAVE_NOT_ENOUGH_MONEY_FOR_UPGRADE = "You have not enough money for upgrade";
  inline static const std::string YOU_HAVE_NOT_ENOUGH_MONEY_FOR_BUILD = "You have not enough money";
  inline static const std::string YOUR_TOWN_HALL_LEVEL_IS_NOT_ENOUGH_FOR_BUILDING_UPGRADE =
      "Your town hall level is not enough for building upgrade";
  inline static const std::string THIS_BUILDING_IS_MAX_LEVEL = "This Building is max level";
  inline static const std::string YOU_HAVE_BUILD_ALL_BUILDING = "You have build all buildings";
  inline static const std::string HAVE_NOT_SOLIDER = "Have not soldier!";
  inline static const std::string IS_NOT_SPAWN_AREA = "Is not in spawn area!";
  inline static const std::string CAPACITY_FULL = "Capacity full!";
  inline static const std::string LABORATORY_ALSO_UPDATING = "Now Laboratory is upgrading.";
  inline static const std::string LABORATORY_LEVEL_NOT_ENOUGH = "Laboratory Level Is Not Enough For Upgrade.";
  // A fragment with no level number in it; the text reads as a sentence only once a caller puts
  // the level in front.
  inline static const std::string LABORATORY_MORE_LEVEL_REQUIRED = "level is required";
  inline static const std::string LABORATORY_SOLDIER_NOT_HAVING = "Soldier Is Not Enabled.";
  // The text names elixir although the constant says currency, so it fits only costs paid in
  // elixir.
  inline static const std::string LABORATORY_NOT_ENOUGH_CURRENCY = "You have not enough elixir";
  inline static const std::string YOU_CANNOT_BUILD_MORE_THAN_THIS_BUILD = "You can't build more than this build";
  inline static const std::string YOU_HAVE_TO_UPGRADE_TOWN_HALL =
      "You have to upgrade your TownHall for the building this build";
  inline static const std::string YOU_HAVE_NOT_ENOUGH_GEM = "You have not enough gem";
  inline static const std::string YOU_HAVE_ALREADY_CONTINUE_LABORATORY_RESEARCH =
      "You have already continue laboratory research";
  // The share is spelled out in the text, so it must change together with the refund rule.
  inline static const std::string HALF_OF_THE_AMOUNT_WAS_RETURNED = "Half of the amount was returned";
  inline static const std::string YOU_HAVE_BUILD_BARRACKS = "You have to build Barracks";
  // Neither part carries a space at the join, so the caller adds them: with 50 and Gold the whole
  // reads "Could not be collected 50 Gold because the storage is full."
  inline static const std::string COULD_NOT_BE_COLLECTED_P1 = "Could not be collected";
  inline static const std::string COULD_NOT_BE_COLLECTED_P2 = "because the storage is full.";
  inline static const std::string THE_GAME_COULD_NOT_BE_SAVED = "the game could not be saved";
};

}  // namespace Notification
