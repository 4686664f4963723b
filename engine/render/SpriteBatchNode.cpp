/*
 * Builds batch nodes for one texture. create gets the texture from the texture cache and hands it
 * to createWithTexture, which sets up the node and returns it autoreleased; both give null without
 * a texture.
 */
#include "engine/render/SpriteBatchNode.h"

#include "engine/core/Autorelease.h"
#include "engine/render/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& imageFile, int capacity) {
  Texture2D* texture = TextureCache::getInstance()->addImage(imageFile);
  return texture ? createWithTexture(texture, capacity) : nullptr;
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, int /*capacity*/) {
  if (!texture) return nullptr;
  auto* batch = new SpriteBatchNode();
  batch->init();
  batch->_texture = texture;
  batch->setCascadeColorEnabled(true);
  batch->setCascadeOpacityEnabled(true);
  // The blend function follows how the texture stores its alpha, because blending premultiplied
  // colours as plain ones would multiply them by alpha twice.
  batch->setBlendFunc(texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED
                                                       : BlendFunc::ALPHA_NON_PREMULTIPLIED);
  return autoreleased(batch);
}

}  // namespace engine
