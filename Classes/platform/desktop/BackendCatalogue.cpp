#include "platform/desktop/BackendCatalogue.h"

#include <string>

#include "game/GameLogic.h"
#include "platform/desktop/DesktopServices.h"

namespace platform::desktop {

void listBackendProducts(FakeStore& store) {
  store.catalogue = [](const std::string& productId) -> std::optional<StoreProduct> {
    GameLogic* logic = GameLogic::Singleton();
    if (!logic) return std::nullopt;
    for (const IAPDef& offer : logic->getIAPProducts()) {
      if (offer.getProductId() != productId) continue;
      const std::string title = offer.getGem() > 0 ? std::to_string(offer.getGem()) + " gems" : productId;
      return StoreProduct{productId, title, "", offer.getPriceUSD(), "USD"};
    }
    return std::nullopt;
  };
}

}  // namespace platform::desktop
