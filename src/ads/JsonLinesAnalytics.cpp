/*
 * Writes analytics events as lines of JSON. The public calls go through append, which adds the
 * common fields, lets the caller's lambda add its own, and writes the line to a file opened for
 * that one event.
 */
#include "ads/JsonLinesAnalytics.h"

#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>

using nlohmann::json;

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path dataFolder, Clock clock)
	: path(std::move(dataFolder) / kFileName), clock(std::move(clock))
{
}

const std::filesystem::path& JsonLinesAnalytics::file() const
{
	return path;
}

template <class Fields>
void JsonLinesAnalytics::append(const char* event, Fields fields)
{
	json line = json::object();
	line["time"] = clock ? clock() : 0;
	line["event"] = event;
	// Left out while no account is set, so a start event sent before setAccount has no such field.
	if (!account.empty())
		line["account"] = account;
	fields(line);
	// Names come from our own tables, but a bad byte must cost the event its
	// text, not throw out of a fire-and-forget call.
	const std::string text = line.dump(-1, ' ', false, json::error_handler_t::replace);

	// Append mode keeps the lines of earlier sessions, and binary mode keeps the line end a bare
	// '\n' on Windows too.
	std::ofstream out(path, std::ios::app | std::ios::binary);
	out << text << '\n';
	// Pushes buffered text out now, so a write error shows in the stream state tested next.
	out.flush();
	// Logs the first failure alone; later events still try the file again.
	if (!out && !failureLogged) {
		failureLogged = true;
		platform::Log::warning("Analytics", "cannot append to the analytics file; events are dropped");
	}
}

void JsonLinesAnalytics::start(const std::string&, const std::string& channel)
{
	append("start", [&](json& line) { line["channel"] = channel; });
}

void JsonLinesAnalytics::setAccount(const std::string& newAccount)
{
	// Assigned before the append, so the account line already carries the new id.
	account = newAccount;
	append("account", [](json&) {});
}

void JsonLinesAnalytics::onReward(double amount, const std::string& source)
{
	append("reward", [&](json& line) {
		line["amount"] = amount;
		line["source"] = source;
	});
}

void JsonLinesAnalytics::onPurchase(const std::string& item, int quantity, double price)
{
	append("purchase", [&](json& line) {
		line["item"] = item;
		line["quantity"] = quantity;
		line["price"] = price;
	});
}
