#pragma once

// The time the saved game was settled up to, in whole seconds since 1970 (the
// format of the preference "time"). It stands after the eleven records in the
// same file, so the income paid for an absence and the time it was paid up to
// are written, or lost, together. A file from before it was added lacks it;
// the game then trusts the preference "time" that such a build kept.

#include "save/ISaveConfig.h"

class OfflineSave : public ISaveConfig {
public:
	std::string_view ClassName() const override { return "OfflineSave"; }
	bool Optional() const override { return true; }
	bool Omitted() const override { return time <= 0; }
	void Write() override;
	void Read() override;
	nrbf::Value Encode(GraphBuilder& builder) const override;
	void Decode(GraphReader& reader, uint32_t object) override;

	int32_t time = 0;
};
