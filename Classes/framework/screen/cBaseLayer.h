#pragma once
// The base of every screen layer: lists the images to load before it shows, starts
// when the application core shows it, and plays its exit before it is replaced. As an
// event listener it loses every registration when it is destroyed.

#include <string>
#include <vector>

#include "engine/scene/nodes/Layer.h"
#include "framework/core/cEventDispatcher.h"

class cBaseLayer : public engine::LayerColor, public cEventListener {
 public:
  bool init() override;

  // Appends the image files to load before the screen shows; the default lists none.
  virtual void onPreloadResources(std::vector<std::string>& images, engine::Ref* argument);
  // Called once when the layer has been added to the scene.
  virtual void onInit(engine::Ref* argument);
  // The layer is about to be replaced; a screen with an exit animation reports its
  // length to cApplication::onRemoveAnimationEnded. The default has none.
  virtual void onRemoveAnimation(float delay);

 protected:
  cBaseLayer() = default;
};
