#pragma once

// The soak: rides along with the autoplay bot (whose loop asks Failed() after every frame) and, every game minute, asks SoakCheck whether
// the game still keeps its rules (state, counts, memory); every game hour it saves and checks
// the save's round trip. The first broken rule is printed with what and where, and the run
// is marked failed so the program exits non-zero; the soak stops judging after it, since one
// fault tends to drag others along. At the end Summary() gives the figures a soak reports.

#include "bot/SoakCheck.h"

#include "platform/Behaviour.h"

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <string>

class SoakRun : public platform::Behaviour {
public:
	static constexpr std::string_view kName = "SoakRun";
	static constexpr double kMinuteSeconds = 60.0;
	static constexpr double kHourSeconds = 3600.0;

	// Puts a persistent soak on the engine; `err` receives the first broken rule.
	static SoakRun* Install(platform::Engine& engine, std::ostream& err);

	bool Failed() const { return failed; }
	// "soak: <game time>, <wall> s wall, <n> invariants checked, ...".
	std::string Summary() const;
	const SoakCheck& Check() const { return check; }

protected:
	void onFrame() override;

private:
	void Report(const std::vector<SoakCheck::Finding>& findings);

	SoakCheck check;
	std::ostream* err = nullptr;
	double nextMinute = kMinuteSeconds;
	double nextHour = kHourSeconds;
	int64_t minutes = 0;
	bool failed = false;
	std::chrono::steady_clock::time_point wallStart = std::chrono::steady_clock::now();
};
