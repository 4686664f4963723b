// Rewards, the win-battle gem mission and the daily challenges: the backend checks
// eligibility, the replies grant the locally known amounts and stamp the claim dates.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "game/GameLogic.h"
#include "game/analytics/AnalyticsUtils.h"
#include "game/flow/ReplyReading.h"
#include "model/CardDef.h"
#include "model/GameConfig.h"
#include "model/cGamePlayer.h"

using engine::Array;
using engine::Dictionary;
using reply_reading::readDate;
using reply_reading::readInt;

namespace {

// Fetches and claims rewards, tracks the win-battle gem mission and keeps the daily challenges in
// step with the backend. Most claims send a cloud function and, in its reply, grant an amount
// already known from the configuration or an earlier request, stamp the claim date and dispatch an
// event. Reward definitions therefore have to be requested before they are claimed. Challenge
// replies instead carry the whole challenge state, which replaces the player's list, and progress
// commits are resent until the backend accepts them.
constexpr int64_t kDailyLoginFallbackDays = 2;

cGamePlayer& player() { return *cGamePlayer::singleton(); }

void grantGems(int amount) {
  // Must precede addGem(), so that the last-gem value holds the balance before the grant.
  player().setLastGem(player().getGem());
  player().addGem(amount);
}

// The progress a challenge of this type needs to be complete.
int totalProgress(int type, const std::vector<int>& params) {
  switch (type) {
    case 0:
    case 1:
    case 3:
    case 7:
      // These types count up to a goal held in the first parameter; without parameters the goal is
      // 0.
      return params.empty() ? 0 : params[0];
    case 2:
    case 4:
    case 5:
    case 6:
      // One qualifying event completes these types. Their first parameter is a threshold that
      // commitPlayerChallenge() tests, not a count.
      return 1;
    default:
      // A total of 0 makes an unknown type look complete, so commitPlayerChallenge() sends nothing
      // for it.
      return 0;
  }
}

}  // namespace

void GameLogic::requestBattleReward() {
  if (!startAction("requestBattleReward")) return;
  sendCloudFunction("requestBattleReward", nullptr, [this](Dictionary*, Dictionary* result) {
    // Each field is overwritten only if the reply carries it, so a partial reply leaves the other
    // stored rewards and dates as they were.
    cGamePlayer& p = player();
    if (result && result->containsKey("lastDailyRewardLeagueId"))
      p.setLastDailyRewardLeagueId(readInt(result, "lastDailyRewardLeagueId"));
    if (result && result->containsKey("lastLeagueDailyRewardExpiryDate"))
      p.setLastLeagueDailyRewardExpiryDateTime(readDate(result, "lastLeagueDailyRewardExpiryDate"));
    if (const Dictionary* reward = result ? result->getDictionary("winLeagueBattleReward") : nullptr) {
      const Array* cards = reward->getArray("cards");
      // Only the first card of the array is used, and an empty array keeps the card stored before.
      if (cards && cards->count() > 0) p.setWinLeagueBattleRewardCard(reply_reading::pairCard(cards->objectAtIndex(0)));
    }
    if (result && result->containsKey("winLeagueBattleRewardExpiryDate"))
      p.setWinLeagueBattleRewardExpiryDateTime(readDate(result, "winLeagueBattleRewardExpiryDate"));
    if (const Dictionary* reward = result ? result->getDictionary("playFriendBattleReward") : nullptr)
      if (reward->containsKey("dust")) p.setPlayFriendBattleRewardDust(readInt(reward, "dust"));
    if (result && result->containsKey("playFriendBattleRewardExpiryDate"))
      p.setPlayFriendBattleRewardExpiryDateTime(readDate(result, "playFriendBattleRewardExpiryDate"));
    dispatchEvent(GameLogicEvent::RequestBattleRewardSuccess);
  });
}

void GameLogic::getLeagueDailyReward() {
  if (!startAction("getLeagueDailyReward")) return;
  sendCloudFunction("getLeagueDailyReward", nullptr, [this](Dictionary*, Dictionary* result) {
    // The backend names the league and the amounts come from the local definition with that id.
    const int leagueId = readInt(result, "lastDailyRewardLeagueId");
    bool known = false;
    for (const LeagueDef& league : GameConfig::Singleton()->getLeagueDefs()) {
      if (league.getLeagueId() != leagueId) continue;
      known = true;
      player().setLastGold(player().getGold());
      player().addGold(league.getDailyGold());
      grantGems(league.getDailyGem());
      player().addToken(league.getDailyToken());
      AnalyticsUtils::logDailyLogin(league.getName());
      break;
    }
    if (!known) engine::log("[GameLogic]: League daily reward of unknown league %d; nothing granted.", leagueId);
    // Stamped for an unknown league as well, because the backend has already accepted the claim.
    player().setLastGetLeagueDailyRewardDateTime(getCurrentDateTime());
    dispatchEvent(GameLogicEvent::GetLeagueDailyRewardSuccess);
  });
}

