#pragma once

// Captures log lines for one test, with the debug switch on, and puts
// everything back afterwards.

#include "core/GameInit.h"

#include "platform/Log.h"

#include <algorithm>
#include <string>
#include <vector>

class LogCapture {
public:
	LogCapture()
	{
		GameInit::isDebug = true;
		platform::Log::setEnabled(true);
		platform::Log::setSink([this](platform::LogLevel, std::string_view line) { lines.emplace_back(line); });
	}
	~LogCapture()
	{
		platform::Log::setSink({});
		platform::Log::setEnabled(false);
		GameInit::isDebug = false;
	}
	bool has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

	std::vector<std::string> lines;
};
