#pragma once

// One record of the save file. Write copies the owning managers' state into
// the record and Read hands it back; Encode and Decode turn the record's
// fields into its stored class object and back; Validate checks the decoded
// fields (ranges, ids, shapes that must agree) before any record is Read, so
// a file that fails does not reach a single manager; Mend repairs what has a
// plain repair before the records are checked against each other.
//
// A record is a class of its own, made through the factory it is registered
// with: the save centre keeps one for writing and decodes a file into fresh
// ones, so loading never disturbs the records being written.

#include "save/GraphBuilder.h"
#include "save/GraphReader.h"

#include <string>
#include <string_view>
#include <vector>

class ISaveConfig {
public:
	virtual ~ISaveConfig() = default;

	// The class name the record is stored under ("BagSave").
	virtual std::string_view ClassName() const = 0;

	// Main thread: from the managers, and back to them.
	virtual void Write() = 0;
	virtual void Read() = 0;

	// The record as a class object of the graph (the builder's game classes
	// are declared by the record itself).
	virtual nrbf::Value Encode(GraphBuilder& builder) const = 0;
	// The record's fields from its stored object; shape errors go to the
	// reader.
	virtual void Decode(GraphReader& reader, uint32_t object) = 0;
	// What is wrong with the decoded fields, or an empty text.
	virtual std::string Validate() const { return {}; }
	// What is wrong with the decoded fields against the other records of the
	// same file (an office streamer must be the roster's), or an empty text.
	virtual std::string CrossCheck(const std::vector<const ISaveConfig*>& records) const
	{
		(void)records;
		return {};
	}

	// A record added after files were first written: a file may lack it, and
	// the record then keeps its defaults (Stored() false) for its Read.
	virtual bool Optional() const { return false; }
	// An optional record with nothing to carry is left out of the file, which
	// then stays as a build without it would have written it.
	virtual bool Omitted() const { return false; }
	bool Stored() const { return stored; }
	void MarkStored() { stored = true; }
	// Runs after every record passed Validate and before CrossCheck: a fault
	// with a plain repair that loses nothing (one piece of furniture standing
	// off the floor goes back to the bag) is repaired in the decoded records,
	// this one or another of the same file, and said in one line each; a fault
	// without one is left for CrossCheck to refuse.
	virtual std::vector<std::string> Mend(const std::vector<ISaveConfig*>& records)
	{
		(void)records;
		return {};
	}

	// The record of that class among the file's records, or null.
	template <class Record>
	static const Record* Find(const std::vector<const ISaveConfig*>& records)
	{
		for (const ISaveConfig* record : records)
			if (auto* found = dynamic_cast<const Record*>(record))
				return found;
		return nullptr;
	}
	template <class Record>
	static Record* Find(const std::vector<ISaveConfig*>& records)
	{
		for (ISaveConfig* record : records)
			if (auto* found = dynamic_cast<Record*>(record))
				return found;
		return nullptr;
	}

private:
	bool stored = false;
};
