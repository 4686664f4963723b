#pragma once
// An integer a memory editor cannot find by its value: current mana, the cards used this
// turn and every unit's HP are kept masked with a key of this process, beside a masked
// complement. The rules read and write plain integers through get and set; a value whose
// two halves no longer agree was edited from outside, and the complement's value stands.

#include <cstdint>

class ProtectedInt {
 public:
  ProtectedInt(int value = 0) { set(value); }  // NOLINT: stands in for a plain int
  ProtectedInt& operator=(int value) {
    set(value);
    return *this;
  }

  int get() const {
    const std::uint32_t value = mMasked ^ key();
    const std::uint32_t complement = mComplement ^ key() ^ kComplementMask;
    if (value != ~complement) return tampered(static_cast<int>(~complement));
    return static_cast<int>(value);
  }
  void set(int value) {
    mMasked = static_cast<std::uint32_t>(value) ^ key();
    mComplement = ~static_cast<std::uint32_t>(value) ^ key() ^ kComplementMask;
  }
  ProtectedInt& operator+=(int delta) {
    set(get() + delta);
    return *this;
  }
  ProtectedInt& operator-=(int delta) {
    set(get() - delta);
    return *this;
  }
  ProtectedInt& operator++() { return *this += 1; }

 private:
  static constexpr std::uint32_t kComplementMask = 0x5A3C96E1u;
  // The process's key, chosen once before any other static object of the program is made
  // (so a value made during static initialisation has its key too), and read as a plain
  // load: the rules read protected values on every step of every simulated order.
  struct Key {
    Key();
    std::uint32_t value;
  };
  static const Key sKey;
  static std::uint32_t key() { return sKey.value; }
  static std::uint32_t makeKey();
  // Logs the edit once; the value returned is the complement's.
  int tampered(int value) const;

  std::uint32_t mMasked = 0;
  std::uint32_t mComplement = 0;
};
