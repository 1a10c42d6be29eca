/*
 * Judges the running game from the frame call-back and keeps the verdict. A frame that passes a
 * game-minute mark gathers findings from the state, count and memory rules and, if those held and
 * an hour is due, from the save round trip. Report latches the first failure, which stops later
 * judging and shows in Summary.
 */
#include "bot/SoakRun.h"

#include "save/SaveCenter.h"

#include "platform/Engine.h"
#include "platform/SceneObject.h"

#include <fmt/format.h>

#include <ostream>

SoakRun* SoakRun::Install(platform::Engine& engine, std::ostream& err)
{
	platform::SceneObject* holder = engine.create(std::string(kName));
	holder->setPersistent(true);
	SoakRun* soak = holder->add<SoakRun>();
	// Kept as a bare pointer, so the stream must outlive the soak.
	soak->err = &err;
	return soak;
}

// Headless frames may be longer than a minute of game time; every minute boundary crossed
// still counts as one round of checks at the frame's end.
void SoakRun::onFrame()
{
	if (failed)
		return;
	const double now = engine().time();
	if (now < nextMinute)
		return;
	// Moves past the whole gap: at 200 s a mark of 60 becomes 240, and one round is run.
	while (nextMinute <= now)
		nextMinute += kMinuteSeconds;
	++minutes;
	std::vector<SoakCheck::Finding> findings = check.CheckState();
	for (SoakCheck::Finding& f : check.CheckCounts(engine(), now))
		findings.push_back(std::move(f));
	if (auto resident = SoakCheck::ResidentBytes())
		for (SoakCheck::Finding& f : check.CheckMemory(*resident, now))
			findings.push_back(std::move(f));
	if (now >= nextHour && findings.empty()) {
		while (nextHour <= now)
			nextHour += kHourSeconds;
		if (SaveCenter* center = SaveCenter::Existing())
			findings = check.CheckSaveRoundTrip(*center, &engine());
		else
			findings.push_back({"no save centre", "the game"});
	}
	Report(findings);
}

void SoakRun::Report(const std::vector<SoakCheck::Finding>& findings)
{
	if (findings.empty())
		return;
	// Set before the stream check, so a soak without a stream still fails.
	failed = true;
	if (!err)
		return;
	const double now = engine().time();
	// For example, 90060 s prints as day 2, 01:01.
	for (const SoakCheck::Finding& f : findings)
		*err << fmt::format("soak: {0}: {1} (game day {2}, {3:02}:{4:02})\n", f.where, f.what,
			static_cast<int64_t>(now / 86400.0) + 1, static_cast<int64_t>(now / 3600.0) % 24,
			static_cast<int64_t>(now / 60.0) % 60);
}

std::string SoakRun::Summary() const
{
	const double game = engine().time();
	const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
	return fmt::format("soak: {0:.0f} game seconds ({1:.2f} game days), {2:.1f} s wall, {3} minutes judged, "
	                   "{4} invariants checked, {5} save round trips, peak memory {6:.1f} MB, {7}",
		game, game / 86400.0, wall, minutes, check.checked, check.roundTrips,
		static_cast<double>(check.peakResidentBytes) / 1048576.0, failed ? "FAILED" : "all held");
}
