#pragma once
// Lets a screen, an XML-layout popup or a battle component reach the widgets and data
// values of XML layouts by name. Added as a second base beside the engine node class.

#include <string>

#include "engine/scene/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class KeyValPair;
class WidgetLoader;

class IWidgetAccessProvider {
 public:
  static constexpr std::size_t kMaxPrefixLength = 63;
  static constexpr std::size_t kMaxKeyLength = 127;

  explicit IWidgetAccessProvider(WidgetLoader* loader, bool allowRootSearch = true)
      : mLoader(loader), mAllowRootSearch(allowRootSearch) {}
  virtual ~IWidgetAccessProvider() = default;

  virtual engine::Node* cloneNode(engine::Node* node, const std::string& newName, engine::Node* parent);
  virtual engine::Node* tryGetNode(const std::string& name, engine::Node* root = nullptr);
  virtual engine::Node* getNodeFromRoot(const std::string& name, bool log);
  virtual engine::Node* getNodeFrom(const std::string& name, engine::Node* root, bool log);
  virtual engine::Node* getNode(const std::string& name, engine::Node* root = nullptr);
  virtual engine::Sprite* getSprite(const std::string& name, engine::Node* root = nullptr);
  virtual void showNode(const std::string& name, engine::Node* root = nullptr);
  virtual void hideNode(const std::string& name, engine::Node* root = nullptr);
  virtual void setNodeVisible(const std::string& name, bool visible, engine::Node* root = nullptr);
  virtual void setLabelText(const std::string& name, const std::string& text, engine::Node* root = nullptr);
  virtual void setLabelInt(const std::string& name, int value, engine::Node* root = nullptr);
  // At most 63 characters; a longer prefix is refused with a log line.
  virtual void setDataAccessPrefix(const std::string& prefix);
  virtual KeyValPair* getDataNode(const std::string& key);
  virtual std::string getData(const std::string& key);
  virtual bool getData_Bool(const std::string& key, bool fallback);
  virtual int getData_Int(const std::string& key, int fallback);
  virtual float getData_Float(const std::string& key, float fallback);
  virtual engine::Vec2 getData_Vec2(const std::string& key, const engine::Vec2& fallback);
  virtual void setData(const std::string& key, const std::string& value, bool permanent);
  virtual std::string getWidgetAttribute(engine::Node* node, const std::string& attribute);
  // Builds a component file under the parent (not added to the loaded roots).
  virtual bool loadComponent(const std::string& file, engine::Node* parent);

  const std::string& getDataAccessPrefix() const { return mPrefix; }
  WidgetLoader* getWidgetLoader() const { return mLoader; }

 protected:
  WidgetLoader* mLoader;
  std::string mPrefix;
  bool mAllowRootSearch;
};
