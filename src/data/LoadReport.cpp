/*
 * Decides whether a table mistake ends the load or is noted so that loading can continue; warnings
 * never stop it.
 */
#include "data/LoadReport.h"

#include "platform/Log.h"

LoadReport::LoadReport(Mode mode)
	: mode(mode)
{
}

void LoadReport::fail(const DataError& error)
{
	// In this mode errorList stays empty, so hasErrors returns false even after a failure.
	if (mode == Mode::Stop)
		throw error;
	errorList.push_back(error);
}

void LoadReport::warn(const DataError& error)
{
	platform::Log::warning("Data", "{0}", error.what());
	warningList.push_back(error);
}

bool LoadReport::collecting() const
{
	return mode == Mode::Collect;
}

bool LoadReport::hasErrors() const
{
	return !errorList.empty();
}

const std::vector<DataError>& LoadReport::errors() const
{
	return errorList;
}

const std::vector<DataError>& LoadReport::warnings() const
{
	return warningList;
}
