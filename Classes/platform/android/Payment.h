#pragma once
// The store billing bridge over the Java class com/fernwick/tools/PaymentGoogle: it
// calls the Java singleton's request methods and receives the answers through five
// natives it registers on that class.
//
// Each accepted request gets a handle: a number from a registry of live requests, never
// an address, so an answer with a zero, unknown or already answered handle is refused.
// The natives run on whatever thread the store calls them on; they only copy the answer
// and post it to the main-thread queue, where the registry, the callbacks, every Java
// call and the application events run.

#include <jni.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/android/JniHelper.h"

namespace platform::android {

class Payment {
 public:
  static constexpr const char* kJavaClass = "com/fernwick/tools/PaymentGoogle";

  struct Product {
    std::string productId;
    std::string title;
    std::string price;        // as the store formats it
    std::string priceMicros;  // decimal text
    std::string description;  // the store gives none
    std::string currencyCode;
  };
  struct Purchase {
    std::string productId;
    std::string receipt;  // the purchase data
    std::string token;
    std::string unused;
    std::string signature;
  };

  using ProductListCallback = std::function<void(const std::vector<Product>&)>;
  using PurchaseSuccess = std::function<void(const Purchase&)>;
  // The store's message, or nothing when it gave none.
  using PurchaseFailure = std::function<void(const std::optional<std::string>&)>;
  using PurchasesCallback = std::function<void(const std::vector<Purchase>&)>;
  using ReadyStatusCallback = std::function<void(bool ready)>;

  // Finds the Java class on the calling (main) thread, registers the natives and keeps
  // the singleton. When any of that fails the bridge is unusable and says so in the log.
  explicit Payment(const char* javaClass = kJavaClass);
  ~Payment();
  Payment(const Payment&) = delete;
  Payment& operator=(const Payment&) = delete;

  // The bridge the natives' answers go to (main thread); null when there is none.
  static Payment* current();

  bool isUsable() const { return mUsable; }

  // Each is false (with a log line) when the bridge is unusable or Java refused; an
  // accepted request is answered exactly once through its callback.
  bool QueryProductList(const std::vector<std::string>& productIds, ProductListCallback callback);
  // One product: a product-list request of that id alone, answered the same way (an empty
  // list when the store does not sell it). An empty id is refused.
  bool QueryProduct(const std::string& productId, ProductListCallback callback);
  bool ConfirmPurchase(const std::string& productId, const std::string& payload, PurchaseSuccess success,
                       PurchaseFailure failure);
  bool ConsumePurchase(const std::string& token);
  bool QueryPurchases(PurchasesCallback callback);
  bool SetReadyStatusCallback(ReadyStatusCallback callback);

  // Requests still waiting for their answer.
  std::size_t pendingRequests() const { return mRequests.size(); }

  // The answers, on the main thread (the natives post them here).
  void onProductList(int64_t handle, const std::optional<std::vector<std::vector<std::optional<std::string>>>>& rows);
  void onPurchaseComplete(int64_t handle, Purchase purchase);
  void onPurchaseFailed(int64_t handle, const std::optional<std::string>& message);
  void onPurchaseQueryRow(int64_t handle, const std::vector<std::optional<std::string>>& row);
  void onReadyStatus(int64_t handle, bool ready);

 private:
  struct ProductListRequest {
    ProductListCallback callback;
  };
  struct PurchaseRequest {
    PurchaseSuccess success;
    PurchaseFailure failure;
  };
  struct PurchaseQueryRequest {
    PurchasesCallback callback;
    std::vector<Purchase> collected;
  };
  using Request = std::variant<ProductListRequest, PurchaseRequest, PurchaseQueryRequest>;

  bool registerNatives(JNIEnv* env, jclass cls, const char* javaClass);
  // Calls a boolean method of the singleton; false when it can't be called or threw.
  bool callJava(jmethodID method, const char* name, const JavaArguments& arguments);
  // Adds a request and hands its handle to `send`; a refused request is dropped again.
  bool sendRequest(Request request, const std::function<bool(int64_t handle)>& send);
  // Takes the request of that handle and kind out of the registry; null (logged) when
  // the handle is zero, unknown or of another kind.
  template <class Kind>
  std::optional<Kind> takeRequest(int64_t handle, const char* what);
  template <class Kind>
  Kind* findRequest(int64_t handle, const char* what);

  bool mUsable = false;
  GlobalRef mClass;
  GlobalRef mSingleton;
  jmethodID mCheckReady = nullptr;
  jmethodID mPurchase = nullptr;
  jmethodID mQueryPurchases = nullptr;
  jmethodID mQueryProductList = nullptr;
  jmethodID mConsume = nullptr;
  std::unordered_map<int64_t, Request> mRequests;
  int64_t mReadyHandle = 0;
  ReadyStatusCallback mReadyCallback;
};

}  // namespace platform::android
