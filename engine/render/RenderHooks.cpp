/*
 * Registers two render callbacks, one with the director and one with the edit box class, at most
 * once.
 */
#include "engine/render/RenderHooks.h"

#include "engine/render/Label.h"
#include "engine/render/RenderCaches.h"
#include "engine/scene/Director.h"
#include "engine/scene/ui/EditBox.h"

namespace engine {

void installRenderHooks() {
  static bool installed = false;
  // A second pass would call addCachePurgeHook again.
  if (installed) return;
  installed = true;
  Director::getInstance()->addCachePurgeHook(purgeUnusedRenderCaches);
  EditBox::setLabelFactory([](const std::string& fontName, float fontSize) -> Node* {
    return Label::createWithSystemFont("", fontName, fontSize);
  });
}

}  // namespace engine
