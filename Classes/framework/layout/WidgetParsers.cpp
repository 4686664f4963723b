/*
 * Maps XML tags to builder functions that create the matching engine nodes. The loader's
 * parseSceneNode looks a builder up with findWidgetParser and calls it; a typical builder reads
 * its own attributes, creates the node and then calls applyCommon, which sets the shared
 * attributes, attaches the record and adds the node to its parent. A returned node tells the
 * loader to go on with the element's children, while null makes it leave them out. Data,
 * sprite-sheet and clone elements produce no node and instead fill the data store, the frame cache
 * or the loader's clone queue.
 */
#include "framework/layout/WidgetParsers.h"

#include <tinyxml2.h>

#include <algorithm>
#include <optional>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/Animation.h"
#include "engine/render/ContentPath.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/IntervalActions.h"
#include "engine/scene/nodes/ClippingNode.h"
#include "engine/scene/nodes/DrawNode.h"
#include "engine/scene/nodes/Layer.h"
#include "framework/layout/WidgetHelper.h"
#include "framework/layout/WidgetInfo.h"
#include "framework/layout/WidgetLoader.h"
#include "framework/layout/XmlValues.h"
#include "framework/services/TextFormat.h"
#include "framework/widgets/ButtonWidgetEventHandler.h"
#include "framework/widgets/cEffectButton.h"
#include "framework/widgets/cLabel.h"
#include "framework/widgets/cScrollView.h"
#include "framework/widgets/cTextField.h"

namespace {

using engine::Node;
using tinyxml2::XMLElement;
using xmlvalues::Attributes;

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }

// The base path ends in a slash or is empty, so the name can be appended directly. Frames are
// looked up in the frame cache by this joined path too, not by the bare name.
std::string imagePath(const WidgetLoader& loader, const std::string& name) {
  return loader.getResourcesBasePath() + name;
}

// A loaded sprite frame of that name, else a frame of the whole image file; null when
// neither exists.
engine::SpriteFrame* imageFrame(const std::string& path) {
  // The cache comes first, so a frame from a loaded sheet hides an image file of the same path.
  if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(path)) return frame;
  // The texture cache's own look-up, so a ".pvr.ccz" name finds its ".png" as elsewhere.
  if (engine::TextureCache::resolveImagePath(path).empty()) return nullptr;
  engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(path);
  return texture ? engine::SpriteFrame::createWithTexture(texture) : nullptr;
}

Node* makeSprite(const std::string& path) {
  engine::SpriteFrame* frame = imageFrame(path);
  return frame ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
}

std::string dataText(const Attributes& attributes) {
  std::string data = attributes.text("data").value_or("");
  // The limit applies to the text after it has been read through Attributes; longer text is
  // shortened and the widget is still built.
  if (data.size() > xmlvalues::kMaxDataLength) {
    engine::log("Error: \"data\" longer than %zu characters is cut: %.20s...", xmlvalues::kMaxDataLength, data.c_str());
    data.resize(xmlvalues::kMaxDataLength);
  }
  return data;
}

void applyTint(Node* node, const Attributes& attributes) {
  if (const auto color = attributes.getColor("color")) {
    node->setColor(engine::Color3B(color->r, color->g, color->b));
  }
}

// An anchor written "x,y", or one number for both.
std::optional<engine::Vec2> anchorOf(const Attributes& attributes, const char* name) {
  const auto text = attributes.text(name);
  if (!text) return std::nullopt;
  const auto numbers = xmlvalues::parseFloatList(*text);
  // Text that holds no number counts as no anchor at all, so the caller's default stays in place.
  if (numbers.empty()) return std::nullopt;
  return engine::Vec2(numbers[0], numbers.size() >= 2 ? numbers[1] : numbers[0]);
}

