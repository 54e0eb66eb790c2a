#include "app/FillGeometry.h"

#include <cmath>

namespace app {

using engine::Vector2;
using engine::ui::Image;

namespace {

std::vector<Vector2> Box(float u0, float v0, float u1, float v1) { return {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}}; }

// Where a ray from the centre in direction d leaves the square.
Vector2 OnBorder(Vector2 d) {
  float m = std::max(std::fabs(d.x), std::fabs(d.y));
  return {0.5f + d.x * 0.5f / m, 0.5f + d.y * 0.5f / m};
}

// d turned clockwise by `degrees` (v is up).
Vector2 Clockwise(Vector2 d, float degrees) {
  float a = degrees * engine::Mathf::Deg2Rad;
  float c = std::cos(a), s = std::sin(a);
  return {d.x * c + d.y * s, -d.x * s + d.y * c};
}

std::vector<Vector2> Radial(int origin, float amount) {
  // Origins: 0 bottom, 1 right, 2 top, 3 left.
  static const Vector2 kStart[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  const Vector2 start = kStart[((origin % 4) + 4) % 4];
  const float end = amount * 360.0f;
  std::vector<Vector2> fan{{0.5f, 0.5f}, OnBorder(start)};
  // Between the corners the border is straight, so the corners passed and the
  // end point are all the fan needs.
  for (float corner = 45; corner < end; corner += 90) fan.push_back(OnBorder(Clockwise(start, corner)));
  fan.push_back(OnBorder(Clockwise(start, end)));
  return fan;
}

}  // namespace

std::vector<Vector2> FillFan(Image::Type type, Image::FillMethod method, int fillOrigin, float fillAmount) {
  if (type != Image::Type::Filled) return Box(0, 0, 1, 1);
  const float f = engine::Mathf::Clamp01(fillAmount);
  if (f <= 0) return {};
  switch (method) {
    case Image::FillMethod::Horizontal:
      return fillOrigin == 1 ? Box(1 - f, 0, 1, 1) : Box(0, 0, f, 1);
    case Image::FillMethod::Vertical:
      return fillOrigin == 1 ? Box(0, 1 - f, 1, 1) : Box(0, 0, 1, f);
    case Image::FillMethod::Radial360:
      return Radial(fillOrigin, f);
  }
  return {};
}

}  // namespace app
