/*
 * Builds the full-screen shop and controls what of the village shows behind it. CreateOn makes the
 * button, the panel and three pages, of which one shows at a time: the shop page is left empty for
 * others to fill, and BuildTreasurePage and BuildOffersPage fill the other two. The page buttons
 * call UIShopPanelSwitcher, whose events switch the pages. The shop opens through the
 * button-action hub; OnOpenPanel then hides the shop button and the groups registered with Cover,
 * and OnClosePanel brings them back.
 */
#include "game/scenes/village/VillageShopPanel.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/platform/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/data/container/GameDataContainer.h"
#include "game/interface/PurchasableItem.h"
#include "game/interface/ShopPanelManager.h"
#include "game/interface/UIBuyCurrencyButton.h"
#include "game/interface/UIBuyGemButton.h"
#include "game/interface/UIShopCurrencyWriter.h"
#include "game/interface/UIShopPanelSwitcher.h"
#include "game/interface/UITreasureOfferData.h"
#include "game/interface/UITreasurePanelManager.h"
#include "game/interface/services/UIWidgets.h"
#include "game/village/economy/VillageCurrencyManager.h"
#include "game/interface/UIOpenPanelButton.h"
#include "game/village/hubs/UIButtonActionManager.h"
#include "game/village/hubs/UIPanelEnum.h"