// Tag, visibility, position, rotation, scale, anchor, opacity, record, name.
void applyCommon(WidgetLoader& loader, Node* node, const XMLElement& element, const Attributes& attributes,
                 Node* parent) {
  // Everything set here overwrites what the builder set before, so a builder that wants another
  // position or opacity has to apply it after this call.
  node->setTag(attributes.getInt("tag", 0));
  node->setVisible(attributes.getBool("visible", true));
  node->setPosition(engine::Vec2(attributes.getFloat("x", 0.0f), attributes.getFloat("y", 0.0f)));
  node->setRotation(attributes.getFloat("angle", 0.0f));
  // The single scale is the fallback for each axis: scale 2 with scale-x 0.5 gives 0.5 across and
  // 2 up.
  const float scale = attributes.getFloat("scale", 1.0f);
  node->setScale(attributes.getFloat("scale-x", scale), attributes.getFloat("scale-y", scale));
  // Widgets are anchored at their lower left corner unless told otherwise, and "anchor" takes
  // precedence over the separate anchor-x and anchor-y.
  engine::Vec2 anchor(attributes.getFloat("anchor-x", 0.0f), attributes.getFloat("anchor-y", 0.0f));
  if (const auto point = anchorOf(attributes, "anchor")) anchor = *point;
  node->setAnchorPoint(anchor);
  // Touched only when the attribute is present, so that an opacity taken from a colour earlier, as
  // buildImage does, survives.
  if (attributes.has("alpha")) node->setOpacity(static_cast<uint8_t>(attributes.getInt("alpha", 255)));
  const std::string name = attributes.text("name").value_or("");
  // The record keeps a raw pointer to the element and therefore also shares the loader's current
  // document, which must be the one that owns the element. The new record starts with one
  // reference, attachTo() lets the node take its own, and the release below gives up the first.
  auto* info = new WidgetInfo(name, dataText(attributes), loader.currentDocument(), &element);
  info->attachTo(node);
  info->release();  // the node holds it
  node->setName(name);
  // Added last, so the parent receives a node that already has its position, name and record.
  if (parent) parent->addChild(node, attributes.getInt("z", 0));
}

void applyBlend(Node* node, const Attributes& attributes) {
  const std::string blend = attributes.text("blend").value_or("");
  if (blend == "add") node->setBlendFunc(engine::BlendFunc::ADDITIVE);
  if (blend == "mul") node->setBlendFunc(engine::BlendFunc::MULTIPLY);
}

Node* buildNode(WidgetLoader& loader, const XMLElement& element, const Attributes& attributes, Node* parent) {
  Node* node = Node::create();
  // Colour and opacity set on a plain node would otherwise not reach its children, and it has
  // nothing of its own to draw.
  node->setCascadeColorEnabled(true);
  node->setCascadeOpacityEnabled(true);
  applyCommon(loader, node, element, attributes, parent);
  return node;
}

Node* buildImage(WidgetLoader& loader, const XMLElement& element, const Attributes& attributes, Node* parent) {
  // The one element whose image names are never data references.
  auto name = attributes.raw("texture");
  if (!name) name = attributes.raw("image");
  if (!name) {
    engine::log("Failed to get attribute('image') in <image> tag. Widget name: %s",
                attributes.text("name").value_or("").c_str());
    // A missing attribute is an error in the layout and fails the whole document. An image that is
    // named but cannot be found, further down, only drops this widget and its children.
    loader.fail("Error in ImageParser::tryParse()");
    return nullptr;
  }
  const std::string path = imagePath(loader, *name);
  auto* sprite = dynamic_cast<engine::Sprite*>(makeSprite(path));
  if (!sprite) {
    engine::log("Error: Failed to create sprite for <image> %s", path.c_str());
    return nullptr;
  }
  // The setting belongs to the texture and not to the sprite, so other sprites that share the
  // texture are affected as well.
  if (attributes.getXmlBool("alias", false) && sprite->getTexture()) sprite->getTexture()->setAliasTexParameters();
  applyBlend(sprite, attributes);
  applyTint(sprite, attributes);
  // An alpha attribute wins over the alpha part of the colour, which is used only when the
  // attribute is absent.
  if (!attributes.has("alpha")) {
    if (const auto color = attributes.getColor("color")) sprite->setOpacity(color->a);
  }
  applyCommon(loader, sprite, element, attributes, parent);
  return sprite;
}

