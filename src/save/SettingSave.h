#pragma once

// The record of the player's settings that outlive a run: the chosen head
// picture (a streamer's id, 0 or less for none) and whether the tutorial is
// finished.

#include "save/ISaveConfig.h"

#include <cstdint>

class SettingSave : public ISaveConfig {
public:
	std::string_view ClassName() const override { return "SettingSave"; }
	void Write() override;
	void Read() override;
	nrbf::Value Encode(GraphBuilder& builder) const override;
	void Decode(GraphReader& reader, uint32_t object) override;
	std::string Validate() const override;

	int32_t head = 0;
	bool guideFinished = false;
};
