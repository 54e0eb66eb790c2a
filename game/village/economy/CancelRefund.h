// The refund of a cancelled job (a construction, an upgrade, an obstacle
// removal): half of its price, cut toward zero, as far as the storage takes
// it. The player is told "Half of the amount was returned" only when all of
// it went in; otherwise what was left out, as a full storage reports it.
#pragma once

#include <string>
#include <vector>

#include "game/common/CurrencyType.h"
#include "game/data/static/BuildingCommonContentStaticData.h"

namespace InVillage {

class VillageCurrencyManager;

namespace CancelRefund {

// Gives half of `price` back and tells the player; answers what went in.
int ReturnHalf(VillageCurrencyManager* currencyManager, const Global::Data::BuildingCommonCostStaticData& price);
// The same for the first entry of a level's price list; an empty list (a
// builder hut, paid in gems) gives nothing back and tells nothing.
int ReturnHalf(VillageCurrencyManager* currencyManager,
               const std::vector<Global::Data::BuildingCommonCostStaticData>& prices);

// "Could not be collected <left> <GOLD|FOOD> because the storage is full."
std::string CouldNotBeCollectedMessage(int left, Global::Data::CurrencyType currencyType);

}  // namespace CancelRefund
}  // namespace InVillage