namespace Scenes {

using Global::Data::CurrencyType;
using InVillage::UIPanelEnum;

namespace {

const engine::Color kPanel = InGameUI::kPanelColor;
const engine::Color kInk = InGameUI::kPanelInk;
const engine::Color kButton = InGameUI::kPanelButton;
const engine::Color kCard{0.18f, 0.18f, 0.22f, 1};
const engine::Color kTrack{0.3f, 0.3f, 0.34f, 1};
const engine::Color kDim{0.72f, 0.7f, 0.64f, 1};

// The treasure page: a 900-wide view onto the authored gem offers and, after
// them, the storage fills, in cards of 180. With the authored three offers and
// six fills, the fills start at passLimit (0.75) of the scroll, so the
// resources button brings them to the left edge of the view.
constexpr float kViewWidth = 900;
constexpr float kViewHeight = 300;
constexpr float kCardWidth = 180;

// The cast is unchecked and relies on the object having been made by CreateUIObject.
engine::ui::RectTransform* Rect(engine::GameObject* go) {
  return static_cast<engine::ui::RectTransform*>(go->transform());
}

// The inset is the total taken off, not the amount per side: {20, 0} leaves 10 free on the left
// and 10 on the right when the pivot is centred.
void Stretch(engine::GameObject* go, engine::Vector2 inset = {0, 0}) {
  Rect(go)->setAnchorMin({0, 0});
  Rect(go)->setAnchorMax({1, 1});
  Rect(go)->setSizeDelta({-inset.x, -inset.y});
}

engine::ui::Text* MakeText(engine::Transform* parent, const std::string& name, const std::string& text, int size,
                           engine::Vector2 rectSize, engine::Vector2 at) {
  engine::GameObject* go = engine::ui::CreateUIObject(name, parent);
  Rect(go)->setSizeDelta(rectSize);
  Rect(go)->setAnchoredPosition(at);
  auto* label = go->AddComponent<engine::ui::Text>();
  label->text = text;
  label->fontSize = size;
  label->alignment = engine::ui::TextAnchor::MiddleCenter;
  label->color = kInk;
  label->raycastTarget = false;
  return label;
}

// A card of the treasure content, by its left edge at `x`.
engine::GameObject* MakeCard(engine::Transform* content, const std::string& name, float x, float width) {
  // x and width describe the slot, and the card stands 8 inside it on both sides. A slot of 180 at
  // x = 360 gives a card of 164 from 368 to 532, so neighbours are 16 apart.
  engine::GameObject* card = engine::ui::CreateUIObject(name, content);
  Rect(card)->setAnchorMin({0, 0.5f});
  Rect(card)->setAnchorMax({0, 0.5f});
  Rect(card)->setPivot({0, 0.5f});
  Rect(card)->setSizeDelta({width - 16, kViewHeight - 40});
  Rect(card)->setAnchoredPosition({x + 8, 0});
  card->AddComponent<engine::ui::Image>()->color = kCard;
  return card;
}

// A section button with its lit and unlit looks (only one shows).
engine::ui::Button* MakeSectionButton(engine::Transform* parent, const std::string& name, const std::string& label,
                                      engine::Vector2 at, engine::GameObject*& active, engine::GameObject*& inactive) {
  // The two reference parameters are the caller's own pointer fields, here those of the treasure
  // manager, and they are filled in below.
  engine::ui::Button* button = InGameUI::MakeLabelledButton(parent, name, label, {180, 36}, at, kButton);
  engine::GameObject* go = button->gameObject();
  // The tuples hold the addresses of those fields, so writing through look stores the new image in
  // the manager.
  for (auto [look, color, lookName] :
       {std::tuple{&active, kButton, "Active"}, std::tuple{&inactive, kDim, "Inactive"}}) {
    engine::GameObject* image = engine::ui::CreateUIObject(lookName, go->transform());
    Stretch(image);
    auto* img = image->AddComponent<engine::ui::Image>();
    img->color = color;
    img->raycastTarget = false;
    // Both go to index 0 in turn, so "Inactive", made second, ends up below "Active". Neither is
    // switched off here; that is left to the manager that receives them.
    image->transform()->SetSiblingIndex(0);  // under the label
    *look = image;
  }
  return button;
}

void BuildTreasurePage(engine::GameObject* page) {
  // Comes before the Load below, which asks for an asset of this type; keep the order.
  InGameUI::RegisterTreasureOfferDataType();
  const auto* offers =
      engine::Resources::Load<InGameUI::UITreasureOfferData>(InGameUI::UITreasureOfferPaths::TreasureOffersPath);
  // With no offers loaded, an empty set is used: the loops add no cards and passLimit has its
  // default, but the page is still complete. As this is a local, nothing may keep a pointer to it;
  // the cards copy the values they need.
  const InGameUI::UITreasureOfferData none;
  if (!offers) offers = &none;
  // Three offers give 3 * 180 = 540, which is also where the storage fills begin.
  const float gemsWidth = kCardWidth * static_cast<float>(offers->gemOffers.size());
  // Nine cards give 1620, so the content can scroll by 1620 - 900 = 720, and 540 / 720 is the 0.75
  // of passLimit. Changing the number of offers changes this ratio, so passLimit in the data has
  // to follow. The maximum keeps the content from being narrower than the view.
  const float contentWidth =
      std::max(kViewWidth, gemsWidth + kCardWidth * static_cast<float>(offers->storageFills.size()));

  MakeText(page->transform(), "TreasureTitle", "Treasure", 22, {400, 30}, {0, 190});
  auto* manager = page->AddComponent<InGameUI::UITreasurePanelManager>();
  manager->passLimit = offers->passLimit;
  engine::ui::Button* gemsButton = MakeSectionButton(page->transform(), "GemsButton", "Gems", {-100, 150},
                                                     manager->gemsButtonActiveImage, manager->gemsButtonDeActiveImage);
  engine::ui::Button* resourcesButton =
      MakeSectionButton(page->transform(), "ResourcesButton", "Resources", {100, 150},
                        manager->resourcesButtonActiveImage, manager->resourcesButtonDeActiveImage);

  // One object is the visible area, the mask that cuts off the cards and the holder of the
  // ScrollRect; the content is its child and moves under it.
  engine::GameObject* viewport = engine::ui::CreateUIObject("TreasureView", page->transform());
  Rect(viewport)->setSizeDelta({kViewWidth, kViewHeight});
  Rect(viewport)->setAnchoredPosition({0, -20});
  viewport->AddComponent<engine::ui::Image>()->color = kTrack;  // takes the drags
  viewport->AddComponent<engine::ui::RectMask>();
  engine::GameObject* content = engine::ui::CreateUIObject("TreasureContent", viewport->transform());
  // Fixed to the view's left edge and stretched to its height, with the pivot on the left: the
  // width is therefore the real contentWidth, extra cards extend it to the right, and it starts at
  // the first gem offer.
  Rect(content)->setAnchorMin({0, 0});
  Rect(content)->setAnchorMax({0, 1});
  Rect(content)->setPivot({0, 0.5f});
  Rect(content)->setSizeDelta({contentWidth, 0});
  auto* scroll = viewport->AddComponent<engine::ui::ScrollRect>();
  scroll->viewport = Rect(viewport);
  scroll->content = Rect(content);

  engine::GameObject* barObject = engine::ui::CreateUIObject("TreasureScrollbar", page->transform());
  Rect(barObject)->setSizeDelta({kViewWidth, 14});
  // The view's lower edge lies at -20 - 150 = -170. The bar's centre is 16 below it, at -186, and
  // its 14 units of height leave a gap of 9.
  Rect(barObject)->setAnchoredPosition({0, -20 - kViewHeight / 2 - 16});
  barObject->AddComponent<engine::ui::Image>()->color = kTrack;
  auto* bar = barObject->AddComponent<engine::ui::Scrollbar>();
  engine::GameObject* handle = engine::ui::CreateUIObject("Handle", barObject->transform());
  auto* handleImage = handle->AddComponent<engine::ui::Image>();
  handleImage->color = kButton;
  handleImage->raycastTarget = false;
  // Set before the bar is joined to the scroll view below, so the bar has its handle by then.
  bar->handleRect = Rect(handle);
  scroll->SetHorizontalScrollbar(bar);
  manager->scrollRect = scroll;
  // The captured manager sits on the page that also holds these buttons, so the handlers and their
  // target are destroyed together.
  gemsButton->onClick.Set([manager] { manager->OnClickGemsButton(); });
  resourcesButton->onClick.Set([manager] { manager->OnClickResourcesButton(); });

  // The gem offers (free: no payment is taken for them).
  float x = 0;
  for (const InGameUI::UIGemOfferData& offer : offers->gemOffers) {
    engine::GameObject* card = MakeCard(content->transform(), "GemOffer" + std::to_string(offer.reward), x, kCardWidth);
    auto* buy = card->AddComponent<InGameUI::UIBuyGemButton>();
    // Copied into the card, so buying no longer depends on the loaded offers.
    buy->price = offer.price;
    buy->reward = offer.reward;
    // Created empty, like the button's label below; the buy component holds both texts and so can
    // write the reward and the price.
    buy->rewardText = MakeText(card->transform(), "Reward", "", 22, {160, 30}, {0, 60});
    MakeText(card->transform(), "Gems", "Gems", 16, {160, 24}, {0, 30});
    engine::ui::Button* button =
        InGameUI::MakeLabelledButton(card->transform(), "BuyButton", "", {140, 40}, {0, -70}, kButton);
    // The button's label doubles as the price, found as the text among its children.
    buy->priceText = button->GetComponentInChildren<engine::ui::Text>();
    button->onClick.Set([buy] { buy->Buy(); });
    x += kCardWidth;
  }

  // The storage fills, from passLimit of the scroll on.
  x = gemsWidth;
  const float fillWidth = kCardWidth;
  for (const InGameUI::UIStorageFillOfferData& fill : offers->storageFills) {
    // Two currencies are expected here: whatever isn't Gold is labelled Elixir.
    const std::string currency = fill.currencyType == CurrencyType::Gold ? "Gold" : "Elixir";
    // Rounded, not cut off, because a fraction times 100 can land just under the whole number in
    // floating point; 0.1 gives "10%".
    const std::string percent = std::to_string(static_cast<int>(std::lround(fill.rewardPercentage * 100))) + "%";
    engine::GameObject* card = MakeCard(content->transform(), currency + "Fill" + percent, x, fillWidth);
    MakeText(card->transform(), "Share", percent, 22, {fillWidth - 30, 30}, {0, 60});
    MakeText(card->transform(), "Of", currency + " storage", 16, {fillWidth - 30, 24}, {0, 30});
    MakeText(card->transform(), "Gems", "gems", 14, {fillWidth - 30, 20}, {0, -30});
    auto* buy = card->AddComponent<InGameUI::UIBuyCurrencyButton>();
    buy->currencyType = fill.currencyType;
    // The component keeps the exact fraction; the rounded percentage is used just for the text and
    // the card's name.
    buy->rewardPercentage = fill.rewardPercentage;
    buy->price = fill.price;
    engine::ui::Button* button =
        InGameUI::MakeLabelledButton(card->transform(), "BuyButton", "", {fillWidth - 50, 40}, {0, -70}, kButton);
    buy->priceText = button->GetComponentInChildren<engine::ui::Text>();
    button->onClick.Set([buy] { buy->Buy(); });
    x += fillWidth;
  }
}

// The store packs, as the data's products.
void BuildOffersPage(engine::GameObject* page) {
  MakeText(page->transform(), "OffersTitle", "Offers", 22, {400, 30}, {0, 190});
  // The id goes to PurchasableItem, while the title is plain text on the card. Changing an amount
  // in the title changes what players read, not what the product gives.
  struct Pack {
    const char* id;
    const char* title;
  };
  const Pack packs[] = {{"gems_small", "80 Gems"},
                        {"gems_medium", "500 Gems"},
                        {"gems_large", "1200 Gems"},
                        {"gold_pack", "5000 Gold"},
                        {"starter_pack", "250 Gems + 2000 Gold"}};
  // Centres the row: five cards stand at -470, -235, 0, 235 and 470, and their 220 units of width
  // leave 15 between them. With another number of packs, start at -(n - 1) / 2 * 235.
  float x = -2 * 235;
  for (const Pack& pack : packs) {
    engine::GameObject* card = engine::ui::CreateUIObject(std::string("Pack_") + pack.id, page->transform());
    Rect(card)->setSizeDelta({220, 260});
    Rect(card)->setAnchoredPosition({x, -10});
    card->AddComponent<engine::ui::Image>()->color = kCard;
    MakeText(card->transform(), "Title", pack.title, 16, {210, 50}, {0, 80});
    auto* item = card->AddComponent<InGameUI::PurchasableItem>();
    item->productID = pack.id;
    item->canvasGroup = card->AddComponent<engine::ui::CanvasGroup>();
    // Blank until a price is written to it.
    item->priceText = MakeText(card->transform(), "Price", " ", 20, {210, 30}, {0, 10});
    item->purchaseButton =
        InGameUI::MakeLabelledButton(card->transform(), "BuyButton", "Buy", {130, 40}, {0, -80}, kButton);
    x += 235;
  }
  // Added last, when the cards with their PurchasableItem are already under the page.
  page->AddComponent<InGameUI::ShopPanelManager>();
}

// The shop's own gold, elixir and gems along the panel's top-left.
void BuildCurrencyStrip(engine::GameObject* panel) {
  // A child of the panel, not of a page, so the amounts stay in view while the pages change.
  engine::GameObject* strip = engine::ui::CreateUIObject("ShopCurrencies", panel->transform());
  Rect(strip)->setAnchorMin({0, 1});
  Rect(strip)->setAnchorMax({0, 1});
  Rect(strip)->setPivot({0, 1});
  Rect(strip)->setSizeDelta({420, 36});
  Rect(strip)->setAnchoredPosition({12, -12});
  auto* writer = strip->AddComponent<InGameUI::UIShopCurrencyWriter>();
  // An entry points at the writer's own lists, so the loop below fills the writer directly, with
  // one icon and one text per currency. The caption's transform is what is registered as the icon.
  struct Item {
    const char* name;
    const char* caption;
    std::vector<engine::ui::Text*>* texts;
    std::vector<engine::Transform*>* icons;
  };
  const Item items[] = {{"Gold", "Gold", &writer->goldTexts, &writer->goldIcons},
                        {"Elixir", "Elixir", &writer->elixirTexts, &writer->elixirIcons},
                        {"Gems", "Gems", &writer->gemTexts, &writer->gemIcons}};
  // Columns are 140 wide and touch: a caption covers x - 60 to x and its amount x to x + 80, so
  // the one at x = -140 ends at -60, where the next begins.
  float x = -140;
  for (const Item& item : items) {
    engine::ui::Text* caption =
        MakeText(strip->transform(), std::string(item.name) + "Caption", item.caption, 16, {60, 30}, {x - 30, 0});
    item.icons->push_back(caption->transform());
    item.texts->push_back(
        MakeText(strip->transform(), std::string(item.name) + "Amount", "0", 18, {80, 30}, {x + 40, 0}));
    x += 140;
  }
}

}  // namespace

void VillageShopPanel::Awake() {
  // Needs closeButton to be assigned before Awake runs; without it the handler is not bound.
  if (closeButton) _closeClick = closeButton->onClick.Add([this] { ClosePanel(); });
}

void VillageShopPanel::Open() {
  // Hides nothing by itself. That happens in OnOpenPanel, so this call and the shop button lead to
  // the same result.
  if (_actionManager) _actionManager->OnPanelOpenButtonClick.Invoke(UIPanelEnum::Shop);
}

void VillageShopPanel::Close() { ClosePanel(); }

void VillageShopPanel::OnOpenPanel() { SetCoveredShown(false); }

void VillageShopPanel::OnClosePanel() { SetCoveredShown(true); }

// The shop button is deactivated, but the covered groups are just made invisible and deaf to
// input, so their objects stay active and their scripts can go on running. Showing sets fixed
// values, so a group that had another alpha before doesn't get it back. The groups are used
// without a check and must outlive their place in the list.
void VillageShopPanel::SetCoveredShown(bool shown) {
  if (shopButton) shopButton->gameObject()->SetActive(shown);
  for (engine::ui::CanvasGroup* group : covered) {
    group->alpha = shown ? 1.0f : 0.0f;
    group->blocksRaycasts = shown;
    group->interactable = shown;
  }
}

// Reuses a group that is already there, so the object doesn't get a second one. Covering the same
// object twice merely sets the same values twice. An object added while the shop is open stays
// visible until the next opening.
void VillageShopPanel::Cover(engine::GameObject* go) {
  auto* group = go->GetComponent<engine::ui::CanvasGroup>();
  covered.push_back(group ? group : go->AddComponent<engine::ui::CanvasGroup>());
}

bool VillageShopPanel::IsOpen() const { return panel && panel->activeSelf(); }

VillageShopPanel* VillageShopPanel::CreateOn(engine::GameObject* canvas) {
  engine::GameObject* root = engine::ui::CreateUIObject("Shop", canvas->transform());
  Stretch(root);
  auto* manager = root->AddComponent<VillageShopPanel>();
  // Has to match the type given to the shop button below and the one Open() sends.
  manager->panelType = UIPanelEnum::Shop;

  // Left of the Settings button (110 wide, 12 from the edge).
  manager->shopButton =
      InGameUI::MakeLabelledButton(root->transform(), "ShopButton", "Shop", {110, 36}, {0, 0}, kButton);
  InGameUI::UIOpenPanelButton::AddTo(manager->shopButton, UIPanelEnum::Shop);
  // 12 from the edge, 110 for the Settings button and a gap of 10 make 132.
  InGameUI::PinToCorner(manager->shopButton, {1, 1}, {-132, -12});

  engine::GameObject* panel = engine::ui::CreateUIObject("ShopPanel", root->transform());
  // Created after the shop button, so as the later sibling it is drawn above it.
  Stretch(panel);
  panel->AddComponent<engine::ui::Image>()->color = kPanel;  // covers the village and takes its clicks
  manager->panel = panel;
  manager->closeButton =
      InGameUI::MakeLabelledButton(panel->transform(), "CloseButton", "Close", {110, 36}, {0, 0}, kButton);
  InGameUI::PinToCorner(manager->closeButton, {1, 1}, {-12, -12});

  // The page buttons along the top.
  auto* switcher = panel->AddComponent<InGameUI::UIShopPanelSwitcher>();
  struct PageButton {
    const char* name;
    const char* label;
    void (InGameUI::UIShopPanelSwitcher::*click)();
  };
  const PageButton pageButtons[] = {
      {"ShopPageButton", "Shop", &InGameUI::UIShopPanelSwitcher::OnShopButtonClick},
      {"TreasurePageButton", "Treasure", &InGameUI::UIShopPanelSwitcher::OnTreasureButtonClick},
      {"OffersPageButton", "Offers", &InGameUI::UIShopPanelSwitcher::OnOffersButtonClick}};
  // Three buttons of 120 at -130, 0 and 130 leave gaps of 10 and are centred as a group.
  float x = -130;
  for (const PageButton& b : pageButtons) {
    engine::ui::Button* button =
        InGameUI::MakeLabelledButton(panel->transform(), b.name, b.label, {120, 36}, {0, 0}, kButton);
    auto* rect = Rect(button->gameObject());
    rect->setAnchorMin({0.5f, 1});
    rect->setAnchorMax({0.5f, 1});
    rect->setPivot({0.5f, 1});
    rect->setAnchoredPosition({x, -12});
    // The member pointer is copied into the handler, since the table it comes from is a local that
    // is gone when a click arrives.
    button->onClick.Set([switcher, click = b.click] { (switcher->*click)(); });
    x += 130;
  }

  // The pages fill the panel below the buttons; one shows at a time.
  engine::GameObject* pages[3];
  // The order is fixed: 0 is the shop, 1 the treasure and 2 the offers, and both the builders and
  // showOnly below depend on it.
  const char* pageNames[] = {"ShopPage", "TreasurePage", "OffersPage"};
  for (int i = 0; i < 3; ++i) {
    pages[i] = engine::ui::CreateUIObject(pageNames[i], panel->transform());
    Rect(pages[i])->setAnchorMin({0, 0});
    Rect(pages[i])->setAnchorMax({1, 1});
    // Taking 60 off the height and moving the centre down by 30 frees the space at the top alone.
    // The page buttons end at 12 + 36 = 48, so 12 units stay between them and the page.
    Rect(pages[i])->setSizeDelta({0, -60});
    Rect(pages[i])->setAnchoredPosition({0, -30});
  }
  // No builder here puts anything on this page; this pointer is how other code reaches it.
  manager->shopPage = pages[0]->transform();
  BuildCurrencyStrip(panel);
  BuildTreasurePage(pages[1]);
  BuildOffersPage(pages[2]);
  // The handlers live in the switcher and may be called when a page is already destroyed, so they
  // hold weak references, checked before use. The references are copies, so nothing depends on the
  // local pages array after CreateOn returns.
  auto showOnly = [shop = engine::WeakRef<engine::GameObject>(pages[0]),
                   treasure = engine::WeakRef<engine::GameObject>(pages[1]),
                   offers = engine::WeakRef<engine::GameObject>(pages[2])](int shown) {
    const engine::WeakRef<engine::GameObject>* all[] = {&shop, &treasure, &offers};
    for (int i = 0; i < 3; ++i)
      if (all[i]->usable()) (*all[i])->SetActive(i == shown);
  };
  switcher->onOpenShopPanel.Set([showOnly] { showOnly(0); });
  switcher->onOpenTreasurePanel.Set([showOnly] { showOnly(1); });
  switcher->onOpenOffersPanel.Set([showOnly] { showOnly(2); });
  // Leaves exactly the shop page active before the panel is hidden, so that the first opening
  // doesn't show three pages on top of each other.
  showOnly(0);
  panel->SetActive(false);
  return manager;
}

}  // namespace Scenes
