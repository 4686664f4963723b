#pragma once
// Where the game's analytics events go: the platform's analytics service. Parameters
// are texts, integers, booleans or floats; other kinds are left out by the bridge.

#include <string>

namespace engine {
class Dictionary;
}
class cIAPItem;

class cAnalyticsBridge {
 public:
  virtual ~cAnalyticsBridge() = default;
  virtual void logCustomEvent(const std::string& name) = 0;
  virtual void logCustomEvent(const std::string& name, const engine::Dictionary& parameters) = 0;
  virtual void logPurchaseEvent(const cIAPItem& item) = 0;
};
