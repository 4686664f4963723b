'use strict';
// The economy's tables, generated from the game's content table (tools/make_tables.py), and
// lookups over them.

const tables = require('../generated/tables.json');

const heroes = new Map(tables.heroes.map((hero) => [hero.heroId, hero]));
const leagues = tables.config.league_list;
const pveBattles = new Map(tables.config.pve_battles.map((battle) => [battle.battleId, battle]));
const mapBattles = new Map();
for (const page of tables.config.maps) {
  for (const battle of page.battles) mapBattles.set(battle.battleId, { ...battle, page: page.page,
    leagueRequirement: page.leagueRequirement });
}

function league(id) {
  return leagues.find((entry) => entry.leagueId === id) || null;
}

// What starting a battle costs, in stamina points.
const STAMINA_COST = { league: 2, casual: 2 };

module.exports = { tables, heroes, leagues, league, pveBattles, mapBattles, STAMINA_COST };
