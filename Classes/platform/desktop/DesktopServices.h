#pragma once
// The scriptable stand-ins for what a desktop does not have: a store, a games service,
// a camera, local notifications, mail, a web browser, a clipboard and an analytics
// service. Tests script their answers and read what the game asked of them.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::desktop {

struct StoreProduct {
  std::string productId;
  std::string title;
  std::string description;
  float price = 0.0f;
  std::string currencyCode = "USD";
};

struct StorePurchase {
  std::string productId;
  std::string receipt;
  std::string signature;
};

struct FakeStore {
  // Products the store knows; a query answers those of them that were asked for.
  std::vector<StoreProduct> products;
  // Where the store looks up a product asked for that `products` lacks (the game program
  // lists the backend's products this way, `BackendCatalogue.h`); one it finds is known from
  // then on. Unset: only `products` is listed.
  std::function<std::optional<StoreProduct>(const std::string& productId)> catalogue;
  // Purchases of these product ids fail; every other purchase of a known product succeeds.
  std::vector<std::string> failingProducts;
  // Makes the receipt of a successful purchase (a test's own); unset, the receipt is the
  // purchase's JSON text signed with `signingKeyFile`.
  std::function<StorePurchase(const std::string& productId)> makePurchase;
  // Unfinished purchases handed back by the next retrieval (then forgotten).
  std::vector<StorePurchase> queuedPurchases;
  // What the game asked for, in order.
  std::vector<std::vector<std::string>> queries;
  std::vector<std::string> purchaseRequests;
  std::vector<std::string> verifiedReceipts;
  // The private key the store signs its receipts with (a PEM file); none: receipts go unsigned.
  std::string signingKeyFile;
};

struct FakeGamesService {
  bool signedIn = false;
  bool signInSucceeds = true;
  std::string playerId = "desktop-player";
  int signInRequests = 0;
  std::vector<std::pair<std::string, int64_t>> reportedScores;
  std::vector<std::string> shownLeaderboards;
  // The private key the service signs the player's id with (a PEM file); with one, the id the
  // game gets is a token the backend can verify, without one the bare id.
  std::string tokenKeyFile;
};

struct FakeCamera {
  bool available = false;  // a desktop has no camera preview unless a test says so
  bool created = false;
  bool open = false;
  int createRequests = 0;
};

struct Notification {
  int64_t when = 0;  // UTC seconds
  std::string text;
};

struct AnalyticsEvent {
  std::string name;
  // Parameters in the order given, values written as text (kinds the bridge leaves out
  // do not appear).
  std::vector<std::pair<std::string, std::string>> parameters;
  bool isPurchase = false;
};

struct DesktopServices {
  FakeStore store;
  FakeGamesService gamesService;
  FakeCamera camera;
  bool notificationsRegistered = false;
  std::vector<Notification> notifications;
  struct Mail {
    std::string address, subject, body;
  };
  std::vector<Mail> mails;
  std::vector<std::string> openedWebPages;
  std::vector<std::pair<std::string, bool>> appStoreRequests;
  std::string clipboard;
  std::vector<AnalyticsEvent> analyticsEvents;
  bool networkConnected = true;
  bool endRequested = false;
};

}  // namespace platform::desktop