void GameLogic::getWinLeagueBattleReward() {
  if (!startAction("getWinLeagueBattleReward")) return;
  sendCloudFunction("getWinLeagueBattleReward", nullptr, [this](Dictionary*, Dictionary*) {
    // The card was stored by requestBattleReward(). Without one nothing is added, but the claim
    // date is still set.
    if (CardDef* card = player().getWinLeagueBattleRewardCard())
      player().getPlayerCardInventory()->updatePlayerCardByQuantity(card, 1);
    player().setLastGetWinLeagueBattleRewardDateTime(getCurrentDateTime());
    AnalyticsUtils::logDailyWinThree();
    dispatchEvent(GameLogicEvent::GetWinLeagueBattleRewardSuccess);
  });
}

void GameLogic::getPlayFriendBattleReward() {
  if (!startAction("getPlayFriendBattleReward")) return;
  sendCloudFunction("getPlayFriendBattleReward", nullptr, [this](Dictionary*, Dictionary*) {
    // The amount was stored by requestBattleReward(); it is read once, so the grant and the log
    // agree.
    const int dust = player().getPlayFriendBattleRewardDust();
    player().addDust(dust);
    player().setLastGetPlayFriendBattleRewardDateTime(getCurrentDateTime());
    AnalyticsUtils::logDailyFriendGame(dust);
    dispatchEvent(GameLogicEvent::GetPlayFriendBattleRewardSuccess);
  });
}

void GameLogic::requestDailyLoginReward() {
  if (!startAction("requestDailyLoginReward")) return;
  Dictionary* query = Dictionary::create();
  query->setString("limit", "1000");
  // Sorts the newest start date first, the order in which runningCampaign() receives the rows.
  query->setString("order", "-startDate");
  sendClassQuery("requestDailyLoginReward", query, [this](Array* rows, int) {
    const cDateTime now = getCurrentDateTime();
    const Dictionary* later = nullptr;
    // `later` is set when another campaign follows the running one. With no running campaign, the
    // one loaded before stays in place and isDailyLoginRewardReady() judges it by its end date.
    if (const Dictionary* row = reply_reading::runningCampaign(rows, now, &later)) {
      DailyLoginRewardDef campaign;
      campaign.setCampaignId(row->getString("campaignId"));
      campaign.setStartDateTime(readDate(row, "startDate"));
      // A campaign ends when the next one starts. Without a successor the end is two days from
      // now, so it moves forward with each request.
      campaign.setEndDateTime(later ? readDate(later, "startDate") : now + cDuration(kDailyLoginFallbackDays * 86400));
      std::vector<DailyLoginRewardDef::Reward> rewards;
      for (const auto& element : reply_reading::elements(row->getArray("rewards"))) {
        const auto* reward = dynamic_cast<const Dictionary*>(element.get());
        if (!reward) continue;
        // An entry is either gems or a card; if both keys are present, gems win.
        if (reward->containsKey("gem")) {
          rewards.push_back({readInt(reward, "gem"), nullptr, 0});
        } else if (const Array* card = reward->getArray("card")) {
          // The optional third element is the number of copies: an array of two elements means 1,
          // and a third element of 4 means 4.
          const int count = card->count() > 2 ? static_cast<int>(engine::toInt64(card->objectAtIndex(2))) : 1;
          rewards.push_back({0, reply_reading::pairCard(card), count});
        }
      }
      campaign.setRewards(rewards);
      _dailyLoginReward = campaign;
    }
    dispatchEvent(GameLogicEvent::RequestDailyLoginRewardSuccess);
  });
}

