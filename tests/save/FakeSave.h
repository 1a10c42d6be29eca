#pragma once

// A small record for the save centre's tests: a counter, a name and a list
// of numbers, taken from and given back to FakeState (its "manager"). Its
// check refuses a negative counter, as the game's records refuse values out
// of range.

#include "save/ISaveConfig.h"

#include <cstdint>
#include <string>
#include <vector>

struct FakeState {
	inline static int64_t counter = 0;
	inline static std::string name;
	inline static std::vector<int32_t> values;
	inline static int reads = 0;
	inline static int writes = 0;

	static void Reset();
};

class FakeSave : public ISaveConfig {
public:
	explicit FakeSave(std::string className = "FakeSave");

	std::string_view ClassName() const override;
	void Write() override;
	void Read() override;
	nrbf::Value Encode(GraphBuilder& builder) const override;
	void Decode(GraphReader& reader, uint32_t object) override;
	std::string Validate() const override;

	int64_t counter = 0;
	std::string name;
	std::vector<int32_t> values;

private:
	std::string className;
};
