/*
 * Holds the buff instances of one character, advances them each fixed step and ends them. AddBuff
 * stores and starts an instance, Tick lets it run, and a finished one is closed and then erased
 * there. Removing by id or pointer only closes the instance and leaves the erasing to the next
 * Tick, so call-backs may do it in the middle of a walk. OnReset is the exception and empties the
 * list at once.
 */
#include "buff/HeroBuff.h"

#include "buff/BuffManager.h"
#include "core/LogUtil.h"
#include "hero/Character.h"

#include "platform/Engine.h"

#include <algorithm>
#include <exception>

HeroBuff::HeroBuff(Character* character) : hero(character)
{
	if (hero)
		hero->heroBuff = this;
}

HeroBuff::~HeroBuff()
{
	// The character may outlive its on-screen object.
	if (hero && hero->heroBuff == this)
		hero->heroBuff = nullptr;
}

void HeroBuff::onFixedStep()
{
	Tick(static_cast<float>(platform::Engine::kFixedStepSeconds));
}

void HeroBuff::Tick(float dt)
{
	// Most danmaku carry no buff; the walk's copy costs more than the step itself.
	if (buffs.empty())
		return;
	std::vector<BuffPtr> walk;
	// Takes the spare storage out of the member, so a Tick entered from a call-back would work on
	// its own list.
	walk.swap(spare);
	walk.assign(buffs.begin(), buffs.end());
	for (auto it = walk.rbegin(); it != walk.rend(); ++it) {
		const BuffPtr& data = *it;
		auto held = std::find(buffs.begin(), buffs.end(), data);
		if (held == buffs.end())
			continue;
		if (!data->IsFinsh())
			data->OnTick(dt);
		if (!data->IsFinsh())
			continue;
		Close(*data);
		// Closing runs call-backs that may add or erase entries, which can invalidate the earlier
		// iterator, so the instance is searched for again.
		held = std::find(buffs.begin(), buffs.end(), data);
		if (held != buffs.end())
			buffs.erase(held);
	}
	// Drops the shared references but keeps the capacity. Left in place, they would hold ended
	// instances alive until the next tick.
	walk.clear();
	if (spare.empty())
		spare.swap(walk);
}

// Exceptions stop here, so one failing close does not keep the tick or a reset from reaching the
// other instances.
void HeroBuff::Close(BuffData& data)
{
	try {
		data.CloseBuff();
	} catch (const std::exception& error) {
		platform::Log::warning("Buff", "close failed on {0}: {1}", static_cast<int32_t>(hero ? hero->charcterType : CharcterType::none),
			error.what());
	} catch (...) {
		platform::Log::warning("Buff", "close failed on {0}", static_cast<int32_t>(hero ? hero->charcterType : CharcterType::none));
	}
}

void HeroBuff::AddBuff(const BuffPtr& data)
{
	if (!data || std::find(buffs.begin(), buffs.end(), data) != buffs.end())
		return;
	// Stored before it starts, so a call-back run by StartBuff already finds the instance in this
	// container.
	buffs.push_back(data);
	data->StartBuff();
}

HeroBuff::BuffPtr HeroBuff::GetBuff(int32_t id) const
{
	return GetBuffByBaseID(id);
}

HeroBuff::BuffPtr HeroBuff::GetBuffByBaseID(int32_t buffBaseID) const
{
	for (const BuffPtr& data : buffs)
		if (data->BuffID == buffBaseID)
			return data;
	return nullptr;
}

HeroBuff::BuffPtr HeroBuff::GetRunningBuff(int32_t buffBaseID) const
{
	for (const BuffPtr& data : buffs)
		if (data->BuffID == buffBaseID && !data->IsFinsh())
			return data;
	return nullptr;
}

std::vector<HeroBuff::BuffPtr> HeroBuff::GetBuff(BuffType type) const
{
	std::vector<BuffPtr> found;
	for (const BuffPtr& data : buffs)
		if (data->BuffType == type)
			found.push_back(data);
	return found;
}

bool HeroBuff::IsContainBuff(BuffType type) const
{
	return std::any_of(buffs.begin(), buffs.end(), [type](const BuffPtr& data) { return data->BuffType == type && !data->IsFinsh(); });
}

void HeroBuff::RemoveBuff(int32_t id)
{
	// Closing marks the instance finished, so the next tick drops it without a second OnFinsh.
	if (BuffPtr data = GetRunningBuff(id))
		Close(*data);
}

void HeroBuff::RemoveBuff(const BuffPtr& data)
{
	if (data && std::find(buffs.begin(), buffs.end(), data) != buffs.end())
		Close(*data);
}

void HeroBuff::RemoveBuff()
{
	for (const BuffPtr& data : buffs) {
		data->BuffEnd();
		LogUtil::Log("Buff", "BuffClear");
	}
}

void HeroBuff::DoBuff(int32_t buffID)
{
	BuffManager* manager = BuffManager::Current();
	if (!manager || !hero)
		return;
	const BuffInfo* row = manager->itemDic.find(buffID);
	if (!row)
		return;
	// AssignAttribute buffs are refused because AttributeTrigger starts them, after it has counted
	// their layers.
	if (row->triggerType == static_cast<int32_t>(TriggerType::AssignAttribute) || hero->state == 1)
		return;
	manager->DoBuff(hero, buffID);
}

void HeroBuff::OnReset()
{
	std::vector<BuffPtr> closing;
	// The list is emptied before any call-back runs. A buff started during a close lands in the
	// new list and is not closed by this reset.
	closing.swap(buffs);
	for (const BuffPtr& data : closing)
		Close(*data);
}
