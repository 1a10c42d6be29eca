#pragma once

// Turns a decoded save graph into JSON for people to read: every object with
// its id and full type name, each shared object printed once (in the order
// the file stores them) and referred to as {"$ref": id} everywhere else.
// Values written in place are printed inside their holder.

#include "nrbf/Graph.h"

#include <nlohmann/json.hpp>

class SaveDump {
public:
	static nlohmann::ordered_json toJson(const nrbf::Graph& graph);

private:
	explicit SaveDump(const nrbf::Graph& graph);

	nlohmann::ordered_json value(const nrbf::Value& v, bool boxed);
	nlohmann::ordered_json primitive(const nrbf::Value& v);
	nlohmann::ordered_json object(uint32_t index);
	nlohmann::ordered_json body(uint32_t index);

	const nrbf::Graph& graph_;
	std::vector<bool> seen_;
	std::vector<uint32_t> queue_;
};
