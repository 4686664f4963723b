#pragma once
// Another player: a friend, an opponent or a leaderboard row, shown with its team.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

class cHero;

class cOtherPlayer : public engine::Ref {
 public:
  enum class Relationship : int { None = 0, Friend = 1, PendingRequest = 2 };
  // 0 not queried yet, 1 online and not in a room, 2 online in a room, 3 not online.
  using Status = int;

  // A new player with one reference, held by the caller.
  static cOtherPlayer* create(int playerId, const std::string& displayName);

  // The team owns its heroes. Read in place: valid until the team is next changed.
  const std::vector<cHero*>& getHeroTeam() const { return mHeroTeam; }
  // False when the team already holds five heroes; the caller then keeps the hero.
  bool addHeroToHeroTeam(cHero* hero);
  void removeAllHeroFromHeroTeam();

  int getPlayerId() const { return mPlayerId; }
  void setPlayerId(int id) { mPlayerId = id; }
  const std::string& getDisplayName() const { return mDisplayName; }
  void setDisplayName(const std::string& name) { mDisplayName = name; }
  int getScore() const { return mScore; }
  void setScore(int score) { mScore = score; }
  int getLeagueId() const { return mLeagueId; }
  void setLeagueId(int id) { mLeagueId = id; }
  bool getHasInvitation() const { return mHasInvitation; }
  void setHasInvitation(bool value) { mHasInvitation = value; }
  const std::string& getGameRoomName() const { return mGameRoomName; }
  void setGameRoomName(const std::string& name) { mGameRoomName = name; }
  const std::string& getType() const { return mType; }
  void setType(const std::string& type) { mType = type; }
  Relationship getRelationship() const { return mRelationship; }
  void setRelationship(Relationship value) { mRelationship = value; }
  Status getStatus() const { return mStatus; }
  void setStatus(Status value) { mStatus = value; }

 protected:
  cOtherPlayer(int playerId, std::string displayName);
  ~cOtherPlayer() override;

 private:
  std::vector<cHero*> mHeroTeam;
  int mPlayerId;
  std::string mDisplayName;
  int mScore = 0;
  int mLeagueId = 0;
  bool mHasInvitation = false;
  std::string mGameRoomName;
  std::string mType = "Player";
  Relationship mRelationship = Relationship::None;
  Status mStatus = 0;
};
