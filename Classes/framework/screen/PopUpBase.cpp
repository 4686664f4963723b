/*
 * Carries a popup from loading through opening to closing. initWithXML finds or builds the root
 * node, open pushes the popup on the shared stack and lifts its root, and close takes it off, runs
 * the callback and then releases or deletes as configured. Methods that act on the root check for
 * null first, because there is none before initialisation or after a releasing close.
 */
#include "framework/screen/PopUpBase.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/layout/WidgetLoader.h"
#include "framework/screen/PopUpManager.h"
#include "framework/services/cAudio.h"

PopUpBase::PopUpBase(const std::string& name) : IWidgetAccessProvider(WidgetLoader::Singleton()), mName(name) {
  setDataAccessPrefix(name);
}

// Leaves the stack here too, so that a popup destroyed while open leaves no dangling pointer
// behind.
PopUpBase::~PopUpBase() { PopUpManager::Singleton()->remove(this); }

void PopUpBase::setName(const std::string& name) {
  mName = name;
  setDataAccessPrefix(name);
}

bool PopUpBase::init(engine::Node* root) {
  mRootNode = root;
  mSoundOn = getData_Int("common.sfx", 1) != 0;
  mMusicOn = getData_Int("common.bgm", 1) != 0;
  // False means that music is off, not that initialisation failed; initWithXML therefore ignores
  // it.
  return mMusicOn;
}

bool PopUpBase::initWithXML(const std::string& rootName, const std::string& file, int zOrder) {
  if (engine::Node* existing = tryGetNode(rootName)) {
    mRootNode = existing;
    return true;
  }
  engine::Node* container = tryGetNode("PopUpContainer");
  if (!container) {
    engine::log("Error: Node(PopUpContainer) not found.");
    return false;
  }
  loadComponent(file, container);
  // The search is limited to the container, and finding the root is what decides whether loading
  // succeeded.
  engine::Node* root = tryGetNode(rootName, container);
  if (!root) {
    engine::log("Error: Node(%s) not found after loading XML(%s).", rootName.c_str(), file.c_str());
    return false;
  }
  root->setLocalZOrder(zOrder);
  init(root);
  return true;
}

void PopUpBase::open() {
  auto* stack = PopUpManager::Singleton();
  stack->push(this);
  const int depth = static_cast<int>(stack->size());
  // The root is only ever raised: at depth 3, a z-order of 1 becomes 3 while 10 stays.
  if (mRootNode && mRootNode->getLocalZOrder() < depth) mRootNode->setLocalZOrder(depth);
}

void PopUpBase::openWithDelay(float seconds) {
  if (!mRootNode) return;
  // The callback holds a bare pointer to this popup, which must still exist when the delay ends.
  mRootNode->runAction(
      engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create([this] { open(); })));
}

bool PopUpBase::isVisible() const { return mRootNode && mRootNode->isVisible(); }

// A popup covered by another answers false although it is still on the stack.
bool PopUpBase::isOpened() const { return PopUpManager::Singleton()->top() == this; }

void PopUpBase::close() {
  auto* stack = PopUpManager::Singleton();
  if (stack->size() == 0) {
    engine::log("Warning: called close() on already closed pop-up?");
    return;
  }
  if (stack->top() != this) engine::log("Error: incorrect popup element in pop-up stack.");
  // Only this popup leaves the stack; the others stay open in their order.
  if (!stack->remove(this)) return;
  if (mOnClose) {
    // Running a copy lets the callback replace mOnClose without destroying the function being
    // executed.
    auto callback = mOnClose;
    callback();
  }
  if (mReleaseOnClose && mRootNode) {
    mRootNode->removeFromParentAndCleanup(true);
    mRootNode = nullptr;
  }
  // Deletion comes last because no member may be touched afterwards; callers must not use the
  // popup after such a close either.
  if (mDeleteOnClose) delete this;
}

void PopUpBase::runAction(engine::Action* action) {
  if (mRootNode) mRootNode->runAction(action);
}

void PopUpBase::runDelayedAction(engine::FiniteTimeAction* action, float seconds) {
  if (mRootNode) mRootNode->runAction(engine::Sequence::create(engine::DelayTime::create(seconds), action));
}

bool PopUpBase::onButtonPress(WidgetInfo*) { return false; }

engine::Node* PopUpBase::getLocalNode(const std::string& name) { return getNode(name, mRootNode.get()); }

void PopUpBase::update(float) {}

void PopUpBase::playMusic(const std::string& file, bool loop) {
  // The switch is the one read in init; a later change of the setting is not seen here.
  if (mMusicOn)
    cAudio::sharedAudio()->playBackgroundMusic(engine::stringFormat("%s/%s", "audio/bgm", file.c_str()), loop);
}

void PopUpBase::playSound(const std::string& file) {
  if (mSoundOn) cAudio::sharedAudio()->playEffect(engine::stringFormat("%s/%s", "audio/sfx", file.c_str()), false);
}
