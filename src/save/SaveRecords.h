#pragma once

// Where the game's records join the save centre. Each record class comes
// with the subsystem whose state it carries and adds one line to RegisterAll;
// the save centre puts them in file order whatever the order of the lines.

class SaveCenter;

class SaveRecords {
public:
	static void RegisterAll(SaveCenter& center);
};
