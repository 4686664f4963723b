#pragma once
// Records the backend fills for the local player: the daily-login campaign, store offers
// and daily challenges. Plain copyable values; the definitions they point to belong to
// their stores.

#include <string>
#include <vector>

#include "framework/core/cDateTime.h"
#include "model/RecordField.h"

class CardDef;
class cIAPItem;

// The current daily-login campaign.
class DailyLoginRewardDef {
 public:
  // A gem day has a null card and count 0; a card day has gem amount 0.
  struct Reward {
    int gem = 0;
    CardDef* card = nullptr;
    int count = 0;
  };

  QUELLMOOR_FIELD(std::string, CampaignId, "")
  QUELLMOOR_FIELD(cDateTime, StartDateTime, {})
  QUELLMOOR_FIELD(cDateTime, EndDateTime, {})
  QUELLMOOR_FIELD(std::vector<Reward>, Rewards, {})
};

// A store offer.
class IAPDef {
  QUELLMOOR_FIELD(std::string, ProductId, "")
  // The platform's store item; null until the platform answers. Not owned.
  QUELLMOOR_FIELD(cIAPItem*, IAPItem, nullptr)
  QUELLMOOR_FIELD(float, PriceUSD, 0.0f)
  // A fraction of the full price.
  QUELLMOOR_FIELD(float, Discount, 0.0f)
  QUELLMOOR_FIELD(int, Gem, 0)
  QUELLMOOR_FIELD(int, Gold, 0)
  QUELLMOOR_FIELD(int, Token, 0)
  QUELLMOOR_FIELD(std::vector<CardDef*>, CardDefs, {})
  // Purchases allowed.
  QUELLMOOR_FIELD(int, BuyLimitation, 0)
  QUELLMOOR_FIELD(int, PlayerBoughtCount, 0)
};

enum class ChallengeType : int {
  WinWithHero = 0,  // win games with a given hero
  EarnLeaguePoints = 1,
  WinInARow = 2,
  DefeatEnemyHeroes = 3,
  WinWithHeroesAlive = 4,
  DamageInOneTurn = 5,  // deal over an amount of damage in one turn
  WinWithinTurns = 6,
  CompleteOthers = 7,
};

// One daily challenge; complete when the current progress reaches the total.
class PlayerChallenge {
  QUELLMOOR_FIELD(ChallengeType, ChallengeType, ChallengeType::WinWithHero)
  // Parameter 0 is the count shown; parameter 1 of WinWithHero is the hero id.
  QUELLMOOR_FIELD(std::vector<int>, Params, {})
  QUELLMOOR_FIELD(int, CurrentProgress, 0)
  QUELLMOOR_FIELD(int, TotalProgress, 0)
  QUELLMOOR_FIELD(int, RewardGem, 0)
  // Null when the challenge rewards no card.
  QUELLMOOR_FIELD(CardDef*, RewardCard, nullptr)
  QUELLMOOR_FIELD(bool, Claimed, false)
};
