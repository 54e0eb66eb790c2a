// A small scene for the front end and the runner: a main camera, three
// sprite renderers without pictures, and a canvas with a red box at the
// bottom-left and a text. Also a temporary folder and pixel helpers.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/TempFolder.h"

namespace apptest {

using namespace engine;

inline const Color kBackground{0.1f, 0.2f, 0.3f, 1};
inline const Color kBoxColor{1, 0, 0, 1};
// The box in engine screen pixels (origin bottom-left).
inline const Rect kBox{20, 16, 60, 40};

inline ui::RectTransform* RT(GameObject* go) { return dynamic_cast<ui::RectTransform*>(go->transform()); }

// A UI object placed by its bottom-left corner at r, in the parent's pixels.
inline GameObject* MakeBox(GameObject* parent, Rect r, const std::string& name) {
  GameObject* go = ui::CreateUIObject(name, parent->transform());
  ui::RectTransform* rt = RT(go);
  rt->setAnchorMin({0, 0});
  rt->setAnchorMax({0, 0});
  rt->setPivot({0, 0});
  rt->setSizeDelta({r.width, r.height});
  rt->setAnchoredPosition({r.x, r.y});
  return go;
}

inline Camera* MakeCamera() {
  GameObject* go = GameObject::Create("Main Camera");
  go->tag = "MainCamera";
  go->transform()->setPosition({0, 0, -10});
  auto* camera = go->AddComponent<Camera>();
  camera->orthographicSize = 5;
  camera->backgroundColor = kBackground;
  return camera;
}

inline SpriteRenderer* MakeSprite(const std::string& name, Vector3 position, float scale = 1) {
  GameObject* go = GameObject::Create(name);
  go->transform()->setPosition(position);
  go->transform()->setLocalScale({scale, scale, 1});
  auto* r = go->AddComponent<SpriteRenderer>();
  r->sprite = Sprite::Get(name);
  r->sprite->size = {1, 1};
  r->sprite->pivot = {0.5f, 0.5f};
  r->sprite->imagePath.clear();
  return r;
}

inline GameObject* MakeCanvas() {
  GameObject* go = ui::CreateUIObject("Canvas");
  go->AddComponent<ui::Canvas>();
  return go;
}

// The whole test scene, built into the scene being loaded.
inline void BuildTestScene(Scene&) {
  MakeCamera();
  MakeSprite("app-test-house", {-3, 0, 0}, 2);
  MakeSprite("app-test-tower", {0, 2, 0}, 2);
  MakeSprite("app-test-well", {3, -1, 0}, 1.5f);
  GameObject* canvas = MakeCanvas();
  MakeBox(canvas, kBox, "Box")->AddComponent<ui::Image>()->color = kBoxColor;
  auto* text = MakeBox(canvas, {100, 16, 200, 40}, "Label")->AddComponent<ui::Text>();
  text->text = "Gold 1200";
  text->fontSize = 24;
  text->color = Color::white();
}

// A fresh folder for one test, removed after it; the paths are reset too.
class TempDir : public TempFolder {
 public:
  ~TempDir() { engine::Paths::Reset(); }
};

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

inline Rgb ToRgb(Color c) {
  auto ch = [](float v) { return static_cast<int>(std::lround(Mathf::Clamp01(v) * 255)); };
  return {ch(c.r), ch(c.g), ch(c.b)};
}

// Colours close enough for a renderer's rounding.
inline bool Near(Rgb a, Rgb b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// A pixel of a surface, by SDL row (0 at the top).
inline Rgb PixelAt(SDL_Surface* surface, int x, int y) {
  Uint32 value = 0;
  const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
  const int bpp = surface->format->BytesPerPixel;
  SDL_memcpy(&value, row + x * bpp, static_cast<size_t>(bpp));
  Uint8 r = 0, g = 0, b = 0;
  SDL_GetRGB(value, surface->format, &r, &g, &b);
  return {r, g, b};
}

// A pixel by engine screen coordinates (origin bottom-left).
inline Rgb EnginePixel(SDL_Surface* surface, int x, int y) { return PixelAt(surface, x, surface->h - 1 - y); }

}  // namespace apptest
