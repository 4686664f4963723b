/*
 * Hangs special card rules on the points where SkillCard lets a subclass step in: a boost asked
 * for by damage type, a bonus asked for per target, a stat worked out again by evaluateStat, or a
 * whole action taken over in runSkill. Families whose classes differ only in name are stamped out
 * by macros, while the others are written by hand. Rules that remember something between calls
 * keep it in the inherited mState (counter, flag, remembered), which updateAttributes or
 * preResolveCard clears before the next count. SkillCard_ExtraStrike and SkillCard_SelfDamageSafe
 * are middle layers that share one runSkill among the cards derived from them.
 */
#pragma once
// The cards whose rule the card file cannot express. Each overrides a few of SkillCard's
// operations; SkillCardFactory picks the class by card id.

#include <memory>

#include "battle/cards/SkillCard.h"

// The special class for a card id, or null for a plain card.
std::unique_ptr<SkillCard> makeSpecialCard(CardDef* definition);

// Goes inside a class body, under public. It inherits SkillCard's constructors, so the class must
// derive from SkillCard directly; classes one level further down write both lines out themselves.
// The name is built by joining two literals: Name = Cleanse gives "SkillCard_Cleanse". The macro
// has to stay defined until the last class here, because the family macros expand it at the point
// of use.
#define QM_SPECIAL_CARD_NAME(Name) \
  using SkillCard::SkillCard;      \
  const char* getClassName() const override { return "SkillCard_" #Name; }

// Damage boost rules: the boost is the base boost plus the rule's amount.
#define QM_BOOST_CARD(Name)                      \
  class SkillCard_##Name : public SkillCard {    \
   public:                                       \
    QM_SPECIAL_CARD_NAME(Name)                   \
    int getBoostDamage(int damageType) override; \
  };
// A line here yields a complete class whose only rule is getBoostDamage, and the macro brings the
// closing semicolon. A new entry also needs its own getBoostDamage body, or the program will not
// link.
QM_BOOST_CARD(HeartSong)
QM_BOOST_CARD(BlackDoll_BasicAttack)
QM_BOOST_CARD(OperaBolt)
QM_BOOST_CARD(Shepards_Blessing)
QM_BOOST_CARD(Vengeance)
QM_BOOST_CARD(RamBlast)
QM_BOOST_CARD(HowlingBlast)
QM_BOOST_CARD(BonusDamageByMoreLife)
QM_BOOST_CARD(BonusDamageByLessLife)
QM_BOOST_CARD(DmgUpDefeatedVardin)
QM_BOOST_CARD(DeathWaltz)
QM_BOOST_CARD(ChargedStrike)
QM_BOOST_CARD(AllyStrike)
QM_BOOST_CARD(EssenceBolt)
QM_BOOST_CARD(SpectralWand)
QM_BOOST_CARD(Cleave)
QM_BOOST_CARD(Smite)
#undef QM_BOOST_CARD

class SkillCard_DmgUpByContUse : public SkillCard {
 public:
  QM_SPECIAL_CARD_NAME(DmgUpByContUse)
  int getBoostDamage(int damageType) override;
  // Holds the calculation in one place. Both updateAttributes and onSelectionChanged lead here, so
  // the stat is refreshed when attributes are rebuilt and again when the player's selection
  // changes. It must therefore give the same result when called repeatedly.
  void evaluateStat() override;
  void updateAttributes() override { evaluateStat(); }
  void onSelectionChanged() override { evaluateStat(); }
};

class SkillCard_DmgUpByUnusedMana : public SkillCard {
 public:
  QM_SPECIAL_CARD_NAME(DmgUpByUnusedMana)
  int getBoostDamage(int damageType) override;
  // Refreshed on the same two occasions as in SkillCard_DmgUpByContUse. Dropping the
  // onSelectionChanged route would leave the stat at its old value while cards are being picked.
  void evaluateStat() override;
  void updateAttributes() override { evaluateStat(); }
  void onSelectionChanged() override { evaluateStat(); }
};

class SkillCard_PoisonBlast : public SkillCard {
 public:
  QM_SPECIAL_CARD_NAME(PoisonBlast)
  int getBoostDamage(int damageType) override;
  // Declared without a body here, unlike the cards whose updateAttributes just resets a counter or
  // forwards to evaluateStat.
  void updateAttributes() override;
  RunSkillResult runSkill(int seq, int stepNum, CardAction* action, std::vector<BattleHero*>& targets,
                          bool record) override;
};

// Counts its own runs: ShadowCarnage grows by P0 per direct action run, 100Fist loses one
// per run.
class SkillCard_ShadowCarnage : public SkillCard {
 public:
  QM_SPECIAL_CARD_NAME(ShadowCarnage)
  int getBoostDamage(int damageType) override;
  // Restarts the count, so runs counted before an attribute update no longer add to the boost. A
  // call in the middle of a resolution would lose the growth gathered so far.
  void updateAttributes() override { mState.counter = 0; }
  RunSkillResult runSkill(int seq, int stepNum, CardAction* action, std::vector<BattleHero*>& targets,
                          bool record) override;
};

