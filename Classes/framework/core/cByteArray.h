#pragma once
// An owned byte buffer exactly as large as its size.

#include <string>
#include <vector>

namespace engine {
class String;
}

class cByteArray {
 public:
  cByteArray() = default;
  cByteArray(const cByteArray& other) = default;
  explicit cByteArray(const std::string& text);
  explicit cByteArray(const engine::String* text);
  cByteArray(const void* bytes, int length);
  virtual ~cByteArray() = default;

  virtual cByteArray& operator=(const cByteArray& other);
  virtual cByteArray& operator=(const std::string& text);
  virtual cByteArray& operator=(const engine::String* text);

  // Null when empty.
  unsigned char* getPtr() { return mBytes.empty() ? nullptr : mBytes.data(); }
  const unsigned char* getPtr() const { return mBytes.empty() ? nullptr : mBytes.data(); }
  int getSize() const { return static_cast<int>(mBytes.size()); }

  // Replaces the contents with a copy of the bytes (a negative length counts as 0).
  void setByteArray(const void* bytes, int length);
  void set(const cByteArray& other) { *this = other; }
  void set(const std::string& text) { *this = text; }
  void set(const engine::String* text) { *this = text; }
  void set(const void* bytes, int length) { setByteArray(bytes, length); }

  void addByte(unsigned char byte) { mBytes.push_back(byte); }
  // Overwrites a byte below the size; an index outside is ignored.
  void setByte(int index, unsigned char byte);

  std::string toString() const { return std::string(mBytes.begin(), mBytes.end()); }
  friend bool operator==(const cByteArray& a, const cByteArray& b) { return a.mBytes == b.mBytes; }

 private:
  std::vector<unsigned char> mBytes;
};
