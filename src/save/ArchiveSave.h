#pragma once

// The record of the codex: the archive manager's entries (one per table row,
// each with its copy of the row and where it stands), whether the codex is
// open and whether its red point is lit.

#include "save/ISaveConfig.h"

#include "goals/Archive.h"

#include <deque>
#include <memory>
#include <vector>

class ArchiveSave : public ISaveConfig {
public:
	std::string_view ClassName() const override { return "ArchiveSave"; }
	void Write() override;
	void Read() override;
	nrbf::Value Encode(GraphBuilder& builder) const override;
	void Decode(GraphReader& reader, uint32_t object) override;
	std::string Validate() const override;

	std::vector<std::shared_ptr<Archive>> archiveList;
	bool IsUnLockArchive = false;
	bool archivePoint = false;

private:
	std::deque<std::shared_ptr<Archive>> made;
};
