#include "platform/android/Payment.h"

#include <atomic>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"

namespace platform::android {
namespace {

constexpr const char* kTag = "Payment";

Payment* sCurrent = nullptr;
// Handles count up across the process, so an answer meant for an earlier bridge or an
// earlier request never matches a later one.
std::atomic<int64_t> sNextHandle{1};

int64_t newHandle() { return sNextHandle.fetch_add(1); }

using Row = std::vector<std::optional<std::string>>;

Row readStrings(JNIEnv* env, std::initializer_list<jstring> strings) {
  Row row;
  for (jstring text : strings) row.push_back(JniHelper::toOptionalString(env, text));
  return row;
}

std::string textOf(const std::optional<std::string>& text) { return text.value_or(""); }

Payment::Purchase purchaseOf(const Row& row) {
  return {textOf(row[0]), textOf(row[1]), textOf(row[2]), textOf(row[3]), textOf(row[4])};
}

// The natives copy what Java gave (its local references die on return) and hand the
// answer to the main thread.
void post(std::function<void(Payment&)> answer) {
  engine::FrameLoop::getInstance()->getMainThreadQueue().post([answer = std::move(answer)] {
    if (Payment* payment = Payment::current()) answer(*payment);
  });
}

void JNICALL JNI_OnPurchaseComplete(JNIEnv* env, jclass, jlong handle, jstring productId, jstring receipt,
                                    jstring token, jstring unused, jstring signature) {
  Payment::Purchase purchase = purchaseOf(readStrings(env, {productId, receipt, token, unused, signature}));
  post([handle, purchase = std::move(purchase)](Payment& payment) mutable {
    payment.onPurchaseComplete(handle, std::move(purchase));
  });
}

void JNICALL JNI_OnPurchaseFailed(JNIEnv* env, jclass, jlong handle, jstring message) {
  post([handle, message = JniHelper::toOptionalString(env, message)](Payment& payment) {
    payment.onPurchaseFailed(handle, message);
  });
}

void JNICALL JNI_PurchaseQueryResponse(JNIEnv* env, jclass, jlong handle, jstring productId, jstring receipt,
                                       jstring token, jstring unused, jstring signature) {
  post([handle, row = readStrings(env, {productId, receipt, token, unused, signature})](Payment& payment) {
    payment.onPurchaseQueryRow(handle, row);
  });
}

void JNICALL JNI_ProductListQueryResponse(JNIEnv* env, jclass, jlong handle, jobjectArray rows) {
  std::optional<std::vector<Row>> copied;
  if (rows) {
    copied.emplace();
    const jsize count = env->GetArrayLength(rows);
    for (jsize i = 0; i < count; ++i) {
      LocalRef row(env, env->GetObjectArrayElement(rows, i));
      Row strings;
      if (row.get()) {
        auto* array = static_cast<jobjectArray>(row.get());
        const jsize length = env->GetArrayLength(array);
        for (jsize j = 0; j < length; ++j) {
          LocalRef text(env, env->GetObjectArrayElement(array, j));
          strings.push_back(JniHelper::toOptionalString(env, static_cast<jstring>(text.get())));
        }
      }
      copied->push_back(std::move(strings));
    }
  }
  post([handle, copied = std::move(copied)](Payment& payment) { payment.onProductList(handle, copied); });
}

void JNICALL JNI_OnReadyStatus(JNIEnv*, jclass, jlong handle, jboolean ready) {
  post([handle, ready](Payment& payment) { payment.onReadyStatus(handle, ready == JNI_TRUE); });
}

constexpr const char* kPurchaseSignature =
    "(JLjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

}  // namespace

Payment* Payment::current() { return sCurrent; }

Payment::Payment(const char* javaClass) {
  ENGINE_LOGD(kTag, "initializing");
  JNIEnv* env = JniHelper::getEnv();
  if (!env) {
    ENGINE_LOGE(kTag, "Failed to get the environment using GetEnv()");
    return;
  }
  LocalRef cls(env, env->FindClass(javaClass));
  if (!cls.get()) {
    env->ExceptionClear();
    ENGINE_LOGE(kTag, "cannot find Java class");
    return;
  }
  auto* found = static_cast<jclass>(cls.get());
  // Without the natives no answer could ever come back: the bridge refuses requests.
  if (!registerNatives(env, found, javaClass)) return;
  jmethodID getSingleton =
      env->GetStaticMethodID(found, "getSingleton", "(Landroid/app/Activity;)Lcom/fernwick/tools/PaymentGoogle;");
  if (!getSingleton) {
    env->ExceptionClear();
    ENGINE_LOGE(kTag, "Cannot find all methods on Java class");
    return;
  }
  LocalRef singleton(env, env->CallStaticObjectMethod(found, getSingleton, static_cast<jobject>(nullptr)));
  if (JniHelper::clearException(env, "getSingleton") || !singleton.get()) {
    ENGINE_LOGE(kTag, "the Java store gave no singleton");
    return;
  }
  mCheckReady = env->GetMethodID(found, "doCheckReady", "(J)Z");
  mPurchase = env->GetMethodID(found, "doPurchase", "(Ljava/lang/String;Ljava/lang/String;J)Z");
  mQueryPurchases = env->GetMethodID(found, "doQueryPurchases", "(J)Z");
  mQueryProductList = env->GetMethodID(found, "doQueryProductList", "([Ljava/lang/String;J)Z");
  mConsume = env->GetMethodID(found, "doConsume", "(Ljava/lang/String;)Z");
  if (!mCheckReady || !mPurchase || !mQueryPurchases || !mQueryProductList || !mConsume) {
    env->ExceptionClear();
    ENGINE_LOGE(kTag, "Cannot find all methods on Java class");
    return;
  }
  mClass = GlobalRef(env, found);
  mSingleton = GlobalRef(env, singleton.get());
  mUsable = mClass && mSingleton;
  if (!mUsable) return;
  sCurrent = this;
  ENGINE_LOGD(kTag, "initialized");
}

Payment::~Payment() {
  ENGINE_LOGD(kTag, "shutting down");
  if (mUsable) {
    JNIEnv* env = JniHelper::getEnv();
    JavaArguments arguments(env);
    arguments.add(int64_t{0});
    callJava(mCheckReady, "doCheckReady", arguments);
  }
  // Answers still on their way find no bridge and no request.
  if (sCurrent == this) sCurrent = nullptr;
}

bool Payment::registerNatives(JNIEnv* env, jclass cls, const char* javaClass) {
  const JNINativeMethod natives[] = {
      {const_cast<char*>("nativeOnPurchaseComplete"), const_cast<char*>(kPurchaseSignature),
       reinterpret_cast<void*>(&JNI_OnPurchaseComplete)},
      {const_cast<char*>("nativeOnPurchaseFailed"), const_cast<char*>("(JLjava/lang/String;)V"),
       reinterpret_cast<void*>(&JNI_OnPurchaseFailed)},
      {const_cast<char*>("nativePurchaseQueryResponse"), const_cast<char*>(kPurchaseSignature),
       reinterpret_cast<void*>(&JNI_PurchaseQueryResponse)},
      {const_cast<char*>("nativeProductListQueryResponse"), const_cast<char*>("(J[[Ljava/lang/String;)V"),
       reinterpret_cast<void*>(&JNI_ProductListQueryResponse)},
      {const_cast<char*>("nativeOnReadyStatus"), const_cast<char*>("(JZ)V"),
       reinterpret_cast<void*>(&JNI_OnReadyStatus)},
  };
  if (env->RegisterNatives(cls, natives, static_cast<jint>(std::size(natives))) == JNI_OK) return true;
  env->ExceptionClear();
  ENGINE_LOGE(kTag, "RegisterNatives failed for '%s': the store is unusable", javaClass);
  return false;
}

bool Payment::callJava(jmethodID method, const char* name, const JavaArguments& arguments) {
  JNIEnv* env = JniHelper::getEnv();
  if (!env) {
    ENGINE_LOGE(kTag, "attempt to call Java with no JNI env set");
    return false;
  }
  if (!mSingleton) {
    ENGINE_LOGE(kTag, "attempt to call Java with no reference to payment class");
    return false;
  }
  if (!method) {
    ENGINE_LOGE(kTag, "attempt to call null Java method");
    return false;
  }
  ENGINE_LOGD(kTag, "making call to Java %s", name);
  const bool result = env->CallBooleanMethodA(mSingleton.get(), method, arguments.values()) == JNI_TRUE;
  if (JniHelper::clearException(env, name)) return false;
  ENGINE_LOGD(kTag, "done");
  return result;
}

bool Payment::sendRequest(Request request, const std::function<bool(int64_t)>& send) {
  const int64_t handle = newHandle();
  mRequests.emplace(handle, std::move(request));
  if (send(handle)) return true;
  mRequests.erase(handle);
  return false;
}

bool Payment::QueryProductList(const std::vector<std::string>& productIds, ProductListCallback callback) {
  if (!mUsable) {
    ENGINE_LOGE(kTag, "call to QueryProduct before initialization");
    return false;
  }
  JNIEnv* env = JniHelper::getEnv();
  LocalRef stringClass(env, env->FindClass("java/lang/String"));
  LocalRef ids(
      env, env->NewObjectArray(static_cast<jsize>(productIds.size()), static_cast<jclass>(stringClass.get()), nullptr));
  if (JniHelper::clearException(env, "product id array") || !ids.get()) return false;
  for (std::size_t i = 0; i < productIds.size(); ++i) {
    LocalRef id(env, JniHelper::newString(env, productIds[i]));
    env->SetObjectArrayElement(static_cast<jobjectArray>(ids.get()), static_cast<jsize>(i), id.get());
  }
  return sendRequest(ProductListRequest{std::move(callback)}, [&](int64_t handle) {
    JavaArguments arguments(env);
    arguments.add(ids.get());
    arguments.add(handle);
    return callJava(mQueryProductList, "doQueryProductList", arguments);
  });
}

bool Payment::QueryProduct(const std::string& productId, ProductListCallback callback) {
  if (productId.empty()) {
    ENGINE_LOGE(kTag, "QueryProduct without a product id");
    return false;
  }
  return QueryProductList({productId}, std::move(callback));
}

bool Payment::ConfirmPurchase(const std::string& productId, const std::string& payload, PurchaseSuccess success,
                              PurchaseFailure failure) {
  if (!mUsable) {
    ENGINE_LOGE(kTag, "call to ConfirmPurchase before initialization");
    return false;
  }
  return sendRequest(PurchaseRequest{std::move(success), std::move(failure)}, [&](int64_t handle) {
    JavaArguments arguments(JniHelper::getEnv());
    arguments.add(productId);
    arguments.add(payload);
    arguments.add(handle);
    return callJava(mPurchase, "doPurchase", arguments);
  });
}

bool Payment::ConsumePurchase(const std::string& token) {
  if (!mUsable) {
    ENGINE_LOGE(kTag, "call to ConsumePurchase before initialization");
    return false;
  }
  JavaArguments arguments(JniHelper::getEnv());
  arguments.add(token);
  return callJava(mConsume, "doConsume", arguments);
}

bool Payment::QueryPurchases(PurchasesCallback callback) {
  if (!mUsable) {
    ENGINE_LOGE(kTag, "call to QueryPurchases before initialization");
    return false;
  }
  return sendRequest(PurchaseQueryRequest{std::move(callback), {}}, [&](int64_t handle) {
    JavaArguments arguments(JniHelper::getEnv());
    arguments.add(handle);
    return callJava(mQueryPurchases, "doQueryPurchases", arguments);
  });
}

bool Payment::SetReadyStatusCallback(ReadyStatusCallback callback) {
  if (!mUsable) {
    ENGINE_LOGE(kTag, "call to SetReadyStatusCallback before initialization");
    return false;
  }
  ENGINE_LOGD(kTag, "setting onreadystatus callback: %s", callback ? "set" : "cleared");
  mReadyCallback = std::move(callback);
  mReadyHandle = mReadyCallback ? newHandle() : 0;
  JavaArguments arguments(JniHelper::getEnv());
  arguments.add(mReadyHandle);
  return callJava(mCheckReady, "doCheckReady", arguments);
}

template <class Kind>
Kind* Payment::findRequest(int64_t handle, const char* what) {
  if (handle == 0) {
    ENGINE_LOGE(kTag, "%s callback called with null context", what);
    return nullptr;
  }
  const auto found = mRequests.find(handle);
  Kind* request = found == mRequests.end() ? nullptr : std::get_if<Kind>(&found->second);
  if (!request) ENGINE_LOGE(kTag, "%s callback called with an unknown context; ignored", what);
  return request;
}

template <class Kind>
std::optional<Kind> Payment::takeRequest(int64_t handle, const char* what) {
  Kind* request = findRequest<Kind>(handle, what);
  if (!request) return std::nullopt;
  std::optional<Kind> taken(std::move(*request));
  mRequests.erase(handle);
  return taken;
}

void Payment::onProductList(int64_t handle, const std::optional<std::vector<Row>>& rows) {
  ENGINE_LOGD(kTag, "Android nativeProductListQueryResponse");
  auto request = takeRequest<ProductListRequest>(handle, "product query");
  if (!request) return;
  std::vector<Product> products;
  for (const Row& row : rows.value_or(std::vector<Row>{})) {
    if (row.size() != 5) continue;  // the store's rows have exactly five texts
    products.push_back({textOf(row[0]), textOf(row[1]), textOf(row[2]), textOf(row[3]), "", textOf(row[4])});
  }
  request->callback(products);
}

void Payment::onPurchaseComplete(int64_t handle, Purchase purchase) {
  auto request = takeRequest<PurchaseRequest>(handle, "purchase complete");
  if (request) request->success(purchase);
}

void Payment::onPurchaseFailed(int64_t handle, const std::optional<std::string>& message) {
  auto request = takeRequest<PurchaseRequest>(handle, "purchase failed");
  if (request) request->failure(message);
}

void Payment::onPurchaseQueryRow(int64_t handle, const Row& row) {
  PurchaseQueryRequest* request = findRequest<PurchaseQueryRequest>(handle, "purchase query");
  if (!request) return;
  if (row[0] && row[1]) {
    request->collected.push_back(purchaseOf(row));
    return;
  }
  if (!row[0]) {
    ENGINE_LOGE(kTag, "query failed: %s", row[1] ? row[1]->c_str() : "(internal error - no details available)");
    // A failed query hands over nothing: no receipt is made of it.
    request->collected.clear();
  }
  PurchaseQueryRequest finished = std::move(*request);
  mRequests.erase(handle);
  finished.callback(finished.collected);
}

void Payment::onReadyStatus(int64_t handle, bool ready) {
  ENGINE_LOGD(kTag, "ready state updated: %s", ready ? "true" : "false");
  if (handle == 0 || handle != mReadyHandle) {
    ENGINE_LOGE(kTag, "On ready status!");
    return;
  }
  if (!mReadyCallback) {
    ENGINE_LOGE(kTag, "!! no onreadystate callback");
    return;
  }
  ENGINE_LOGD(kTag, "making onreadystate callback ...");
  mReadyCallback(ready);
  ENGINE_LOGD(kTag, "back from onreadystate callback.");
}

}  // namespace platform::android
