#pragma once
// The base of popups laid out from XML: the popup loads its file into the layout's
// "PopUpContainer", finds its root node by name, and is opened and closed on the
// popup stack, whose top receives frames and button presses before the screen.

#include <functional>
#include <string>

#include "engine/core/RefPtr.h"
#include "framework/layout/IWidgetAccessProvider.h"

namespace engine {
class Action;
class FiniteTimeAction;
class Node;
}  // namespace engine
class WidgetInfo;

class PopUpBase : public IWidgetAccessProvider {
 public:
  explicit PopUpBase(const std::string& name);
  virtual ~PopUpBase();

  virtual const std::string& getName() const { return mName; }
  virtual void setName(const std::string& name);
  virtual bool getReleaseOnClose() const { return mReleaseOnClose; }
  virtual void setReleaseOnClose(bool release) { mReleaseOnClose = release; }
  virtual bool getDeleteOnClose() const { return mDeleteOnClose; }
  virtual void setDeleteOnClose(bool remove) { mDeleteOnClose = remove; }
  virtual engine::Node* getRootNode() const { return mRootNode.get(); }
  virtual void init() {}
  // Stores the root and reads the layout's sound switches; answers the music flag.
  virtual bool init(engine::Node* root);
  // Finds or loads the popup's root node; true when it is available.
  virtual bool initWithXML(const std::string& rootName, const std::string& file, int zOrder);
  virtual void setOnCloseCallBack(std::function<void()> callback) { mOnClose = std::move(callback); }
  virtual void openWithDelay(float seconds);
  virtual void open();
  virtual bool isVisible() const;
  // Takes the popup off the stack wherever it is (logging when it was not the top),
  // runs the close callback and applies release/delete on close.
  virtual void close();
  virtual void runAction(engine::Action* action);
  virtual void runDelayedAction(engine::FiniteTimeAction* action, float seconds);
  virtual bool onButtonPress(WidgetInfo* widget);
  virtual engine::Node* getLocalNode(const std::string& name);
  virtual void update(float dt);
  virtual void playMusic(const std::string& file, bool loop);
  virtual void playSound(const std::string& file);

  bool isOpened() const;

 private:
  std::string mName;
  bool mReleaseOnClose = false;
  bool mDeleteOnClose = false;
  bool mMusicOn = true;
  bool mSoundOn = true;
  engine::RefPtr<engine::Node> mRootNode;
  std::function<void()> mOnClose;
};
