#pragma once

// The reason the start stopped, if it did: an unknown manager name, a table
// that failed to load. The start-up code records it here instead of letting
// an exception leave the engine's callbacks; the program's boot reads it after
// each frame, prints it and exits non-zero. The first reason is kept.

#include <optional>
#include <string>

class StartupError {
public:
	static void Raise(std::string message);
	static const std::optional<std::string>& Message();
	static void Reset();
};
