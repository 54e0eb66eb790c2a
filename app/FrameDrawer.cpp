/*
 * Paints a frame in painter's order: background, still sprites, name backings, walkers, name
 * letters, vignette, interface. No depth test is made here, so the order of calls in Draw alone
 * decides what covers what. DrawSprite queues a label for a sprite without a texture, and
 * DrawLabel later turns it into a backing, where needed, and letters to be copied after the
 * walkers. Sprites and interface images meet in DrawFan, which takes points already in render
 * pixels with y down. Texts that get drawn leave a record in drawn_, which lasts until the next
 * Draw.
 */
#include "app/FrameDrawer.h"

#include "game/battle/halls/WarZoneBuilding.h"
#include "game/battle/halls/WarZoneBuildingVisualControllerNew.h"
#include "game/battle/soldier/WarZoneSoldier.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/FillGeometry.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Volume.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/TextRuns.h"
#include "engine/ui/Material.h"

namespace app {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

// Names are measured and drawn at this one size, so the fit test in DrawLabel holds for what is
// shown.
constexpr int kLabelSize = 12;
// Room around a name on its backing.
constexpr int kLabelPadX = 3, kLabelPadY = 1;
const Color kLabelBacking{0.08f, 0.08f, 0.1f, 0.85f};
// DrawLabel weighs these two inks as luminance 0 and 1, so a change of either colour needs a
// change there too.
constexpr SDL_Color kBlackInk{0, 0, 0, 255};
constexpr SDL_Color kWhiteInk{255, 255, 255, 255};

// The clamp comes before the cast because a value past 255 would wrap in uint8_t. Halves round up:
// 0.5 gives 127.5 and so 128.
uint8_t Channel(float v) { return static_cast<uint8_t>(std::lround(engine::Mathf::Clamp01(v) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

SDL_Vertex Vertex(Vector2 renderPoint, SDL_Color color, float u, float v) {
  return SDL_Vertex{{renderPoint.x, renderPoint.y}, color, {u, v}};
}

// Relative luminance of an sRGB colour (0 black .. 1 white), as contrast ratios use it.
float Luminance(Color c) {
  // Undoes the sRGB curve, since the weights below apply to linear light: a channel of 0.5 counts
  // as about 0.214.
  auto linear = [](float v) {
    v = engine::Mathf::Clamp01(v);
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}
// The order of the arguments does not matter. The 0.05 keeps the divisor above zero, and white
// against black gives 1.05 / 0.05 = 21.
float Contrast(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

// Whether p lies inside the convex quad (either winding).
bool InsideQuad(const SDL_FPoint (&q)[4], float x, float y) {
  // The cross product tells on which side of an edge the point lies. Inside a convex quad that
  // side is the same for all four edges, so the first nonzero sign is the one the others must
  // match.
  int sign = 0;
  for (int i = 0; i < 4; ++i) {
    const SDL_FPoint& a = q[i];
    const SDL_FPoint& b = q[(i + 1) % 4];
    const float cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
    // A point on the edge's line takes neither side, so a point on the border counts as inside.
    if (cross == 0) continue;
    const int s = cross > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  return true;
}

// Draw asks this in two passes with opposite tests, so a sprite is drawn in one of them and not in
// both. An item without a renderer is not a walker.
bool Walker(const engine::render::SpriteDrawItem& item) {
  // A battle's soldiers carry their kind's name: which is which matters there.
  return item.renderer && item.renderer->GetComponentInParent<engine::NavMeshAgent>() &&
         !item.renderer->GetComponentInParent<WarZone::WarZoneSoldier>();
}

// A battle's soldiers, halls and buildings are tinted by their side, and the
// side must read as it is.
bool SideTinted(const engine::render::SpriteDrawItem& item) {
  return item.renderer && (item.renderer->GetComponentInParent<WarZone::WarZoneSoldier>() ||
                           item.renderer->GetComponentInParent<WarZone::WarZoneBuilding>() ||
                           item.renderer->GetComponentInParent<WarZone::WarZoneBuildingVisualControllerNew>());
}

// The name stands for something that stands on the map: not a backdrop (the
// ground, a highlight under a building), an effect's flash or a walker (a
// name that moves would run across the fixed ones).
bool Labelled(const engine::render::SpriteDrawItem& item) {
  // Without a renderer there is no sorting order or component to rule the item out, so it keeps
  // its name.
  if (!item.renderer) return true;
  if (item.renderer->sortingOrder < 0) return false;
  return !item.renderer->GetComponent<engine::ParticleSystem>() && !Walker(item);
}

// The cuts at a quarter and three quarters sort the fraction into three bands, so no exact float
// comparison is needed.
TextCache::Align AlignOf(engine::ui::TextAnchor anchor) {
  float h = engine::ui::HorizontalFraction(anchor);
  return h < 0.25f ? TextCache::Align::Left : h < 0.75f ? TextCache::Align::Center : TextCache::Align::Right;
}

}  // namespace

// The renderer is kept as a plain pointer, shared with both caches and the overlay, and is not
// destroyed here; it has to outlive this object.
FrameDrawer::FrameDrawer(SDL_Renderer* renderer, std::string fontFile)
    : renderer_(renderer), textures_(renderer), texts_(renderer, std::move(fontFile)), spotlight_(renderer) {}

// The name's colour has alpha 1, so the product keeps the tint's alpha. A white tint leaves the
// name's colour as it is.
Color FrameDrawer::StandInColor(const std::string& name, Color tint, bool sideTinted) {
  return sideTinted ? tint : Multiply(PlaceholderColor(name), tint);
}

Color FrameDrawer::PlaceholderColor(const std::string& name) {
  // FNV-1a: stable across runs and machines, unlike std::hash.
  uint32_t h = 2166136261u;
  // The unsigned char keeps bytes above 127 from being sign-extended, which would change the hash
  // between platforms. The multiplication wraps, as unsigned arithmetic defines.
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  // The hue runs from 0 to just under 6, and its whole part picks the sector below. A remainder of
  // 90 gives 1.5: case 1, x is half of c, and the colour is about (0.62, 0.85, 0.38).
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
    // Only sector 5 arrives here, since the hue stays below 6.
    default:
      r = c, b = x;
      break;
  }
  return {r + m, g + m, b + m, 1};
}

// Without a main camera the screen is cleared to black and the sprite list stays empty, so the
// dereferences of camera in the loops are not reached. The vignette and the interface are still
// drawn.
void FrameDrawer::Draw(const ScreenSpace& screen) {
  const engine::Camera* camera = engine::Camera::main();
  const SDL_Color bg = ToSdl(camera ? camera->backgroundColor : Color::black());
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(renderer_);

  // Cleared here and not at the end, so that texts() can be read between frames.
  drawn_.clear();
  labels_.clear();
  std::vector<engine::render::SpriteDrawItem> sprites;
  if (camera) sprites = engine::render::CollectSprites(*camera);
  for (const auto& item : sprites)
    if (!Walker(item)) DrawSprite(*camera, item, screen);
  // Over every sprite, so that no neighbour covers a name.
  labelInk_.clear();
  // Backings are painted at once, while the letters are only queued in labelInk_. The list is
  // complete by now, because Labelled refuses the walkers still to be drawn.
  for (const PendingLabel& label : labels_) DrawLabel(label);
  // Walkers stop beside buildings, where the names are: over the names'
  // backings, so they stay in sight, and under their letters, so the names stay whole.
  for (const auto& item : sprites)
    if (Walker(item)) DrawSprite(*camera, item, screen);
  for (const auto& [texture, box] : labelInk_) {
    // A texture keeps its alpha modulation from one copy to the next, so it is set anew and not
    // taken to be 255.
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderCopy(renderer_, texture, nullptr, &box);
  }
  // Over the world, under the interface.
  DrawVignette(screen);
  for (const auto& item : engine::ui::CollectDrawList()) {
    // A scroll view's viewport cuts off what lies outside it.
    if (item.clipped) {
      // Screen rects have y up and render pixels y down, so the top edge is yMax.
      const engine::Vector2 topLeft = screen.ToRender({item.clipRect.xMin(), item.clipRect.yMax()});
      const SDL_Rect clip{static_cast<int>(std::floor(topLeft.x)), static_cast<int>(std::floor(topLeft.y)),
                          static_cast<int>(std::ceil(item.clipRect.width)),
                          static_cast<int>(std::ceil(item.clipRect.height))};
      SDL_RenderSetClipRect(renderer_, &clip);
    }
    // The cast gives null for other graphics. The overlay has to be tested before the plain image
    // case, which would otherwise take it, as an overlay is of the image kind too.
    const auto* overlay = dynamic_cast<const engine::ui::RawImage*>(item.graphic);
    if (item.kind == engine::ui::UIDrawItem::Kind::Image && overlay && overlay->renderMaterial &&
        SpotlightOverlay::IsOverlay(*overlay->renderMaterial)) {
      spotlight_.Draw(*overlay->renderMaterial, item.screenRect, screen);
    } else if (item.kind == engine::ui::UIDrawItem::Kind::Image) {
      DrawImage(item, screen);
      // Comes after DrawImage, so that what the picture's camera sees lies over the image's own
      // fill.
      if (auto* picture = dynamic_cast<const engine::ui::RawImage*>(item.graphic)) DrawPicture(*picture, item, screen);
    } else {
      DrawText(item, screen);
    }
    // The clip belongs to the renderer and would go on cutting the items after this one.
    if (item.clipped) SDL_RenderSetClipRect(renderer_, nullptr);
  }
  // Comes after the last copy of a text, because labelInk_ holds texture pointers obtained from
  // texts_ earlier in the frame.
  texts_.EndFrame();
}

void FrameDrawer::DrawVignette(const ScreenSpace& screen) {
  const engine::render::Vignette* vignette = engine::render::Volume::ActiveVignette();
  // A vignette whose intensity is not overridden counts as none.
  if (!vignette || !vignette->intensity.overrideState) return;
  // A grid whose corners carry the darkness there; SDL blends between them.
  constexpr int kCells = 16;
  const Color ink = vignette->color.value;
  std::vector<SDL_Vertex> vertices;
  // 16 cells a side need 17 points a side, 289 in all.
  vertices.reserve((kCells + 1) * (kCells + 1));
  for (int j = 0; j <= kCells; ++j) {
    for (int i = 0; i <= kCells; ++i) {
      const float u = static_cast<float>(i) / kCells, v = static_cast<float>(j) / kCells;
      const Vector2 at = screen.ToRender({u * static_cast<float>(screen.width), v * static_cast<float>(screen.height)});
      // The colour is the same at all points and only the alpha varies, so the blending between
      // corners changes the darkness and not the hue.
      vertices.push_back(Vertex(at, ToSdl({ink.r, ink.g, ink.b, vignette->DarknessAt(u, v)}), 0, 0));
    }
  }
  std::vector<int> quads;
  quads.reserve(kCells * kCells * 6);
  for (int j = 0; j < kCells; ++j) {
    for (int i = 0; i < kCells; ++i) {
      // This relies on the points being stored row by row with i innermost. For j = 1, i = 2 the
      // corners are 19, 20, 36 and 37, and the two triangles share the diagonal from 19 to 37.
      const int a = j * (kCells + 1) + i, b = a + 1, c = a + kCells + 1, d = c + 1;
      quads.insert(quads.end(), {a, b, d, a, d, c});
    }
  }
  SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), quads.data(),
                     static_cast<int>(quads.size()));
}

// Projects the sprite's four corners, drops the quad when it cannot show, draws it, and queues its
// name when there is no texture. The names wait because a later sprite could cover them.
void FrameDrawer::DrawSprite(const engine::Camera& camera, const engine::render::SpriteDrawItem& item,
                             const ScreenSpace& screen) {
  // Corners bl, tl, tr, br as fractions of the sprite.
  static const Vector2 kUnit[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  SDL_Texture* texture = textures_.Get(item.imagePath);
  const bool sideTinted = SideTinted(item);
  const Color color = texture ? item.color : StandInColor(item.spriteName, item.color, sideTinted);
  const SDL_Color vertexColor = ToSdl(color);
  // A fully transparent sprite gets no name either.
  if (vertexColor.a == 0) return;

  std::vector<SDL_Vertex> quad;
  quad.reserve(4);
  // The quad is dropped only when all four corners are before the near plane or all four beyond
  // the far one. One that straddles a plane is drawn whole.
  int nearCount = 0, farCount = 0;
  // The bounds start inside out, so the first corner sets both.
  Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (const Vector2& unit : kUnit) {
    // The pivot is the point that lands on item.position. With pivot 0.5, size 2 and scale 1 the
    // corners lie at -1 and 1.
    Vector3 local{(unit.x - item.pivot.x) * item.size.x * item.scale.x,
                  (unit.y - item.pivot.y) * item.size.y * item.scale.y, 0};
    Vector3 onScreen = camera.WorldToScreenPoint(item.position + item.rotation * local);
    if (onScreen.z < camera.nearClipPlane) ++nearCount;
    if (onScreen.z > camera.farClipPlane) ++farCount;
    Vector2 p = screen.ToRender({onScreen.x, onScreen.y});
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    // Texture rows run downwards: the sprite's bottom is the texture's last row.
    float u = item.flipX ? 1 - unit.x : unit.x;
    float v = item.flipY ? unit.y : 1 - unit.y;
    quad.push_back(Vertex(p, vertexColor, u, v));
  }
  if (nearCount == 4 || farCount == 4) return;
  const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  // This tests the upright box around the quad, so a turned quad near a corner of the screen may
  // pass without showing; that costs only a draw.
  if (hi.x < 0 || hi.y < 0 || lo.x > w || lo.y > h) return;  // off screen
  DrawFan(texture, quad);
  if (!texture && Labelled(item)) {
    PendingLabel label{item.spriteName, {}, color, sideTinted};
    // The corners keep the order of kUnit, which goes round the quad; InsideQuad needs neighbours
    // next to each other.
    for (int i = 0; i < 4; ++i) label.corners[i] = quad[static_cast<size_t>(i)].position;
    labels_.push_back(std::move(label));
  }
}

// Draws the sprites of the camera that targets the image's texture straight into the image's place
// on screen, without rendering to that texture. Its size only serves as the camera's pixel scale.
void FrameDrawer::DrawPicture(const engine::ui::RawImage& image, const engine::ui::UIDrawItem& item,
                              const ScreenSpace& screen) {
  const engine::Camera* camera = engine::Camera::ForTarget(image.texture.get());
  // The texture is tested as well as the camera, so an image without one is skipped whatever
  // ForTarget returned. The size test guards the divisions below.
  if (!camera || !image.texture || image.texture->width <= 0 || image.texture->height <= 0) return;
  // The picture's pixels map onto the image's rect; what falls outside is cut.
  const engine::Rect& r = item.screenRect;
  // Each axis has its own scale. A texture 200 wide in a rect 100 wide gives 0.5, so the camera's
  // pixel 50 lands 25 from the rect's left edge.
  const float sx = r.width / static_cast<float>(image.texture->width);
  const float sy = r.height / static_cast<float>(image.texture->height);
  const Vector2 topLeft = screen.ToRender({r.xMin(), r.yMax()});
  const SDL_Rect clip{static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)),
                      static_cast<int>(std::lround(r.width)), static_cast<int>(std::lround(r.height))};
  SDL_RenderSetClipRect(renderer_, &clip);
  for (const auto& sprite : engine::render::CollectSprites(*camera)) {
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    // Two opposite corners are enough for the upright box that SDL_RenderCopy and
    // SDL_RenderFillRect take.
    for (const Vector2 unit : {Vector2{0, 0}, Vector2{1, 1}}) {
      const Vector3 local{(unit.x - sprite.pivot.x) * sprite.size.x * sprite.scale.x,
                          (unit.y - sprite.pivot.y) * sprite.size.y * sprite.scale.y, 0};
      const Vector3 p = camera->WorldToScreenPoint(sprite.position + sprite.rotation * local);
      const Vector2 at = screen.ToRender({r.xMin() + p.x * sx, r.yMin() + p.y * sy});
      // The y axis turns over on the way to render pixels, so the corners are sorted; otherwise
      // the box would get a negative height.
      lo = {std::min(lo.x, at.x), std::min(lo.y, at.y)};
      hi = {std::max(hi.x, at.x), std::max(hi.y, at.y)};
    }
    const SDL_Rect box{static_cast<int>(std::lround(lo.x)), static_cast<int>(std::lround(lo.y)),
                       static_cast<int>(std::lround(hi.x - lo.x)), static_cast<int>(std::lround(hi.y - lo.y))};
    if (SDL_Texture* texture = textures_.Get(sprite.imagePath)) {
      // The setting stays on the cached texture, but DrawFan is not affected: SDL_RenderGeometry
      // ignores it and takes alpha from the vertices.
      SDL_SetTextureAlphaMod(texture, ToSdl(sprite.color).a);
      SDL_RenderCopy(renderer_, texture, nullptr, &box);
      continue;
    }
    const SDL_Color fill = ToSdl(Multiply(PlaceholderColor(sprite.spriteName), sprite.color));
    SDL_SetRenderDrawColor(renderer_, fill.r, fill.g, fill.b, fill.a);
    SDL_RenderFillRect(renderer_, &box);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

namespace {
// The projective map of the unit square onto a quad (corners bl, tl, tr, br):
// straight lines stay straight, as under a perspective camera; a
// parallelogram gives the plain affine map.
struct QuadMap {
  // The map is (origin + across * x + up * y) / (g * x + h * y + 1). Asking that (1,1) land on tr
  // gives g * d1 + h * d2 = d3, solved here by Cramer's rule. For bl (0,0), tl (1,2), tr (3,2), br
  // (4,0) it gives g = 0, h = 1, and the centre lands on (2, 1.33), where the diagonals cross.
  explicit QuadMap(const std::array<Vector2, 4>& c) {
    const Vector2 p00 = c[0], p01 = c[1], p11 = c[2], p10 = c[3];
    const Vector2 d1 = p10 - p11, d2 = p01 - p11, d3 = p00 - p10 + p11 - p01;
    const float den = d1.x * d2.y - d2.x * d1.y;
    // With d1 and d2 parallel the equations have no single solution. Then g and h stay 0 and the
    // map is the affine one through bl, tl and br. A parallelogram has d3 = 0 and comes to the
    // same.
    if (std::fabs(den) > 1e-9f) {
      g = (d3.x * d2.y - d2.x * d3.y) / den;
      h = (d1.x * d3.y - d3.x * d1.y) / den;
    }
    across = p10 - p00 + p10 * g;
    up = p01 - p00 + p01 * h;
    origin = p00;
  }
  Vector2 operator()(Vector2 p) const {
    const float w = g * p.x + h * p.y + 1;
    const Vector2 q = origin + across * p.x + up * p.y;
    // Close to zero or below it the division would throw the point far off or to the opposite
    // side, so the undivided point is returned.
    return w > 1e-6f ? q * (1 / w) : q;
  }
  Vector2 origin, across, up;
  float g = 0, h = 0;
};
}  // namespace

// The visible part is worked out in the unit square, and each point then serves twice: mapped, as
// a position, and unmapped, as a texture coordinate. A horizontal fill of 0.25 thus shows the left
// quarter of the picture and does not squeeze it.
void FrameDrawer::DrawImage(const engine::ui::UIDrawItem& item, const ScreenSpace& screen) {
  std::vector<Vector2> fan = FillFan(item.imageType, item.fillMethod, item.fillOrigin, item.fillAmount);
  // An image filled to nothing gives an empty fan and ends here, before its texture is looked up.
  if (fan.size() < 3) return;
  // The tint is turned grey along with the picture, or it would bring colour back. Without a
  // texture the shape is filled with the tint alone.
  SDL_Texture* texture = item.grayScale ? textures_.GetGrayScale(item.imagePath) : textures_.Get(item.imagePath);
  const SDL_Color color = ToSdl(item.grayScale ? engine::ui::GrayScaleColor(item.color) : item.color);
  // The rect may be rotated, scaled or (in the world) seen in perspective:
  // map the unit square onto its corners.
  const QuadMap map(item.corners);
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(fan.size());
  for (const Vector2& p : fan) vertices.push_back(Vertex(screen.ToRender(map(p)), color, p.x, 1 - p.y));
  DrawFan(texture, vertices);
}

void FrameDrawer::DrawText(const engine::ui::UIDrawItem& item, const ScreenSpace& screen) {
  const SDL_Color color = ToSdl(item.color);
  const int size = static_cast<int>(std::lround(item.fontSize));
  // Text that is invisible or rounds to size 0 is not recorded in drawn_ either.
  if (color.a == 0 || size < 1) return;
  const std::vector<engine::ui::TextRun> runs = engine::ui::ParseColorRuns(item.text, item.color);
  if (runs.size() > 1) {
    DrawColorRuns(item, runs, size, screen);
    return;
  }
  // One run means one colour for the whole text, so its text and colour are used here. With no
  // runs the item's own text and colour stand in.
  const std::string& shown = runs.empty() ? item.text : runs.front().text;
  const SDL_Color runColor = runs.empty() ? color : ToSdl(runs.front().color);
  const TextCache::Rendered* text = texts_.Get(shown, size, runColor, AlignOf(item.alignment));
  if (!text) return;
  const engine::Rect& r = item.screenRect;
  const float w = static_cast<float>(text->width), h = static_cast<float>(text->height);
  // The alignment places the text's box inside the rect, measured from its top-left.
  const Vector2 topLeft = screen.ToRender({r.xMin(), r.yMax()});
  // Only the free space is shared out by the fraction: text 80 wide, centred in a rect of 200,
  // starts at 60. Text 240 wide starts at -20 and sticks out equally on both sides.
  SDL_Rect dst{
      static_cast<int>(std::lround(topLeft.x + (r.width - w) * engine::ui::HorizontalFraction(item.alignment))),
      static_cast<int>(std::lround(topLeft.y + (r.height - h) * engine::ui::VerticalFractionFromTop(item.alignment))),
      text->width, text->height};
  SDL_SetTextureAlphaMod(text->texture, color.a);
  SDL_RenderCopy(renderer_, text->texture, nullptr, &dst);
  const SDL_Rect room{static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)),
                      static_cast<int>(std::lround(r.width)), static_cast<int>(std::lround(r.height))};
  // The box is recorded as placed, even where it goes past the room, so a reader of texts() can
  // compare the two.
  drawn_.push_back({shown, dst, room, color, false, false});
}

void FrameDrawer::DrawColorRuns(const engine::ui::UIDrawItem& item, const std::vector<engine::ui::TextRun>& runs,
                                int size, const ScreenSpace& screen) {
  // Each run is drawn on its own, its pieces laid side by side line by line;
  // the block of lines is then placed in the rect as one text would be.
  struct Piece {
    // Borrowed from texts_, not owned; used up before this method returns.
    const TextCache::Rendered* text;
    uint8_t alpha;
  };
  struct Line {
    std::vector<Piece> pieces;
    int width = 0;
    int height = 0;
  };
  // Starts with one line so that back() is valid. Only a line break adds another, so a new run
  // goes on where the last one stopped.
  std::vector<Line> lines(1);
  for (const engine::ui::TextRun& run : runs) {
    size_t start = 0;
    // For "ab\ncd" the passes take 0 to 2 and 3 to 5. The test allows start to equal the size, so
    // a run that ends in a line break makes one more empty pass and leaves through the break
    // below.
    while (start <= run.text.size()) {
      const size_t end = std::min(run.text.find('\n', start), run.text.size());
      if (end > start) {
        engine::Color c = run.color;
        c.a *= item.color.a;
        const SDL_Color sdl = ToSdl(c);
        if (const TextCache::Rendered* text =
                texts_.Get(run.text.substr(start, end - start), size, sdl, TextCache::Align::Left)) {
          lines.back().pieces.push_back({text, sdl.a});
          lines.back().width += text->width;
          lines.back().height = std::max(lines.back().height, text->height);
        }
      }
      if (end == run.text.size()) break;
      lines.emplace_back();
      start = end + 1;
    }
  }
  int blockWidth = 0, blockHeight = 0;
  for (Line& line : lines) {
    // A line without pieces, such as a blank one, takes the font size as its height so that the
    // lines after it still move down.
    if (line.height == 0) line.height = size;
    blockWidth = std::max(blockWidth, line.width);
    blockHeight += line.height;
  }
  const engine::Rect& r = item.screenRect;
  const Vector2 topLeft = screen.ToRender({r.xMin(), r.yMax()});
  const float across = engine::ui::HorizontalFraction(item.alignment);
  const int left = static_cast<int>(std::lround(topLeft.x + (r.width - static_cast<float>(blockWidth)) * across));
  int y = static_cast<int>(std::lround(topLeft.y + (r.height - static_cast<float>(blockHeight)) *
                                                       engine::ui::VerticalFractionFromTop(item.alignment)));
  for (const Line& line : lines) {
    // A shorter line is shifted inside the block by the same fraction. In a rect of 300, a centred
    // block of 100 starts at 100, and a line of 60 in it at 120.
    int x = left + static_cast<int>(std::lround(static_cast<float>(blockWidth - line.width) * across));
    for (const Piece& piece : line.pieces) {
      SDL_Rect dst{x, y, piece.text->width, piece.text->height};
      SDL_SetTextureAlphaMod(piece.text->texture, piece.alpha);
      SDL_RenderCopy(renderer_, piece.text->texture, nullptr, &dst);
      x += piece.text->width;
    }
    y += line.height;
  }
  // By now y has moved down by the whole block, so taking blockHeight off gives its top again.
  const SDL_Rect dst{left, y - blockHeight, blockWidth, blockHeight};
  const SDL_Rect room{static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)),
                      static_cast<int>(std::lround(r.width)), static_cast<int>(std::lround(r.height))};
  // The whole text makes one record, in the item's colour and not the colours of its runs.
  drawn_.push_back({engine::ui::StripColorTags(item.text), dst, room, ToSdl(item.color), false, false});
}

