#pragma once

// The game's log calls: "tag::message" lines, written only while the debug
// switch (GameInit::isDebug) is on. The formatted form takes a constant format
// with positional arguments ("{0}"); data is only ever an argument.

#include "platform/Log.h"

#include <string_view>
#include <utility>

class LogUtil {
public:
	static void Log(std::string_view tag, std::string_view message);
	template <class First, class... Rest>
	static void Log(std::string_view tag, fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest);

	// The same at error and warning level.
	static void Error(std::string_view tag, std::string_view message);
	static void Warning(std::string_view tag, std::string_view message);

private:
	static bool Enabled();
};

template <class First, class... Rest>
void LogUtil::Log(std::string_view tag, fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest)
{
	if (Enabled())
		Log(tag, std::string_view(fmt::format(format, std::forward<First>(first), std::forward<Rest>(rest)...)));
}
