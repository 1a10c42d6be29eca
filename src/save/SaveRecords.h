#pragma once

// Where the game's records join the save. Each record class comes with the
// subsystem whose state it carries and adds one line to Factories; the save
// centre puts them in file order whatever the order of the lines, and the
// save inspector checks a file against the same list.

#include "save/SaveCodec.h"

#include <vector>

class SaveCenter;

class SaveRecords {
public:
	// One factory per record of the game.
	static std::vector<SaveCodec::Factory> Factories();
	// Registers every record with the save centre.
	static void RegisterAll(SaveCenter& center);
	// The factories in the order their records stand in the file.
	static std::vector<SaveCodec::Factory> InFileOrder();
	// Run once after every record of a loaded file was Read.
	static void AfterRead();

	// Off for a test of the save centre's own mechanics with its own records.
	inline static bool gameRecords = true;
};
