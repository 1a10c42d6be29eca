#pragma once

// The record of the achievements: the achievement manager's offered list, each
// entry with its own copy of the table row, where it stands and its last
// measured progress.

#include "save/ISaveConfig.h"

#include "goals/Achivement.h"

#include <deque>
#include <memory>
#include <vector>

class AchivementSave : public ISaveConfig {
public:
	std::string_view ClassName() const override { return "AchivementSave"; }
	void Write() override;
	void Read() override;
	nrbf::Value Encode(GraphBuilder& builder) const override;
	void Decode(GraphReader& reader, uint32_t object) override;
	std::string Validate() const override;

	std::vector<std::shared_ptr<Achivement>> achivementList;

private:
	std::deque<std::shared_ptr<Achivement>> made;
};
