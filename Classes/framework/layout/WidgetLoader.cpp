/*
 * Turns screen XML into a node tree: fromXml parses the text, buildChildren and parseSceneNode
 * walk the elements and hand them to the parser for their tag, and the clones and includes queued
 * by those parsers run once the walk is done. The loader is one shared object, so the current
 * document, both queues, the component name and the failure flag describe the load in progress;
 * nested loads and cloneWidget swap parts of that state and put them back. Interval animations
 * outlive the load and are started by update().
 */
#include "framework/layout/WidgetLoader.h"

#include <tinyxml2.h>

#include <deque>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/layout/KeyValManager.h"
#include "framework/layout/LayoutTargets.h"
#include "framework/layout/WidgetInfo.h"
#include "framework/layout/WidgetParsers.h"
#include "framework/layout/XmlValues.h"

namespace {

std::string withTrailingSlash(const std::string& path) {
  // An empty path stays empty, so file names are then used as they are; "image" becomes "image/",
  // ready to have a name appended.
  if (path.empty() || path.back() == '/') return path;
  return path + "/";
}

}  // namespace

WidgetLoaderConfig* WidgetLoaderConfig::Singleton() {
  static WidgetLoaderConfig shared;
  return &shared;
}

float WidgetLoaderConfig::getAndroidMagicValue() {
  // The result is cached, so the design resolution has to be set before the first call; after a
  // later change resetAndroidMagicValue() is needed to get a new value.
  if (!mMagicSet) {
    const float width = engine::Director::getInstance()->getDesignResolutionSize().width;
    mMagic = androidMagicValueForDesignWidth(width);
    mMagicSet = true;
    engine::log("AndroidMagicValue %f, %f", mMagic, width);
  }
  return mMagic;
}

WidgetLoader* WidgetLoader::Singleton() {
  static WidgetLoader* shared = [] {
    auto* loader = new WidgetLoader();
    // Creating the loader empties the layout target, so a target stored in the config before the
    // first Singleton() call is lost. Set it through the loader or after this point.
    WidgetLoaderConfig::Singleton()->setTarget("");
    return loader;
  }();
  return shared;
}

WidgetLoader::WidgetLoader() = default;
WidgetLoader::~WidgetLoader() = default;

void WidgetLoader::setTarget(const std::string& target) { WidgetLoaderConfig::Singleton()->setTarget(target); }
void WidgetLoader::setResourcesBasePath(const std::string& path) { mResourcesBasePath = withTrailingSlash(path); }
void WidgetLoader::setLayoutBasePath(const std::string& path) { mLayoutBasePath = withTrailingSlash(path); }
void WidgetLoader::setButtonHandler(ButtonHandler handler) { mButtonHandler = std::move(handler); }

void WidgetLoader::setData(const std::string& key, const std::string& value, bool permanent) {
  KeyValManager::Singleton()->set(key, value, permanent);
}

KeyValPair* WidgetLoader::getData(const std::string& key) const { return KeyValManager::Singleton()->get(key); }

void WidgetLoader::clear() {
  // Dropping an animation item also disarms its delay action: the action holds a weak pointer,
  // finds nothing to lock and does nothing. Nodes still in a scene keep their XML, because their
  // records share the document.
  mDocuments.clear();
  mAnimations.clear();
  mRoots.clear();
  mLastRoot = nullptr;
  mComponentName.clear();
}

void WidgetLoader::fail(const std::string& reason) {
  // Keeps the first reason, since a later failure is often just a result of it. The flag stops
  // buildChildren from going on to further siblings.
  if (!mFailed) mLastError = reason;
  mFailed = true;
}

engine::Node* WidgetLoader::fromXmlFile(const std::string& file, engine::Node* parent, bool addToRoots) {
  auto* files = engine::FileUtils::getInstance();
  // A missing file is only logged here; the load itself is refused by fromXml when the text it
  // gets is empty.
  if (!files->isFileExist(file)) engine::log("Error: Xml not exist(%s).", file.c_str());
  return fromXml(files->getStringFromFile(file), parent, addToRoots);
}

