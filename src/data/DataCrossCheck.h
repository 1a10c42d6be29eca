#pragma once

// What the tables must say about each other, checked once every table has
// loaded: every id one table names in another exists, the fixed rows the rules
// index by number are all there, and the attribute and currency numbers used
// as indexes are in range. A violation is reported like any table mistake (it
// stops the start), because the rules would otherwise fail later, mid-game.

#include "data/LoadReport.h"

class DataCrossCheck {
public:
	static void Run(LoadReport& report);
};
