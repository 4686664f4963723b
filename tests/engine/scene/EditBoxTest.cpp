// The edit box: opening by tap, typing through the text input, what each input mode
// accepts, maximum length in characters, and the delegate's order of calls.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/LabelProtocol.h"
#include "engine/scene/input/TextInput.h"
#include "engine/scene/nodes/Scene.h"
#include "engine/scene/testing/TestDriver.h"
#include "engine/scene/ui/EditBox.h"

namespace engine {
namespace {

// Drives edit boxes through simulated taps, typed text and keys, and checks the kept text, the
// label shown and the calls made to the delegate. The delegate turns each call into a string in
// one list, so a single comparison covers both the order and the text passed along. makeBox
// connects a box to that delegate and adds it to the scene. Typed text goes to whichever box is
// being edited, so a test has to open a box by tap or openKeyboard before typing.
class RecordingDelegate : public EditBoxDelegate {
 public:
  void editBoxEditingDidBegin(EditBox*) override { calls.push_back("begin"); }
  void editBoxTextChanged(EditBox*, const std::string& text) override { calls.push_back("changed " + text); }
  void editBoxEditingDidEnd(EditBox*) override { calls.push_back("end"); }
  void editBoxReturn(EditBox*) override { calls.push_back("return"); }
  std::vector<std::string> calls;
};

class EditBoxTest : public ::testing::Test {
 protected:
  // 200 x 40 centred at (300, 300).
  EditBox* makeBox() {
    // Centred at (300, 300), the box covers x 200 to 400 and y 280 to 320, which decides which
    // taps hit it.
    EditBox* box = EditBox::create(Size(200, 40));
    box->setPosition(300, 300);
    box->setDelegate(&delegate);
    driver.getScene()->addChild(box);
    return box;
  }
  // Reads what the label displays, which may be the placeholder or the password dots, where
  // getText gives the real content.
  static std::string shown(const EditBox* box) { return dynamic_cast<LabelProtocol*>(box->getLabel())->getString(); }

