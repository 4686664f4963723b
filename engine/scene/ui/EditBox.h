#pragma once
// A one-line text field. A tap inside it (or openKeyboard) opens the keyboard: typed
// text then comes through the director's TextInput (SDL text input on a desktop,
// typeText in tests) until return is pressed or another box takes the keyboard.
//
// Text and placeholder are shown by a label node that a factory makes (the render
// library registers one that makes real labels; without one a plain text node stands
// in, with no glyph metrics). The background, when given, is stretched to the box.

#include <functional>
#include <string>

#include "engine/scene/LabelProtocol.h"
#include "engine/scene/Node.h"
#include "engine/scene/input/TextInput.h"

namespace engine {

class EditBox;
class EventListenerTouchOneByOne;

class EditBoxDelegate {
 public:
  virtual ~EditBoxDelegate() = default;
  virtual void editBoxEditingDidBegin(EditBox*) {}
  virtual void editBoxTextChanged(EditBox*, const std::string&) {}
  // Editing ended: return pressed, the keyboard closed or taken by another box.
  virtual void editBoxEditingDidEnd(EditBox*) {}
  // Return pressed; comes right after editBoxEditingDidEnd.
  virtual void editBoxReturn(EditBox* editBox) = 0;
};

class EditBox : public Node, public LabelProtocol, public TextInputReceiver {
 public:
  // Numbers are the engine's (the game passes them as integers).
  enum class InputMode {
    ANY = 0,
    EMAIL_ADDRESS = 1,
    NUMERIC = 2,
    PHONE_NUMBER = 3,
    URL = 4,
    DECIMAL = 5,
    SINGLE_LINE = 6
  };
  enum class InputFlag {
    PASSWORD = 0,
    SENSITIVE = 1,
    INITIAL_CAPS_WORD = 2,
    INITIAL_CAPS_SENTENCE = 3,
    INITIAL_CAPS_ALL_CHARACTERS = 4,
    LOWERCASE_ALL_CHARACTERS = 5,
  };
  enum class KeyboardReturnType { DEFAULT = 0, DONE = 1, SEND = 2, SEARCH = 3, GO = 4, NEXT = 5 };

  // Makes the node that shows a text in a font; it must also be a LabelProtocol.
  using LabelFactory = std::function<Node*(const std::string& fontName, float fontSize)>;
  static void setLabelFactory(LabelFactory factory);

  static EditBox* create(const Size& size, Node* background = nullptr);

  // ---- text
  void setText(const std::string& text);
  const std::string& getText() const { return _text; }
  void setString(const std::string& text) override { setText(text); }
  const std::string& getString() const override { return _text; }

  void setFont(const std::string& name, float size);
  void setFontName(const std::string& name) { setFont(name, _fontSize); }
  void setFontSize(float size) { setFont(_fontName, size); }
  const std::string& getFontName() const { return _fontName; }
  float getFontSize() const { return _fontSize; }
  void setFontColor(const Color3B& color);
  void setFontColor(const Color4B& color);
  const Color4B& getFontColor() const { return _fontColor; }

  void setPlaceHolder(const std::string& text);
  const std::string& getPlaceHolder() const { return _placeholder; }
  void setPlaceholderFont(const std::string& name, float size);
  void setPlaceholderFontName(const std::string& name) { setPlaceholderFont(name, _placeholderFontSize); }
  void setPlaceholderFontSize(float size) { setPlaceholderFont(_placeholderFontName, size); }
  void setPlaceholderFontColor(const Color3B& color);
  void setPlaceholderFontColor(const Color4B& color);

  // ---- input
  void setInputMode(InputMode mode) { _inputMode = mode; }
  InputMode getInputMode() const { return _inputMode; }
  void setInputFlag(InputFlag flag);
  InputFlag getInputFlag() const { return _inputFlag; }
  void setReturnType(KeyboardReturnType type) { _returnType = type; }
  KeyboardReturnType getReturnType() const { return _returnType; }
  // Characters (not bytes) typing may reach; 0 or less: no limit.
  void setMaxLength(int length) { _maxLength = length; }
  int getMaxLength() const { return _maxLength; }
  void setEnabled(bool enabled);
  bool isEnabled() const { return _enabled; }
  void setDelegate(EditBoxDelegate* delegate) { _delegate = delegate; }
  EditBoxDelegate* getDelegate() const { return _delegate; }

  // Starts editing as a tap would; nothing while disabled or invisible.
  void openKeyboard();
  void closeKeyboard();
  bool isEditing() const { return _editing; }

  // The node showing the text or the placeholder.
  Node* getLabel() const { return _label; }
  Node* getBackground() const { return _background; }

  void setContentSize(const Size& size) override;
  void onEnter() override;
  void onExit() override;

  // ---- text input
  void insertText(const std::string& text) override;
  void deleteBackward() override;
  void submitText() override;
  void didDetachTextInput() override;

 protected:
  EditBox() = default;
  ~EditBox() override;

 private:
  bool initWithSize(const Size& size, Node* background);
  // Keeps what typing may enter in this mode, cut to the maximum length.
  std::string acceptable(const std::string& typed) const;
  void rebuildLabel();
  void refreshLabel();
  bool isReallyVisible() const;

  std::string _text;
  std::string _placeholder;
  std::string _fontName = "Arial";
  float _fontSize = 20.0f;
  Color4B _fontColor = Color4B::WHITE;
  std::string _placeholderFontName = "Arial";
  float _placeholderFontSize = 20.0f;
  Color4B _placeholderColor = Color4B::GRAY;
  InputMode _inputMode = InputMode::SINGLE_LINE;
  InputFlag _inputFlag = InputFlag::INITIAL_CAPS_ALL_CHARACTERS;
  KeyboardReturnType _returnType = KeyboardReturnType::DEFAULT;
  int _maxLength = -1;
  bool _enabled = true;
  bool _editing = false;
  bool _submitting = false;
  EditBoxDelegate* _delegate = nullptr;
  Node* _background = nullptr;  // a child
  Node* _label = nullptr;       // a child
  bool _labelShowsPlaceholder = false;
  EventListenerTouchOneByOne* _touchListener = nullptr;
};

}  // namespace engine
