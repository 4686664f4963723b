#pragma once
// Text typed on a keyboard (or an on-screen one) goes to one receiver at a time: the edit
// box that opened the keyboard. On a desktop the SDL pump feeds typed text here; tests
// call the same entry points.

#include <functional>
#include <string>

namespace engine {

class TextInputReceiver {
 public:
  virtual ~TextInputReceiver() = default;
  // UTF-8 text typed or pasted.
  virtual void insertText(const std::string& text) = 0;
  virtual void deleteBackward() = 0;
  // The return key: editing ends.
  virtual void submitText() = 0;
  // Another receiver took the keyboard, or it was closed.
  virtual void didDetachTextInput() {}
};

class TextInput {
 public:
  // Makes the receiver the target of typed text; the previous one is detached.
  void attach(TextInputReceiver* receiver);
  // Detaches the receiver if it is the current one.
  void detach(TextInputReceiver* receiver);
  TextInputReceiver* getReceiver() const { return _receiver; }
  bool isActive() const { return _receiver != nullptr; }

  // Called when the keyboard opens (true) or closes (false): the SDL side starts and
  // stops text input there.
  void setKeyboardHook(std::function<void(bool open)> hook) { _hook = std::move(hook); }

  // Entry points; with no receiver they do nothing and answer false.
  bool insertText(const std::string& text);
  bool deleteBackward();
  bool submit();

 private:
  TextInputReceiver* _receiver = nullptr;
  std::function<void(bool)> _hook;
};

}  // namespace engine
