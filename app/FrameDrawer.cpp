#include "app/FrameDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/FillGeometry.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderList.h"
#include "engine/ui/DrawList.h"

namespace app {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr int kLabelSize = 12;

uint8_t Channel(float v) { return static_cast<uint8_t>(std::lround(engine::Mathf::Clamp01(v) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

SDL_Vertex Vertex(Vector2 renderPoint, SDL_Color color, float u, float v) {
  return SDL_Vertex{{renderPoint.x, renderPoint.y}, color, {u, v}};
}

TextCache::Align AlignOf(engine::ui::TextAnchor anchor) {
  float h = engine::ui::HorizontalFraction(anchor);
  return h < 0.25f ? TextCache::Align::Left : h < 0.75f ? TextCache::Align::Center : TextCache::Align::Right;
}

}  // namespace

FrameDrawer::FrameDrawer(SDL_Renderer* renderer, std::string fontFile)
    : renderer_(renderer), textures_(renderer), texts_(renderer, std::move(fontFile)) {}

Color FrameDrawer::PlaceholderColor(const std::string& name) {
  // FNV-1a: stable across runs and machines, unlike std::hash.
  uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  const float hue = static_cast<float>(h % 360u) / 60.0f;
  const float s = 0.55f, v = 0.85f;
  const float c = v * s;
  const float x = c * (1 - std::fabs(std::fmod(hue, 2.0f) - 1));
  const float m = v - c;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  return {r + m, g + m, b + m, 1};
}

void FrameDrawer::Draw(const ScreenSpace& screen) {
  const engine::Camera* camera = engine::Camera::main();
  const SDL_Color bg = ToSdl(camera ? camera->backgroundColor : Color::black());
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(renderer_);

  if (camera)
    for (const auto& item : engine::render::CollectSprites(*camera)) DrawSprite(*camera, item, screen);
  for (const auto& item : engine::ui::CollectDrawList()) {
    if (item.kind == engine::ui::UIDrawItem::Kind::Image)
      DrawImage(item, screen);
    else
      DrawText(item, screen);
  }
  texts_.EndFrame();
}

void FrameDrawer::DrawSprite(const engine::Camera& camera, const engine::render::SpriteDrawItem& item,
                             const ScreenSpace& screen) {
  // Corners bl, tl, tr, br as fractions of the sprite.
  static const Vector2 kUnit[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  SDL_Texture* texture = textures_.Get(item.imagePath);
  const Color color = texture ? item.color : Multiply(PlaceholderColor(item.spriteName), item.color);
  const SDL_Color vertexColor = ToSdl(color);
  if (vertexColor.a == 0) return;

  std::vector<SDL_Vertex> quad;
  quad.reserve(4);
  int nearCount = 0, farCount = 0;
  Vector2 centre, lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (const Vector2& unit : kUnit) {
    Vector3 local{(unit.x - item.pivot.x) * item.size.x * item.scale.x,
                  (unit.y - item.pivot.y) * item.size.y * item.scale.y, 0};
    Vector3 onScreen = camera.WorldToScreenPoint(item.position + item.rotation * local);
    if (onScreen.z < camera.nearClipPlane) ++nearCount;
    if (onScreen.z > camera.farClipPlane) ++farCount;
    Vector2 p = screen.ToRender({onScreen.x, onScreen.y});
    centre += p * 0.25f;
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    // Texture rows run downwards: the sprite's bottom is the texture's last row.
    float u = item.flipX ? 1 - unit.x : unit.x;
    float v = item.flipY ? unit.y : 1 - unit.y;
    quad.push_back(Vertex(p, vertexColor, u, v));
  }
  if (nearCount == 4 || farCount == 4) return;
  const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  if (hi.x < 0 || hi.y < 0 || lo.x > w || lo.y > h) return;  // off screen
  DrawFan(texture, quad);
  if (!texture && hi.x - lo.x >= 2 * kLabelSize && hi.y - lo.y >= kLabelSize) {
    // A long name stays inside its sprite.
    const int x0 = static_cast<int>(std::max(lo.x, 0.0f)), y0 = static_cast<int>(std::max(lo.y, 0.0f));
    const int x1 = static_cast<int>(std::min(hi.x, w)), y1 = static_cast<int>(std::min(hi.y, h));
    SDL_Rect clip{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(renderer_, &clip);
    DrawLabel(item.spriteName, centre, color);
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
}

void FrameDrawer::DrawImage(const engine::ui::UIDrawItem& item, const ScreenSpace& screen) {
  std::vector<Vector2> fan = FillFan(item.imageType, item.fillMethod, item.fillOrigin, item.fillAmount);
  if (fan.size() < 3) return;
  SDL_Texture* texture = textures_.Get(item.imagePath);
  const SDL_Color color = ToSdl(item.color);
  // The rect may be rotated or scaled: map the unit square through its corners.
  const Vector2 origin = item.corners[0];
  const Vector2 across = item.corners[3] - item.corners[0];
  const Vector2 up = item.corners[1] - item.corners[0];
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(fan.size());
  for (const Vector2& p : fan)
    vertices.push_back(Vertex(screen.ToRender(origin + across * p.x + up * p.y), color, p.x, 1 - p.y));
  DrawFan(texture, vertices);
}

void FrameDrawer::DrawText(const engine::ui::UIDrawItem& item, const ScreenSpace& screen) {
  const SDL_Color color = ToSdl(item.color);
  const int size = static_cast<int>(std::lround(item.fontSize));
  if (color.a == 0 || size < 1) return;
  const TextCache::Rendered* text = texts_.Get(item.text, size, color, AlignOf(item.alignment));
  if (!text) return;
  const engine::Rect& r = item.screenRect;
  const float w = static_cast<float>(text->width), h = static_cast<float>(text->height);
  // The alignment places the text's box inside the rect, measured from its top-left.
  const Vector2 topLeft = screen.ToRender({r.xMin(), r.yMax()});
  SDL_Rect dst{
      static_cast<int>(std::lround(topLeft.x + (r.width - w) * engine::ui::HorizontalFraction(item.alignment))),
      static_cast<int>(std::lround(topLeft.y + (r.height - h) * engine::ui::VerticalFractionFromTop(item.alignment))),
      text->width, text->height};
  SDL_SetTextureAlphaMod(text->texture, color.a);
  SDL_RenderCopy(renderer_, text->texture, nullptr, &dst);
}

void FrameDrawer::DrawFan(SDL_Texture* texture, const std::vector<SDL_Vertex>& fan) {
  indices_.clear();
  for (size_t i = 1; i + 1 < fan.size(); ++i) {
    indices_.push_back(0);
    indices_.push_back(static_cast<int>(i));
    indices_.push_back(static_cast<int>(i + 1));
  }
  if (indices_.empty()) return;
  SDL_RenderGeometry(renderer_, texture, fan.data(), static_cast<int>(fan.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
}

void FrameDrawer::DrawLabel(const std::string& text, Vector2 centre, Color background) {
  // Dark text on light colours, light text on dark ones.
  const float luminance = 0.299f * background.r + 0.587f * background.g + 0.114f * background.b;
  const SDL_Color ink = luminance > 0.55f ? SDL_Color{20, 20, 20, 255} : SDL_Color{240, 240, 240, 255};
  const TextCache::Rendered* label = texts_.Get(text, kLabelSize, ink, TextCache::Align::Center);
  if (!label) return;
  SDL_Rect dst{static_cast<int>(std::lround(centre.x - static_cast<float>(label->width) / 2)),
               static_cast<int>(std::lround(centre.y - static_cast<float>(label->height) / 2)), label->width,
               label->height};
  SDL_SetTextureAlphaMod(label->texture, 255);
  SDL_RenderCopy(renderer_, label->texture, nullptr, &dst);
}

}  // namespace app
