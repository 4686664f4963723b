/*
 * Routes typed text and editing keys to the current receiver and tells the keyboard hook when
 * there starts or stops being one.
 */
#include "engine/scene/input/TextInput.h"

namespace engine {

void TextInput::attach(TextInputReceiver* receiver) {
  if (receiver == _receiver) return;
  TextInputReceiver* previous = _receiver;
  // Switched before the callback, so a detach call made by the previous receiver from there finds
  // it is no longer current and does nothing.
  _receiver = receiver;
  if (previous) previous->didDetachTextInput();
  if (_hook && (previous == nullptr) != (receiver == nullptr)) _hook(receiver != nullptr);
}

void TextInput::detach(TextInputReceiver* receiver) {
  if (!receiver || receiver != _receiver) return;
  _receiver = nullptr;
  receiver->didDetachTextInput();
  if (_hook) _hook(false);
}

bool TextInput::insertText(const std::string& text) {
  if (!_receiver) return false;
  _receiver->insertText(text);
  return true;
}

bool TextInput::deleteBackward() {
  if (!_receiver) return false;
  _receiver->deleteBackward();
  return true;
}

bool TextInput::submit() {
  if (!_receiver) return false;
  _receiver->submitText();
  return true;
}

}  // namespace engine