class SkillCard_100Fist : public SkillCard {
 public:
  // The argument starts with a digit and is no identifier on its own. That works because the macro
  // merely turns it into text, and the class name written by hand begins with letters.
  QM_SPECIAL_CARD_NAME(100Fist)
  int getBoostDamage(int damageType) override;
  void updateAttributes() override { mState.counter = 0; }
  RunSkillResult runSkill(int seq, int stepNum, CardAction* action, std::vector<BattleHero*>& targets,
                          bool record) override;
};

// Per-target bonus rules.
#define QM_TARGET_BONUS_CARD(Name)                                                        \
  class SkillCard_##Name : public SkillCard {                                             \
   public:                                                                                \
    QM_SPECIAL_CARD_NAME(Name)                                                            \
    int getTargetBasedBonusDamage(BattleHero* target, const CardAction* action) override; \
  };
// These rules need to know who is being hit, which getBoostDamage cannot tell as it receives just
// a damage type. Here the target and the action are passed in, so one action can give different
// bonuses to two targets.
QM_TARGET_BONUS_CARD(GiantDagger)
QM_TARGET_BONUS_CARD(HeavyBlade)
QM_TARGET_BONUS_CARD(SoulHarvest)
QM_TARGET_BONUS_CARD(FlammingSkulls)
QM_TARGET_BONUS_CARD(Muse)
QM_TARGET_BONUS_CARD(WitheringBolt)
QM_TARGET_BONUS_CARD(Blizzard)
QM_TARGET_BONUS_CARD(IceSpike)
#undef QM_TARGET_BONUS_CARD

class SkillCard_ReducedManaByLessLife : public SkillCard {
 public:
  QM_SPECIAL_CARD_NAME(ReducedManaByLessLife)
  void updateAttributes() override;
};

// Recalculates when attributes are updated but, unlike the two DmgUp cards above, does not react
// to a change of selection.
class SkillCard_Fury : public SkillCard {
 public:
  QM_SPECIAL_CARD_NAME(Fury)
  void evaluateStat() override;
  void updateAttributes() override { evaluateStat(); }
};

// Target filters: the given targets are replaced, then the base behaviour runs.
#define QM_FILTER_CARD(Name)                                                                             \
  class SkillCard_##Name : public SkillCard {                                                            \
   public:                                                                                               \
    QM_SPECIAL_CARD_NAME(Name)                                                                           \
    RunSkillResult runSkill(int seq, int stepNum, CardAction* action, std::vector<BattleHero*>& targets, \
                            bool record) override;                                                       \
  };
// The target list arrives as a non-const reference, so a filter changes the caller's own vector,
// and the caller sees the replaced targets after the run.
QM_FILTER_CARD(Tempest)
QM_FILTER_CARD(OddDisease)
QM_FILTER_CARD(VenomVex)
QM_FILTER_CARD(FrostBomb)
QM_FILTER_CARD(ChillingSpirit)
QM_FILTER_CARD(LoneWolf)
QM_FILTER_CARD(SnakeTail)
QM_FILTER_CARD(LifeSteal)
QM_FILTER_CARD(FlyingKick)
QM_FILTER_CARD(ShockingDeath)
QM_FILTER_CARD(SequelSlash)
#undef QM_FILTER_CARD

// Extra strikes: a count worked out before or at the first run; while it lasts, each run
// asks for one more loop of the action group.
class SkillCard_ExtraStrike : public SkillCard {
 public:
  using SkillCard::SkillCard;
  // Shared by the four cards below, which differ in when they work out their count: two in
  // preResolveCard, two in onFirstRun. The class sets no name of its own, so a new subclass has to
  // override getClassName.
  RunSkillResult runSkill(int seq, int stepNum, CardAction* action, std::vector<BattleHero*>& targets,
                          bool record) override;

 protected:
  // Empty by default, for cards whose count is already known before the first run.
  virtual void onFirstRun() {}
};
// Constructors can be inherited from a direct base only, hence the using line names
// SkillCard_ExtraStrike and QM_SPECIAL_CARD_NAME does not fit here.
class SkillCard_MalestromStrike : public SkillCard_ExtraStrike {
 public:
  using SkillCard_ExtraStrike::SkillCard_ExtraStrike;
  const char* getClassName() const override { return "SkillCard_MalestromStrike"; }
  void preResolveCard() override;
};
class SkillCard_VenomFangs : public SkillCard_ExtraStrike {
 public:
  using SkillCard_ExtraStrike::SkillCard_ExtraStrike;
  const char* getClassName() const override { return "SkillCard_VenomFangs"; }
  void preResolveCard() override;
};
class SkillCard_RainingDeath : public SkillCard_ExtraStrike {
 public:
  using SkillCard_ExtraStrike::SkillCard_ExtraStrike;
  const char* getClassName() const override { return "SkillCard_RainingDeath"; }
  // Clears the flag on an attribute update, so a mark left by an earlier play does not carry over.
  // The two cards that count in preResolveCard have no such reset.
  void updateAttributes() override { mState.flag = false; }

