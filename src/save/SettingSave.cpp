#include "save/SettingSave.h"

#include "core/LogUtil.h"
#include "data/HeroData.h"
#include "goals/GuideManager.h"
#include "save/ISaveSettings.h"
#include "save/SaveLinks.h"

void SettingSave::Write()
{
	if (const ISaveSettings* settings = SaveLinks::Get().settings)
		settings->Head(head);
	if (GuideManager* guide = SaveLinks::Get().guideMgr)
		guideFinished = guide->guideFinished;
}

nrbf::Value SettingSave::Encode(GraphBuilder& b) const
{
	b.declare("SettingSave", {{"head", NetType::int32()}, {"guideFinished", NetType::boolean()}});
	uint32_t o = b.begin(NetType::gameClass("SettingSave"), this);
	b.finish(o, {nrbf::Value::int32(head), nrbf::Value::boolean(guideFinished)});
	return nrbf::Value::object(o);
}

void SettingSave::Decode(GraphReader& r, uint32_t o)
{
	head = r.int32(o, "head");
	guideFinished = r.boolean(o, "guideFinished");
}

std::string SettingSave::Validate() const
{
	if (head > 0 && !HeroData::Instance().dic.contains(head))
		return "head: the streamer " + std::to_string(head) + " is not in the streamer table";
	return {};
}

void SettingSave::Read()
{
	GuideManager* guide = SaveLinks::Get().guideMgr;
	ISaveSettings* settings = SaveLinks::Get().settings;
	if (!guide || !settings || !settings->SetHead(head)) {
		LogUtil::Warning("Save", "the settings record has no manager to go to");
		return;
	}
	guide->guideFinished = guideFinished;
}
