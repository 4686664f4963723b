/*
 * Keeps action parameters as text, converting them on each numeric read, and frees the actions a
 * group owns.
 */
#include "model/CardAction.h"

#include "model/ModelText.h"

std::string CardAction::getParam(std::size_t position) const {
  return position < mParams.size() ? mParams[position] : std::string();
}

int CardAction::getParamInt(std::size_t position) const {
  return position < mParams.size() ? model_text::parseInt(mParams[position]) : 0;
}

float CardAction::getParamFloat(std::size_t position) const {
  return position < mParams.size() ? model_text::parseFloat(mParams[position]) : 0.0f;
}

void CardAction::setParam(std::size_t position, std::string text) {
  // Setting position 3 of a one-entry list grows it to four, leaving 1 and 2 empty.
  if (position >= mParams.size()) mParams.resize(position + 1);
  mParams[position] = std::move(text);
}

void CardAction::setParamInt(std::size_t position, int value) { setParam(position, std::to_string(value)); }

CardActionGroup::~CardActionGroup() {
  // Needs CardAction's virtual destructor, and each action added only once.
  for (CardAction* action : mActions) delete action;
}
