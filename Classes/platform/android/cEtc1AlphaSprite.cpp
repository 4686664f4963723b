/*
 * Builds a sprite from two textures: initWithFile first sets up an ordinary sprite from the colour
 * image, then, if the companion file exists and loads, swaps in a program and blend mode that use
 * its alpha.
 */
#include "platform/android/cEtc1AlphaSprite.h"

#include <new>

#include "engine/core/FileUtils.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/TextureCache.h"

namespace platform::android {

const char* const cEtc1AlphaSprite::fsh = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_texture1;
uniform float u_interpolate;
void main() {
  vec4 color = texture2D(u_texture, v_texCoord);
  color.a = texture2D(u_texture1, v_texCoord).r;
  gl_FragColor = color;
}
)";

cEtc1AlphaSprite* cEtc1AlphaSprite::create(const std::string& fileName) {
  auto* sprite = new (std::nothrow) cEtc1AlphaSprite();
  if (!sprite) return nullptr;
  if (!sprite->initWithFile(fileName)) {
    // Not yet autoreleased at this point, so a failed init has to delete the sprite directly.
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

std::string cEtc1AlphaSprite::companionName(const std::string& fileName) {
  if (fileName.size() < 4) return "";
  // Exactly four characters are cut, whatever they are: "hero.png" gives "hero_alpha.pkm", but
  // "hero.jpeg" gives "hero._alpha.pkm".
  return fileName.substr(0, fileName.size() - 4) + "_alpha.pkm";
}

bool cEtc1AlphaSprite::initWithFile(const std::string& fileName) {
  engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(fileName);
  if (!texture) return false;
  const engine::Size size = texture->getContentSize();
  if (!initWithTexture(texture, engine::Rect(0, 0, size.width, size.height), false)) return false;

  const std::string companion = companionName(fileName);
  // Returning true here keeps the program and blend mode that initWithTexture left.
  if (companion.empty() || !engine::FileUtils::getInstance()->isFileExist(companion)) return true;
  alphaTexture = engine::TextureCache::getInstance()->addImage(companion);
  // A companion that exists but fails to load is no error either: the sprite draws without it and
  // getAlphaTexture stays null.
  if (!alphaTexture) return true;
  // The vertex stage is the engine's own: projection times position, colour and texture
  // coordinate passed on.
  const std::string& vertex = engine::GLProgramCache::getInstance()->getDefaultProgram()->getVertexSource();
  auto* program = engine::GLProgram::createWithByteArrays(vertex, fsh);
  program->setProgramName("etc1_alpha");
  // The name must match the sampler declared in fsh.
  program->setUniformTexture("u_texture1", alphaTexture.get());
  setGLProgram(program);
  // The colour is not multiplied by the companion's alpha.
  setBlendFunc(engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
  return true;
}

}  // namespace platform::android
