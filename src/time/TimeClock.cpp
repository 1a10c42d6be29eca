#include "time/TimeClock.h"

#include "core/StartupTrace.h"

void TimeClock::StartTime()
{
	StartupTrace::Note("TimeClock.StartTime");
}

void TimeClock::RecordTime()
{
	StartupTrace::Note("TimeClock.RecordTime");
}