void GameLogic::claimDailyLoginReward() {
  if (!startAction("claimDailyLoginReward")) return;
  sendCloudFunction("claimDailyLoginReward", nullptr, [this](Dictionary*, Dictionary*) {
    cGamePlayer& p = player();
    // A campaign not claimed from before starts at index 0, otherwise the next index follows:
    // after index 2 in the same campaign comes 3. The stored campaign id has to be compared before
    // it is overwritten.
    int index = 0;
    if (p.getLastGetDailyLoginRewardCampaignId() != _dailyLoginReward.getCampaignId())
      p.setLastGetDailyLoginRewardCampaignId(_dailyLoginReward.getCampaignId());
    else
      index = p.getLastGetDailyLoginRewardIndex() + 1;
    p.setLastGetDailyLoginRewardIndex(index);
    p.setLastGetDailyLoginRewardDateTime(getCurrentDateTime());
    const auto& rewards = _dailyLoginReward.getRewards();
    // The index and date are already stored here, so a claim past the last reward still advances
    // them but grants nothing.
    if (index < static_cast<int>(rewards.size())) {
      const DailyLoginRewardDef::Reward& reward = rewards[static_cast<std::size_t>(index)];
      if (reward.card) {
        // As the backend grants it: a hero's first card once (it unlocks the hero), any other
        // card as many copies as the reward holds.
        const int copies = reward.card->getCardIndex() == 0 ? 1 : std::max(1, reward.count);
        // A stored count of 0 still grants one copy, since the number of copies is at least 1.
        for (int copy = 0; copy < copies; ++copy) reply_reading::grantCard(reward.card);
      } else
        grantGems(reward.gem);
    } else {
      engine::log("[GameLogic]: Daily-login reward %d is beyond the campaign's %zu; nothing granted.", index,
                  rewards.size());
    }
    dispatchEvent(GameLogicEvent::ClaimDailyLoginRewardSuccess);
  });
}

bool GameLogic::isDailyLoginRewardReady() const {
  // An empty campaign id means that no campaign has been loaded yet.
  if (_dailyLoginReward.getCampaignId().empty()) return false;
  // The end is exclusive: at exactly the end time the reward is no longer ready.
  return getCurrentDateTime() < _dailyLoginReward.getEndDateTime();
}

void GameLogic::redeemRatingReward() {
  if (!startAction("redeemRatingReward")) return;
  sendCloudFunction("redeemRatingReward", nullptr, [this](Dictionary*, Dictionary*) {
    player().addDust(GameConfig::Singleton()->getRatingPrizeDust());
    setTutorialTriggerStep(4, 6);
    saveTutorialTriggerStep();
    dispatchEvent(GameLogicEvent::RedeemRatingRewardSuccess);
  });
}

void GameLogic::redeemShareVideoReward() {
  if (!startAction("redeemShareVideoReward")) return;
  sendCloudFunction("redeemShareVideoReward", nullptr, [this](Dictionary*, Dictionary*) {
    // The amount comes from the local configuration; the reply itself is not read.
    grantGems(GameConfig::Singleton()->getShareVideoPrizeGem());
    player().setLastGetShareVideoRewardDateTime(getCurrentDateTime());
    dispatchEvent(GameLogicEvent::RedeemShareVideoRewardSuccess);
  });
}

void GameLogic::refillAllStamina() {
  if (!startAction("refillAllStamina")) return;
  sendCloudFunction("refillAllStamina", nullptr, [this](Dictionary*, Dictionary*) {
    cGamePlayer& p = player();
    p.setLastGem(p.getGem());
    // The price is taken off locally and the balance stops at 0: 30 gems at a price of 50 leave 0,
    // not -20.
    p.setGem(std::max(0, p.getGem() - GameConfig::Singleton()->getPlayerGemsForRefillAllStamina()));
    p.setFullStaminaEndDateTime(getCurrentDateTime());
    AnalyticsUtils::logReFillStamina();
    // Called after the stamina time has changed, so the notification update works with the new
    // value.
    updatePushNotification();
    dispatchEvent(GameLogicEvent::AllStaminaRefilled);
  });
}

// Progress counts wins over all stages, while each stage states only its own wins. With stages of
// 3 and 5 wins the limits are 3 and 8.
MissionWinBattleGemDef GameLogic::getCurrentMissionWinBattleGemDef() const {
  const auto& stages = GameConfig::Singleton()->getMissionWinBattleGemDefs();
  if (stages.empty()) return {};
  const int progress = player().getMissionWinBattleGemProgress();
  const int claimed = player().getMissionWinBattleGemClaimedId();
  int sum = 0;
  for (const MissionWinBattleGemDef& stage : stages) {
    sum += stage.getWinGame();
    // A stage just completed stays current until it is claimed: at 3 wins the first stage is
    // returned, and after its claim the second. This needs mission ids that ascend with the
    // stages.
    if (progress < sum || (progress == sum && claimed < stage.getMissionId())) return stage;
  }
  return stages.back();
}

