// The bus: registration identity and order, removal, nested sends, and
// changes to a chain during a send.

#include "support/LogCapture.h"

#include "core/MessageManager.h"
#include "core/MessageName.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Calls in the order they happened, shared by the listeners and the free handler. It outlives a
// single test, so SetUp empties it first.
std::vector<std::string> heard;

struct Listener {
	explicit Listener(std::string tag)
		: tag(std::move(tag))
	{
	}

	std::string tag;
	// Optional hook that OnMessage runs after recording its own call. Tests use it to send,
	// register or remove while a send is under way.
	std::function<void()> during;

	void OnMessage(const MessageData* data)
	{
		// A send without data reaches handlers as null and leaves the bare tag; with data the
		// integer is appended, as in "a:5".
		heard.push_back(tag + (data ? ":" + std::to_string(data->intValue) : ""));
		if (during)
			during();
	}
	void OnOther(const MessageData*) { heard.push_back(tag + ".other"); }
	void Throw(const MessageData*) { throw std::runtime_error("handler broke"); }
};

void FreeHandler(const MessageData*)
{
	heard.push_back("free");
}

class MessageManagerTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		heard.clear();
		bus.Init();
	}
	MessageManager bus;
	Listener a{"a"};
	Listener b{"b"};
};

constexpr std::string_view kKey = MessageName::MSG_REFRESHTOPINFO;

} // namespace

TEST_F(MessageManagerTest, SendWithoutRegistrationDoesNothingAndCreatesNoEntry)
{
	bus.Send(kKey);
	// The lookup made by a send must not insert an empty chain as a side effect.
	EXPECT_FALSE(bus.HasKey(kKey));
	EXPECT_TRUE(heard.empty());
}

TEST_F(MessageManagerTest, IdentityIsOwnerPlusMethodAndReRegisteringMovesToTheEnd)
{
	bus.Register(kKey, &a, &Listener::OnMessage);
	// Same owner and same method as the line before, so the chain still holds one entry and "a:5"
	// is heard once.
	bus.Register(kKey, &a, &Listener::OnMessage);
	bus.Register(kKey, &b, &Listener::OnMessage);
	bus.Register(kKey, &a, &Listener::OnOther); // same owner, other method: a second handler
	bus.Register(kKey, FreeHandler);
	bus.Send(kKey, MessageData(int32_t{5}));
	EXPECT_EQ(heard, (std::vector<std::string>{"a:5", "b:5", "a.other", "free"}));

	heard.clear();
	// Registering again takes the entry from the front of the chain and puts it at the back, so a
	// now runs last.
	bus.Register(kKey, &a, &Listener::OnMessage);
	bus.Send(kKey);
	EXPECT_EQ(heard, (std::vector<std::string>{"b", "a.other", "free", "a"}));
}

TEST_F(MessageManagerTest, RemoveOfUnknownHandlersChangesNothingAndKeepsTheKey)
{
	bus.Remove("neverRegistered", &a, &Listener::OnMessage);
	EXPECT_FALSE(bus.HasKey("neverRegistered"));
	bus.Register(kKey, &a, &Listener::OnMessage);
	// This removal matches the method but not the owner, the next one the owner but not the
	// method. Both must match, so the count stays at 1.
	bus.Remove(kKey, &b, &Listener::OnMessage);
	bus.Remove(kKey, &a, &Listener::OnOther);
	EXPECT_EQ(bus.HandlerCount(kKey), 1u);
	bus.Remove(kKey, &a, &Listener::OnMessage);
	// Removing the last handler leaves the key with an empty chain, which a send walks without
	// effect. Clear, by contrast, drops the key itself.
	EXPECT_TRUE(bus.HasKey(kKey));
	EXPECT_EQ(bus.HandlerCount(kKey), 0u);
	bus.Send(kKey);
	EXPECT_TRUE(heard.empty());
}

TEST_F(MessageManagerTest, NestedSendsFinishBeforeTheOuterSendGoesOn)
{
	Listener bag{"bag"};
	Listener reward{"reward"};
	// The two inner sends run inside a's handler, so bag and reward are recorded before b gets its
	// turn in the outer chain.
	a.during = [&] {
		bus.Send(MessageName::MSG_REFRESHBAG);
		bus.Send(MessageName::MSG_SHOWBATTLEREWARD);
	};
	bus.Register(MessageName::MSG_ADDITEM, &a, &Listener::OnMessage);
	bus.Register(MessageName::MSG_ADDITEM, &b, &Listener::OnMessage);
	bus.Register(MessageName::MSG_REFRESHBAG, &bag, &Listener::OnMessage);
	bus.Register(MessageName::MSG_SHOWBATTLEREWARD, &reward, &Listener::OnMessage);
	bus.Send(MessageName::MSG_ADDITEM);
	EXPECT_EQ(heard, (std::vector<std::string>{"a", "bag", "reward", "b"}));
}

TEST_F(MessageManagerTest, ChangesDuringASendTakeEffectOnTheNextSend)
{
	Listener late{"late"};
	a.during = [&] {
		bus.Register(kKey, &late, &Listener::OnMessage); // added: first runs next send
		bus.Remove(kKey, &b, &Listener::OnMessage);       // removed: still runs this send
	};
	bus.Register(kKey, &a, &Listener::OnMessage);
	bus.Register(kKey, &b, &Listener::OnMessage);
	// The send works through the chain as it stood at the start, a then b, whatever a's hook does
	// to it.
	bus.Send(kKey);
	EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
	heard.clear();
	// Without this reset the second send would change the chain again.
	a.during = nullptr;
	bus.Send(kKey);
	EXPECT_EQ(heard, (std::vector<std::string>{"a", "late"}));
}

TEST_F(MessageManagerTest, AThrowingHandlerIsLoggedAndTheOthersStillRun)
{
	LogCapture log;
	// Registered ahead of b, so b being heard proves the send went on after the exception.
	bus.Register(kKey, &a, &Listener::Throw);
	bus.Register(kKey, &b, &Listener::OnMessage);
	bus.Send(kKey);
	EXPECT_EQ(heard, (std::vector<std::string>{"b"}));
	EXPECT_TRUE(log.has("Message::handler of RefreshTopInfo failed: handler broke"));
}

TEST_F(MessageManagerTest, ClearEmptiesTheMap)
{
	bus.Register(kKey, &a, &Listener::OnMessage);
	bus.Clear();
	EXPECT_FALSE(bus.HasKey(kKey));
}

TEST(MessageDataTest, EachConstructorSetsOnlyItsField)
{
	MessageData ints(std::vector<int32_t>{1001, 30, 1});
	EXPECT_EQ(ints.intArray.size(), 3u);
	EXPECT_EQ(ints.intValue, 0);
	EXPECT_TRUE(ints.stringValue.empty());
	// A string literal converts to bool by a built-in conversion, which C++ prefers over building
	// a std::string; this checks that the text still lands in stringValue.
	MessageData text("背包已经满了");
	EXPECT_EQ(text.stringValue, "背包已经满了");
	EXPECT_TRUE(text.intArray.empty());
	MessageData flag(true);
	EXPECT_TRUE(flag.boolValue);
	EXPECT_EQ(flag.intValue, 0);
	MessageData progress(0.5f);
	EXPECT_EQ(progress.floatValue, 0.5f);
	// A nonzero float would convert to true, so this shows that no such conversion took place.
	EXPECT_FALSE(progress.boolValue);
}
