/*
 * Turns the graphics from CollectGraphics into flat draw items, in the same order. Each one gets
 * its faded colour, then its Image or Text settings, then four corners on the screen, and last a
 * clip rectangle if a mask applies. A graphic drops out as soon as a step rules it out: no main
 * camera for world space, no alpha left, neither an Image nor a Text, a corner outside the
 * camera's depth range, or a place wholly outside its mask.
 */
#include "engine/ui/DrawList.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicWalk.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

// The part of the rect a sprite fills when it keeps its proportions.
Rect FitAspect(Rect r, Vector2 pivot, Vector2 spriteSize) {
  if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.width <= 0 || r.height <= 0) return r;
  float spriteAspect = spriteSize.x / spriteSize.y;
  // A 200x100 sprite in a 100x100 rect has aspect 2 against 1, so the height becomes 50 and a
  // pivot of 0.5 moves y by 25, which centres it.
  if (spriteAspect > r.width / r.height) {
    float h = r.width / spriteAspect;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  } else {
    float w = r.height * spriteAspect;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  }
  return r;
}

}  // namespace

std::vector<UIDrawItem> CollectDrawList() {
  std::vector<UIDrawItem> out;
  const Camera* camera = Camera::main();
  for (const GraphicEntry& e : CollectGraphics()) {
    const bool worldSpace = e.canvas->isWorldSpace();
    if (worldSpace && !camera) continue;
    Color color = e.graphic->color;
    color.a *= e.alpha;
    if (color.a <= 0) continue;

    UIDrawItem item;
    item.graphic = e.graphic;
    item.color = color;
    item.canvasSortingOrder = e.canvas->sortingOrder;
    Rect local = e.rect->rect();

    if (auto* image = dynamic_cast<const Image*>(e.graphic)) {
      item.kind = UIDrawItem::Kind::Image;
      if (image->sprite) {
        item.spriteName = image->sprite->name();
        item.imagePath = image->sprite->imagePath;
        if (image->preserveAspect) local = FitAspect(local, e.rect->pivot(), image->sprite->size);
      }
      item.imageType = image->type;
      item.fillMethod = image->fillMethod;
      item.fillOrigin = image->fillOrigin;
      item.fillAmount = image->fillAmount();
      item.grayScale = image->IsGrayScale();
    } else if (auto* text = dynamic_cast<const Text*>(e.graphic)) {
      item.kind = UIDrawItem::Kind::Text;
      item.text = text->text;
      // Holds for screen space, where world units are pixels; world-space text replaces it below.
      item.fontSize = static_cast<float>(text->fontSize) * e.rect->lossyScale().y;
      item.alignment = text->alignment;
    } else {
      continue;
    }

    // Bottom left, top left, top right, bottom right: the text size below needs corners 0 and 1 to
    // span the left edge.
    const Vector3 world[4] = {e.rect->TransformPoint({local.xMin(), local.yMin(), 0}),
                              e.rect->TransformPoint({local.xMin(), local.yMax(), 0}),
                              e.rect->TransformPoint({local.xMax(), local.yMax(), 0}),
                              e.rect->TransformPoint({local.xMax(), local.yMin(), 0})};
    if (worldSpace) {
      item.worldSpace = true;
      // One corner outside the near..far range drops the whole item. The loop stops there, and the
      // corners it left unset are not used.
      bool seen = true;
      for (int i = 0; i < 4 && seen; ++i) {
        const Vector3 p = camera->WorldToScreenPoint(world[i]);
        // Behind the camera a perspective projection turns over.
        seen = p.z >= camera->nearClipPlane && p.z <= camera->farClipPlane;
        item.corners[static_cast<size_t>(i)] = Vector2(p);
        item.worldCorners[static_cast<size_t>(i)] = world[i];
      }
      if (!seen) continue;
      // A text's size follows the height its rect shows at on the screen.
      if (item.kind == UIDrawItem::Kind::Text) {
        // A font size of 20 in a rect 50 high whose left edge covers 100 pixels gives 40; a rect
        // without height gives 0 instead of a division by zero.
        const float h = e.rect->rect().height;
        item.fontSize = h > 0 ? static_cast<float>(static_cast<const Text*>(e.graphic)->fontSize) *
                                    (item.corners[1] - item.corners[0]).magnitude() / h
                              : 0;
      }
    } else {
      for (int i = 0; i < 4; ++i) item.corners[static_cast<size_t>(i)] = Vector2(world[i]);
    }
    // Takes the extremes of all four corners, since in a turned rect corner 0 need not be the
    // lowest or leftmost.
    float x0 = item.corners[0].x, x1 = x0, y0 = item.corners[0].y, y1 = y0;
    for (const Vector2& c : item.corners) {
      x0 = std::min(x0, c.x);
      x1 = std::max(x1, c.x);
      y0 = std::min(y0, c.y);
      y1 = std::max(y1, c.y);
    }
    item.screenRect = {x0, y0, x1 - x0, y1 - y0};
    if (e.clip) {
      Vector2 c[4];
      // If the mask's corners cannot be had, the graphic is left out rather than drawn unclipped.
      if (!ScreenCorners(*e.clip, e.canvas, c)) continue;
      float cx0 = c[0].x, cx1 = cx0, cy0 = c[0].y, cy1 = cy0;
      for (const Vector2& p : c) {
        cx0 = std::min(cx0, p.x);
        cx1 = std::max(cx1, p.x);
        cy0 = std::min(cy0, p.y);
        cy1 = std::max(cy1, p.y);
      }
      // Wholly outside the mask: not drawn at all.
      if (x1 <= cx0 || x0 >= cx1 || y1 <= cy0 || y0 >= cy1) continue;
      item.clipped = true;
      item.clipRect = {cx0, cy0, cx1 - cx0, cy1 - cy0};
    }
    out.push_back(std::move(item));
  }
  return out;
}

}  // namespace engine::ui
