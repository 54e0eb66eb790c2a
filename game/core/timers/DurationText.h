// The short duration texts of buildings, panels and catalogues.
//
// Running text (a job in progress): "1d, 0h, 1m, 0s", "2h, 0m, 30s", "30s".
// Days and hours show from a day on, hours from an hour on, minutes from a
// minute on; the seconds always show.
// Catalogue text (a price list): the same parts without a zero seconds part,
// joined by ", " with nothing after the last: "1h, 0m", "1m, 30s"; empty for
// zero or less.
// The float forms take single-precision remainders and cut each part toward
// zero, so fractions of a second are dropped.
#pragma once

#include <string>

namespace Core::IntExtensions {

std::string ConvertToBuildingDate(int totalSeconds);
std::string ConvertToStaticBuildingDate(int totalSeconds);

}  // namespace Core::IntExtensions

namespace Core::FloatExtensions {

std::string ConvertToDate(float totalSeconds);
std::string ConvertToStaticDate(float totalSeconds);

}  // namespace Core::FloatExtensions
