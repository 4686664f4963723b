/*
 * Gives its owner access by name to widgets and data values: widget work goes to the loader, while
 * values are read from the shared KeyValManager. The sprite, visibility and label helpers all
 * resolve their target through the virtual getNode, so an override of it changes them too. The
 * typed getters share getDataNode, which applies the prefix at the moment of reading, so a prefix
 * must be set before the reads that rely on it.
 */
#include "framework/layout/IWidgetAccessProvider.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/LabelProtocol.h"
#include "engine/scene/Node.h"
#include "framework/layout/KeyValManager.h"
#include "framework/layout/WidgetInfo.h"
#include "framework/layout/WidgetLoader.h"
#include "framework/layout/XmlValues.h"

engine::Node* IWidgetAccessProvider::cloneNode(engine::Node* node, const std::string& newName, engine::Node* parent) {
  return mLoader->cloneWidget(node, newName, parent);
}

// Passes false as the log flag, so this is the lookup for widgets that may be absent; getNode
// passes true.
engine::Node* IWidgetAccessProvider::tryGetNode(const std::string& name, engine::Node* root) {
  return mLoader->findWidget(name, root, false);
}

engine::Node* IWidgetAccessProvider::getNodeFromRoot(const std::string& name, bool log) {
  return mLoader->findWidget(name, nullptr, log);
}

engine::Node* IWidgetAccessProvider::getNodeFrom(const std::string& name, engine::Node* root, bool log) {
  return mLoader->findWidget(name, root, log);
}

engine::Node* IWidgetAccessProvider::getNode(const std::string& name, engine::Node* root) {
  // The message is only a diagnostic: the search still runs with the null root, and its result is
  // returned.
  if (!root && !mAllowRootSearch) engine::log("Error: empty search target is not allowed! ");
  return mLoader->findWidget(name, root, true);
}

// Null can mean two things here: no widget was found, or the widget found is not a Sprite.
engine::Sprite* IWidgetAccessProvider::getSprite(const std::string& name, engine::Node* root) {
  return dynamic_cast<engine::Sprite*>(getNode(name, root));
}

void IWidgetAccessProvider::setNodeVisible(const std::string& name, bool visible, engine::Node* root) {
  if (engine::Node* node = getNode(name, root)) node->setVisible(visible);
}

void IWidgetAccessProvider::showNode(const std::string& name, engine::Node* root) { setNodeVisible(name, true, root); }
void IWidgetAccessProvider::hideNode(const std::string& name, engine::Node* root) { setNodeVisible(name, false, root); }

void IWidgetAccessProvider::setLabelText(const std::string& name, const std::string& text, engine::Node* root) {
  engine::Node* node = getNode(name, root);
  // The cast goes sideways from Node to the label interface and yields null for a missing node as
  // well as for a non-label, so past the check below node is known to be non-null.
  auto* label = dynamic_cast<engine::LabelProtocol*>(node);
  if (!label) return;
  // The colour is read before the text changes and written back afterwards, so the label keeps its
  // tint even if setString alters it.
  const engine::Color3B color = node->getColor();
  label->setString(text);
  node->setColor(color);
}

void IWidgetAccessProvider::setLabelInt(const std::string& name, int value, engine::Node* root) {
  setLabelText(name, std::to_string(value), root);
}

// A refused prefix leaves the previous one in force. An empty prefix is accepted and turns
// qualified lookup off.
void IWidgetAccessProvider::setDataAccessPrefix(const std::string& prefix) {
  if (prefix.size() > kMaxPrefixLength) {
    engine::log("Error: data prefix %s is longer than %zu characters", prefix.c_str(), kMaxPrefixLength);
    return;
  }
  mPrefix = prefix;
}

// With prefix "common", key "sfx" is looked up as "common.sfx" first and as plain "sfx" only if
// that fails, so a component's value hides a global one of the same name. A qualified key over 127
// characters is not tried; the longest prefix (63) plus the dot leaves 63 for the key.
KeyValPair* IWidgetAccessProvider::getDataNode(const std::string& key) {
  auto* values = KeyValManager::Singleton();
  if (!mPrefix.empty()) {
    const std::string qualified = mPrefix + "." + key;
    if (qualified.size() <= kMaxKeyLength) {
      if (KeyValPair* pair = values->get(qualified)) return pair;
    }
  }
  return values->get(key);
}

// An absent key and a stored empty value both come back as an empty string; call getDataNode to
// tell them apart.
std::string IWidgetAccessProvider::getData(const std::string& key) {
  const KeyValPair* pair = getDataNode(key);
  return pair ? pair->getVal() : std::string();
}

bool IWidgetAccessProvider::getData_Bool(const std::string& key, bool fallback) {
  if (const KeyValPair* pair = getDataNode(key)) return pair->boolValue(false);
  engine::log("Note: data value(%s) NOT exist.", key.c_str());
  return fallback;
}

// The fallback covers two cases: a missing key, which is logged, and a value without a leading
// number, which is not.
int IWidgetAccessProvider::getData_Int(const std::string& key, int fallback) {
  if (const KeyValPair* pair = getDataNode(key)) return pair->intValue(fallback);
  engine::log("Note: data value(%s) NOT exist.", key.c_str());
  return fallback;
}

float IWidgetAccessProvider::getData_Float(const std::string& key, float fallback) {
  if (const KeyValPair* pair = getDataNode(key)) return pair->floatValue(fallback);
  engine::log("data(%s) NOT found.", key.c_str());
  return fallback;
}

engine::Vec2 IWidgetAccessProvider::getData_Vec2(const std::string& key, const engine::Vec2& fallback) {
  const KeyValPair* pair = getDataNode(key);
  if (!pair) {
    engine::log("data(%s) NOT found.", key.c_str());
    return fallback;
  }
  // "10,20,30" yields (10, 20), as extra numbers are ignored; a list with fewer than two numbers
  // gives the fallback without a log line.
  const auto numbers = xmlvalues::parseFloatList(pair->getVal());
  if (numbers.size() < 2) return fallback;
  return engine::Vec2(numbers[0], numbers[1]);
}

// The key is handed over as given. The prefix affects reads only, so a caller that wants a
// qualified key must write it out.
void IWidgetAccessProvider::setData(const std::string& key, const std::string& value, bool permanent) {
  mLoader->setData(key, value, permanent);
}

std::string IWidgetAccessProvider::getWidgetAttribute(engine::Node* node, const std::string& attribute) {
  const WidgetInfo* info = WidgetInfo::of(node);
  return info ? info->getAttribute(attribute.c_str()) : std::string();
}

// False means either that the file does not exist, which is logged here, or that the loader built
// no node from its text.
bool IWidgetAccessProvider::loadComponent(const std::string& file, engine::Node* parent) {
  auto* files = engine::FileUtils::getInstance();
  if (!files->isFileExist(file)) {
    engine::log("Error: %s ", file.c_str());
    return false;
  }
  return mLoader->fromXml(files->getStringFromFile(file), parent, false) != nullptr;
}
