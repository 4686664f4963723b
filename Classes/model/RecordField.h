#pragma once
// Declares a record field with its getter and setter, for the plain value records. The
// getter answers a copy: a caller never holds into a list that a re-read of a file or a
// backend reply replaces.

#include <type_traits>

#define QUELLMOOR_FIELD(Type, Name, initial)                                   \
 public:                                                                       \
  std::type_identity_t<Type> get##Name() const { return m##Name; }             \
  void set##Name(const std::type_identity_t<Type>& value) { m##Name = value; } \
                                                                               \
 private:                                                                      \
  std::type_identity_t<Type> m##Name = initial;
