/*
 * A local store that queues initialisations and purchases and settles them in a later frame's
 * Tasks phase. An initialisation loads the products and then the unconfirmed transactions, reports
 * its result, and reports those transactions again. A purchase is written to the transaction file
 * before handlers hear of it, and stays there until ConfirmPendingPurchase removes it. Products
 * are held by pointer and never removed, so the addresses given out in transactions and lookups
 * stay good.
 */
#include "engine/billing/BillingService.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <vector>

#include "engine/core/Console.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Json.h"
#include "engine/platform/Paths.h"

namespace engine::billing {

namespace {
// 1 << 20 is 1,048,576 bytes, the limit passed when reading either file.
constexpr uint64_t kMaxFileBytes = 1 << 20;

// The array under `key`; null when it is absent or not an array.
const Json* ListOf(const Json& obj, const char* key) {
  // A parent that is not an object is an error, while a missing list merely gives null.
  if (!obj.is_object()) throw ParseError("Expected a JSON object");
  auto it = obj.find(key);
  return it != obj.end() && it->is_array() ? &*it : nullptr;
}

std::string PriceText(double value, const std::string& code) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  return std::string(buffer) + " " + code;
}
}  // namespace

BillingService::BillingService() {
  // Work asked for during a frame (or between frames) is due from the next
  // frame on: each request is stamped with the frame it was made in.
  frameStart_ = Application::Current().AddFrameHook(FramePhase::Input, [this] { ++frame_; });
  // A request made during the Update phase of frame 5 is stamped 5; OnFrame skips it in that
  // frame's Tasks phase and takes it in frame 6.
  frameHook_ = Application::Current().AddFrameHook(FramePhase::Tasks, [this] { OnFrame(); });
}

BillingService::~BillingService() = default;

BillingService& BillingService::Current() { return Application::Current().Service<BillingService>(); }

std::filesystem::path BillingService::ProductsFile() const {
  return productsFile_.empty() ? Paths::dataPath() / "Store" / "StoreProducts.json" : productsFile_;
}

std::filesystem::path BillingService::TransactionsFile() const {
  return transactionsFile_.empty() ? Paths::persistentDataPath() / "StoreTransactions.json" : transactionsFile_;
}

// The test error is copied now, so changing it later affects only later requests.
void BillingService::InitializeStore() { initRequests_.push_back({frame_, initializeError_}); }

const Product* BillingService::GetProductById(const std::string& id) const {
  if (!initialized_) return nullptr;
  for (const auto& p : products_)
    if (p->id == id && p->active) return p.get();
  return nullptr;
}

bool BillingService::IsProductPurchased(const Product& product) const {
  (void)product;
  return false;
}

void BillingService::BuyProduct(const Product& product) {
  // The id joins the clock's milliseconds and a running number, such as local-1700000000000-7, so
  // two purchases within one millisecond still differ.
  Pending p{"local-" +
                std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count()) +
                "-" + std::to_string(nextNumber_++),
            product.id};
  // Already marked Failed, this passes through OnFrame without being recorded in the transaction
  // file.
  if (purchaseFailure_) {
    completions_.push_back({frame_, Describe(p, TransactionState::Failed, *purchaseFailure_)});
    return;
  }
  Transaction t = Describe(p, TransactionState::Purchased);
  // Purchasing is the mark by which OnFrame knows that the transaction still has to be recorded.
  t.state = TransactionState::Purchasing;  // becomes Purchased when it completes
  completions_.push_back({frame_, std::move(t)});
}

void BillingService::ConfirmPendingPurchase(const std::string& transactionId) {
  for (auto it = unconfirmed_.begin(); it != unconfirmed_.end(); ++it)
    if (it->id == transactionId) {
      unconfirmed_.erase(it);
      // The file is rewritten only when an id matched; erasing keeps the others oldest first.
      SaveTransactions();
      return;
    }
}

std::vector<std::string> BillingService::PendingTransactionIds() const {
  std::vector<std::string> ids;
  for (const Pending& p : unconfirmed_) ids.push_back(p.id);
  return ids;
}

Transaction BillingService::Describe(const Pending& p, TransactionState state, std::string error) const {
  Transaction t;
  t.id = p.id;
  t.productId = p.productId;
  // Inactive products match too, so an old transaction still finds its product after that product
  // has left the file.
  for (const auto& product : products_)
    if (product->id == p.productId) t.product = product.get();
  t.state = state;
  t.error = std::move(error);
  return t;
}