// Wins within the current stage. With stages of 3 and 5, progress 3 gives 3 before the first claim
// and 0 after it, and progress 5 gives 2.
int GameLogic::getCurrentMissionWinBattleGemProgress() const {
  const auto& stages = GameConfig::Singleton()->getMissionWinBattleGemDefs();
  if (stages.empty()) return 0;
  const int progress = player().getMissionWinBattleGemProgress();
  const int claimed = player().getMissionWinBattleGemClaimedId();
  int before = 0;
  for (const MissionWinBattleGemDef& stage : stages) {
    const int sum = before + stage.getWinGame();
    // Has to stay the same condition as in getCurrentMissionWinBattleGemDef(), or the progress
    // shown would belong to another stage.
    if (progress < sum || (progress == sum && claimed < stage.getMissionId())) return progress - before;
    before = sum;
  }
  // With all stages finished the last one is reported as full, matching the stage the other method
  // returns.
  return stages.back().getWinGame();
}

void GameLogic::claimMissionWinBattleGem() {
  if (!startAction("claimMissionWinBattleGem")) return;
  // Copied before sending and captured by value, so the reply marks and pays the stage that was
  // requested even if progress moves on meanwhile.
  const MissionWinBattleGemDef stage = getCurrentMissionWinBattleGemDef();
  Dictionary* params = Dictionary::create();
  params->setInteger("missionId", stage.getMissionId());
  sendCloudFunction("claimMissionWinBattleGem", params, [this, stage](Dictionary*, Dictionary*) {
    player().setMissionWinBattleGemClaimedId(stage.getMissionId());
    grantGems(stage.getRewardGem());
    AnalyticsUtils::logGetBannerGems(stage.getMissionId());
    dispatchEvent(GameLogicEvent::ClaimMissionWinBattleGemSuccess);
  });
}

// ---- daily challenges ----

void GameLogic::updatePlayerChallenge(Dictionary* result) {
  const Dictionary* data = result ? result->getDictionary("challengeData") : nullptr;
  // A reply without challenge data leaves the stored challenges and their expiry untouched.
  if (!data) return;
  player().setPlayerChallengeExpiryDateTime(readDate(data, "expiryDate"));
  std::vector<PlayerChallenge> challenges;
  int number = 0;
  for (const auto& value : reply_reading::elements(data->getArray("challenges"))) {
    // Counted before the type check, so a skipped entry still uses up its number and later entries
    // keep their own keys, such as "challenge2Progress".
    ++number;
    const auto* entry = dynamic_cast<const Dictionary*>(value.get());
    if (!entry) continue;
    PlayerChallenge challenge;
    const int type = readInt(entry, "type");
    challenge.setChallengeType(static_cast<ChallengeType>(type));
    std::vector<int> params;
    for (const auto& param : reply_reading::elements(entry->getArray("params")))
      params.push_back(static_cast<int>(engine::toInt64(param.get())));
    challenge.setParams(params);
    const Dictionary* rewards = entry->getDictionary("rewards");
    challenge.setRewardGem(readInt(rewards, "gem"));
    challenge.setRewardCard(rewards ? reply_reading::pairCard(rewards->objectForKey("card")) : nullptr);
    const int total = totalProgress(type, params);
    // The progress may sit beside the challenges or at the reply's top.
    const std::string progressKey = "challenge" + std::to_string(number) + "Progress";
    const std::string claimedKey = "challenge" + std::to_string(number) + "RewardClaimed";
    // Decided by the progress key alone; the claimed flag is then read from the same dictionary.
    const Dictionary* source = data->containsKey(progressKey) ? data : result;
    challenge.setTotalProgress(total);
    // Capped at the total, so a surplus from the backend never shows as more than complete.
    challenge.setCurrentProgress(std::min(readInt(source, progressKey), total));
    challenge.setClaimed(source->getBool(claimedKey));
    challenges.push_back(challenge);
  }
  player().setPlayerChallenges(challenges);
}

void GameLogic::requestPlayerChallenge() {
  if (!startAction("requestPlayerChallenge")) return;
  sendCloudFunction("requestPlayerChallenge", nullptr, [this](Dictionary*, Dictionary* result) {
    updatePlayerChallenge(result);
    dispatchEvent(GameLogicEvent::RequestPlayerChallengeSuccess);
  });
}

