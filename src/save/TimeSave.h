#pragma once

// The record of the clock's refresh timers, in whole seconds left: the shop,
// the danmaku, the leader's gift box, its ad and the free-diamond ad.

#include "save/ISaveConfig.h"

class TimeSave : public ISaveConfig {
public:
	std::string_view ClassName() const override { return "TimeSave"; }
	void Write() override;
	void Read() override;
	nrbf::Value Encode(GraphBuilder& builder) const override;
	void Decode(GraphReader& reader, uint32_t object) override;

	int32_t shopTime = 0;
	int32_t danmakuTime = 0;
	int32_t boxTime = 0;
	int32_t adTime = 0;
	int32_t rewardAdTime = 0;
};