void BillingService::LoadProducts() {
  const Json json = Json::parse(FileSystem::ReadAllText(ProductsFile(), kMaxFileBytes));
  // Everything is parsed into this list first, so a bad entry throws before products_ is touched.
  std::vector<Product> products;
  const Json* list = ListOf(json, "products");
  if (list)
    for (const Json& entry : *list) {
      Product p;
      json::ReadRequired(entry, "id", p.id);
      // The store id is the default; a platformId in the entry replaces it.
      p.platformId = p.id;
      json::Read(entry, "platformId", p.platformId);
      json::ReadRequired(entry, "price", p.price.value);
      json::ReadRequired(entry, "currencyCode", p.price.currencyCode);
      json::Read(entry, "active", p.active);
      p.price.text = PriceText(p.price.value, p.price.currencyCode);
      if (const Json* payouts = ListOf(entry, "payouts"); payouts)
        for (const Json& po : *payouts) {
          Payout payout;
          json::ReadRequired(po, "variant", payout.variant);
          json::ReadRequired(po, "quantity", payout.quantity);
          p.payouts.push_back(std::move(payout));
        }
      products.push_back(std::move(p));
    }
  // In place, so that the products handed out stay valid.
  for (auto& old : products_) old->active = false;
  // With A and B held and a file listing B and C, A stays inactive, B is overwritten at its
  // address and C is appended. If an id appears twice, the later entry wins.
  for (Product& p : products) {
    auto same = std::find_if(products_.begin(), products_.end(), [&](const auto& old) { return old->id == p.id; });
    if (same != products_.end())
      **same = std::move(p);
    else
      products_.push_back(std::make_unique<Product>(std::move(p)));
  }
}

void BillingService::LoadTransactions() {
  // Rebuilt from the file each time, so initialising again does not double the entries; with no
  // file the list is simply empty.
  unconfirmed_.clear();
  const std::filesystem::path file = TransactionsFile();
  if (!std::filesystem::exists(file)) return;
  const Json json = Json::parse(FileSystem::ReadAllText(file, kMaxFileBytes));
  json::Read(json, "nextNumber", nextNumber_);
  if (const Json* list = ListOf(json, "unconfirmed"); list)
    for (const Json& entry : *list) {
      Pending p;
      json::ReadRequired(entry, "id", p.id);
      json::ReadRequired(entry, "productId", p.productId);
      unconfirmed_.push_back(std::move(p));
    }
}

void BillingService::SaveTransactions() const {
  Json json = Json::object();
  // Saved with the list so that numbering can carry on after a restart.
  json["nextNumber"] = nextNumber_;
  Json list = Json::array();
  for (const Pending& p : unconfirmed_) list.push_back({{"id", p.id}, {"productId", p.productId}});
  json["unconfirmed"] = std::move(list);
  const std::filesystem::path file = TransactionsFile();
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  FileSystem::WriteAllTextAtomically(file, json::Dump(json));
}

void BillingService::OnFrame() {
  // Taken first: handlers may ask for more, which waits for the next frame.
  std::vector<InitRequest> inits;
  std::vector<Transaction> done;
  std::erase_if(initRequests_, [&](InitRequest& r) {
    // Stamped in the current frame, so it stays queued for the next one.
    if (r.frame >= frame_) return false;
    inits.push_back(std::move(r));
    return true;
  });
  std::erase_if(completions_, [&](Completion& c) {
    if (c.frame >= frame_) return false;
    done.push_back(std::move(c.transaction));
    return true;
  });

  for (const InitRequest& request : inits) {
    std::optional<std::string> error = request.error;
    // Products come first because Describe looks them up for the pending transactions. If either
    // load throws, the error goes to the handlers and initialized_ keeps its earlier value.
    if (!error) try {
        LoadProducts();
        LoadTransactions();
      } catch (const std::exception& e) {
        error = std::string("The store data could not be read: ") + e.what();
      }
    if (error) {
      const BillingError failure{*error};
      initializeDone_.Invoke(InitializeStoreResult{}, &failure);
      continue;
    }
    initialized_ = true;
    InitializeStoreResult result;
    // Handlers get copies of the active products only; inactive ones remain in products_.
    for (const auto& p : products_)
      if (p->active) result.products.push_back(*p);
    initializeDone_.Invoke(result, nullptr);
    if (!unconfirmed_.empty()) {
      TransactionStateResult pending;
      for (const Pending& p : unconfirmed_) pending.transactions.push_back(Describe(p, TransactionState::Purchased));
      transactionState_.Invoke(pending);
    }
  }

  // Purchases follow the initialisations because LoadTransactions replaces unconfirmed_. Recorded
  // earlier, a purchase would be read back from the file and reported twice in this frame.
  for (Transaction& t : done) {
    if (t.state == TransactionState::Purchasing) {
      t.state = TransactionState::Purchased;
      // Kept before it is reported: a stop during the delivery reports it again.
      unconfirmed_.push_back({t.id, t.productId});
      try {
        SaveTransactions();
      } catch (const std::exception& e) {
        // No handler has run since the push, so the last entry is this purchase; it is withdrawn
        // and reported as failed.
        unconfirmed_.pop_back();
        t.state = TransactionState::Failed;
        t.error = std::string("The purchase could not be recorded: ") + e.what();
      }
    }
    transactionState_.Invoke(TransactionStateResult{{t}});
  }
}

}  // namespace engine::billing
