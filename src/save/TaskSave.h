#pragma once

// The record of the daily-task slots: the task manager's own Task objects,
// each with its copy of the table row, its reward, progress and cool-down.

#include "save/ISaveConfig.h"

#include "goals/Task.h"

#include <deque>
#include <memory>
#include <vector>

class TaskSave : public ISaveConfig {
public:
	std::string_view ClassName() const override { return "TaskSave"; }
	void Write() override;
	void Read() override;
	nrbf::Value Encode(GraphBuilder& builder) const override;
	void Decode(GraphReader& reader, uint32_t object) override;
	std::string Validate() const override;

	std::vector<std::shared_ptr<Task>> tasks;

private:
	std::deque<std::shared_ptr<Task>> made;
};
