// The visible part of a UI image as a triangle fan in the unit square
// (u to the right, v up, (0,0) the bottom-left corner): the whole square, a
// horizontal or vertical cut for Filled images, or a clockwise sweep around
// the centre for radial fills. points[0] is the fan's apex; triangle i is
// (points[0], points[i], points[i+1]). Empty when nothing shows.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"

namespace app {

std::vector<engine::Vector2> FillFan(engine::ui::Image::Type type, engine::ui::Image::FillMethod method, int fillOrigin,
                                     float fillAmount);

}  // namespace app
