#pragma once
// The gem shop against the development backend: the desktop store selling the backend's
// products with receipts the backend trusts, and the rows those products make.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/Label.h"
#include "engine/scene/testing/TestDriver.h"
#include "platform/desktop/BackendCatalogue.h"
#include "platform/desktop/DesktopServices.h"
#include "screens/menu/cIAP.h"

namespace menu_test {

// The store lists what the backend offers, none of a test's own, and signs with the key the
// backend's client settings name.
inline void sellTheBackendsProducts(platform::desktop::FakeStore& store, const nlohmann::json& client) {
  store.products.clear();
  store.signingKeyFile = client["storePrivateKeyFile"].get<std::string>();
  platform::desktop::listBackendProducts(store);
}

// The backend's three gem piles, fewest gems first, each row showing its gems and its price.

inline void expectTheBackendsGemPiles(engine::TestDriver& driver, cIAP& shop) {
  const std::vector<std::vector<std::string>> rows = {
      {"60 gems", "USD0.99"}, {"330 gems", "USD4.99"}, {"700 gems", "USD9.99"}};
  ASSERT_EQ(shop.getList()->getChildrenCount(), rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::vector<std::string> texts;
    for (engine::Node* n : driver.findAll([](engine::Node* n) { return dynamic_cast<engine::Label*>(n) != nullptr; },
                                          shop.getList()->getChildren()[r]))
      texts.push_back(dynamic_cast<engine::Label*>(n)->getString());
    for (const std::string& expected : rows[r])
      EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << "row " << r << ": " << expected;
  }
}

}  // namespace menu_test