engine::Node* WidgetLoader::fromXml(const std::string& text, engine::Node* parent, bool addToRoots) {
  mLastError.clear();
  mFailed = false;
  if (text.empty()) {
    fail("Failed to load scene data file.");
    engine::log("%s", mLastError.c_str());
    return nullptr;
  }
  auto document = std::make_shared<tinyxml2::XMLDocument>(true, tinyxml2::PRESERVE_WHITESPACE);
  if (document->Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS) {
    engine::log("Error when parsing Xml data.  XMLError=%d", static_cast<int>(document->ErrorID()));
    fail("Error when parsing Xml data.");
    return nullptr;
  }
  // Runs before any element is read, so whatever it changes in the document is seen by the
  // parsers.
  addAndroidLayoutTarget(*document, WidgetLoaderConfig::Singleton()->getAndroidMagicValue());
  const tinyxml2::XMLElement* rootElement = document->RootElement();
  if (!rootElement) {
    fail("Error: expected <scene> root tag.");
    engine::log("%s", mLastError.c_str());
    return nullptr;
  }
  const std::string rootName = rootElement->Name();
  // A "scene" replaces what was loaded before and has no component name. Any other root tag is a
  // component: it is added to what is already loaded, and its name becomes the prefix of its data
  // keys, which is why it must have one.
  if (rootName == "scene") {
    clear();
  } else {
    const char* name = rootElement->Attribute("name");
    if (!name || !*name) {
      fail("Error: a component root needs a name.");
      engine::log("%s", mLastError.c_str());
      return nullptr;
    }
    mComponentName = name;
  }

  mDocuments.push_back(document);
  // A nested load (an include) has its own queues and its own document.
  auto outerDocument = std::exchange(mCurrentDocument, document);
  auto outerClones = std::exchange(mCloneTasks, {});
  auto outerIncludes = std::exchange(mIncludeTasks, {});

  // The counted reference keeps a newly created root alive while it is filled, as it has no parent
  // to hold it.
  engine::RefPtr<engine::Node> root(parent);
  if (!root) root = engine::Node::create();
  root->setContentSize(
      engine::Size(rootElement->FloatAttribute("width", 0.0f), rootElement->FloatAttribute("height", 0.0f)));
  buildChildren(root.get(), *rootElement);

  // Takes the queued tasks out of the members before running them, because an include calls
  // fromXml again and that call works on the same members.
  auto clones = std::exchange(mCloneTasks, {});
  auto includes = std::exchange(mIncludeTasks, {});
  // The outcome is saved here because clones and includes can overwrite the flag and the error
  // text. Putting both back below means that a broken include or clone leaves the surrounding
  // document loaded.
  const bool failed = mFailed;
  const std::string error = mLastError;
  if (!failed) {
    runCloneTasks(*rootElement, std::move(clones));
    runIncludeTasks(std::move(includes));
  }
  mCurrentDocument = std::move(outerDocument);
  mCloneTasks = std::move(outerClones);
  mIncludeTasks = std::move(outerIncludes);
  mFailed = failed;
  mLastError = error;
  if (failed) {
    engine::log("%s", mLastError.c_str());
    return nullptr;
  }

  // This reference keeps a new root alive after the local one ends, until another load or clear()
  // replaces it. It is set after the includes have run, so it names the outer root. In mRoots,
  // too, the outer root comes after those added by its includes.
  mLastRoot = root;
  if (addToRoots) mRoots.push_back(root);
  return root.get();
}

void WidgetLoader::buildChildren(engine::Node* parent, const tinyxml2::XMLElement& element) {
  // Last to first, so that a data value written below is known to the widgets above it.
  std::vector<engine::Node*> built;
  for (const tinyxml2::XMLElement* child = element.LastChildElement(); child && !mFailed;
       child = child->PreviousSiblingElement()) {
    engine::Node* node = nullptr;
    parseSceneNode(parent, *child, &node);
    // Only direct children of this parent may be reordered below, so a node that its parser placed
    // elsewhere, or nowhere, is left out.
    if (node && node->getParent() == parent) built.push_back(node);
  }
  // Then re-added first to last: the node tree puts the latest of same-z siblings on top,
  // so a sibling written later draws over (and is touched before) an earlier one.
  for (auto node = built.rbegin(); node != built.rend(); ++node) parent->reorderChild(*node, (*node)->getLocalZOrder());
}

