// The result screen's league page: the emblems before and after the match, the points, the
// score bar, the league change animation and the new league's reward.
#include <cmath>

#include "battle_view/loading/cVsPopup.h"
#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/ActionEase.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/dialogs/cDialogs.h"
#include "model/cGamePlayer.h"
#include "screens/battle_entry/EntryWidgets.h"
#include "screens/battle_entry/cVictory.h"

namespace battle_entry {

namespace {
constexpr float kFade = 0.5f;
// Twelve frames a second: the 9 firework frames last 0.75 s and the 5 flash frames about 0.42 s.
constexpr float kFps = 12.0f;
constexpr int kFireworkFrames = 9;
constexpr int kFlashFrames = 5;
// Above the button layer, which the layout draws over the pages.
constexpr int kLeagueRewardZ = 101;

// Enters `node` from x, after `wait`, back to where the layout put it.
void slideIn(engine::Node* node, float x, float wait) {
  // The x given is a position, while the move takes an offset from the node's own place, hence the
  // subtraction; y stays as laid out.
  if (node) moveInFrom(node, {x - node->getPositionX(), 0}, wait, 0.8f);
}

// Plays the frames, or waits as long when a frame is missing.
engine::FiniteTimeAction* playFrames(const std::string& format, int first, int last) {
  // The wait stands in for the animation, so whatever follows in a sequence keeps its timing: 9
  // missing frames still take 9 / 12 = 0.75 s.
  engine::Animation* animation = cVictory::getAni(format, first, last, kFps);
  if (animation) return engine::Animate::create(animation);
  return engine::DelayTime::create(static_cast<float>(last - first + 1) / kFps);
}

engine::Sprite* frameSprite(const std::string& name) {
  // Null when the frame isn't in the cache; addFlashPiece accepts that and adds nothing.
  engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
  return frame ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
}

// Adds the new emblem's moving piece `name` at the badge's middle, raised by `dy`; transparent.
engine::Sprite* addFlashPiece(engine::Node* badge, const std::string& name, engine::Sprite* sprite, float dy, int z) {
  if (!badge || !sprite) return nullptr;
  // The badge's name is the prefix leaguePiece() searches with, so a piece named otherwise would
  // never be found and its part of the change would be skipped.
  sprite->setName(badge->getName() + "-" + name);
  sprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
  sprite->setOpacity(0);
  sprite->setPosition(engine::Vec2(badge->getContentSize().width / 2, badge->getContentSize().height / 2 + dy));
  badge->addChild(sprite, z);
  return sprite;
}
}  // namespace

// The battle's loading popup reads numbered frames the same way.
engine::Animation* cVictory::getAni(const std::string& format, int first, int last, float fps) {
  return cVsPopup::getAni(format, first, last, fps);
}

engine::Node* cVictory::leaguePiece(bool newEmblem, const std::string& piece) {
  // Looks among the badge's direct children only. The result is null when the badge or the piece
  // is missing, so callers test it before use.
  engine::Node* badge = tryGetNode(newEmblem ? "league-emblem-new" : "league-emblem-old");
  return badge ? badge->getChildByName(badge->getName() + "-" + piece) : nullptr;
}

// Fills the page from the match's league inputs and prepares what playLeagueChange() animates
// later. It has to run before enterLeaguePage(), which reads the mLeagueIn and mLeague set here.
void cVictory::buildLeaguePage() {
  mLeagueIn = mGame->leagueInputs();
  const LeaguePageInputs& in = mLeagueIn;
  mLeague = leaguePage(in);
  setNodeVisible("league-casual", in.casual);
  setNodeVisible("league-points", !in.casual);
  std::string points = "0";
  // The sign comes from the match's result and not from the number, so points count as a
  // magnitude: 30 shows as "+30" after a win and "-30" otherwise, while 0 has no sign.
  if (mLeague.points != 0) points = (in.win ? "+" : "-") + std::to_string(mLeague.points);
  setLabelText("league-points-value", points);
  if (mLeague.showStreakNote) setLabelText("league-points-note", uiText("UI_RESULT_STREAK"));
  // Both notes share one label, so when both flags are set this later text replaces the streak's.
  if (mLeague.showNoLossNote) setLabelText("league-points-note", uiText("UI_RESULT_NO_LOST"));
  setBarFraction(tryGetNode("league-score-bar"), mLeague.startFraction);
  setLabelText("league-score", std::to_string(mLeague.oldScore));

  // The new emblem lies over the old one, every piece transparent until the change shows it.
  showLeagueEmblem(tryGetNode("league-emblem-old"), tryGetNode("league-tier-old"), in.oldLeague.id);
  engine::Node* badge = tryGetNode("league-emblem-new");
  showLeagueEmblem(badge, tryGetNode("league-tier-new"), in.newLeague.id, 1);
  for (const char* piece : {"emblem", "medal", "ribbon", "plate", "stars"})
    if (engine::Node* node = leaguePiece(true, piece)) node->setOpacity(0);
  if (engine::Node* numeral = tryGetNode("league-tier-new")) numeral->setOpacity(0);
  // A league id below 1 counts as league 1, here and in playLeagueChange(), so both pick the same
  // type's frames.
  const int newType = cGamePlayer::getLeagueType(std::max(in.newLeague.id, 1));
  // The z values stack the glow (7) over the flash (6) and the star glow (8) over both. The
  // offsets put the flash 42 units below the badge's middle and the star glow 66 above it.
  addFlashPiece(badge, "flash", frameSprite("levelup_number_00001.png"), -42, 6);
  addFlashPiece(badge, "flash-glow",
                engine::Sprite::create("image/General_UI/LeagueIcon2/Levelup_number_bling_add.jpg"), -42, 7);
  addFlashPiece(badge, "star-glow", frameSprite(leagueTypeFrame(newType, "star_glow_000%02d.png", 1)), 66, 8);
  // A page without a width of its own falls back to the window's size, so the firework still lands
  // at 35% of the width and 60% of the height. The page holds it as a child, and mFirework stays
  // null when the page or the first frame is missing.
  if (engine::Node* page = tryGetNode("league-page")) {
    const engine::Size size =
        page->getContentSize().width > 0 ? page->getContentSize() : engine::Director::getInstance()->getWinSize();
    if (engine::Sprite* firework = frameSprite("Firework_add__001.png")) {
      firework->setName("league-firework");
      firework->setBlendFunc(engine::BlendFunc::ADDITIVE);
      firework->setPosition(engine::Vec2(size.width * 0.35f, size.height * 0.6f));
      firework->setVisible(false);
      page->addChild(firework, 20);
      mFirework = firework;
    }
  }
}

// Made when it opens: a popup waiting hidden would still take every touch.
void cVictory::openLeagueReward() {
  cPopupItemOK* popup = cPopupItemOK::create();
  if (!popup) return;
  popup->setString(uiText("UI_RESULT_NEW_LEAGUE_REWARD"));
  const LeagueSide& league = mLeagueIn.newLeague;
  // Pictures and amounts pair up by position, so the two lists must keep the same order: dust,
  // gold, gems.
  popup->setItems({"image/General_UI/Group_150.png", "image/General_UI/gold.png", "image/General_UI/gem.png"},
                  {league.prizeDust, league.prizeGold, league.prizeGems});
  // Confirming the reward opens a second message, which then replaces the reward as the dialog
  // getOpenDialog() returns; mLeagueReward still refers to the reward popup.
  popup->setOnOKCallBack([this] {
    cPopupOK* message = cPopupOK::create();
    message->setString(uiText("LOCAL_NOTIFICATION_STAMINA_REFILLED"));
    message->setPosition(windowCentre());
    addChild(message, kLeagueRewardZ);
    message->open();
    mDialog = message;
  });
  popup->setPosition(windowCentre());
  addChild(popup, kLeagueRewardZ);
  playSound("DrawCharacterUnlock.mp3");
  popup->open();
  mLeagueReward = popup;
  mDialog = popup;
}

void cVictory::enterLeaguePage() {
  const float width = engine::Director::getInstance()->getWinSize().width;
  engine::Node* emblems = tryGetNode("league-emblem-group");
  // The emblems come from the left, beyond the window's edge. The pieces from the right start one
  // window width from their place: with a width of 1000, a node at 300 starts at 1300.
  if (emblems) slideIn(emblems, -(width + emblems->getPositionX()), 0.5f);
  const auto fromRight = [&](const char* name, float wait) {
    if (engine::Node* node = tryGetNode(name)) slideIn(node, width + node->getPositionX(), wait);
  };
  // Returning here leaves mLeagueTime untouched and schedules neither the league change nor the
  // reward.
  if (mLeagueIn.casual) {
    // The casual title; the bar stays as built, with the score, and nothing changes.
    fromRight("league-casual", 0.8f);
    return;
  }
  fromRight("league-points", 0.8f);
  fromRight("league-score-bar", 1.2f);
  fromRight("league-score", 1.2f);
  // Starts the score bar's clock. The two delays below count from this same moment: the league
  // change comes after 3 s and the reward, if there is one, after 6 s.
  mLeagueTime = 0;
  runAction(engine::Sequence::create(engine::DelayTime::create(kLeagueChangeStart),
                                     engine::CallFunc::create([this] { playLeagueChange(); })));
  if (mLeague.showsNewLeagueReward)
    runAction(engine::Sequence::create(engine::DelayTime::create(kLeagueRewardStart),
                                       engine::CallFunc::create([this] { openLeagueReward(); })));
}

// The old emblem gives way to the new one: a new type fades every piece and plays the stars,
// a new tier only the picture and the numeral.
void cVictory::playLeagueChange() {
  // With ids below 1 raised to 1, going from league 0 to league 1 compares equal in type and tier,
  // so the method returns and neither pictures nor sounds play.
  const int oldId = std::max(mLeagueIn.oldLeague.id, 1), newId = std::max(mLeagueIn.newLeague.id, 1);
  const int newType = cGamePlayer::getLeagueType(newId);
  const bool typeChanged = cGamePlayer::getLeagueType(oldId) != newType;
  const bool tierChanged = cGamePlayer::getLeagueTier(oldId) != cGamePlayer::getLeagueTier(newId);
  if (!typeChanged && !tierChanged) return;
  loadLeagueSheets();
  const auto after = [](float wait, engine::FiniteTimeAction* action) {
    return engine::Sequence::create(engine::DelayTime::create(wait), action);
  };
  std::vector<engine::Node*> leaving{leaguePiece(false, "emblem")};
  std::vector<engine::Node*> arriving{leaguePiece(true, "emblem")};
  if (typeChanged) {
    // The new stars are left out of the arriving pieces below because they enter later, together
    // with the numeral.
    for (const char* piece : {"medal", "ribbon", "plate", "stars"}) leaving.push_back(leaguePiece(false, piece));
    leaving.push_back(tryGetNode("league-tier-old"));
    for (const char* piece : {"medal", "ribbon", "plate"}) arriving.push_back(leaguePiece(true, piece));
  }
  // The old pieces fade out during the first 0.5 s and the new ones fade in during the next 0.5 s,
  // so the two pictures never overlap half transparent.
  for (engine::Node* node : leaving)
    if (node) node->runAction(engine::FadeOut::create(kFade));
  for (engine::Node* node : arriving)
    if (node) node->runAction(after(kFade, engine::FadeIn::create(kFade)));
  if (mFirework) {
    mFirework->runAction(after(
        kFade,
        engine::Sequence::create(engine::Show::create(), playFrames("Firework_add__0%02d.png", 1, kFireworkFrames),
                                 engine::Hide::create())));
  }
  const bool rose = mLeagueIn.oldLeague.id < mLeagueIn.newLeague.id;
  runAction(after(kFade,
                  engine::CallFunc::create([this, rose] { playSound(rose ? "League_Rise.mp3" : "League_Drop.mp3"); })));

  // A second later the numeral: its flash and glow, and for a new type the stars.
  constexpr float kNumeral = 1.5f;
  // With only the tier changed, the old numeral waits until now and fades out while the new one
  // fades in. A new type has already faded it with the other pieces.
  if (!typeChanged) {
    if (engine::Node* old = tryGetNode("league-tier-old"))
      old->runAction(after(kNumeral, engine::FadeOut::create(kFade)));
  }
  // Fade in, frames and fade out take about 1.42 s, so the flash ends some 2.92 s into the change,
  // just before the reward's popup can open at 3 s.
  if (engine::Node* flash = leaguePiece(true, "flash"))
    flash->runAction(after(kNumeral, engine::Sequence::create(engine::FadeIn::create(kFade),
                                                              playFrames("levelup_number_000%02d.png", 1, kFlashFrames),
                                                              engine::FadeOut::create(kFade))));
  if (engine::Node* glow = leaguePiece(true, "flash-glow"))
    glow->runAction(
        after(kNumeral, engine::Sequence::create(engine::FadeIn::create(kFade), engine::FadeOut::create(kFade))));
  if (engine::Node* numeral = tryGetNode("league-tier-new"))
    numeral->runAction(after(kNumeral, engine::FadeIn::create(kFade)));
  if (typeChanged) {
    const std::string type = std::to_string(newType);
    // The number of frames grows with the type: type 3 plays 7 star frames and 6 glow frames.
    // Spawn runs the stars' fade and frames together, whereas the glow runs its steps one after
    // another.
    if (engine::Node* stars = leaguePiece(true, "stars"))
      stars->runAction(
          after(kNumeral, engine::Spawn::create(engine::FadeIn::create(kFade),
                                                playFrames(type + "star_000%02d.png", 1, 2 * newType + 1))));
    if (engine::Node* glow = leaguePiece(true, "star-glow"))
      glow->runAction(
          after(kNumeral, engine::Sequence::create(engine::FadeIn::create(kFade),
                                                   playFrames(type + "star_glow_000%02d.png", 1, 2 * newType),
                                                   engine::FadeOut::create(kFade))));
  }
  runAction(after(kNumeral, engine::CallFunc::create([this] { playSound("League_Stars.mp3"); })));
}

// Progress counts in bars, and its whole part is the number of boundaries crossed. From 0.8 to a
// target of 1.3 the bar fills in 0.6 s, wraps to empty and stops at 0.3 after 1.5 s.
void cVictory::tickLeagueBar(float dt) {
  mLeagueTime += dt;
  const float running = mLeagueTime - kLeagueBarDelay;
  if (running < 0) return;
  const float distance = mLeague.target - mLeague.startFraction;
  // copysign gives the run its direction, so a loss moves down at the same speed. With no distance
  // at all, the run finishes on the first tick after the delay.
  float progress = mLeague.startFraction + std::copysign(running / kLeagueBarSecondsPerBar, distance);
  const bool finished = distance >= 0 ? progress >= mLeague.target : progress <= mLeague.target;
  if (finished) progress = mLeague.target;
  // floor rounds downwards, so a loss wraps too: progress of -0.1 shows 0.9 of a bar.
  float shown = progress - std::floor(progress);
  // A run ending exactly on a boundary, such as 1.0, would show an empty bar. It shows a full one
  // if the league stayed the same, and stays empty after a league change or at 0.
  if (finished && shown == 0.0f && progress > 0.0f && !mLeague.leagueChanged) shown = 1.0f;
  setBarFraction(tryGetNode("league-score-bar"), shown);
  // The last tick writes the final score itself and not one worked out from the bar, so rounding
  // can't leave the label slightly off.
  setLabelText("league-score", std::to_string(finished ? mLeague.newScore : scoreWhileRunning(mLeague, progress)));
  if (finished) mLeagueTime = -1;
}

}  // namespace battle_entry
