#include "save/OfflineSave.h"

#include "core/LogUtil.h"
#include "save/SaveLinks.h"
#include "time/TimeClock.h"

#include "platform/Engine.h"

#include <algorithm>
#include <limits>

void OfflineSave::Write()
{
	if (TimeClock* clock = SaveLinks::Get().clock)
		time = static_cast<int32_t>(std::clamp<int64_t>(clock->StampNow(), 0, std::numeric_limits<int32_t>::max()));
}

nrbf::Value OfflineSave::Encode(GraphBuilder& b) const
{
	b.declare("OfflineSave", {{"time", NetType::int32()}});
	uint32_t o = b.begin(NetType::gameClass("OfflineSave"), this);
	b.finish(o, {nrbf::Value::int32(time)});
	return nrbf::Value::object(o);
}

void OfflineSave::Decode(GraphReader& r, uint32_t o)
{
	time = r.int32(o, "time");
}

void OfflineSave::Read()
{
	TimeClock* clock = SaveLinks::Get().ClockToLoad();
	if (!clock) {
		LogUtil::Warning("Save", "the offline stamp has no clock to go to");
		return;
	}
	if (Stored()) {
		clock->LoadStamp(time);
		return;
	}
	// A file written before the stamp moved into it: the preference is all
	// there is, and a missing or damaged one reads as no stamp at all.
	platform::Engine* engine = platform::Engine::current();
	clock->LoadStamp(engine ? engine->preferences().getInt(TimeClock::kTimePreference, 0) : 0);
}