Node* buildScale9(WidgetLoader& loader, const XMLElement& element, const Attributes& attributes, Node* parent) {
  auto name = attributes.text("texture");
  if (!name) name = attributes.text("image");
  const std::string path = imagePath(loader, name.value_or(""));
  // Both sources are checked before the sprite is created, so a missing name or image ends in a
  // log line and a skipped widget instead of a failed load.
  const bool isFrame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(path) != nullptr;
  if (!name || (!isFrame && engine::TextureCache::resolveImagePath(path).empty())) {
    engine::log("Error: image(%s) not found. Scale-9 Sprite skipped.", path.c_str());
    return nullptr;
  }
  auto* patch = engine::Scale9Sprite::createWithFrameNameOrFile(path);
  if (!patch) return nullptr;
  patch->setContentSize(engine::Size(attributes.getFloat("width", 0.0f), attributes.getFloat("height", 0.0f)));
  applyTint(patch, attributes);
  applyCommon(loader, patch, element, attributes, parent);
  return patch;
}

Node* buildButton(WidgetLoader& loader, const XMLElement& element, const Attributes& attributes, Node* parent) {
  auto frameOf = [&](const char* attribute) -> engine::SpriteFrame* {
    const auto name = attributes.text(attribute);
    return name && !name->empty() ? imageFrame(imagePath(loader, *name)) : nullptr;
  };
  engine::SpriteFrame* normal = frameOf("image");
  // Without an image-down attribute the normal picture is also the pressed one. If the attribute
  // is there but its image is not found, the pressed frame is null and does not fall back.
  engine::SpriteFrame* down = attributes.has("image-down") ? frameOf("image-down") : normal;
  engine::SpriteFrame* disabled = frameOf("image-disabled");
  float width = attributes.getFloat("width", 0.0f);
  float height = attributes.getFloat("height", 0.0f);
  // One missing side replaces both: width 100 without a height on an 80 by 40 image gives a button
  // of 80 by 40. Without a normal image the sizes stay as written.
  if ((width <= 0 || height <= 0) && normal) {
    width = normal->getOriginalSize().width;
    height = normal->getOriginalSize().height;
  }
  auto* button = cEffectButton::create(width, height, attributes.getInt("swallows-touches", 1) != 0);
  if (normal) button->setSprite(normal, down, disabled);
  button->setEffectType(cEffectButton::effectTypeFromName(attributes.text("effect").value_or("")));
  button->setEnabled(!attributes.getXmlBool("disabled", false));
  const std::string condition = attributes.text("condition").value_or("up-inside");
  // An unknown condition falls back to releasing the finger inside the button. Whatever the event,
  // the press goes to the one shared handler.
  const int event = condition == "down"  ? kButtonTouchDown
                    : condition == "tap" ? kButtonDoubleTap
                                         : kButtonTouchUpInside;
  auto* handler = ButtonWidgetEventHandler::Singleton();
  button->addEvent(event, handler, event_handler(ButtonWidgetEventHandler::onButtonPress), true);
  applyCommon(loader, button, element, attributes, parent);
  return button;
}

std::string textValue(const Attributes& attributes) {
  std::string value = attributes.text("value").value_or("");
  // Cut before the reference is resolved, so the limit holds for what the attribute gives and not
  // for the text that a reference leads to.
  if (value.size() > xmlvalues::kMaxTextValueLength) {
    engine::log("Error: text value longer than %zu characters is cut", xmlvalues::kMaxTextValueLength);
    value.resize(xmlvalues::kMaxTextValueLength);
  }
  return xmlvalues::resolveTextReference(value);
}

Node* buildText(WidgetLoader& loader, const XMLElement& element, const Attributes& attributes, Node* parent) {
  const std::string text = textValue(attributes);
  std::string font = attributes.text("font").value_or("Arial");
  // A font name that still begins with '@' after the attribute has been read cannot be used, so
  // the default font takes its place.
  if (!font.empty() && font[0] == '@') {
    engine::log("Error: invalid font! %s", font.c_str());
    font = "Arial";
  }
  const float size = attributes.getFloat("font-size", 20.0f);
  const std::string align = attributes.text("align").value_or("");
  const engine::TextHAlignment hAlign = align == "left"    ? engine::TextHAlignment::Left
                                        : align == "right" ? engine::TextHAlignment::Right
                                                           : engine::TextHAlignment::Center;
  const engine::Size box(attributes.getFloat("width", 0.0f), attributes.getFloat("height", 0.0f));
  engine::Label* label = nullptr;
  // A bitmap font is tried first and gets the box width only. If it cannot be created, the label
  // is made below like that of any other font.
  if (font.ends_with(".fnt")) {
    label = engine::Label::createWithBMFont("font/" + font, text, hAlign, box.width);
  }
  if (!label) {
    label = cLabel::create(text, font, size, box, hAlign, engine::TextVAlignment::Bottom);
    // Outline and width limit are applied only to labels created here; one made from a bitmap font
    // skips both.
    const int outline = attributes.getInt("outline", 0);
    if (outline > 0) {
      const auto color = attributes.getColor("outline-color").value_or(engine::Color4B::BLACK);
      cLabel::setOutline(label, outline, engine::Color3B(color.r, color.g, color.b), color.a);
    }
    const float limit = attributes.getFloat("scale-down-width", 0.0f);
    if (limit > 0) WidgetHelper::AdjustFontSizeByBoundingBox(label, limit, 0);
  }
  applyTint(label, attributes);
  applyCommon(loader, label, element, attributes, parent);
  return label;
}

