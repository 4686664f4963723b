#pragma once
// A parent for sprites of one texture (a sheet). Drawing batches consecutive quads of a
// texture anyway; the batch node gives its children one blend function and program,
// and cascades colour and opacity to them. The capacity is accepted and not needed.

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteBatchNode : public Node {
 public:
  static constexpr int kDefaultCapacity = 29;

  // Null when the image is missing.
  static SpriteBatchNode* create(const std::string& imageFile, int capacity = kDefaultCapacity);
  static SpriteBatchNode* createWithTexture(Texture2D* texture, int capacity = kDefaultCapacity);

  Texture2D* getTexture() const { return _texture.get(); }
  void setTexture(Texture2D* texture) { _texture = texture; }

 protected:
  SpriteBatchNode() = default;

 private:
  RefPtr<Texture2D> _texture;
};

}  // namespace engine