// Builds one element and then its subtree. An element with load set to false, for another target,
// or with an unknown tag is skipped together with its children, and out keeps its old value, so
// callers start it at null. The parser itself adds the node to the parent before the children are
// built.
void WidgetLoader::parseSceneNode(engine::Node* parent, const tinyxml2::XMLElement& element, engine::Node** out) {
  const xmlvalues::Attributes attributes(element, mComponentName);
  if (!attributes.getXmlBool("load", true)) return;
  if (const auto target = attributes.text("target")) {
    if (*target != WidgetLoaderConfig::Singleton()->getTarget()) return;
  }
  const WidgetParser* parser = findWidgetParser(element.Name());
  if (!parser) return;
  engine::Node* node = parser->build(*this, element, attributes, parent);
  // Null from a parser is not an error by itself: data and clone elements have no node, and a
  // tutorial layer has already built its children.
  if (!node || mFailed) return;
  if (out) *out = node;
  buildChildren(node, element);
}

void WidgetLoader::queueClone(const std::string& target, const std::string& newName, int z, engine::Node* parent) {
  mCloneTasks.push_back({target, newName, z, engine::RefPtr<engine::Node>(parent)});
}

void WidgetLoader::queueInclude(const std::string& file, engine::Node* parent) {
  mIncludeTasks.push_back({file, engine::RefPtr<engine::Node>(parent)});
}

// A clone builds the target's XML again instead of copying a node. It runs after the whole
// document has been walked, so the target may stand before or after the clone element, but it must
// be in the same document.
void WidgetLoader::runCloneTasks(const tinyxml2::XMLElement& root, std::vector<CloneTask> tasks) {
  for (const auto& task : tasks) {
    // Breadth first from the root element, for the first element of that name.
    const tinyxml2::XMLElement* found = nullptr;
    std::deque<const tinyxml2::XMLElement*> queue{&root};
    while (!queue.empty() && !found) {
      const tinyxml2::XMLElement* element = queue.front();
      queue.pop_front();
      const auto name = xmlvalues::Attributes(*element, mComponentName).text("name");
      // The search goes level by level, so an element nearer the root wins over a deeper one of
      // the same name, even if the deeper one is written first. The root element itself is never a
      // match.
      if (element != &root && name && task.target == *name) {
        found = element;
        break;
      }
      for (auto* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        queue.push_back(child);
      }
    }
    if (!found) {
      engine::log("Error: <clone> widget failed! Widget(%s) not found.", task.target.c_str());
      continue;
    }
    engine::Node* copy = nullptr;
    parseSceneNode(task.parent.get(), *found, &copy);
    if (!copy) continue;
    copy->setLocalZOrder(task.z);
    // The copy was built with the target's name and z, so both are replaced here. The record needs
    // the new name as well, because findWidget compares the record's name and not the node's.
    if (WidgetInfo* info = WidgetInfo::of(copy)) info->setName(task.newName);
    copy->setName(task.newName);
    engine::log("Cloned widget from '%s' to '%s'", task.target.c_str(), task.newName.c_str());
  }
}

void WidgetLoader::runIncludeTasks(std::vector<IncludeTask> tasks) {
  auto* files = engine::FileUtils::getInstance();
  for (const auto& task : tasks) {
    // The depth counts loads in progress, not files in total. A file that includes itself is
    // loaded once and then eight more times; inside the last of these the depth is 8 and the
    // include is skipped.
    if (mIncludeDepth >= kMaxIncludeDepth) {
      // A file that includes itself (or a ring of them) stops here instead of overflowing.
      engine::log("Error: <include> of %s nested deeper than %d files; skipped", task.file.c_str(), kMaxIncludeDepth);
      continue;
    }
    const std::string path = mLayoutBasePath + task.file;
    if (!files->isFileExist(path)) {
      engine::log("Error: File doesn't exist from <include> : %s", path.c_str());
      continue;
    }
    // The included document keeps the including document's component name after it.
    const std::string component = mComponentName;
    ++mIncludeDepth;
    fromXml(files->getStringFromFile(path), task.parent.get(), true);
    --mIncludeDepth;
    mComponentName = component;
  }
}

