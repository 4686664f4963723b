"""The English texts of the daily challenge popup and battle-prepare's daily challenge
banner, for tools/collection_content's block of userInterface.strings. The challenge
kinds take their count first (kind 0 the hero's name second)."""

TEXTS = [
    ("UI_DAILY_CHALLENGE_RESET_TIMER", "New challenges in %dh %dm"),
    ("UI_DAILY_CHALLENGE_LEAGUE_REWARD", "Daily league reward"),
    ("UI_DAILY_CHALLENGE_WIN_GAMES_WITH_VARDIN", "Win %d games with %s"),
    ("UI_DAILY_CHALLENGE_EARN_LEAGUE_POINTS", "Earn %d league points"),
    ("UI_DAILY_CHALLENGE_WIN_GAMES_IN_A_ROW", "Win %d games in a row"),
    ("UI_DAILY_CHALLENGE_DEFEAT_VARDINS", "Defeat %d Vardins"),
    ("UI_DAILY_CHALLENGE_WIN_A_GAME_WITH_VARDINS_ALIVE", "Win a game with %d Vardins alive"),
    ("UI_DAILY_CHALLENGE_DEAL_OVER_DAMAGE_IN_ONE_TURN", "Deal over %d damage in one turn"),
    ("UI_DAILY_CHALLENGE_WIN_A_GAME_IN_TURNS", "Win a game within %d turns"),
    ("UI_DAILY_CHALLENGE_CLEAR_CHALLENGE", "Clear %d challenges"),
    ("UI_BATTLE_PREPARE_REWARD_EXPIRED", "That reward has expired. Here is today's."),
    ("UI_BATTLE_PREPARE_DAILY_LEAGUE_REWARDS", "Your daily league rewards"),
]
