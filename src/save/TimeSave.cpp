/*
 * Carries five countdowns between the running TimeClock and a flat record of int32 numbers: Write
 * then Encode on the way out, Decode then Read on the way back. Without a clock, Write keeps the
 * old numbers and Read only logs a warning.
 */
#include "save/TimeSave.h"

#include "core/LogUtil.h"
#include "save/SaveLinks.h"
#include "time/TimeClock.h"

#include <algorithm>

void TimeSave::Write()
{
	if (TimeClock* clock = SaveLinks::Get().clock) {
		shopTime = clock->LeftTime();
		danmakuTime = clock->DanmakuTime();
		boxTime = clock->BoxTime();
		adTime = clock->AdTime;
		rewardAdTime = clock->RewardAdTime();
	}
}

nrbf::Value TimeSave::Encode(GraphBuilder& b) const
{
	b.declare("TimeSave", {{"shopTime", NetType::int32()}, {"danmakuTime", NetType::int32()},
		{"boxTime", NetType::int32()}, {"adTime", NetType::int32()}, {"rewardAdTime", NetType::int32()}});
	uint32_t o = b.begin(NetType::gameClass("TimeSave"), this);
	b.finish(o, {nrbf::Value::int32(shopTime), nrbf::Value::int32(danmakuTime), nrbf::Value::int32(boxTime),
		nrbf::Value::int32(adTime), nrbf::Value::int32(rewardAdTime)});
	return nrbf::Value::object(o);
}

void TimeSave::Decode(GraphReader& r, uint32_t o)
{
	shopTime = r.int32(o, "shopTime");
	danmakuTime = r.int32(o, "danmakuTime");
	boxTime = r.int32(o, "boxTime");
	adTime = r.int32(o, "adTime");
	rewardAdTime = r.int32(o, "rewardAdTime");
}

void TimeSave::Read()
{
	TimeClock* clock = SaveLinks::Get().ClockToLoad();
	if (!clock) {
		LogUtil::Warning("Save", "the timer record has no clock to go to");
		return;
	}
	// These three setters clamp at 0, so a stored -5 arrives as 0, and they may send refresh
	// messages.
	clock->SetLeftTime(shopTime);
	clock->SetDanmakuTime(danmakuTime);
	clock->SetBoxTime(boxTime);
	clock->AdTime = adTime;
	// Written straight to the field, so the clamp that a setter would give is done here.
	clock->rewardAdTime = std::max(0, rewardAdTime);
}
