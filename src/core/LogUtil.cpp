/*
 * Forwards messages to the platform log at three levels, each behind the same switch, so errors
 * are silent too while it is off.
 */
#include "core/LogUtil.h"

#include "core/GameInit.h"

bool LogUtil::Enabled()
{
	// Read again for each message, so a change applies from the next one.
	return GameInit::isDebug;
}

void LogUtil::Log(std::string_view tag, std::string_view message)
{
	if (Enabled())
		platform::Log::always(platform::LogLevel::Info, tag, message);
}

void LogUtil::Error(std::string_view tag, std::string_view message)
{
	if (Enabled())
		platform::Log::always(platform::LogLevel::Error, tag, message);
}

void LogUtil::Warning(std::string_view tag, std::string_view message)
{
	if (Enabled())
		platform::Log::always(platform::LogLevel::Warning, tag, message);
}
