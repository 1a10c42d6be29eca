#pragma once

// The engine's log. Every line is "tag::message". Lines are written only while
// the debug switch is on (the release build never turns it on); the format is
// always a compile-time constant with positional arguments ("{0}"), so data from
// tables, saves or the network can only ever be an argument, never a format.
//
// Tests install a sink to read what was logged; the default sink is stderr.
// Start-up errors that must reach the player whatever the switch says use
// `always`.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
	using Sink = std::function<void(LogLevel level, std::string_view line)>;

	// The debug switch.
	static void setEnabled(bool enabled);
	static bool enabled();

	// Where lines go. Passing an empty function restores stderr.
	static void setSink(Sink sink);

	// Writes "tag::message" when the switch is on.
	static void write(LogLevel level, std::string_view tag, std::string_view message);
	// Writes "tag::message" whatever the switch says (start-up failures).
	static void always(LogLevel level, std::string_view tag, std::string_view message);

	template <class... Args>
	static void info(std::string_view tag, fmt::format_string<Args...> format, Args&&... args);
	template <class... Args>
	static void warning(std::string_view tag, fmt::format_string<Args...> format, Args&&... args);
	template <class... Args>
	static void error(std::string_view tag, fmt::format_string<Args...> format, Args&&... args);
};

template <class... Args>
void Log::info(std::string_view tag, fmt::format_string<Args...> format, Args&&... args)
{
	if (enabled())
		write(LogLevel::Info, tag, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Log::warning(std::string_view tag, fmt::format_string<Args...> format, Args&&... args)
{
	if (enabled())
		write(LogLevel::Warning, tag, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Log::error(std::string_view tag, fmt::format_string<Args...> format, Args&&... args)
{
	if (enabled())
		write(LogLevel::Error, tag, fmt::format(format, std::forward<Args>(args)...));
}

} // namespace platform
