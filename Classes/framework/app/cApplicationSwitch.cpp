// The application core's screen switch: one scene for the process, the layer on show,
// the switch from one screen to the next with an optional loading layer.

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "engine/scene/nodes/Scene.h"
#include "framework/app/cApplication.h"
#include "framework/app/cImagePreloader.h"
#include "framework/app/cLoadingLayer.h"
#include "framework/screen/PopUpManager.h"
#include "framework/screen/cBaseLayer.h"
#include "framework/screen/cBaseLayerDef.h"
#include "framework/services/CrashlyticsUtils.h"

namespace {
// Above every screen layer.
constexpr int kLoadingLayerZOrder = 1000;
}  // namespace

// A switch passes through these steps: request() creates the new layer as pending, the old layer
// reports the end of its remove animation, onRemoveLayer() swaps the two, showLoadingLayer() loads
// the images and showLayer() puts the new layer in the scene. The first switch has no old layer
// and goes straight to loading. The steps are spread over several frames, so each delayed callback
// has to check that its switch is still the current one.
struct cApplication::Switcher {
  explicit Switcher(cApplication& owner) : core(owner) {}
  ~Switcher() {
    // The frame callback and the delayed actions on the scene hold raw pointers to this object or
    // its core, so they are taken down before the members go.
    engine::Director::getInstance()->getScheduler().unscheduleAllForTarget(this);
    if (scene) scene->stopAllActions();
    if (loadingLayerShown) removeShownLoadingLayer();
  }

  void request(ScreenId id, engine::Ref* argument, cLoadingLayer* loading);
  void onRemoveAnimationEnded(float delay);
  void onRemoveLayer();
  void showLoadingLayer();
  void onImageLoaded(unsigned generation);
  void onMinLoadingLayerCunterReach();
  void willLoadingLayerDisappear();
  void removeShownLoadingLayer();
  void showLayer();

  cApplication& core;
  engine::RefPtr<engine::Scene> scene;
  engine::RefPtr<cBaseLayerDefProtocal> factory;
  engine::RefPtr<cBaseLayer> currentLayer;
  // Set from the moment a switch is accepted until the old layer is removed. While it is set,
  // request() drops further switches.
  engine::RefPtr<cBaseLayer> pendingLayer;
  std::vector<std::string> preloadList;
  std::size_t loadedCount = 0;
  engine::RefPtr<engine::Ref> argument;
  // Kept after a switch that had nothing to preload, so reloadLayer() can pass it on; once shown
  // and removed it is null.
  engine::RefPtr<cLoadingLayer> loadingLayer;
  bool loadingLayerShown = false;
  // True while the loading layer still has to stay up for its minimum time, even if the images are
  // done.
  bool minTimeRunning = false;
  // Each switch starts a new generation; completions of an older load are ignored so
  // that two loads never mix their progress.
  unsigned generation = 0;
  ScreenId currentScreenId = -1;
};

void cApplication::initScene(cBaseLayerDefProtocal* factory) {
  mSwitcher = std::make_shared<Switcher>(*this);
  mSwitcher->factory = factory;
  mSwitcher->scene = engine::Scene::create();
  auto* director = engine::Director::getInstance();
  director->runWithScene(mSwitcher->scene.get());
  // The switcher serves as the scheduler's target, which lets its destructor remove this callback.
  director->getScheduler().scheduleUpdate([this](float dt) { frameUpdate(dt); }, mSwitcher.get(), 0, false);
}

void cApplication::frameUpdate(float) { dispatchEvent(kAppEventFrame); }

engine::Scene* cApplication::currentScene() const { return mSwitcher ? mSwitcher->scene.get() : nullptr; }
cBaseLayer* cApplication::currentLayer() const { return mSwitcher ? mSwitcher->currentLayer.get() : nullptr; }
ScreenId cApplication::currentScreenId() const { return mSwitcher ? mSwitcher->currentScreenId : -1; }
// False again while the new screen's images load, so a new switch can be accepted during that
// phase.
bool cApplication::isSwitching() const { return mSwitcher && mSwitcher->pendingLayer; }
engine::Ref* cApplication::switchArgument() const { return mSwitcher ? mSwitcher->argument.get() : nullptr; }

cImagePreloader& cApplication::imagePreloader() { return mPreloader ? *mPreloader : cImagePreloader::textureCache(); }

void cApplication::switchLayerTo(ScreenId id, engine::Ref* argument, cLoadingLayer* loadingLayer) {
  if (!mSwitcher) {
    engine::log("Screen switch to %d before the scene exists; ignored", id);
    return;
  }
  mSwitcher->request(id, argument, loadingLayer);
}

bool cApplication::hasScreen(ScreenId id) const {
  return mSwitcher && mSwitcher->factory && mSwitcher->factory->knows(id);
}

void cApplication::reloadLayer() {
  if (!mSwitcher) return;
  switchLayerTo(mSwitcher->currentScreenId, mSwitcher->argument.get(), mSwitcher->loadingLayer.get());
}

void cApplication::onRemoveAnimationEnded(float delay) {
  if (mSwitcher) mSwitcher->onRemoveAnimationEnded(delay);
}

