#include "bot/OfficeLook.h"

#include "office/MapManager.h"

OfficeLook::OfficeLook(const MapManager& map)
	: map(map)
{
}

bool OfficeLook::Taken(const Cell& cell)
{
	auto [at, added] = taken.try_emplace(cell, false);
	if (added)
		at->second = map.GetTile(cell) != nullptr;
	return at->second;
}

std::optional<Cell> OfficeLook::HeroCell(int32_t heroId)
{
	auto [at, added] = heroCells.try_emplace(heroId);
	if (added)
		at->second = map.GetHeroCell(heroId);
	return at->second;
}

const std::vector<Cell>& OfficeLook::FreeRing(const Cell& cell)
{
	auto [at, added] = freeRings.try_emplace(cell);
	if (added)
		for (const Cell& near : map.GetRoundPos(cell))
			if (!Taken(near))
				at->second.push_back(near);
	return at->second;
}

const std::vector<Cell>& OfficeLook::RoundHeroes(const Cell& cell)
{
	auto [at, added] = roundHeroes.try_emplace(cell);
	if (added)
		at->second = map.GetRoundHero(cell);
	return at->second;
}

void OfficeLook::Changed()
{
	taken.clear();
	heroCells.clear();
	freeRings.clear();
	roundHeroes.clear();
}
