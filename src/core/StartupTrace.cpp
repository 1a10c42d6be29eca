/*
 * Forwards each note at once to a single replaceable listener; an empty sink silences them.
 */
#include "core/StartupTrace.h"

#include <utility>

namespace {

StartupTrace::Sink traceSink;

} // namespace

void StartupTrace::SetSink(Sink sink)
{
	traceSink = std::move(sink);
}

void StartupTrace::Note(std::string_view note)
{
	if (traceSink)
		traceSink(note);
}
