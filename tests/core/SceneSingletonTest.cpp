// What a watcher of a scene singleton hears: the instance at once, the new one before its own
// creation code runs (a manager whose creation calls through a link finds itself there, as it
// found itself through Existing()), and null as it goes.

#include "core/SceneSingleton.h"

#include "platform/Engine.h"
#include "platform/SceneObject.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Probe;

std::vector<Probe*> heard;
Probe* linked = nullptr;
Probe* seenAtCreation = nullptr;

class Probe : public SceneSingleton<Probe> {
public:
	static constexpr std::string_view kName = "Probe";

protected:
	void OnSingletonCreate() override { seenAtCreation = linked; }
};

void Hear(Probe* now)
{
	heard.push_back(now);
	linked = now;
}

} // namespace

TEST(SceneSingletonWatch, TheLinkFollowsTheInstanceFromBeforeItsCreationCodeToItsEnd)
{
	platform::Engine engine;
	Probe::Watch(&Hear);
	Probe::Watch(&Hear);
	ASSERT_EQ(heard, std::vector<Probe*>{nullptr}) << "told the state at once, and once for a watcher given twice";

	Probe* made = Probe::Instance();
	ASSERT_NE(made, nullptr);
	EXPECT_EQ(seenAtCreation, made);
	EXPECT_EQ(linked, Probe::Existing());

	engine.destroy(made->object());
	engine.step(0.02);
	EXPECT_EQ(Probe::Existing(), nullptr);
	EXPECT_EQ(linked, nullptr) << "no link outlives the manager";
	EXPECT_EQ(heard, (std::vector<Probe*>{nullptr, made, nullptr}));

	Probe* again = Probe::Instance();
	EXPECT_EQ(linked, again);
}
