#pragma once
// Anything that shows a text: labels, buttons with a label, edit boxes. Tree dumps and
// text look-ups in tests read it.

#include <string>

namespace engine {

class LabelProtocol {
 public:
  virtual ~LabelProtocol() = default;
  virtual void setString(const std::string& text) = 0;
  virtual const std::string& getString() const = 0;
};

}  // namespace engine
