#pragma once

// The first logic manager of the start: loads the design tables from
// `tablesFolder` (set by the boot to <content root>/tables before the game
// manager starts). A table mistake throws an exception derived from
// std::exception naming the file, row and field; the boot catches it, prints
// it and exits non-zero.

#include "core/GameSystem.h"

#include <filesystem>

class DataInit : public GameSystem {
public:
	DataInit() = default;

	void Init() override;

public:
	static std::filesystem::path tablesFolder;
};
