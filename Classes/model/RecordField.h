#pragma once
// Declares a record field with its getter and setter, for the plain value records.

#define QUELLMOOR_FIELD(Type, Name, initial)            \
public:                                                 \
    const Type& get##Name() const { return m##Name; }   \
    void set##Name(const Type& value) { m##Name = value; } \
                                                        \
private:                                                \
    Type m##Name = initial;