 protected:
  void onFirstRun() override;
};
class SkillCard_ClawSwipe : public SkillCard_ExtraStrike {
 public:
  using SkillCard_ExtraStrike::SkillCard_ExtraStrike;
  const char* getClassName() const override { return "SkillCard_ClawSwipe"; }
  void updateAttributes() override { mState.flag = false; }

 protected:
  void onFirstRun() override;
};

// The action named "self-damage" cannot bring the owner below 1 HP.
class SkillCard_SelfDamageSafe : public SkillCard {
 public:
  using SkillCard::SkillCard;
  // The guard goes by the action's name in the card data. Renaming that action there would take it
  // out of the guard's reach.
  RunSkillResult runSkill(int seq, int stepNum, CardAction* action, std::vector<BattleHero*>& targets,
                          bool record) override;

 protected:
  // Not virtual, and separate from runSkill, so that a subclass with its own runSkill can still
  // call the guarded run.
  RunSkillResult runProtected(int seq, int stepNum, CardAction* action, std::vector<BattleHero*>& targets, bool record);
};
// Takes over the guarded runSkill unchanged, as do SacrificeSlash and StormBlast; the class exists
// to carry its name.
class SkillCard_ManaCatalyst : public SkillCard_SelfDamageSafe {
 public:
  using SkillCard_SelfDamageSafe::SkillCard_SelfDamageSafe;
  const char* getClassName() const override { return "SkillCard_ManaCatalyst"; }
};
class SkillCard_SacrificeSlash : public SkillCard_SelfDamageSafe {
 public:
  using SkillCard_SelfDamageSafe::SkillCard_SelfDamageSafe;
  const char* getClassName() const override { return "SkillCard_SacrificeSlash"; }
};
class SkillCard_StormBlast : public SkillCard_SelfDamageSafe {
 public:
  using SkillCard_SelfDamageSafe::SkillCard_SelfDamageSafe;
  const char* getClassName() const override { return "SkillCard_StormBlast"; }
};
// Adds a damage boost on top of the guard; its runSkill stays the inherited one.
class SkillCard_IronRoar : public SkillCard_SelfDamageSafe {
 public:
  using SkillCard_SelfDamageSafe::SkillCard_SelfDamageSafe;
  const char* getClassName() const override { return "SkillCard_IronRoar"; }
  int getBoostDamage(int damageType) override;
};
// Replaces runSkill itself, so the self-damage guard applies here only as far as that override
// passes its actions on to the base class.
class SkillCard_FrenzyRush : public SkillCard_SelfDamageSafe {
 public:
  using SkillCard_SelfDamageSafe::SkillCard_SelfDamageSafe;
  const char* getClassName() const override { return "SkillCard_FrenzyRush"; }
  RunSkillResult runSkill(int seq, int stepNum, CardAction* action, std::vector<BattleHero*>& targets,
                          bool record) override;
};

class SkillCard_Cleanse : public SkillCard {
 public:
  QM_SPECIAL_CARD_NAME(Cleanse)
  int getBoostDamage(int damageType) override;
  RunSkillResult runSkill(int seq, int stepNum, CardAction* action, std::vector<BattleHero*>& targets,
                          bool record) override;
};

class SkillCard_Tremor : public SkillCard {
 public:
  QM_SPECIAL_CARD_NAME(Tremor)
  void preResolveCard() override;

 protected:
  // Const, like damageTypeFor: it answers a question about the action and is no place to change
  // the card. Whatever varies from play to play belongs in preResolveCard.
  int damageFor(const CardDirectAction* action) const override;
  DamageType damageTypeFor(const CardDirectAction* action) const override;
};

// Forgets the remembered value before a resolution starts, so that a second play of the same card
// object does not begin with the value of the first.
class SkillCard_Brainwash : public SkillCard {
 public:
  QM_SPECIAL_CARD_NAME(Brainwash)
  void preResolveCard() override { mState.remembered = 0; }
  RunSkillResult runSkill(int seq, int stepNum, CardAction* action, std::vector<BattleHero*>& targets,
                          bool record) override;

 protected:
  int damageFor(const CardDirectAction* action) const override;
  int summonUnitIdFor(const CardSummonAction* action) const override;
};

class SkillCard_SecondWind : public SkillCard {
 public:
  QM_SPECIAL_CARD_NAME(SecondWind)
  bool isDisabled() override;
  // Tells callers that isDisabled here is a rule of the card itself. The two overrides belong
  // together: removing one means removing the other.
  bool hasOwnDisableRule() const override { return true; }
  RunSkillResult runSkill(int seq, int stepNum, CardAction* action, std::vector<BattleHero*>& targets,
                          bool record) override;

 protected:
  int summonUnitIdFor(const CardSummonAction* action) const override;
};

// Has a class of its own but no rule: it plays as its card file says.
class SkillCard_FrostBreath : public SkillCard {
 public:
  // Supplies the constructors and the name, so getClassName still tells this card apart from a
  // plain SkillCard.
  QM_SPECIAL_CARD_NAME(FrostBreath)
};

#undef QM_SPECIAL_CARD_NAME
