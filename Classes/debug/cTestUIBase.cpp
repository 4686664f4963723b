/*
 * Gives the test screens their common frame: a status line, an optional back button, a recording
 * and camera column, a grid of test buttons and a centred log. A screen calls onInit, admit and
 * setUp in that order, then adds buttons. Test buttons share one click entry, onClickTestBtn,
 * which finds the sender's index in mButtons and calls the handler at the same index in mHandlers.
 * mArguments follows the same indexing for buttons that open another screen. A frame event keeps
 * the status line current.
 */
#include "debug/cTestUIBase.h"

#include <algorithm>

#include "battle_view/loading/cBattleLoadingScreen.h"
#include "debug/DebugScreens.h"
#include "debug/TestStatusLine.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/nodes/Layer.h"
#include "framework/app/cApplication.h"
#include "framework/services/RecordingUtils.h"
#include "framework/widgets/cButton.h"
#include "model/cGamePlayer.h"

namespace {

constexpr const char* kFont = "Arial";
constexpr const char* kFrameButtonImage = "image/BtnNoText.png";
constexpr const char* kTestButtonImage = "image/OptionTag.png";
constexpr int kBattleScreenId = 13;
constexpr const char* kSampleVideoId = "quellmoor-sample-battle";
const engine::Color4B kOutline(0, 0, 0, 180);

cApplication* app() { return cApplication::sharedApplication(); }
engine::Size window() { return engine::Director::getInstance()->getWinSize(); }

// The recording and camera column, top to bottom.
enum RecordingButton { kWatch, kView, kStart, kStop, kShowId, kOpenCamera, kCloseCamera, kRecordingButtons };
constexpr const char* kRecordingLabels[kRecordingButtons] = {"Watch",  "View",         "Start",        "Stop",
                                                             "ShowID", "Open\nCamera", "Close\nCamera"};

}  // namespace

const engine::Color3B cTestUIBase::kYellow(255, 255, 0);
const engine::Color3B cTestUIBase::kGreen(0, 255, 0);
const engine::Color3B cTestUIBase::kRed(255, 0, 0);

cTestUIBase::cTestUIBase(int screenId) : cSceneBase(screenId, false) {}

// Fills a column from top to bottom before moving right. Index 0 lies at x 250, 180 below the top;
// index kGridRows starts the second column at x 750 and the same height.
engine::Vec2 cTestUIBase::gridPosition(int index, float windowHeight) {
  const int column = index / kGridRows;
  const int row = index % kGridRows;
  return engine::Vec2(column * 500.0f + 250.0f, windowHeight - 180.0f - row * 100.0f);
}

void cTestUIBase::onInit(engine::Ref* argument) { cBaseLayer::onInit(argument); }

// On refusal the switch to the loading screen has already been requested, so the caller must
// return at once and build nothing.
bool cTestUIBase::admit() {
  if (debug_screens::admitted(getScreenId())) return true;
  app()->switchLayerTo(kLoadingScreenId);
  return false;
}

cButton* cTestUIBase::frameButton(const std::string& label, const engine::Vec2& position) {
  cButton* button = cButton::create(105, 91, true);
  button->setSprite(kFrameButtonImage, kFrameButtonImage);
  button->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
  button->setLabel(label, kFont, 28, engine::Color3B::WHITE, 2, engine::Color3B::BLACK, 255, engine::Vec2::ZERO,
                   engine::TextHAlignment::Center, engine::TextVAlignment::Center, false, 0);
  button->setPosition(position);
  addChild(button, 2);
  return button;
}

void cTestUIBase::setUp(const std::string& title, bool hasBack, int backScreenId) {
  mTitle = title;
  mHasBack = hasBack;
  mBackScreenId = backScreenId;
  const engine::Size win = window();
  addChild(engine::LayerColor::create(engine::Color4B(128, 128, 128, 255), win.width, win.height), -1);

  mStatus = engine::Label::createWithSystemFont(title, kFont, 28);
  mStatus->setTextColor(engine::Color4B::WHITE);
  mStatus->enableOutline(kOutline, 3);
  mStatus->setAlignment(engine::TextHAlignment::Left);
  mStatus->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
  mStatus->setPosition(engine::Vec2(110, win.height - 68));
  addChild(mStatus, 3);

  if (hasBack) {
    mBack = frameButton("Back", engine::Vec2(55, win.height - 50));
    mBack->setScale(0.8f);
    // Tells the back button apart by tag; its click goes to onClickBack and does not read the tag.
    mBack->setTag(kBackButtonTag);
    mBack->addEvent(kButtonTouchUpInside, this, event_handler(cTestUIBase::onClickBack), true, true);
  }
  for (int i = 0; i < kRecordingButtons; ++i) {
    // Rows are 100 apart: kWatch sits 50 below the top edge and kCloseCamera, value 6, sits 650
    // below it.
    cButton* button = frameButton(kRecordingLabels[i], engine::Vec2(win.width - 100, win.height - 50 - 100.0f * i));
    button->setTag(i);
    button->addEvent(kButtonTouchUpInside, this, event_handler(cTestUIBase::onClickRecording), true);
  }
  app()->addEvent(kAppEventFrame, this, event_handler(cTestUIBase::onStatusFrame), true);
  // Fills the line right away instead of showing the bare title until the first frame event.
  updateStatus();
}

void cTestUIBase::onClickRecording(engine::Ref* sender) {
  switch (static_cast<cButton*>(sender)->getTag()) {
    case kWatch:
      RecordingUtils::showWatchView();
      break;
    case kView:
      RecordingUtils::showView();
      break;
    case kStart:
      RecordingUtils::startRecording();
      break;
    case kStop:
      RecordingUtils::stopRecording();
      break;
    case kShowId:
      RecordingUtils::showViedoWithID(kSampleVideoId, "Sample");
      break;
    case kOpenCamera:
      // The camera is created with its rectangle on each click, before it is opened.
      app()->createCamera(engine::Rect(20, 20, 140, 140));
      app()->openCamera();
      break;
    case kCloseCamera:
      app()->closeCamera();
      break;
    default:
      break;
  }
}

