/*
 * Declares a node that keeps an edit box as its child and listens to it as its delegate. Text and
 * settings live in the box, while the completion handler is kept here and runs when the box
 * reports return.
 */
#pragma once
// A text-entry field over the engine's edit box, in the current locale's font.

#include <functional>
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/ui/EditBox.h"
#include "framework/core/cEventDispatcher.h"

class cTextField : public engine::Node, public cEventListener, public engine::EditBoxDelegate {
 public:
  static cTextField* create(const std::string& logicalFont, float fontSize, const engine::Size& size);

  virtual void setString(const std::string& text);
  // The reference comes from the edit box; copy the text if it must outlast the field or a later
  // change.
  virtual const std::string& getString() const;
  virtual void setEnabled(bool enabled);
  virtual void setPlaceholderFont(const std::string& fontName, float size);
  virtual void setPlaceholderFontColor(const engine::Color3B& color);
  virtual void setPlaceHolder(const std::string& text);
  virtual void setInputMode(int mode);
  virtual void setMaxLength(int length);
  virtual void setInputFlag(int flag);
  virtual void setReturnType(int type);
  // Replaces the previous handler; an empty function turns the notification off.
  virtual void setEditCompleteHandler(std::function<void()> handler) { mOnComplete = std::move(handler); }
  virtual void openKeyboard();

  void editBoxEditingDidBegin(engine::EditBox*) override {}
  void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
  void editBoxReturn(engine::EditBox* box) override;

  void setAnchorPoint(const engine::Vec2& anchor) override;
  void setVisible(bool visible) override;
  void setColor(const engine::Color3B& color) override;

  engine::EditBox* getEditBox() const { return mBox; }
  std::string getDescription() const override { return "cTextField"; }

 protected:
  // Fields come from create, because a bare one has no box and setters such as setString would go
  // through a null pointer.
  cTextField() = default;

 private:
  std::function<void()> mOnComplete;
  // Kept alive by the child list and not by this pointer, so the box must not be removed from the
  // field on its own.
  engine::EditBox* mBox = nullptr;  // a child
};