// Turns n points into n - 2 triangles around point 0: five points give (0,1,2), (0,2,3), (0,3,4).
// The index list is a member so that its memory is used again from call to call.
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

// Settles where a name goes and paints its backing if it needs one. The letters are left to Draw,
// which copies them after the walkers.
void FrameDrawer::DrawLabel(const PendingLabel& label) {
  // Black or white, whichever stands out more from the quad.
  const float luminance = Luminance(label.color);
  // The two contrasts are equal at a luminance of about 0.18, above which black wins. A mid grey
  // of 0.5 has 0.214 and gets black, at about 5.3 against 4.0.
  const SDL_Color onQuad = Contrast(luminance, 0) >= Contrast(luminance, 1) ? kBlackInk : kWhiteInk;
  const TextCache::Rendered* text = texts_.Get(label.text, kLabelSize, onQuad, TextCache::Align::Center);
  if (!text) return;
  float cx = 0, cy = 0, x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const SDL_FPoint& p : label.corners) {
    cx += p.x / 4, cy += p.y / 4;
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  DrawnText drawn{label.text, {}, {}, onQuad, true, false};
  drawn.box = {static_cast<int>(std::lround(cx - static_cast<float>(text->width) / 2)),
               static_cast<int>(std::lround(cy - static_cast<float>(text->height) / 2)), text->width, text->height};
  const SDL_Rect& b = drawn.box;
  // On the quad only when the whole box is on it, with a pixel to spare, and
  // the quad hides what is behind it.
  const float l = static_cast<float>(b.x - 1), t = static_cast<float>(b.y - 1);
  const float r = static_cast<float>(b.x + b.w + 1), btm = static_cast<float>(b.y + b.h + 1);
  // The quad is convex, so four corners inside mean the whole box is inside.
  const bool fits = label.color.a >= 0.99f && InsideQuad(label.corners, l, t) && InsideQuad(label.corners, r, t) &&
                    InsideQuad(label.corners, r, btm) && InsideQuad(label.corners, l, btm);
  if (fits) {
    drawn.room = {static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                  static_cast<int>(std::ceil(x1) - std::floor(x0)), static_cast<int>(std::ceil(y1) - std::floor(y0))};
  } else {
    // A side's name is backed in the side's own colour, so the ink chosen against that colour
    // still stands out. Other names lie on the dark backing and need white.
    const SDL_Color ink = label.sideTinted ? onQuad : kWhiteInk;
    text = texts_.Get(label.text, kLabelSize, ink, TextCache::Align::Center);
    if (!text) return;
    drawn.ink = ink;
    drawn.backed = true;
    // This grows the box by the padding on both sides: letters of 40 by 14 get a backing of 46 by
    // 16.
    drawn.room = {b.x - kLabelPadX, b.y - kLabelPadY, b.w + 2 * kLabelPadX, b.h + 2 * kLabelPadY};
    const SDL_Color back =
        ToSdl(label.sideTinted ? Color(label.color.r, label.color.g, label.color.b, 1) : kLabelBacking);
    SDL_SetRenderDrawColor(renderer_, back.r, back.g, back.b, back.a);
    SDL_RenderFillRect(renderer_, &drawn.room);
  }
  labelInk_.push_back({text->texture, drawn.box});
  drawn_.push_back(std::move(drawn));
}

}  // namespace app
