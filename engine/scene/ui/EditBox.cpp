/*
 * Holds the field's text and mirrors it into a child label, while a touch listener and the
 * director's text input drive editing. Opening attaches the box to the text input; closing only
 * asks it to detach, and the editing state ends in didDetachTextInput. Typed text is filtered by
 * mode and length before it is appended, and then the label and the delegate are told. The
 * delegate is a plain pointer that is not retained, so its owner must clear it before it dies.
 */
#include "engine/scene/ui/EditBox.h"

#include "engine/core/Autorelease.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Utf8.h"
#include "engine/scene/Director.h"
#include "engine/scene/input/EventDispatcher.h"
#include "engine/scene/input/Touch.h"

namespace engine {

namespace {

constexpr float kTextInset = 5.0f;

// Stands in for a label where no render library made one: it keeps the text, no metrics.
class EditBoxText : public Node, public LabelProtocol {
 public:
  static EditBoxText* create() { return autoreleased(new EditBoxText()); }
  void setString(const std::string& text) override { _text = text; }
  const std::string& getString() const override { return _text; }

 private:
  std::string _text;
};

EditBox::LabelFactory& labelFactory() {
  // Built on first use, so a factory can be registered during static initialisation in any order.
  // It starts empty, so callers test it before calling.
  static EditBox::LabelFactory factory;
  return factory;
}

bool allowedIn(EditBox::InputMode mode, char32_t c) {
  if (c < 0x20 || c == 0x7F) return false;  // one line, no control characters
  bool digit = c >= '0' && c <= '9';
  switch (mode) {
    case EditBox::InputMode::NUMERIC:
      return digit;
    case EditBox::InputMode::DECIMAL:
      // Characters are judged one at a time, so "1.2.3" passes; whoever reads the text has to
      // check that it is a number.
      return digit || c == '.';
    case EditBox::InputMode::PHONE_NUMBER:
      return digit || c == '+' || c == '*' || c == '#' || c == ' ' || c == '-' || c == '(' || c == ')';
    // The email and URL modes land here too: they put no limit on what is typed.
    default:
      return true;
  }
}

}  // namespace

// Existing boxes keep their present label until something rebuilds it.
void EditBox::setLabelFactory(LabelFactory factory) { labelFactory() = std::move(factory); }

EditBox* EditBox::create(const Size& size, Node* background) {
  auto* box = new EditBox();
  box->initWithSize(size, background);
  return autoreleased(box);
}

bool EditBox::initWithSize(const Size& size, Node* background) {
  init();
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  if (background) {
    _background = background;
    // Pinned by its bottom-left corner to the box's origin, so giving it the box's size covers the
    // box exactly.
    _background->ignoreAnchorPointForPosition(false);
    _background->setAnchorPoint(Vec2::ZERO);
    _background->setPosition(Vec2::ZERO);
    addChild(_background, -1);
  }
  // Comes after the background is stored, so that it is stretched too. The label does not exist
  // yet; rebuildLabel places it.
  setContentSize(size);
  rebuildLabel();
  return true;
}

EditBox::~EditBox() {
  // Dropped first, so that detaching below cannot call the delegate with a box that is being
  // destroyed.
  _delegate = nullptr;
  if (_editing) Director::getInstance()->getTextInput().detach(this);
  if (_touchListener) {
    Director::getInstance()->getEventDispatcher().removeEventListener(_touchListener);
    _touchListener->release();
  }
}

void EditBox::setContentSize(const Size& size) {
  Node::setContentSize(size);
  if (_background) _background->setContentSize(size);
  if (_label) _label->setPosition(kTextInset, size.height / 2);
}

// ---- text and fonts

void EditBox::setText(const std::string& text) {
  // Text set by code skips the mode filter and the maximum length, and the delegate is not told.
  _text = utf8::sanitize(text);
  refreshLabel();
}

void EditBox::setFont(const std::string& name, float size) {
  _fontName = name;
  _fontSize = size;
  rebuildLabel();
}

void EditBox::setFontColor(const Color3B& color) { setFontColor(Color4B(color, 255)); }
void EditBox::setFontColor(const Color4B& color) {
  _fontColor = color;
  refreshLabel();
}

void EditBox::setPlaceHolder(const std::string& text) {
  _placeholder = utf8::sanitize(text);
  refreshLabel();
}

void EditBox::setPlaceholderFont(const std::string& name, float size) {
  _placeholderFontName = name;
  _placeholderFontSize = size;
  rebuildLabel();
}

void EditBox::setPlaceholderFontColor(const Color3B& color) { setPlaceholderFontColor(Color4B(color, 255)); }
void EditBox::setPlaceholderFontColor(const Color4B& color) {
  _placeholderColor = color;
  refreshLabel();
}

void EditBox::setInputFlag(InputFlag flag) {
  _inputFlag = flag;
  refreshLabel();
}

void EditBox::rebuildLabel() {
  if (_label) {
    _label->removeFromParent();
    _label = nullptr;
  }
  // Set before refreshLabel runs below; if it disagreed with the text, refreshLabel would call
  // back here again and again.
  _labelShowsPlaceholder = _text.empty();
  const std::string& font = _labelShowsPlaceholder ? _placeholderFontName : _fontName;
  float size = _labelShowsPlaceholder ? _placeholderFontSize : _fontSize;
  Node* label = labelFactory() ? labelFactory()(font, size) : nullptr;
  // Only a node that is also a LabelProtocol is kept, since refreshLabel uses the result of its
  // cast without a check.
  if (label && !dynamic_cast<LabelProtocol*>(label)) {
    ENGINE_LOGE("editbox", "the label factory made a node that shows no text");
    label = nullptr;
  }
  if (!label) label = EditBoxText::create();
  _label = label;
  _label->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
  _label->setPosition(kTextInset, getContentSize().height / 2);
  addChild(_label, 1);
  refreshLabel();
}

void EditBox::refreshLabel() {
  if (!_label) return;
  bool placeholder = _text.empty();
  // The placeholder may use another font.
  if (placeholder != _labelShowsPlaceholder) {
    // rebuildLabel ends by calling refreshLabel, which then finds the flag matching and sets the
    // text, so nothing is left to do here.
    rebuildLabel();
    return;
  }
  std::string shown = _text;
  if (!placeholder && _inputFlag == InputFlag::PASSWORD) {
    shown.clear();
    // One dot per character, not per byte: "né" is three bytes in UTF-8 but shows two dots.
    for (std::size_t i = 0, n = utf8::length(_text); i < n; ++i) shown += "\u25CF";
  }
  dynamic_cast<LabelProtocol*>(_label)->setString(placeholder ? _placeholder : shown);
  const Color4B& color = placeholder ? _placeholderColor : _fontColor;
  _label->setColor(Color3B(color));
  _label->setOpacity(color.a);
}

// ---- editing

void EditBox::setEnabled(bool enabled) {
  _enabled = enabled;
  if (!enabled) closeKeyboard();
}

bool EditBox::isReallyVisible() const {
  // A hidden ancestor hides the box even when its own flag says visible, so the whole chain is
  // checked.
  for (const Node* node = this; node; node = node->getParent()) {
    if (!node->isVisible()) return false;
  }
  return true;
}

void EditBox::openKeyboard() {
  if (_editing || !_enabled || !isReallyVisible()) return;
  // Set before attaching, so text arriving from then on is accepted and a nested openKeyboard does
  // nothing.
  _editing = true;
  Director::getInstance()->getTextInput().attach(this);
  if (_delegate) _delegate->editBoxEditingDidBegin(this);
}

void EditBox::closeKeyboard() {
  if (_editing) Director::getInstance()->getTextInput().detach(this);
}

std::string EditBox::acceptable(const std::string& typed) const {
  std::vector<char32_t> kept;
  for (char32_t c : utf8::decode(typed)) {
    // Filtering comes before the cut, so refused characters use up no room: with room for 2, "1a2"
    // in numeric mode gives "12".
    if (allowedIn(_inputMode, c)) kept.push_back(c);
  }
  if (_maxLength > 0) {
    std::size_t have = utf8::length(_text);
    // Text set by code may already exceed the limit, and the unsigned subtraction would then wrap
    // to a huge room. With a limit of 5 and 3 characters present, typing "abcd" adds "ab".
    std::size_t room = have >= static_cast<std::size_t>(_maxLength) ? 0 : static_cast<std::size_t>(_maxLength) - have;
    if (kept.size() > room) kept.resize(room);
  }
  return utf8::encode(kept);
}

void EditBox::insertText(const std::string& text) {
  if (!_editing) return;
  std::string accepted = acceptable(text);
  if (accepted.empty()) return;
  _text += accepted;
  refreshLabel();
  if (_delegate) _delegate->editBoxTextChanged(this, _text);
}

void EditBox::deleteBackward() {
  // Deleting in an empty field changes nothing, so the delegate is not called.
  if (!_editing || !utf8::popBack(_text)) return;
  refreshLabel();
  if (_delegate) _delegate->editBoxTextChanged(this, _text);
}

void EditBox::submitText() {
  if (!_editing) return;
  RefPtr<EditBox> keep(this);  // the delegate may remove the box
  closeKeyboard();
  // Read again after closing, because the delegate may have cleared itself when it heard that
  // editing ended.
  if (_delegate) _delegate->editBoxReturn(this);
}

void EditBox::didDetachTextInput() {
  if (!_editing) return;
  // Cleared before the delegate is called, so it sees isEditing() as false.
  _editing = false;
  refreshLabel();
  if (_delegate) _delegate->editBoxEditingDidEnd(this);
}

// ---- touches

void EditBox::onEnter() {
  Node::onEnter();
  if (_touchListener) return;
  _touchListener = EventListenerTouchOneByOne::create();
  // This reference is balanced by the release in onExit or the destructor, and keeps the pointer
  // valid in between.
  _touchListener->retain();
  auto inside = [this](Touch* touch) {
    // Testing in the box's own space keeps the hit area right when the box is moved, scaled or
    // rotated.
    Vec2 local = convertTouchToNodeSpace(touch);
    const Size& size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(local);
  };
  // The callbacks hold a plain pointer to the box, so the listener must be removed before the box
  // is gone.
  _touchListener->onTouchBegan = [this, inside](Touch* touch, Event*) {
    return _enabled && isReallyVisible() && inside(touch);
  };
  // A tap, not a drag that ends elsewhere, opens the keyboard.
  _touchListener->onTouchEnded = [this, inside](Touch* touch, Event*) {
    if (inside(touch)) openKeyboard();
  };
  Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(_touchListener, this);
}

void EditBox::onExit() {
  // Closed before the base class exits, so the delegate is not left with an editing session on a
  // box that has left the scene.
  closeKeyboard();
  if (_touchListener) {
    Director::getInstance()->getEventDispatcher().removeEventListener(_touchListener);
    _touchListener->release();
    // Cleared so that the next onEnter makes a new listener and the destructor does not release
    // this one twice.
    _touchListener = nullptr;
  }
  Node::onExit();
}

}  // namespace engine
