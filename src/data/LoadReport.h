#pragma once

// Where the table loaders send the mistakes they find. At start-up the first
// mistake stops the load (it is thrown as a DataError); the content check
// instead collects every mistake of the table set so a designer sees them all
// in one run. Warnings are mistakes the game can live with (a codex row whose
// lists do not parse): the start logs them and goes on, the check lists them.

#include "data/DataError.h"

#include <vector>

class LoadReport {
public:
	enum class Mode { Stop, Collect };

	explicit LoadReport(Mode mode = Mode::Stop);

	// Reporting. `fail` throws in Stop mode.
	void fail(const DataError& error);
	void warn(const DataError& error);

	// What was found (Collect mode; warnings in both modes).
	bool collecting() const;
	bool hasErrors() const;
	const std::vector<DataError>& errors() const;
	const std::vector<DataError>& warnings() const;

private:
	Mode mode;
	std::vector<DataError> errorList;
	std::vector<DataError> warningList;
};
