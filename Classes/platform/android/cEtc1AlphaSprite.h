#pragma once
// A sprite of an ETC1 image (which has no alpha) that takes its transparency from the
// red channel of a companion ETC1 image: "x.pkm" draws with the alpha of "x_alpha.pkm".
// Without a companion it is an ordinary sprite of the image.

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace platform::android {

class cEtc1AlphaSprite : public engine::Sprite {
 public:
  // Colour from the image, alpha from the companion's red channel; the vertex colour is
  // not applied.
  static const char* const fsh;

  // Null when the image can't be loaded (whether or not a companion exists).
  static cEtc1AlphaSprite* create(const std::string& fileName);
  bool init() { return initEmpty(); }
  bool initWithFile(const std::string& fileName);

  // The companion texture, null when there was none.
  engine::Texture2D* getAlphaTexture() const { return alphaTexture.get(); }
  // "x.pkm" -> "x_alpha.pkm": the last four characters (the extension) replaced; ""
  // for a name too short to have one.
  static std::string companionName(const std::string& fileName);

 private:
  engine::RefPtr<engine::Texture2D> alphaTexture;
};

}  // namespace platform::android
