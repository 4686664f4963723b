/*
 * Reads attributes through a raw pointer into the document that the record shares, and links
 * record and node both ways: attachTo() stores it as the node's user object, and of() finds it
 * again from there.
 */
#include "framework/layout/WidgetInfo.h"

#include <tinyxml2.h>

#include "engine/scene/Node.h"

WidgetInfo::WidgetInfo(std::string name, std::string data, std::shared_ptr<tinyxml2::XMLDocument> document,
                       const tinyxml2::XMLElement* element)
    : mName(std::move(name)), mData(std::move(data)), mDocument(std::move(document)), mElement(element) {}

bool WidgetInfo::hasAttribute(const char* name) const { return mElement && mElement->Attribute(name); }

std::string WidgetInfo::getAttribute(const char* name) const {
  const char* value = mElement ? mElement->Attribute(name) : nullptr;
  return value ? std::string(value) : std::string();
}

void WidgetInfo::attachTo(engine::Node* node) {
  mNode = node;
  node->setUserObject(this);
}

WidgetInfo* WidgetInfo::of(const engine::Node* node) {
  // The cast gives null both for a node without a user object and for one whose user object is of
  // another type.
  return node ? dynamic_cast<WidgetInfo*>(node->getUserObject()) : nullptr;
}
