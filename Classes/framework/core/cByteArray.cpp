#include "framework/core/cByteArray.h"

#include "engine/core/Value.h"

cByteArray::cByteArray(const std::string& text) { *this = text; }

cByteArray::cByteArray(const engine::String* text) { *this = text; }

cByteArray::cByteArray(const void* bytes, int length) { setByteArray(bytes, length); }

cByteArray& cByteArray::operator=(const cByteArray& other) {
  if (this != &other) mBytes = other.mBytes;
  return *this;
}

cByteArray& cByteArray::operator=(const std::string& text) {
  setByteArray(text.data(), static_cast<int>(text.size()));
  return *this;
}

cByteArray& cByteArray::operator=(const engine::String* text) {
  if (text) {
    *this = text->getString();
  } else {
    mBytes.clear();
  }
  return *this;
}

void cByteArray::setByteArray(const void* bytes, int length) {
  const auto* begin = static_cast<const unsigned char*>(bytes);
  if (!begin || length <= 0) {
    mBytes.clear();
    return;
  }
  // Copied before the old contents go: the source may point into this array.
  std::vector<unsigned char> copy(begin, begin + length);
  mBytes.swap(copy);
}

void cByteArray::setByte(int index, unsigned char byte) {
  if (index >= 0 && index < getSize()) mBytes[static_cast<size_t>(index)] = byte;
}