// Filters an event before any request is made: it needs a ready challenge of this type that is
// neither claimed nor complete. What `value` means depends on the type.
void GameLogic::commitPlayerChallenge(int type, int value) {
  if (!isPlayerChallengeReady()) return;
  const auto& challenges = player().getPlayerChallenges();
  auto found = std::find_if(challenges.begin(), challenges.end(), [type](const PlayerChallenge& c) {
    return static_cast<int>(c.getChallengeType()) == type;
  });
  if (found == challenges.end() || found->getClaimed() || found->getCurrentProgress() >= found->getTotalProgress())
    return;
  const std::vector<int>& params = found->getParams();
  int sent = 0;
  switch (type) {
    case 0:
      // The second parameter is the id that must match; pvpWinLeagueBattle() passes hero ids here.
      // A match counts as one step.
      if (params.size() < 2 || value != params[1]) return;
      sent = 1;
      break;
    case 1:
    case 3:
      // These types add up the value itself, so a gain of 20 is sent as 20, and zero or less is
      // not sent.
      if (value <= 0) return;
      sent = value;
      break;
    case 2:
    case 4:
    case 5:
    case 6:
      // The value must reach the threshold: with a threshold of 3, a value of 2 sends nothing and
      // 3 sends a single step.
      if (params.empty() || value < params[0]) return;
      sent = 1;
      break;
    case 7:
      // This type is never committed from here, although it has a countable goal.
      return;
    default:
      sent = 0;
  }
  // Started only after all the filters, so an event that does not count never begins an action.
  if (!startAction("commitPlayerChallenge")) return;
  Dictionary* request = Dictionary::create();
  request->setInteger("type", type);
  request->setInteger("param", sent);
  sendCommitPlayerChallenge(request, 1);
}

void GameLogic::sendCommitPlayerChallenge(Dictionary* request, int attempt) {
  const GameLogicAction& action = actionOf("commitPlayerChallenge");
  // Built anew for each attempt, with the type and param entries copied in, so a retry does not
  // reuse the header of the failed call.
  Dictionary* params = mergeCloudCodeHeader(Dictionary::create());
  for (const auto& entry : *request) params->setObject(entry.value.get(), entry.key);
  engine::RefPtr<GameLogic> self(this);
  // Keeps the request alive across the reply and the delayed retry, which hands on only a raw
  // pointer.
  engine::RefPtr<Dictionary> kept(request);
  _backend->parseCloudFunction(
      std::string(action.request), params,
      [self, kept, attempt](Dictionary*, engine::Ref* result) {
        // Retries pass attempt + 1, which selects the pause; nothing here limits how many there
        // can be.
        if (self->handleCloudCodeHeader(result) != 0) {
          // The progress is not lost: sent again, after the third try at most once a second.
          self->runLater(attempt >= kQuickRetries ? kMinimumRetryPause : 0.0,
                         [self, kept, attempt] { self->sendCommitPlayerChallenge(kept.get(), attempt + 1); });
          return;
        }
        self->updatePlayerChallenge(dynamic_cast<Dictionary*>(result));
        self->dispatchEvent(GameLogicEvent::CommitPlayerChallengeSuccess);
      },
      action.attempts, action.pause);
}

void GameLogic::claimPlayerChallengeReward(const PlayerChallenge& challenge) {
  if (!startAction("claimPlayerChallengeReward")) return;
  // Taken out now because the reply replaces the player's challenge list, and the caller's
  // reference may point into it.
  const int type = static_cast<int>(challenge.getChallengeType());
  Dictionary* params = Dictionary::create();
  params->setInteger("type", type);
  sendCloudFunction("claimPlayerChallengeReward", params, [this, type](Dictionary*, Dictionary* result) {
    // Runs before the grant, so the reward is read from the refreshed list. If the type is no
    // longer in it, nothing is granted.
    updatePlayerChallenge(result);
    for (const PlayerChallenge& c : player().getPlayerChallenges()) {
      if (static_cast<int>(c.getChallengeType()) != type) continue;
      // A card takes precedence; gems are granted only when the challenge has no card.
      if (c.getRewardCard())
        reply_reading::grantCard(c.getRewardCard());
      else
        grantGems(c.getRewardGem());
      break;
    }
    dispatchEvent(GameLogicEvent::ClaimPlayerChallengeSuccess);
  });
}

// Looks up the league id last stored by requestBattleReward(). An id without a definition gives
// false, as does a league whose daily amounts are all zero.
bool GameLogic::hasLeagueDailyReward() const {
  for (const LeagueDef& league : GameConfig::Singleton()->getLeagueDefs())
    if (league.getLeagueId() == player().getLastDailyRewardLeagueId())
      return league.getDailyGold() > 0 || league.getDailyGem() > 0 || league.getDailyToken() > 0;
  return false;
}