Node* buildTextField(WidgetLoader& loader, const XMLElement& element, const Attributes& attributes, Node* parent) {
  auto* field =
      cTextField::create(attributes.text("font").value_or("Arial"), attributes.getFloat("font-size", 20.0f),
                         engine::Size(attributes.getFloat("width", 160.0f), attributes.getFloat("height", 32.0f)));
  // The limit is the same for every text field built here; no attribute changes it.
  field->setMaxLength(12);
  field->setString(textValue(attributes));
  if (const auto color = attributes.getColor("color")) field->setColor(engine::Color3B(color->r, color->g, color->b));
  applyCommon(loader, field, element, attributes, parent);
  return field;
}

Node* buildClipper(WidgetLoader& loader, const XMLElement& element, const Attributes& attributes, Node* parent) {
  auto* clipper = engine::ClippingNode::create();
  // The region comes either from the shape of a mask image or from a rectangle. With a mask
  // attribute the rectangle attributes are not read, even if the mask image cannot be found.
  if (const auto mask = attributes.text("mask")) {
    Node* stencil = makeSprite(imagePath(loader, *mask));
    if (stencil) {
      if (const auto point = anchorOf(attributes, "mask-anchor")) stencil->setAnchorPoint(*point);
      clipper->setStencil(stencil);
      clipper->setAlphaThreshold(0.25f);
      // A masked clipper is as large as its mask, while a rectangular one below takes the visible
      // screen size and not the size of its region.
      clipper->setContentSize(stencil->getContentSize());
    }
  } else {
    const engine::Vec2 origin(attributes.getFloat("clip-x", 0.0f), attributes.getFloat("clip-y", 0.0f));
    const engine::Size size(attributes.getFloat("width", 0.0f), attributes.getFloat("height", 0.0f));
    WidgetHelper::UpdateClippingNodeRegion(clipper, origin, size);
    clipper->setContentSize(visibleSize());
  }
  applyCommon(loader, clipper, element, attributes, parent);
  return clipper;
}

Node* buildLayer(WidgetLoader& loader, const XMLElement& element, const Attributes& attributes, Node* parent) {
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  const engine::Size size(attributes.getFloat("width", window.width), attributes.getFloat("height", window.height));
  Node* layer = nullptr;
  if (const auto color = attributes.getColor("color")) {
    auto* colored = engine::LayerColor::create(*color, size.width, size.height);
    layer = colored;
    applyCommon(loader, layer, element, attributes, parent);
    // Set after applyCommon, so a translucent colour replaces the opacity from an alpha attribute.
    // With a colour alpha of 255 the attribute's value stays.
    if (color->a != 255) layer->setOpacity(color->a);
  } else {
    layer = engine::Layer::create();
    layer->setContentSize(size);
    applyCommon(loader, layer, element, attributes, parent);
  }
  return layer;
}

Node* buildInclude(WidgetLoader& loader, const XMLElement& element, const Attributes& attributes, Node* parent) {
  auto* layer = engine::Layer::create();
  applyCommon(loader, layer, element, attributes, parent);
  // The file is only queued: loading it now would start a second document in the middle of this
  // one. The queue runs after the whole document and its clones are built.
  if (const auto file = attributes.text("file")) loader.queueInclude(*file, parent);
  return layer;
}

