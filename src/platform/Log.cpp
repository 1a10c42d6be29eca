/*
 * Builds one line per message and hands it to the installed sink, or to stderr when there is none.
 * write() obeys the debug switch and always() skips it; both end in emit().
 */
#include "platform/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace platform {

namespace {

// The save writer logs from its background thread, so the sink is guarded.
std::mutex sinkMutex;
Log::Sink currentSink;
std::atomic<bool> debugSwitch{false};

void emit(LogLevel level, std::string_view tag, std::string_view message)
{
	std::string line;
	line.reserve(tag.size() + 2 + message.size());
	line.append(tag).append("::").append(message);
	// The lock is held while the sink runs, so a sink must not log or call setSink() itself: the
	// mutex is not recursive.
	std::lock_guard lock(sinkMutex);
	if (currentSink) {
		currentSink(level, line);
		return;
	}
	const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
	std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
}

} // namespace

void Log::setEnabled(bool enabled)
{
	debugSwitch = enabled;
}

bool Log::enabled()
{
	return debugSwitch;
}

void Log::setSink(Sink sink)
{
	std::lock_guard lock(sinkMutex);
	currentSink = std::move(sink);
}

void Log::write(LogLevel level, std::string_view tag, std::string_view message)
{
	if (debugSwitch)
		emit(level, tag, message);
}

void Log::always(LogLevel level, std::string_view tag, std::string_view message)
{
	emit(level, tag, message);
}

} // namespace platform