void cTestUIBase::onClickBack(engine::Ref*) { app()->switchLayerTo(mBackScreenId); }

cButton* cTestUIBase::addTestBtn(const std::string& label, Handler handler) {
  cButton* button = cButton::create(494, 94, true);
  button->setSprite(kTestButtonImage, kTestButtonImage);
  button->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
  button->setLabel(label, kFont, 24, engine::Color3B::BLACK, engine::Vec2::ZERO, engine::TextHAlignment::Center,
                   engine::TextVAlignment::Center);
  // Uses the size before the push below, so the button's grid place equals its index in mButtons.
  button->setPosition(gridPosition(static_cast<int>(mButtons.size()), window().height));
  button->addEvent(kButtonTouchUpInside, this, event_handler(cTestUIBase::onClickTestBtn), true);
  addChild(button, 1);
  mButtons.push_back(button);
  // Pushed even when null, to keep both lists the same length; onClickTestBtn ignores a click on a
  // button with a null handler.
  mHandlers.push_back(handler);
  return button;
}

cButton* cTestUIBase::createTestBtn(const std::string& label, int screenId, engine::Ref* argument) {
  cButton* button = addTestBtn(label, &cTestUIBase::onClickBtnToLayer);
  // The tag is the target screen for onClickBtnToLayer, so a caller must not reuse it for other
  // data.
  button->setTag(screenId);
  // Pads the list with nulls for handler buttons made earlier. After two of those, a first screen
  // button grows it to 3 and its argument lands at index 2.
  mArguments.resize(mButtons.size());
  mArguments.back() = argument;
  return button;
}

void cTestUIBase::onClickTestBtn(engine::Ref* sender) {
  const auto found = std::find(mButtons.begin(), mButtons.end(), sender);
  if (found == mButtons.end()) return;
  const Handler handler = mHandlers[found - mButtons.begin()];
  if (handler) (this->*handler)(*found);
}

void cTestUIBase::onClickBtnToLayer(cButton* sender) {
  // An unknown sender gives mButtons.size(), which mArguments never exceeds, so the argument is
  // null. The same check covers buttons added after the last screen button, for which mArguments
  // has no entry.
  const auto index = static_cast<size_t>(std::find(mButtons.begin(), mButtons.end(), sender) - mButtons.begin());
  engine::Ref* argument = index < mArguments.size() ? mArguments[index].get() : nullptr;
  cLoadingLayer* loading = nullptr;
  // Only the battle screen gets a loading layer of its own; other targets pass null.
  if (sender->getTag() == kBattleScreenId) {
    // Team kinds 0 and 0: the versus popup names no one.
    VsSources sources;
    sources.displayName = [] { return cGamePlayer::singleton()->getDisplayName(); };
    sources.storedTeam = [](int) { return std::vector<int>(); };
    sources.onlineOpponent = [] { return VsSide(); };
    sources.setOpponentName = [](const std::string&) {};
    loading = cBattleLoadingScreen::create(0, 0, sources);
  }
  app()->switchLayerTo(sender->getTag(), argument, loading);
}

void cTestUIBase::setBackBtn(bool hidden) {
  // Null on a screen set up without a back button.
  if (mBack) mBack->setVisible(!hidden);
}

void cTestUIBase::setTestBtn(int index, bool hidden) {
  // An index outside the list is ignored, so a screen may name a button it did not create.
  if (index >= 0 && index < static_cast<int>(mButtons.size())) mButtons[index]->setVisible(!hidden);
}

void cTestUIBase::printLog(const std::string& text, const engine::Color3B& color) {
  engine::Label* line = engine::Label::createWithSystemFont(text, kFont, 24);
  line->setTextColor(engine::Color4B(color, 255));
  line->enableOutline(kOutline, 3);
  line->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
  addChild(line, 4);
  mLogs.push_back(line);
  // Each call adds one line, so dropping the single oldest is enough to hold the limit. It leaves
  // the scene before its entry is erased, since the entry is what reaches it.
  if (mLogs.size() > kMaxLogLines) {
    mLogs.front()->removeFromParent();
    mLogs.erase(mLogs.begin());
  }
  placeLogs();
}

void cTestUIBase::editLastLog(const std::string& text, const engine::Color3B& color) {
  // With nothing logged yet the text becomes the first line, so a handler may report success
  // without a line printed beforehand.
  if (mLogs.empty()) {
    printLog(text, color);
    return;
  }
  mLogs.back()->setString(text);
  mLogs.back()->setTextColor(engine::Color4B(color, 255));
  // New text can change the line's height, on which the layout depends.
  placeLogs();
}

void cTestUIBase::placeLogs() {
  const engine::Size win = window();
  const float count = static_cast<float>(mLogs.size());
  for (size_t i = 0; i < mLogs.size(); ++i) {
    const float h = mLogs[i]->getContentSize().height;
    mLogs[i]->setPosition(engine::Vec2(win.width / 2, h * count / 2 + win.height / 2 - static_cast<float>(i) * h));
  }
}

void cTestUIBase::onStatusFrame(engine::Ref*) { updateStatus(); }

void cTestUIBase::updateStatus() {
  // Rebuilt from the stored title each time, so the facts never pile up in the text. The check
  // covers a call before setUp has made the label.
  if (mStatus) mStatus->setString(debug_screens::statusText(mTitle, debug_screens::currentStatusFacts()));
}
