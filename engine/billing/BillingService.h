// The in-app billing kit the game calls: availability, store initialisation
// with a completion callback, product lookup, purchases and the
// transaction-state callback. There is no app store here, so this is a local
// store: its consumable products come from a data file (Store/StoreProducts
// under the data path), a purchase completes on the next frame without any
// payment, and every completed transaction stays in a file next to the
// player's save (StoreTransactions.json) until the game confirms it. Each
// initialisation reports the unconfirmed transactions again, so a purchase the
// game had not delivered when it stopped is delivered at the next start.
// Tests can make the initialisation or a purchase fail. One per Application
// (BillingService::Current()).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Event.h"

namespace engine::billing {

struct Price {
  double value = 0;
  std::string currencyCode;
  // For logs: the value with two decimals, a space and the code.
  std::string text;
};

struct Payout {
  std::string variant;
  double quantity = 0;
};

struct Product {
  std::string id;
  std::string platformId;
  Price price;
  std::vector<Payout> payouts;
  bool active = true;
};

enum class TransactionState { Purchasing, Purchased, Failed };

struct Transaction {
  std::string id;
  std::string productId;
  // The store's product; null when the store no longer has it.
  const Product* product = nullptr;
  TransactionState state = TransactionState::Purchasing;
  // Failed transactions: what went wrong.
  std::string error;
};

struct TransactionStateResult {
  std::vector<Transaction> transactions;
};

struct InitializeStoreResult {
  std::vector<Product> products;
};

struct BillingError {
  std::string description;
};

class BillingService final : public ApplicationService {
 public:
  BillingService();
  ~BillingService() override;

  static BillingService& Current();

  bool IsBillingAvailable() const { return available_; }
  // Loads the products and the unconfirmed transactions, then on the next
  // frame raises OnInitializeStoreComplete (products, or an error) and, on
  // success, one OnTransactionStateChange with every unconfirmed transaction.
  void InitializeStore();
  bool IsInitialized() const { return initialized_; }
  // Null before a successful initialisation and for unknown or inactive ids.
  // A product stays at its address for the service's life (a later
  // initialisation updates it in place, or makes it inactive).
  const Product* GetProductById(const std::string& id) const;
  bool CanMakePayments() const { return canMakePayments_; }
  // Consumables never count as purchased.
  bool IsProductPurchased(const Product& product) const;
  // Completes on the next frame through OnTransactionStateChange: purchased
  // (kept in the transaction file until confirmed) or failed.
  void BuyProduct(const Product& product);
  // The game has delivered the transaction: it leaves the file and is not
  // reported again. Unknown ids change nothing.
  void ConfirmPendingPurchase(const std::string& transactionId);
  // The ids still waiting for their confirmation, oldest first.
  std::vector<std::string> PendingTransactionIds() const;

  // Raised on the frame after InitializeStore: the result, and null or the error.
  Event<const InitializeStoreResult&, const BillingError*>& OnInitializeStoreComplete() { return initializeDone_; }
  Event<const TransactionStateResult&>& OnTransactionStateChange() { return transactionState_; }

  // The files; empty: the defaults (data path / Store/StoreProducts.json,
  // persistent data path / StoreTransactions.json).
  void SetProductsFile(std::filesystem::path path) { productsFile_ = std::move(path); }
  void SetTransactionsFile(std::filesystem::path path) { transactionsFile_ = std::move(path); }
  std::filesystem::path ProductsFile() const;
  std::filesystem::path TransactionsFile() const;

  // Test aids.
  void SetBillingAvailableForTests(bool available) { available_ = available; }
  void SetCanMakePaymentsForTests(bool canPay) { canMakePayments_ = canPay; }
  // The next initialisations fail with this error (none: they succeed).
  void SetInitializeErrorForTests(std::optional<std::string> error) { initializeError_ = std::move(error); }
  // The next purchases fail with this error (none: they succeed).
  void SetPurchaseFailureForTests(std::optional<std::string> error) { purchaseFailure_ = std::move(error); }

 private:
  struct Pending {
    std::string id;
    std::string productId;
  };
  void LoadProducts();
  void LoadTransactions();
  void SaveTransactions() const;
  void OnFrame();
  Transaction Describe(const Pending& p, TransactionState state, std::string error = {}) const;

  bool available_ = true;
  bool canMakePayments_ = true;
  bool initialized_ = false;
  std::optional<std::string> initializeError_;
  std::optional<std::string> purchaseFailure_;
  std::filesystem::path productsFile_;
  std::filesystem::path transactionsFile_;
  std::vector<std::unique_ptr<Product>> products_;
  std::vector<Pending> unconfirmed_;
  int64_t nextNumber_ = 1;

  // Work for the next frame.
  struct InitRequest {
    uint64_t frame = 0;
    std::optional<std::string> error;
  };
  struct Completion {
    uint64_t frame = 0;
    Transaction transaction;
  };
  std::vector<InitRequest> initRequests_;
  std::vector<Completion> completions_;
  uint64_t frame_ = 0;
  Subscription frameStart_;
  Subscription frameHook_;

  Event<const InitializeStoreResult&, const BillingError*> initializeDone_;
  Event<const TransactionStateResult&> transactionState_;
};

}  // namespace engine::billing
