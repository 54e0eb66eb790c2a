/*
 * Builds a temporary tree of sorting nodes and flattens it into the draw list. CollectSprites
 * walks the loaded objects, copies each drawable renderer into an item and hangs a leaf for it
 * below the nodes of its enclosing sorting groups. Flatten then sorts one level at a time and
 * appends the items depth first. Leaves refer to items by index, so the item list must not be
 * reordered before Flatten has run.
 */
#include "engine/render/RenderList.h"

#include <algorithm>
#include <memory>
#include <tuple>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LoadedRoots.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"

namespace engine::render {
namespace {

// A renderer, or a sorting group with what sorts inside it.
struct SortNode {
  int layer = 0;
  int order = 0;
  float distance = 0;
  // Creation number, the last sort key: std::sort is not stable, so without it full ties could
  // come out in any order.
  size_t seq = 0;
  // A node left at -1 is a group, and Flatten puts its children in its place.
  int item = -1;  // index into the items, for a renderer
  std::vector<SortNode*> children;
};

void Flatten(std::vector<SortNode*>& nodes, const std::vector<SpriteDrawItem>& items,
             std::vector<SpriteDrawItem>& out) {
  std::sort(nodes.begin(), nodes.end(), [](const SortNode* a, const SortNode* b) {
    // Distance is negated so that farther comes first: with equal layer and order, distances 10
    // and 4 compare as -10 < -4, and the one at 10 is drawn first.
    return std::make_tuple(a->layer, a->order, -a->distance, a->seq) <
           std::make_tuple(b->layer, b->order, -b->distance, b->seq);
  });
  for (SortNode* n : nodes) {
    if (n->item >= 0)
      out.push_back(items[static_cast<size_t>(n->item)]);
    else
      Flatten(n->children, items, out);
  }
}

}  // namespace

std::vector<SpriteDrawItem> CollectSprites(const Camera& camera) {
  const Vector3 camPos = camera.transform()->position();
  const Vector3 camForward = camera.transform()->forward();
  // Depth along the view direction, not straight-line distance: a sprite 10 ahead and 3 to the
  // side counts as 10.
  auto distance = [&](const Transform* t) { return Vector3::Dot(t->position() - camPos, camForward); };

  std::vector<SpriteDrawItem> items;
  // Owns the nodes until the function returns. The tree links them by raw pointer, and unique_ptr
  // keeps those addresses valid while this vector grows.
  std::vector<std::unique_ptr<SortNode>> nodes;
  std::unordered_map<const SortingGroup*, SortNode*> groupNodes;
  std::vector<SortNode*> top;
  auto newNode = [&](int layer, int order, float dist) {
    nodes.push_back(std::make_unique<SortNode>(SortNode{layer, order, dist, nodes.size(), -1, {}}));
    return nodes.back().get();
  };

  for (GameObject* root : LoadedRootObjects()) {
    root->Walk(false, [&](const GameObject& go) {
      // The camera draws only the layers of its culling mask.
      if (!camera.SeesLayer(go.layer)) return true;
      for (SpriteRenderer* r : go.GetComponents<SpriteRenderer>()) {
        if (!r->enabled() || !r->sprite) continue;
        const Sprite& s = *r->sprite;
        const Transform* t = go.transform();
        SpriteDrawItem item;
        item.renderer = r;
        item.spriteName = s.name();
        item.imagePath = s.imagePath;
        item.size = r->drawMode == SpriteDrawMode::Simple ? s.size : r->size;
        item.pivot = s.pivot;
        item.drawMode = r->drawMode;
        item.position = t->position();
        item.scale = t->lossyScale();
        item.rotation = t->rotation();
        item.color = r->color;
        item.flipX = r->flipX;
        item.flipY = r->flipY;
        item.sortingLayer = SortingLayers::IndexOf(r->sortingLayerName);
        item.sortingOrder = r->sortingOrder;

        // Enclosing groups, outermost first.
        std::vector<const SortingGroup*> groups;
        // Climbs from the object itself to its root and inserts at the front, which leaves the
        // outermost group first. Of two groups on one object, the later component becomes the
        // outer one.
        for (const GameObject* g = &go; g; g = g->parentObject())
          for (SortingGroup* sg : g->GetComponents<SortingGroup>())
            if (sg->enabled()) groups.insert(groups.begin(), sg);
        std::vector<SortNode*>* level = &top;
        for (const SortingGroup* sg : groups) {
          // The lookup inserts a null on first sight, so a group gets one node, shared by all the
          // renderers under it. A group with nothing to draw never gets one.
          SortNode*& n = groupNodes[sg];
          if (!n) {
            n = newNode(SortingLayers::IndexOf(sg->sortingLayerName), sg->sortingOrder,
                        distance(sg->gameObject()->transform()));
            level->push_back(n);
          }
          level = &n->children;
        }
        SortNode* leaf = newNode(item.sortingLayer, item.sortingOrder, distance(t));
        // Must be read before the push_back below, while size() is still the index this item is
        // about to take.
        leaf->item = static_cast<int>(items.size());
        level->push_back(leaf);
        items.push_back(std::move(item));
      }
      return true;
    });
  }

  std::vector<SpriteDrawItem> out;
  out.reserve(items.size());
  Flatten(top, items, out);
  return out;
}

}  // namespace engine::render
