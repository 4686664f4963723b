#pragma once
// Declares a record field with its getter and setter, for the plain value records.

#include <type_traits>

#define QUELLMOOR_FIELD(Type, Name, initial)                                                \
public:                                                                                     \
    const std::type_identity_t<Type>& get##Name() const { return m##Name; }                 \
    void set##Name(const std::type_identity_t<Type>& value) { m##Name = value; }            \
                                                                                            \
private:                                                                                    \
    std::type_identity_t<Type> m##Name = initial;
