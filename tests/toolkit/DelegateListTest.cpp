/*
 * Checks that a handler list survives being changed by its own handlers, and that text templates
 * replace only the tokens they know. The list tests record calls in order and compare them after a
 * dispatch.
 */
#include <toolkit/DelegateList.h>
#include <toolkit/TextTemplate.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace toolkit;

TEST(DelegateList, HandlersMayRemoveThemselvesOrOthersAndAddDuringDispatch)
{
	DelegateList<int> list;
	std::vector<std::string> calls;
	DelegateList<int>::Id second = 0;
	DelegateList<int>::Id self = 0;
	// The lambda captures both ids by reference because add returns them only after the handler
	// has been built.
	self = list.add([&](int) {
		calls.push_back("first");
		list.remove(self);    // removes itself while running
		list.remove(second);  // and one that has not run yet
		list.add([&](int) { calls.push_back("added"); });
	});
	second = list.add([&](int) { calls.push_back("second"); });
	list.add([&](int) { calls.push_back("third"); });

	// A removed handler that has not run yet is skipped at once, while an added one waits for the
	// next dispatch.
	list.dispatch(1);
	EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
	calls.clear();
	list.dispatch(2);
	EXPECT_EQ(calls, (std::vector<std::string>{"third", "added"}));
}

TEST(DelegateList, ClearDuringDispatchStopsTheRest)
{
	DelegateList<> list;
	int calls = 0;
	list.add([&] {
		++calls;
		list.clear();
	});
	list.add([&] { ++calls; });
	list.dispatch();
	EXPECT_EQ(calls, 1);
	EXPECT_TRUE(list.empty());
}

TEST(TextTemplate, FillsOnlyTheLiteralTokens)
{
	struct Case {
		const char* text;
		std::vector<std::string> args;
		const char* expected;
	};
	const Case cases[] = {
		{"是否花费{0}个钻石解锁新的办公室工位", {"200"}, "是否花费200个钻石解锁新的办公室工位"},
		{"广告正在冷却中\n请{0}分:{1}秒后观看", {"2", "5"}, "广告正在冷却中\n请2分:5秒后观看"},
		{"{1}{0}{1}", {"a", "b"}, "bab"},
		// Format-engine syntax in data stays text; a value is never re-read as a format.
		{"{0:x} {0} %s {{0}}", {"{1}"}, "{0:x} {1} %s {{1}}"},
		{"{2} missing", {"a"}, "{2} missing"},
		{"{} {-1} {abc}", {"a"}, "{} {-1} {abc}"},
	};
	// Filling is a single pass: with "{1}" as the value, "{{0}}" becomes "{{1}}", since doubled
	// braces are no escape and inserted text is not scanned again.
	for (const Case& c : cases)
		EXPECT_EQ(TextTemplate::fill(c.text, c.args), c.expected) << c.text;

	// cur has a value, limit falls back to the default after its equals sign, and x has neither,
	// so its token stays.
	EXPECT_EQ(TextTemplate::fillNamed("{cur}/{limit=100} {x}", {{"cur", "7"}}), "7/100 {x}");
}