// Stores a value and builds no node. The val attribute is preferred over the element's text, and a
// missing key or value is logged and otherwise ignored.
Node* buildData(WidgetLoader& loader, const XMLElement& element, const Attributes& attributes, Node*) {
  const auto key = attributes.text("key");
  auto value = attributes.text("val");
  if (!value && element.GetText()) value = std::string(element.GetText());
  if (!key) {
    engine::log("Error: 'key' is expected in <data> node!");
  } else if (!value) {
    engine::log("Error: 'val' is expected in <data> node!");
  } else {
    const std::string& component = loader.getCurrentComponentName();
    // Inside a component the key gets the component's name in front: key "price" in component
    // "shop" is stored as "shop.price". In a scene it stays "price".
    loader.setData(component.empty() ? *key : component + "." + *key, *value, false);
  }
  return nullptr;
}

Node* buildScrollView(WidgetLoader& loader, const XMLElement& element, const Attributes& attributes, Node* parent) {
  const engine::Size visible = visibleSize();
  auto* view =
      cScrollView::create(engine::Size(attributes.getFloat("width", 100.0f), attributes.getFloat("height", 100.0f)));
  // The scrollable content defaults to the size of the visible screen, whereas the window onto it
  // defaults to 100 by 100.
  view->setContentSize(engine::Size(attributes.getFloat("content-width", visible.width),
                                    attributes.getFloat("content-height", visible.height)));
  const std::string direction = attributes.text("direction").value_or("both");
  // An unrecognised direction behaves like "both".
  view->setDirection(direction == "vertical"     ? engine::ScrollView::Direction::VERTICAL
                     : direction == "horizontal" ? engine::ScrollView::Direction::HORIZONTAL
                     : direction == "none"       ? engine::ScrollView::Direction::NONE
                                                 : engine::ScrollView::Direction::BOTH);
  view->setBounceable(attributes.getXmlBool("bounce", true));
  // Start scrolled so that the top of the content shows.
  view->setContentOffset(engine::Vec2(0, view->minContainerOffset().y));
  applyCommon(loader, view, element, attributes, parent);
  return view;
}

Node* buildClone(WidgetLoader& loader, const XMLElement&, const Attributes& attributes, Node* parent) {
  // Only the request is stored, with the parent the copy will get; runCloneTasks searches for the
  // target later. A clone without a name gives its copy an empty one.
  if (const auto target = attributes.text("clone-target")) {
    loader.queueClone(*target, attributes.text("name").value_or(""), attributes.getInt("z", 0), parent);
  }
  return nullptr;
}

