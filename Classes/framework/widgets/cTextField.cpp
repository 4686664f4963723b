/*
 * Wraps a child edit box: most setters pass straight through, and the box reports typing and the
 * return key back to this node as its delegate. The box exists only once create has built it, so
 * the overrides of node methods check for it, while the plain forwards rely on it being there.
 */
#include "framework/widgets/cTextField.h"

#include <cmath>

#include "engine/render/Scale9Sprite.h"
#include "framework/services/cFont.h"

cTextField* cTextField::create(const std::string& logicalFont, float fontSize, const engine::Size& size) {
  auto* field = new cTextField();
  // init and setContentSize run while mBox is still null; an override they reach must cope with
  // that.
  field->init();
  field->setContentSize(size);
  field->mBox = engine::EditBox::create(size, engine::Scale9Sprite::create());
  field->mBox->setDelegate(field);
  field->mBox->setFont(cFont::sharedFont()->fontNameForCurrentLocale(logicalFont), fontSize);
  field->mBox->setInputFlag(engine::EditBox::InputFlag::SENSITIVE);
  field->mBox->setReturnType(engine::EditBox::KeyboardReturnType::GO);
  field->addChild(field->mBox);
  field->autorelease();
  return field;
}

void cTextField::setString(const std::string& text) { mBox->setText(text); }
const std::string& cTextField::getString() const { return mBox->getText(); }
void cTextField::setEnabled(bool enabled) { mBox->setEnabled(enabled); }
void cTextField::setPlaceholderFont(const std::string& fontName, float size) {
  mBox->setPlaceholderFont(fontName, size);
}
void cTextField::setPlaceholderFontColor(const engine::Color3B& color) { mBox->setPlaceholderFontColor(color); }
void cTextField::setPlaceHolder(const std::string& text) { mBox->setPlaceHolder(text); }
// The number is cast without a check, so it has to be a value of the engine's enum; the same holds
// for the input flag and the return type.
void cTextField::setInputMode(int mode) { mBox->setInputMode(static_cast<engine::EditBox::InputMode>(mode)); }
void cTextField::setMaxLength(int length) { mBox->setMaxLength(length); }
void cTextField::setInputFlag(int flag) { mBox->setInputFlag(static_cast<engine::EditBox::InputFlag>(flag)); }
void cTextField::setReturnType(int type) {
  mBox->setReturnType(static_cast<engine::EditBox::KeyboardReturnType>(type));
}
void cTextField::openKeyboard() { mBox->openKeyboard(); }

void cTextField::editBoxTextChanged(engine::EditBox* box, const std::string& text) {
  // Writes only when the box differs from the reported text, so text it already holds isn't set
  // again.
  if (box && box->getText() != text) box->setText(text);
}

void cTextField::editBoxReturn(engine::EditBox*) {
  if (mOnComplete) {
    auto handler = mOnComplete;  // a copy: the handler may replace itself or end the field
    // Nothing may touch a member after this call, because the field may be gone by then.
    handler();
  }
}

void cTextField::setAnchorPoint(const engine::Vec2& anchor) {
  engine::Node::setAnchorPoint(anchor);
  if (!mBox) return;
  mBox->setAnchorPoint(anchor);
  const engine::Size size = getContentSize();
  // The box gets the same anchor and sits at that point of the field, so it covers the field
  // exactly, apart from rounding. Rounding down keeps whole coordinates: a 201 by 41 field with a
  // centred anchor gives 100 and 20. A later size change needs another call.
  mBox->setPosition(engine::Vec2(std::floor(size.width * anchor.x), std::floor(size.height * anchor.y)));
}

void cTextField::setVisible(bool visible) {
  engine::Node::setVisible(visible);
  if (mBox) mBox->setVisible(visible);
}

void cTextField::setColor(const engine::Color3B& color) {
  // Colours the typed text only; the node's own colour is not changed.
  if (mBox) mBox->setFontColor(color);
}
