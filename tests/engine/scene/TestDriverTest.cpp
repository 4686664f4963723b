// The test driver's look-ups and tree dump.

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/nodes/Layer.h"
#include "engine/scene/nodes/Scene.h"
#include "engine/scene/testing/TestDriver.h"
#include "engine/scene/ui/EditBox.h"

namespace engine {
namespace {

TEST(TestDriverTest, FindsNodesByNameAndPathAndDumpsTheTree) {
  TestDriver driver;
  Layer* menu = Layer::create();
  menu->setName("menu");
  Node* buttons = Node::create();
  buttons->setName("buttons");
  Node* ok = Node::create();
  ok->setName("ok");
  ok->setTag(4);
  ok->setPosition(10.5f, 20);
  ok->setContentSize(Size(30, 12));
  ok->setVisible(false);
  EditBox* field = EditBox::create(Size(100, 20));
  // The edit box makes its own EditBoxText child to show the text, which is why the dump below
  // holds a node that is not added here.
  field->setName("field");
  field->setText("Ann");
  buttons->addChild(ok, 2);
  menu->addChild(buttons);
  menu->addChild(field);
  driver.getScene()->addChild(menu);

  EXPECT_EQ(driver.findByName("ok"), ok);
  EXPECT_EQ(driver.findByPath("menu/buttons/ok"), ok);
  EXPECT_EQ(driver.findByPath("menu/*/ok"), ok);
  EXPECT_EQ(driver.findByPath("menu/missing/ok"), nullptr);
  // A path starts among the children of the given node, or of the scene when none is given, so
  // with menu as the start its own name is left out.
  EXPECT_EQ(driver.findByPath("buttons/ok", menu), ok);

  std::string dump = driver.dumpTree(menu);
  // Each level is indented by two spaces. Tag, z and "hidden" appear just where they are set: "ok"
  // shows tag=4 and z=2, "buttons" neither.
  EXPECT_EQ(dump,
            "Layer name=\"menu\" pos=(0,0) size=1334x750\n"
            "  Node name=\"buttons\" pos=(0,0) size=0x0\n"
            "    Node name=\"ok\" tag=4 pos=(10.5,20) size=30x12 z=2 hidden\n"
            "  EditBox name=\"field\" pos=(0,0) size=100x20 text=\"Ann\"\n"
            "    EditBoxText pos=(5,10) size=0x0 z=1 text=\"Ann\"\n");
}

}  // namespace
}  // namespace engine