// Builds a frame animation in four steps: read the frame range, load the sheet if one is named,
// collect the frames, then create the sprite and choose how it plays. With a sheet the returned
// node is a batch node holding the sprite; otherwise it is the sprite itself.
Node* buildAnimation(WidgetLoader& loader, const XMLElement& element, const Attributes& attributes, Node* parent) {
  const std::string pattern = attributes.text("pattern").value_or("");
  const auto range = xmlvalues::parseFloatList(attributes.text("range").value_or("1,1"));
  // Frame numbers from content, held to int before the cast and counted in long so
  // that stepping past the last one cannot overflow.
  auto frameNumber = [](float value) { return static_cast<long>(std::clamp(value, -2147483648.0f, 2147483520.0f)); };
  // A single number means one frame, and no numbers at all mean frame 1.
  const long first = range.empty() ? 1 : frameNumber(range[0]);
  const long last = range.size() < 2 ? first : frameNumber(range[1]);
  // At least 1, because a step of 0 would keep the loop below from ending and a negative one would
  // run away from the last number.
  const long step = std::max(1, attributes.getInt("step", 1));
  // A range from content is bounded: no animation has this many frames.
  constexpr long kMaxFrames = 1000;
  // The range 1,1000 with step 1 gives 999 here and passes with its 1000 frames; 1,1001 gives 1000
  // and is skipped. A range that runs backwards passes too, but yields no frames and is rejected
  // after the loop.
  if ((last - first) / step >= kMaxFrames) {
    engine::log("Error: <animation> %s spans more than %ld frames; skipped", pattern.c_str(), kMaxFrames);
    return nullptr;
  }
  const float fps = attributes.getFloat("fps", 12.0f);
  const bool absolute = attributes.getXmlBool("abs-path", false);

  const auto plist = attributes.text("plist");
  std::string sheetTexture;
  if (plist) {
    const std::string sheet = absolute ? *plist : imagePath(loader, *plist);
    if (!engine::FileUtils::getInstance()->isFileExist(sheet)) {
      engine::log("Error: plist file not found(%s).", sheet.c_str());
      return nullptr;
    }
    sheetTexture = engine::pngBeside(sheet);
    // The sheet has to be loaded before the frames are collected, since the names below are looked
    // up in the frame cache.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet, sheetTexture);
  }

  std::vector<engine::SpriteFrame*> animationFrames;
  for (long number = first; number <= last; number += step) {
    // The pattern is content: formatted by our formatter, never by printf.
    std::string name = formatText(pattern, {std::to_string(number), std::to_string(last)});
    if (name.size() > 255) name.resize(255);
    // Names from a sheet are used as the sheet spells them, and absolute ones as written; only the
    // remaining case gets the resources path in front.
    if (!plist && !absolute) name = imagePath(loader, name);
    engine::SpriteFrame* frame = imageFrame(name);
    // The sprite starts on the first frame: without it there is no animation.
    if (!frame && animationFrames.empty()) break;
    // A gap after the first frame is tolerated: with frames 1, 2 and 4 present, the animation
    // plays those three.
    if (frame) animationFrames.push_back(frame);
  }
  if (animationFrames.empty()) {
    engine::log("Error: Failed to create sprite for <animation> %s", pattern.c_str());
    return nullptr;
  }

  // A batch node draws sprites of one texture, so it is used only when a sheet supplies that
  // texture. It then takes the common attributes and the record in place of the sprite, which
  // becomes its plain child.
  Node* holder = parent;
  if (plist) {
    auto* batch = engine::SpriteBatchNode::create(sheetTexture, 29);
    if (!batch) return nullptr;
    applyCommon(loader, batch, element, attributes, parent);
    holder = batch;
  }
  auto* sprite = engine::Sprite::createWithSpriteFrame(animationFrames.front());
  applyBlend(sprite, attributes);
  if (holder == parent) {
    applyCommon(loader, sprite, element, attributes, parent);
  } else {
    holder->addChild(sprite);
  }
  // Three ways to play: once after the delay when looping is off, restarted by the loader's
  // update() when there is a positive interval, and otherwise without end. With play set to false
  // the sprite stays on its first frame.
  if (attributes.getBool("play", true)) {
    auto* animation = engine::Animation::createWithSpriteFrames(animationFrames, 1.0f / fps);
    auto* animate = engine::Animate::create(animation);
    const float delay = attributes.getFloat("delay", 0.0f);
    const float interval = attributes.getFloat("interval", -1.0f);
    if (!attributes.getBool("loop", true)) {
      sprite->runAction(engine::Sequence::create(engine::DelayTime::create(delay), animate));
    } else if (interval > 0) {
      loader.addAnimationItem(sprite, animate, interval, delay);
    } else {
      sprite->runAction(engine::RepeatForever::create(animate));
    }
  }
  return holder == parent ? sprite : holder;
}

