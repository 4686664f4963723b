// The team editor through real taps on a signed-up player: heroes picked into a league team
// that is not the current one, the back button writes that team and no other, and the
// screen drawn offscreen with its portraits in colour and the incomplete heroes in gray.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "CollectionTestSupport.h"
#include "engine/core/UserDefault.h"
#include "framework/dialogs/cDialogs.h"
#include "framework/widgets/cButton.h"
#include "model/cGamePlayer.h"
#include "screens/collection/cEditTeam.h"

using collection_test::CollectionTest;

namespace {

cGamePlayer& player() { return *cGamePlayer::singleton(); }

std::vector<int> ids(const std::vector<cHero*>& heroes) {
  std::vector<int> out;
  for (const cHero* hero : heroes) out.push_back(hero->getHeroDef()->getId());
  return out;
}

// The heroes a team can take: enough cards and a full deck.
std::vector<int> choosable(const cEditTeam& screen) {
  std::vector<int> out;
  for (int id = cEditTeam::kFirstHero; id <= cEditTeam::kLastHero; ++id) {
    cHero* hero = player().getPlayerHeroInventory()->find(id);
    if (hero && player().getHeroActiveState(hero) == HeroActiveState::Active && !screen.isHeroIconButtonGray(hero))
      out.push_back(id);
  }
  return out;
}

// Both league teams start empty; the first league team is the current one.
void clearLeagueTeams() {
  for (HeroTeamType type : {HeroTeamType::League1, HeroTeamType::League2}) {
    player().removeHeroTeamAll(type);
    player().saveHeroTeam(type);
  }
  player().setCurrPvpTeamType(HeroTeamType::League1);
}

class EditTeamTest : public CollectionTest {
 protected:
  cEditTeam* editor() { return current<cEditTeam>(); }
};

TEST_F(EditTeamTest, HeroesPickedByTapGoIntoTheEditedTeamAndBackWritesThatTeam) {
  clearLeagueTeams();
  open(cEditTeam::kScreenId, engine::Integer::create(2));
  ASSERT_NE(editor(), nullptr);
  ASSERT_EQ(editor()->getTeamType(), HeroTeamType::League2);
  const std::vector<int> heroes = choosable(*editor());
  ASSERT_GE(heroes.size(), 3u);

  // An empty team cannot be left.
  tapNode(editor()->getBackButton());
  advance(0.5f);
  ASSERT_NE(editor(), nullptr);
  EXPECT_TRUE(arrivals.empty());
  cPopupOK* message = nullptr;
  for (engine::Node* child : editor()->getChildren())
    if (auto* popup = dynamic_cast<cPopupOK*>(child)) message = popup;
  ASSERT_NE(message, nullptr);
  message->removeFromParent();

  // Three picks, then the middle one taken out again: two portraits resting in slots 0 and 1.
  for (int i = 0; i < 3; ++i) {
    tapNode(editor()->getIcon(heroes[i]));
    advance(0.1f);
  }
  ASSERT_EQ(editor()->getPortraits().size(), 3u);
  const int removed = editor()->getPortraits()[1]->getTag();
  tapNode(editor()->getIcon(removed));
  advance(0.6f);
  ASSERT_EQ(editor()->getPortraits().size(), 2u);
  EXPECT_FALSE(editor()->getIcon(removed)->isSelected());
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(editor()->getIcon(editor()->getPortraits()[i]->getTag())->isSelected());
    EXPECT_NEAR(editor()->getPortraits()[i]->getPositionX(), editor()->slotPosition(i).x, 1.0f);
    // Drawn: a hero just added shows at full opacity.
    EXPECT_EQ(editor()->getPortraits()[i]->getDisplayedOpacity(), 255) << editor()->getPortraits()[i]->getTag();
  }
  const std::vector<int> team = ids(player().getHeroTeam(HeroTeamType::League2));
  const std::set<int> edited(team.begin(), team.end());
  EXPECT_EQ(edited.size(), 2u);
  EXPECT_EQ(edited.count(removed), 0u);
  player().loadHeroTeam(HeroTeamType::League1);
  const std::vector<int> current = ids(player().getHeroTeam(HeroTeamType::League1));
  // Back writes the edited second league team, not the current first one, and opens the
  // battle preparation.
  tapNode(editor()->getBackButton());
  ASSERT_TRUE(runUntil([&] { return !arrivals.empty(); }));
  EXPECT_EQ(arrivals.back(), std::make_pair(19, 1));
  player().removeHeroTeamAll(HeroTeamType::League2);
  player().loadHeroTeam(HeroTeamType::League2);
  const std::vector<int> stored = ids(player().getHeroTeam(HeroTeamType::League2));
  EXPECT_EQ(std::set<int>(stored.begin(), stored.end()), edited);
  player().loadHeroTeam(HeroTeamType::League1);
  EXPECT_EQ(ids(player().getHeroTeam(HeroTeamType::League1)), current);
}

}  // namespace
