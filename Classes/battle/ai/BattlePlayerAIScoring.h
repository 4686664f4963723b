#pragma once
// The one-level computer player: lists every affordable order of cards for every way of
// making its draws, drops the wasteful ones, plays each remaining order in the live rules
// in simulation mode from a snapshot, scores the outcome for both sides and plays the
// best order for real, at a human pace.

#include <functional>
#include <vector>

#include "battle/ai/BattlePlayerAI.h"

class BattlePlayerAI_1LevelScoring : public BattlePlayerAI {
public:
    BattlePlayerAI_1LevelScoring() : BattlePlayerAI(PlayerType::AI1Level) {}
    void onTurnBegin(BattlePlayer* active) override;

    // Orders simulated per turn at most (see kMaxOrders).
    static constexpr int kMaxSimulations = 600;

    // The thinking part of a turn, on the live rules, with simulation mode on from start to
    // end: the chosen order, or none (index -1). Public for tests and benchmarks.
    cAIHandCards think();
    // Called before the snapshot of a decision is saved and after every simulated order
    // is restored (tests check snapshot round trips with them).
    std::function<void()> onThinkStart;
    std::function<void(const cAIHandCards&)> onSimulated;
    std::function<void()> onThinkEnd;
    int getLastOrderCount() const { return mLastOrderCount; }
    // Wall time of the last decision's thinking, for diagnosis and benchmarks only.
    double getLastThinkSeconds() const { return mLastThinkSeconds; }
    int getLastSimulationCount() const { return mLastSimulationCount; }

    void recordUseCardSimulationEx(cAIHandCards& order);
    float calcCardsScoreBeforeSimulation(const cAIHandCards& order);
    float calcCardsScoreAfterSimulation(const cAIHandCards& order);
    float calcSelfScoreEx(const cBattleUnitValuable& before, const cBattleUnitValuable& after);
    float calcSelfScore2Ex(const BattlePlayer& side, const BattlePlayer& other, const cBattleUnitValuable& before,
                           const cBattleUnitValuable& after);

    // The four filters of wasteful orders; true when the order is dropped.
    static bool isJunkOrder(const cAIHandCards& order);
    // Below level 100, keeps max(1, level% of the orders), dropping the others at random.
    static void thinByAiLevel(std::vector<cAIHandCards>& orders, int aiLevel, Rand48& random);
    // The position of the best order scoring above -99999 (the first on ties), or -1.
    static int chooseBest(const std::vector<cAIHandCards>& orders);

private:
    // Every order worth simulating this turn, junk dropped, at most kMaxSimulations.
    void listOrders(std::vector<cAIHandCards>& orders);
    void act(const cAIHandCards& chosen);
    int mLastOrderCount = 0;
    int mLastSimulationCount = 0;
    double mLastThinkSeconds = 0.0;
};
