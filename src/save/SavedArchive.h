#pragma once

// A codex entry as the save holds it: the archive manager's entries in the
// codex record, and the copies each streamer carries of the sets around it
// (Hero.activeArchives), which share the class and its row. Writing makes
// each entry once; reading gives every holder of one stored entry the same
// object; Problem is the check an entry passes before any record is read.

#include "save/GraphBuilder.h"
#include "save/GraphReader.h"

#include "goals/Archive.h"

#include <deque>
#include <memory>
#include <string>

class SavedArchive {
public:
	static const NetType kArchive;

	// Declares Archive and its row with the builder.
	static void Declare(GraphBuilder& b);
	static nrbf::Value Value(GraphBuilder& b, const std::shared_ptr<Archive>& archive);
	// Null for a null value; the entry made is kept alive in `made`.
	static std::shared_ptr<Archive> Read(
		GraphReader& r, std::deque<std::shared_ptr<Archive>>& made, const nrbf::Value& v, const std::string& where);
	// What is wrong with `archive`, each text starting with `at`; empty when sound.
	static std::string Problem(const std::string& at, const Archive& archive);
};
