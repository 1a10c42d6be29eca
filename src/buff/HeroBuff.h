#pragma once

// The buffs one character carries: a streamer of the battle team or a danmaku on screen. It
// sits on the character's on-screen object and ticks its instances on every fixed step, so a
// paused game (time scale 0) stops every buff.
//
// The tick walks a snapshot from the newest instance to the oldest and drops instances by
// identity: a call-back that kills a danmaku, resets this container, or starts and closes
// buffs never breaks the walk, and an instance already gone is skipped.

#include "buff/BuffData.h"
#include "buff/BuffType.h"

#include "platform/Behaviour.h"

#include <cstdint>
#include <memory>
#include <vector>

class Character;

class HeroBuff : public platform::Behaviour {
public:
	using BuffPtr = std::shared_ptr<BuffData>;

	HeroBuff() = default;
	explicit HeroBuff(Character* character);
	~HeroBuff() override;
	HeroBuff(const HeroBuff&) = delete;
	HeroBuff& operator=(const HeroBuff&) = delete;

	void Tick(float dt);

	void AddBuff(const BuffPtr& data);
	BuffPtr GetBuff(int32_t id) const;
	BuffPtr GetBuffByBaseID(int32_t buffBaseID) const;
	// The first instance of the definition that has not finished: the one a new start stacks on.
	BuffPtr GetRunningBuff(int32_t buffBaseID) const;
	std::vector<BuffPtr> GetBuff(BuffType type) const;
	bool IsContainBuff(BuffType type) const;

	void RemoveBuff(int32_t id);
	void RemoveBuff(const BuffPtr& data);
	void RemoveBuff();
	void DoBuff(int32_t buffID);
	void OnReset();

	const std::vector<BuffPtr>& Buffs() const { return buffs; }

public:
	Character* hero = nullptr;

protected:
	void onFixedStep() override;

private:
	void Close(BuffData& data);

	std::vector<BuffPtr> buffs;
	// Reused between ticks so a steady fixed step allocates nothing.
	std::vector<BuffPtr> spare;
};
