/*
 * Checks the colour, range and byte-array value types and the registry of shared engine objects.
 * The value tests mix good input with refused or out-of-range input and then read the object
 * again, to show that a refusal changed nothing. The registry test drains the autorelease pool
 * between storing and reading, so an object that is still there must be held by the registry
 * itself.
 */
#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Value.h"
#include "framework/core/ValueTypes.h"
#include "framework/core/cByteArray.h"
#include "framework/core/cNullObject.h"
#include "framework/core/cSingleton.h"

namespace {

TEST(RGBA32Test, HexTextAndSetGetRoundTrip) {
  RGBA32 colour;
  // The digits run alpha, red, green, blue: "ff102030" gives alpha 0xff and red 0x10, the same
  // order as in the packed number.
  ASSERT_TRUE(colour.setHexString("ff102030"));
  EXPECT_EQ(colour.r, 0x10);
  EXPECT_EQ(colour.g, 0x20);
  EXPECT_EQ(colour.b, 0x30);
  EXPECT_EQ(colour.a, 0xff);
  EXPECT_EQ(colour.getUInt32(), 0xff102030u);
  for (uint32_t value : {0u, 0x80ff00ffu, 0x01020304u, 0xffffffffu}) {
    RGBA32 c;
    c.set(value);
    EXPECT_EQ(c.getUInt32(), value);
  }
  EXPECT_FALSE(colour.setHexString("zz"));
  EXPECT_FALSE(colour.setHexString(""));
  EXPECT_FALSE(colour.setHexString("1ff102030"));  // beyond 32 bits: refused, not wrapped
  EXPECT_FALSE(colour.setHexString(std::string(40, 'f')));
  EXPECT_EQ(colour.getUInt32(), 0xff102030u);  // unchanged
  // A leading blank, a "0x" prefix and a trailing semicolon are all accepted around the digits.
  ASSERT_TRUE(colour.setHexString(" 0x80ff00ff;"));
  EXPECT_EQ(colour.getUInt32(), 0x80ff00ffu);
}

TEST(MinMaxFloatTest, ClampRaisesThenLowers) {
  MinMaxFloat range;
  range.setRange(-1.0f, 2.0f);
  EXPECT_EQ(range.clamp(-5.0f), -1.0f);
  EXPECT_EQ(range.clamp(0.5f), 0.5f);
  EXPECT_EQ(range.clamp(9.0f), 2.0f);
  range.setRange(3.0f, 1.0f);  // inverted: the maximum wins
  // 0 is first raised to the minimum 3, then lowered to the maximum 1.
  EXPECT_EQ(range.clamp(0.0f), 1.0f);
  EXPECT_TRUE(StringPair("Font", "x").isKey("Font"));
  EXPECT_FALSE(StringPair("Font", "x").isKey("font"));
}

TEST(ByteArrayTest, CopiesFromEverySourceAndSurvivesSelfAssignment) {
  // The length is passed because the literal holds a zero byte; without it the string would end
  // after "ab".
  cByteArray bytes(std::string("ab\0c", 4));
  EXPECT_EQ(bytes.getSize(), 4);
  // Assignment must not release the buffer before copying from it.
  bytes = bytes;
  EXPECT_EQ(bytes.toString(), std::string("ab\0c", 4));
  bytes.setByteArray(bytes.getPtr() + 1, 2);  // from its own buffer
  EXPECT_EQ(bytes.toString(), "b" + std::string(1, '\0'));
  bytes.addByte('z');
  bytes.setByte(0, 'B');
  bytes.setByte(3, 'x');  // outside: ignored
  bytes.setByte(-1, 'x');
  EXPECT_EQ(bytes.toString(), std::string("B\0z", 3));

  cByteArray fromEngine(engine::String::create("text"));
  EXPECT_EQ(fromEngine.toString(), "text");
  // The cast selects the engine::String overload; a null string empties the array.
  fromEngine = static_cast<const engine::String*>(nullptr);
  EXPECT_EQ(fromEngine.getSize(), 0);
  EXPECT_EQ(fromEngine.getPtr(), nullptr);
  cByteArray copy(bytes);
  EXPECT_EQ(copy, bytes);
  cByteArray raw("xyz", -3);
  EXPECT_EQ(raw.getSize(), 0);
  engine::AutoreleasePool::getInstance()->clear();
}

TEST(SharedObjectsTest, RegistryKeepsObjectsByNameAndNullObjectIsOne) {
  cSingleton* shared = cSingleton::sharedSingleton();
  EXPECT_EQ(shared, cSingleton::sharedSingleton());
  auto* audio = engine::String::create("audio service");
  shared->setObject(audio, "Audio");
  // Drops the pool's reference, so the lookups below work only if setObject took its own.
  engine::AutoreleasePool::getInstance()->clear();
  ASSERT_TRUE(shared->hasObject("Audio"));
  EXPECT_EQ(shared->getObjectAs<engine::String>("Audio")->getString(), "audio service");
  // A stored object of another type gives null.
  EXPECT_EQ(shared->getObjectAs<cNullObject>("Audio"), nullptr);
  EXPECT_EQ(shared->getObject("Font"), nullptr);
  shared->removeObject("Audio");
  EXPECT_FALSE(shared->hasObject("Audio"));

  cSingleton* separate = cSingleton::create();
  EXPECT_NE(separate, shared);
  engine::AutoreleasePool::getInstance()->clear();
  EXPECT_EQ(cNullObject::sharedNullObject(), cNullObject::sharedNullObject());
}

}  // namespace
