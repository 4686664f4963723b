#pragma once
// The record attached to every widget built from XML: its name, its free "data" text
// and the XML element it was built from. The node owns its record (as its user
// object), and the record keeps its document alive, so neither side can dangle.

#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace engine {
class Action;
class Node;
}  // namespace engine
namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

class WidgetInfo : public engine::Ref {
 public:
  WidgetInfo(std::string name, std::string data, std::shared_ptr<tinyxml2::XMLDocument> document,
             const tinyxml2::XMLElement* element);

  virtual const std::string& getName() const { return mName; }
  virtual void setName(const std::string& name) { mName = name; }
  virtual const std::string& getData() const { return mData; }
  virtual void setData(const std::string& data) { mData = data; }
  virtual const tinyxml2::XMLElement* getXmlNode() const { return mElement; }

  bool hasAttribute(const char* name) const;
  // Empty when absent.
  std::string getAttribute(const char* name) const;

  // The node this record belongs to (set when it is attached).
  engine::Node* getNode() const { return mNode; }
  // Attaches the record to its node, which then owns it.
  void attachTo(engine::Node* node);
  // The record of a node, or null.
  static WidgetInfo* of(const engine::Node* node);

  const std::shared_ptr<tinyxml2::XMLDocument>& getDocument() const { return mDocument; }

 private:
  std::string mName;
  std::string mData;
  std::shared_ptr<tinyxml2::XMLDocument> mDocument;
  const tinyxml2::XMLElement* mElement;
  engine::Node* mNode = nullptr;  // owner; valid while the record is its user object
};
