#include "screens/menu/MenuHooks.h"

#include <map>

#include "engine/core/Log.h"

namespace menu_hooks {

namespace {
std::map<std::string, Creator, std::less<>>& creators() {
  static std::map<std::string, Creator, std::less<>> all;
  return all;
}
}  // namespace

void setCreator(const std::string& name, Creator creator) {
  if (creator)
    creators()[name] = std::move(creator);
  else
    creators().erase(name);
}

bool hasCreator(const std::string& name) { return creators().count(name) > 0; }

engine::Node* create(const std::string& name, cSceneBase& screen, cMenuCurrency* currencyBar) {
  auto found = creators().find(name);
  if (found == creators().end()) {
    engine::log("menu screens: no %s in this build", name.c_str());
    return nullptr;
  }
  return found->second(screen, currencyBar);
}

}  // namespace menu_hooks
