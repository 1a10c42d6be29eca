#pragma once

// A streamer the player owns: its own copies of its table rows (taken when it was first got and
// saved with it), its numbers, its boss-challenge reward and attributes, whether it works in
// the office, and its passive live income. The same record sits in the roster, the live room,
// the boss slots and the office.
//
// Every streamer listens for furniture changes through a registry it leaves when it is
// destroyed, so a discarded record (a boss, a replaced save) is never called back.

#include "data/HeroData.h"
#include "data/HeroLiveData.h"
#include "hero/Character.h"
#include "hero/HeroAttribute.h"
#include "hero/SexType.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Archive;

class Hero : public Character {
public:
	Hero();
	explicit Hero(const HeroInfo& info);
	~Hero() override;
	Hero(const Hero&) = delete;
	Hero& operator=(const Hero&) = delete;

	// Set-up at creation and again after a load.
	void Init();
	void SetAction();

	// Live income.
	std::array<int32_t, 2> GetLiveReward() const;
	void SetLiveReward();
	std::array<int32_t, 2> GetFinalReward() const;
	// The same with the office's furniture bonus already summed (GetFurnitureReward): it is the
	// same for every streamer, so a caller going over many streamers sums it once.
	std::array<int32_t, 2> GetFinalReward(const std::array<int32_t, 4>& furnitureInt,
		const std::array<float, 4>& furnitureFloat) const;
	// And with the talents' share of the live income (NatureTalent) read once for all of them.
	std::array<int32_t, 2> GetFinalReward(const std::array<int32_t, 4>& furnitureInt,
		const std::array<float, 4>& furnitureFloat, float talent) const;
	static float NatureTalent();
	static void GetFurnitureReward(std::array<int32_t, 4>& intValue, std::array<float, 4>& floatValue);
	void SetFinalReward();
	void LiveTimer();
	void GetTotalReward(std::array<int32_t, 4>& intExValue, std::array<float, 4>& floatExValue) const;
	void GetExReward(std::array<int32_t, 4>& intValue, std::array<float, 4>& floatValue) const;
	void GetExAttribute(std::array<int32_t, 14>& intValue, std::array<float, 14>& floatValue) const;

	// Drawn once at creation.
	std::array<std::array<int32_t, 2>, 2> BossReward() const;
	std::array<Idiosyncrasy, 2> GetAttribute() const;
	static std::string GetPlatformName(int32_t type);

	// The furniture-change registry: every live, initialised streamer recomputes its payout.
	static void OnChangeFurnituree();
	static std::size_t FurnitureListenerCount();

public:
	int32_t id = 0;
	HeroInfo info;
	HeroLiveInfo liveInfo;
	SexType sex = static_cast<SexType>(0);
	std::string platform;
	int32_t getOrder = 0;
	std::array<std::array<int32_t, 2>, 2> reward{};
	std::array<Idiosyncrasy, 2> bossAttribute{};
	bool isLiving = false;
	std::array<int32_t, 2> liveReward{};
	std::array<int32_t, 2> FinalReward{};
	int32_t liveTime = 0;
	std::vector<std::shared_ptr<Archive>> activeArchives;

private:
	static std::vector<Hero*>& Listeners();
	// Adds this streamer's codex-set bonus to the furniture bonus.
	void AddCodexReward(std::array<int32_t, 4>& intExValue, std::array<float, 4>& floatExValue) const;
};
