#pragma once

// The record of the talents and the leader: the talent manager's talents and
// its lists of them by effect (the same Talent objects), and the leader's
// level with its box and ad flags.

#include "save/ISaveConfig.h"
#include "save/SaveShapes.h"

#include <memory>

class TalentSave : public ISaveConfig {
public:
	std::string_view ClassName() const override { return "TalentSave"; }
	void Write() override;
	void Read() override;
	nrbf::Value Encode(GraphBuilder& builder) const override;
	void Decode(GraphReader& reader, uint32_t object) override;
	std::string Validate() const override;

	// The manager's own lists while writing; the decoded ones after reading.
	const TalentExData* talentExData = nullptr;
	platform::OrderedMap<int32_t, std::shared_ptr<Talent>> talentDic;
	bool isAdReady = false;
	bool isBoxReady = false;
	int32_t level = 0;

private:
	std::shared_ptr<TalentExData> decoded;
	SaveShapes::Kept kept;
};
