// The test screens' registration as a release build compiles it: no maker for any test
// screen id, even for a privileged account.

#include <gtest/gtest.h>

#include "FrameworkTestSupport.h"
#include "debug/DebugScreens.h"
#include "framework/screen/cBaseLayerDef.h"
#include "game/GameServices.h"
#include "model/cGamePlayer.h"

#ifdef QUELLMOOR_DEVELOPMENT
#error "the release side is compiled without the development switch"
#endif

namespace {

class ReleaseFactoryTest : public testsupport::FrameworkTest {};

TEST_F(ReleaseFactoryTest, APrivilegedAccountFindsNoTestScreenInAReleaseFactory) {
  cGameLogicServices::install();
  cGamePlayer::singleton()->setType("Navigator");
  ASSERT_TRUE(cGameServices::shared()->isPrivilegedPlayer());
  engine::RefPtr<cBaseLayerDef> factory(cBaseLayerDef::create());
  debug_screens::registerDebugScreens(*factory);
  for (int id = debug_screens::kFirstTestScreenId; id <= debug_screens::kLastTestScreenId; ++id) {
    EXPECT_FALSE(factory->knows(id)) << "screen " << id;
    EXPECT_EQ(factory->createBaseLayerTag(id), nullptr) << "screen " << id;
  }
  cGamePlayer::singleton()->setType("");
}

}  // namespace