  // Boxes are handed a plain pointer to the delegate, so it is declared before the driver and
  // destroyed after it, once the scene is gone.
  RecordingDelegate delegate;
  TestDriver driver;
};

// Text typed before the tap leaves neither content nor calls. Afterwards each typeText or key
// press reports one change with the full text so far: ab, then a after the backspace, then ac.
// Return ends editing first and reports the return second.
TEST_F(EditBoxTest, ATapOpensTheKeyboardAndReturnEndsEditing) {
  EditBox* box = makeBox();
  driver.typeText("ignored");  // not editing yet
  driver.tap({300, 300});
  EXPECT_TRUE(box->isEditing());
  driver.typeText("ab");
  driver.pressKey(KeyCode::KEY_BACKSPACE);
  driver.typeText("c");
  driver.pressKey(KeyCode::KEY_RETURN);
  EXPECT_FALSE(box->isEditing());
  EXPECT_EQ(box->getText(), "ac");
  EXPECT_EQ(delegate.calls,
            (std::vector<std::string>{"begin", "changed ab", "changed a", "changed ac", "end", "return"}));
  EXPECT_FALSE(Director::getInstance()->getTextInput().isActive());
}

// A disabled box refuses both a tap on its centre and a direct openKeyboard, and the delegate
// hears nothing of either.
TEST_F(EditBoxTest, ATapOutsideOrOnADisabledBoxDoesNotOpenIt) {
  EditBox* box = makeBox();
  driver.tap({100, 100});
  EXPECT_FALSE(box->isEditing());
  box->setEnabled(false);
  driver.tap({300, 300});
  box->openKeyboard();
  EXPECT_FALSE(box->isEditing());
  EXPECT_TRUE(delegate.calls.empty());
}

// A maxLength of 0 means no limit, as the rows with 0 keep all their accepted characters.
struct ModeCase {
  EditBox::InputMode mode;
  int maxLength;
  const char* typed;
  const char* kept;
};

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class EditBoxModeTest : public EditBoxTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(EditBoxModeTest, KeepsWhatTheModeAcceptsUpToTheMaximumLength) {
  const ModeCase& c = GetParam();
  EditBox* box = makeBox();
  box->setInputMode(c.mode);
  box->setMaxLength(c.maxLength);
  box->openKeyboard();
  driver.typeText(c.typed);
  EXPECT_EQ(box->getText(), c.kept) << c.typed;
}

// Length counts characters, not bytes: the accented row keeps 12 characters in 17 bytes, the
// Japanese one 4 in 12. NUMERIC drops the minus and the point as well as letters, and SINGLE_LINE
// drops line breaks and tabs without putting a space in their place. The last row loses bytes that
// are not valid UTF-8, including a lead byte with nothing after it. Its literal is split because
// the b of bytes would otherwise be read as another hex digit of \xfe.
INSTANTIATE_TEST_SUITE_P(Cases, EditBoxModeTest,
                         ::testing::Values(ModeCase{EditBox::InputMode::NUMERIC, 12, "12a3-4.5", "12345"},
                                           ModeCase{EditBox::InputMode::DECIMAL, 0, "1.5x", "1.5"},
                                           ModeCase{EditBox::InputMode::ANY, 12, "Ünïcödé nàmes ok", "Ünïcödé nàme"},
                                           ModeCase{EditBox::InputMode::SINGLE_LINE, 0, "two\nlines\t!", "twolines!"},
                                           ModeCase{EditBox::InputMode::ANY, 4, "日本語テキスト", "日本語テ"},
                                           ModeCase{EditBox::InputMode::ANY, 0,
                                                    "bad\xff\xfe"
                                                    "bytes\xc3",
                                                    "badbytes"}));

TEST_F(EditBoxTest, PlaceholderShowsWhileEmptyAndPasswordsShowAsDots) {
  EditBox* box = makeBox();
  box->setPlaceHolder("Name");
  box->setPlaceholderFontColor(Color3B(100, 100, 100));
  box->setFontColor(Color3B::RED);
  EXPECT_EQ(shown(box), "Name");
  EXPECT_EQ(box->getLabel()->getColor(), Color3B(100, 100, 100));
  box->setText("Ann");
  EXPECT_EQ(shown(box), "Ann");
  EXPECT_EQ(box->getLabel()->getColor(), Color3B::RED);
  // Changing the flag redraws text that is already there, with one dot for each of the three
  // characters, and leaves the stored text alone.
  box->setInputFlag(EditBox::InputFlag::PASSWORD);
  EXPECT_EQ(shown(box), "\u25CF\u25CF\u25CF");
  EXPECT_EQ(box->getText(), "Ann");
}

// The second box has no delegate, so the recorded calls all come from the first. Losing the
// keyboard gives it an end but no return, which lets a delegate tell the two ways of finishing
// apart.
TEST_F(EditBoxTest, AnotherBoxTakingTheKeyboardEndsTheFirstOnesEditing) {
  EditBox* first = makeBox();
  EditBox* second = EditBox::create(Size(100, 40));
  driver.getScene()->addChild(second);
  first->openKeyboard();
  second->openKeyboard();
  EXPECT_FALSE(first->isEditing());
  EXPECT_TRUE(second->isEditing());
  driver.typeText("x");
  EXPECT_EQ(first->getText(), "");
  EXPECT_EQ(second->getText(), "x");
  EXPECT_EQ(delegate.calls, (std::vector<std::string>{"begin", "end"}));
  second->removeFromParent();  // leaving the scene closes the keyboard
  EXPECT_FALSE(Director::getInstance()->getTextInput().isActive());
}

TEST_F(EditBoxTest, ARegisteredFactoryMakesTheLabels) {
  std::vector<std::string> made;
  EditBox::setLabelFactory([&](const std::string& font, float size) -> Node* {
    // The cast keeps the size readable: to_string on the float would give 30.000000.
    made.push_back(font + " " + std::to_string(static_cast<int>(size)));
    return nullptr;  // falls back to the plain text node
  });
  EditBox* box = makeBox();
  box->setPlaceholderFont("Bree Serif", 24);
  box->setFont("Arial", 30);
  box->setText("hi");
  // The factory is set for the whole class and its lambda refers to the local list, so it must be
  // cleared before this test returns or later boxes would call into a dead variable.
  EditBox::setLabelFactory(nullptr);
  // Only the latest request is compared, as the box may ask for labels several times while it is
  // being set up.
  EXPECT_EQ(made.back(), "Arial 30");
  EXPECT_EQ(shown(box), "hi");
}

}  // namespace
}  // namespace engine