// Covers an area with four veils that leave a rectangular hole. With a 750 by 1334 design and a
// rect of 100,200,300,400 they are 750 by 200 below, 750 by 734 above from y 600, 100 by 400 on
// the left, and 350 by 400 on the right from x 400.
Node* buildTutorialLayer(WidgetLoader& loader, const XMLElement& element, const Attributes& attributes, Node* parent) {
  const engine::Size design = engine::Director::getInstance()->getDesignResolutionSize();
  const auto rectNumbers = xmlvalues::parseFloatList(attributes.text("rect").value_or(""));
  if (rectNumbers.size() != 4) {
    engine::log("Error: <tutorial-layer> needs a rect of four numbers");
    return nullptr;
  }
  // On a design 900 wide, without width and x attributes, the shift is 150: the overlay becomes
  // 1050 wide, the hole moves 150 to the right inside it, and the overlay itself is later moved
  // 150 to the left. The hole thus appears at the x given in rect, and the veils reach from -150
  // to 900.
  const float shift = design.width - 750.0f;
  const float width = attributes.getFloat("width", design.width) + shift;
  const float height = attributes.getFloat("height", design.height);
  const engine::Rect hole(rectNumbers[0] + shift, rectNumbers[1], rectNumbers[2], rectNumbers[3]);
  const auto color = attributes.getColor("color").value_or(engine::Color4B::WHITE);
  // An alpha attribute replaces the colour's own alpha for the veils and for the frame image.
  const uint8_t alpha = static_cast<uint8_t>(attributes.getInt("alpha", color.a));
  const bool block = attributes.getBool("block", true);

  auto* overlay = Node::create();
  auto addVeil = [&](float x, float y, float w, float h) {
    // A hole that touches or crosses an edge leaves no strip on that side, so nothing is created
    // there.
    if (w <= 0 || h <= 0) return;
    auto* veil = engine::LayerColor::create(engine::Color4B(color.r, color.g, color.b, alpha), w, h);
    veil->setPosition(engine::Vec2(x, y));
    overlay->addChild(veil);
    // The buttons lie over the veils and have no event attached. None is placed over the hole, so
    // touches there can reach what is below.
    if (block) {
      auto* blocker = cButton::create(w, h, true);
      blocker->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
      blocker->setPosition(engine::Vec2(x, y));
      overlay->addChild(blocker);
    }
  };
  addVeil(0, 0, width, hole.origin.y);
  addVeil(0, hole.getMaxY(), width, height - hole.getMaxY());
  addVeil(0, hole.origin.y, hole.origin.x, hole.size.height);
  addVeil(hole.getMaxX(), hole.origin.y, width - hole.getMaxX(), hole.size.height);

  // Children go into the frame image if there is one and otherwise into a plain node at the same
  // place, so their coordinates start at the hole's lower left corner in both cases.
  Node* frameHolder = overlay;
  if (const auto image = attributes.text("image")) {
    if (auto* frame = engine::Scale9Sprite::createWithFrameNameOrFile(imagePath(loader, *image))) {
      frame->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
      frame->setPosition(hole.origin);
      frame->setContentSize(hole.size);
      frame->setColor(engine::Color3B(color.r, color.g, color.b));
      frame->setOpacity(alpha);
      overlay->addChild(frame);
      frameHolder = frame;
    }
  }
  applyCommon(loader, overlay, element, attributes, parent);
  // Must follow applyCommon, which sets the position from the attributes and would undo the shift.
  overlay->setPositionX(overlay->getPositionX() - shift);
  // The element's children go inside the hole.
  if (frameHolder == overlay) {
    auto* inside = Node::create();
    inside->setPosition(hole.origin);
    overlay->addChild(inside);
    frameHolder = inside;
  }
  for (const XMLElement* child = element.LastChildElement(); child; child = child->PreviousSiblingElement()) {
    loader.parseSceneNode(frameHolder, *child);
  }
  return nullptr;  // its children are built already
}

// Loads a sheet's frames into the shared cache, where imageFrame finds them. Siblings are built
// last to first, so a sheet has to be written below the siblings that use its frames.
Node* buildSpriteSheet(WidgetLoader& loader, const XMLElement&, const Attributes& attributes, Node*) {
  const std::string sheet = imagePath(loader, attributes.text("plist").value_or(""));
  if (!engine::FileUtils::getInstance()->isFileExist(sheet)) {
    engine::log("Error: plist file not found(%s).", sheet.c_str());
    return nullptr;
  }
  const auto image = attributes.text("image");
  const std::string texture = image ? imagePath(loader, *image) : std::string();
  // The named texture is used only if its file exists; otherwise the cache is given the sheet
  // alone and picks the texture itself.
  if (image && engine::FileUtils::getInstance()->isFileExist(texture)) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet, texture);
  } else {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
  }
  return nullptr;
}

// In the order the loader offers elements to them.
constexpr WidgetParser kParsers[] = {
    {"node", buildNode},
    {"image", buildImage},
    {"button", buildButton},
    {"text", buildText},
    {"clipper", buildClipper},
    {"layer", buildLayer},
    {"scale9Sprite", buildScale9},
    {"include", buildInclude},
    {"data", buildData},
    {"scroll-view", buildScrollView},
    {"clone", buildClone},
    {"animation", buildAnimation},
    {"tutorial-layer", buildTutorialLayer},
    {"text-field", buildTextField},
    {"sprite-sheet", buildSpriteSheet},
};

}  // namespace

// Compares the tag exactly, including case, and answers null for an unknown one, which the loader
// skips without a message. The result points into a constant table and stays valid for the whole
// run.
const WidgetParser* findWidgetParser(const std::string& tag) {
  for (const auto& parser : kParsers) {
    if (tag == parser.tag) return &parser;
  }
  return nullptr;
}
