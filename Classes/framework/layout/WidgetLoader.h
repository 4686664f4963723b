#pragma once
// Builds engine node trees from screen-description XML, keeps what later lookups need
// (the loaded roots and their documents), resolves clones and includes after each
// document, starts interval animations, and holds the layouts' data values.
//
// Load failures (an empty text, a document without a root, an image element without an
// image) answer null with the reason in lastError(); nothing is thrown.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/Geometry.h"

namespace engine {
class Action;
class Node;
}  // namespace engine
namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

class KeyValPair;
class WidgetInfo;

// The current layout target and the blend factor of the "ar_android" values.
class WidgetLoaderConfig {
 public:
  static WidgetLoaderConfig* Singleton();
  virtual ~WidgetLoaderConfig() = default;
  virtual const std::string& getTarget() const { return mTarget; }
  virtual void setTarget(const std::string& target) { mTarget = target; }
  // Computed from the design width on first use.
  virtual float getAndroidMagicValue();
  virtual void setAndroidMagicValue(float value) {
    mMagic = value;
    mMagicSet = true;
  }
  // Forgets the value so the next use computes it again (a design size change).
  void resetAndroidMagicValue() { mMagicSet = false; }

 private:
  std::string mTarget;
  float mMagic = 0.0f;
  bool mMagicSet = false;
};

class WidgetLoader {
 public:
  using ButtonHandler = std::function<bool(WidgetInfo*)>;

  static WidgetLoader* Singleton();
  virtual ~WidgetLoader();

  virtual std::string getResourcesBasePath() const { return mResourcesBasePath; }
  virtual std::string getLayoutBasePath() const { return mLayoutBasePath; }

  // Builds the document's tree under `parent` (a new plain node when null) and answers
  // its root; null on failure.
  engine::Node* fromXml(const std::string& text, engine::Node* parent, bool addToRoots);
  engine::Node* fromXmlFile(const std::string& file, engine::Node* parent, bool addToRoots);
  const std::string& lastError() const { return mLastError; }

  // Forgets documents, roots and animations and the current component name.
  void clear();
  // Starts the interval animations that are due; the battle view calls it every frame.
  void update();

  // Builds one element and its children under the parent; `out` receives the node.
  void parseSceneNode(engine::Node* parent, const tinyxml2::XMLElement& element, engine::Node** out = nullptr);
  // Builds the node's XML element again under `parent` (the node's own parent when null).
  engine::Node* cloneWidget(engine::Node* node, const std::string& newName, engine::Node* parent);

  engine::Node* findWidget(const std::string& name, engine::Node* root, bool logMissing) const;
  engine::Node* findWidgetAssert(const std::string& name, engine::Node* root) const {
    return findWidget(name, root, true);
  }
  static engine::Node* findWidgetFrom(const std::string& name, engine::Node* root);

  void setTarget(const std::string& target);
  void setResourcesBasePath(const std::string& path);
  void setLayoutBasePath(const std::string& path);
  void setButtonHandler(ButtonHandler handler);
  const ButtonHandler& getButtonHandler() const { return mButtonHandler; }

  void setData(const std::string& key, const std::string& value, bool permanent);
  KeyValPair* getData(const std::string& key) const;
  const std::string& getCurrentComponentName() const { return mComponentName; }
  engine::Node* getLastRoot() const { return mLastRoot.get(); }
  std::size_t getLoadedRootCount() const { return mRoots.size(); }

  // Element building, for the element parsers.
  struct AnimationItem {
    engine::RefPtr<engine::Node> node;
    engine::RefPtr<engine::Action> animation;
    float interval = -1.0f;
    bool pending = true;
    bool repeat = true;
  };
  void addAnimationItem(engine::Node* node, engine::Action* animation, float interval, float delay);
  void queueClone(const std::string& target, const std::string& newName, int z, engine::Node* parent);
  void queueInclude(const std::string& file, engine::Node* parent);
  // Marks the load as failed with a reason (the whole document answers null).
  void fail(const std::string& reason);
  const std::shared_ptr<tinyxml2::XMLDocument>& currentDocument() const { return mCurrentDocument; }

 protected:
  WidgetLoader();

 private:
  struct CloneTask {
    std::string target;
    std::string newName;
    int z = 0;
    engine::RefPtr<engine::Node> parent;
  };
  struct IncludeTask {
    std::string file;
    engine::RefPtr<engine::Node> parent;
  };

  void buildChildren(engine::Node* parent, const tinyxml2::XMLElement& element);
  void runCloneTasks(const tinyxml2::XMLElement& root, std::vector<CloneTask> tasks);
  void runIncludeTasks(std::vector<IncludeTask> tasks);

  static constexpr int kMaxIncludeDepth = 8;
  int mIncludeDepth = 0;
  std::string mResourcesBasePath = "image/";
  std::string mLayoutBasePath = "layout/";
  std::string mComponentName;
  std::string mLastError;
  bool mFailed = false;
  std::vector<engine::RefPtr<engine::Node>> mRoots;
  std::vector<std::shared_ptr<tinyxml2::XMLDocument>> mDocuments;
  std::shared_ptr<tinyxml2::XMLDocument> mCurrentDocument;
  std::vector<std::shared_ptr<AnimationItem>> mAnimations;
  std::vector<CloneTask> mCloneTasks;
  std::vector<IncludeTask> mIncludeTasks;
  engine::RefPtr<engine::Node> mLastRoot;
  ButtonHandler mButtonHandler;
};