void cApplication::Switcher::request(ScreenId id, engine::Ref* newArgument, cLoadingLayer* loading) {
  if (pendingLayer) return;  // one switch at a time; this request is dropped whole
  // Created before any state changes, so a refused id leaves the present screen, argument and
  // loading layer as they were. adopt() takes over the reference the factory hands out.
  auto layer = engine::RefPtr<cBaseLayer>::adopt(factory ? factory->createBaseLayerTag(id) : nullptr);
  if (!layer) {
    engine::log("Screen %d does not exist; the switch is refused", id);
    return;
  }
  CrashlyticsUtils::sharedCrashlytics()->setIntValue("Current Scene", id);
  // The XML popups belong to the layout that goes; none may outlive it.
  PopUpManager::Singleton()->clear();
  pendingLayer = layer;
  // reloadLayer() passes the stored argument back in, and then there is nothing to replace.
  if (newArgument != argument.get()) argument = newArgument;
  // A loading layer on show for a load that has not finished goes with that load.
  engine::RefPtr<cLoadingLayer> nextLoadingLayer(loading);
  // The local reference taken above is needed here: on a reload, `loading` can be the very layer
  // this call lets go of.
  if (loadingLayerShown) removeShownLoadingLayer();
  loadingLayer = std::move(nextLoadingLayer);
  ++generation;
  currentScreenId = id;

  if (currentLayer) {
    engine::RefPtr<cBaseLayer> leaving = currentLayer;
    // The switch goes on only when the leaving layer reports back through
    // onRemoveAnimationEnded(). All the state is set by now, so it may do that from inside this
    // call.
    leaving->onRemoveAnimation(0.0f);
    return;
  }
  currentLayer = std::move(pendingLayer);
  showLoadingLayer();
}

void cApplication::Switcher::onRemoveAnimationEnded(float delay) {
  if (!pendingLayer) return;
  const unsigned expected = generation;
  // The old layer goes 0.1 seconds after its animation, so a delay of 0.5 removes it after 0.6. A
  // second report for the same switch does no harm: by then either the pending layer is gone or
  // the generation has moved on.
  scene->runAction(
      engine::Sequence::create(engine::DelayTime::create(delay + 0.1f), engine::CallFunc::create([this, expected] {
                                 if (expected == generation) onRemoveLayer();
                               })));
}

void cApplication::Switcher::onRemoveLayer() {
  if (!pendingLayer) return;
  if (currentLayer) currentLayer->removeFromParentAndCleanup(true);
  currentLayer = std::move(pendingLayer);
  // Purged after the old layer is let go and before the new screen's images are loaded, so the
  // purge cannot take images that were just preloaded.
  engine::Director::getInstance()->purgeCachedData();
  showLoadingLayer();
}

void cApplication::Switcher::showLoadingLayer() {
  preloadList.clear();
  loadedCount = 0;
  currentLayer->onPreloadResources(preloadList, argument.get());
  minTimeRunning = false;

  // Without a loading layer the images load at once, within this call. With one but no images
  // there would be no progress to show, so the screen appears directly.
  if (!loadingLayer || preloadList.empty()) {
    for (const auto& image : preloadList) core.imagePreloader().loadNow(image);
    showLayer();
    return;
  }

  scene->addChild(loadingLayer.get(), kLoadingLayerZOrder);
  loadingLayerShown = true;
  // Counted in whole seconds; zero or less means the layer may go as soon as the last image is in.
  const int64_t minimum = loadingLayer->minAppearDuration().getTotalSecond();
  if (minimum > 0) {
    minTimeRunning = true;
    loadingLayer->runAction(
        engine::Sequence::create(engine::DelayTime::create(static_cast<float>(minimum)),
                                 engine::CallFunc::create([this] { onMinLoadingLayerCunterReach(); })));
  }
  const unsigned loadGeneration = generation;
  const std::vector<std::string> images = preloadList;
  // Held weakly because a load can finish after the core has been destroyed or given a new scene;
  // the completion then does nothing.
  std::weak_ptr<Switcher> self = core.mSwitcher;
  for (const auto& image : images) {
    core.imagePreloader().loadAsync(image, [self, loadGeneration] {
      if (auto alive = self.lock()) alive->onImageLoaded(loadGeneration);
    });
  }
}

void cApplication::Switcher::onImageLoaded(unsigned loadGeneration) {
  if (loadGeneration != generation || !loadingLayerShown) return;
  ++loadedCount;
  // The third of four images reports 0.75. The list cannot be empty here, since the loading layer
  // is shown only when there are images, and the layer gets its 1.0 before it is removed.
  loadingLayer->onLoadingProgress(static_cast<float>(loadedCount) / static_cast<float>(preloadList.size()));
  willLoadingLayerDisappear();
}

void cApplication::Switcher::onMinLoadingLayerCunterReach() {
  minTimeRunning = false;
  willLoadingLayerDisappear();
}

void cApplication::Switcher::willLoadingLayerDisappear() {
  // Called by both the image completions and the timer, and whichever comes last passes. With a
  // minimum of 2 seconds and images done after 0.5, the last image returns here and the timer
  // opens the screen; with images taking 5 seconds, the last image does.
  if (minTimeRunning || loadedCount < preloadList.size() || !loadingLayerShown) return;
  removeShownLoadingLayer();
  showLayer();
}

void cApplication::Switcher::removeShownLoadingLayer() {
  // Removal with cleanup also stops the minimum-time action running on the layer, so an abandoned
  // load's timer cannot fire into the next one.
  if (loadingLayer) loadingLayer->removeFromParentAndCleanup(true);
  loadingLayer = nullptr;
  loadingLayerShown = false;
  minTimeRunning = false;
}

void cApplication::Switcher::showLayer() {
  // Added before onInit(), so the layer is already part of the scene when it sets itself up.
  scene->addChild(currentLayer.get());
  // The layer may switch away inside onInit; keep it alive for the call.
  engine::RefPtr<cBaseLayer> layer = currentLayer;
  layer->onInit(argument.get());
}