// Builds a second widget from the XML of the first, so changes made to the node since it was
// loaded are not carried over. Only the top node gets the new name; its descendants keep theirs,
// so look them up from the copy and not from a shared ancestor.
engine::Node* WidgetLoader::cloneWidget(engine::Node* node, const std::string& newName, engine::Node* parent) {
  WidgetInfo* info = WidgetInfo::of(node);
  if (!info || !info->getXmlNode()) {
    engine::log("Error: Failed to clone widget. (XML Info is missing).");
    return nullptr;
  }
  if (!parent) parent = node->getParent();
  // New records take their document from mCurrentDocument, and it has to be the one that owns the
  // element, or the copy would not keep its own XML alive.
  auto document = std::exchange(mCurrentDocument, info->getDocument());
  engine::Node* copy = nullptr;
  // A failure left over from an earlier load would otherwise stop the build at its first node.
  mFailed = false;
  parseSceneNode(parent, *info->getXmlNode(), &copy);
  mCurrentDocument = std::move(document);
  if (WidgetInfo* copyInfo = WidgetInfo::of(copy)) copyInfo->setName(newName);
  if (copy) copy->setName(newName);
  return copy;
}

engine::Node* WidgetLoader::findWidgetFrom(const std::string& name, engine::Node* root) {
  // A root without children gives null even if it has the name itself; with children, the root is
  // the first candidate.
  if (!root || root->getChildrenCount() == 0) return nullptr;
  std::deque<engine::Node*> queue{root};
  while (!queue.empty()) {
    engine::Node* node = queue.front();
    queue.pop_front();
    if (const WidgetInfo* info = WidgetInfo::of(node); info && info->getName() == name) return node;
    for (engine::Node* child : node->getChildren()) queue.push_back(child);
  }
  return nullptr;
}

engine::Node* WidgetLoader::findWidget(const std::string& name, engine::Node* root, bool logMissing) const {
  engine::Node* found = nullptr;
  if (root) {
    found = findWidgetFrom(name, root);
  } else {
    // Without a root the loaded trees are searched in the order they were added, and the first
    // match ends the search.
    for (const auto& loaded : mRoots) {
      if ((found = findWidgetFrom(name, loaded.get()))) break;
    }
  }
  if (!found && logMissing) engine::log("Could not find a widget named [%s] ", name.c_str());
  return found;
}

// Registers an animation that update() starts, first after the delay and then once per interval.
// The item starts as not pending, and the delay action on the node sets the flag. The action holds
// the item weakly, so one that fires after clear() has no effect.
void WidgetLoader::addAnimationItem(engine::Node* node, engine::Action* animation, float interval, float delay) {
  auto item = std::make_shared<AnimationItem>();
  item->node = node;
  item->animation = animation;
  item->interval = interval;
  item->pending = false;
  mAnimations.push_back(item);
  std::weak_ptr<AnimationItem> weak = item;
  node->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([weak] {
                                             if (auto alive = weak.lock()) alive->pending = true;
                                           })));
}

void WidgetLoader::update() {
  for (const auto& item : mAnimations) {
    if (!item->pending) continue;
    item->pending = false;
    auto* run = dynamic_cast<engine::FiniteTimeAction*>(item->animation.get());
    if (!run) continue;
    // A clone is run so that the stored action stays unused and can start again next time.
    item->node->runAction(run->clone());
    // The next start is timed from this start, not from the end of the run: a half-second
    // animation with an interval of 3 starts at about 0, 3 and 6 seconds, each time at the first
    // update() after the delay. A negative interval gives a single run.
    if (item->repeat && item->interval >= 0.0f) {
      std::weak_ptr<AnimationItem> weak = item;
      item->node->runAction(
          engine::Sequence::create(engine::DelayTime::create(item->interval), engine::CallFunc::create([weak] {
                                     if (auto alive = weak.lock()) alive->pending = true;
                                   })));
    }
  }
}
