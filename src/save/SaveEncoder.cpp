/*
 * Gathers the records under one root object and has nrbf::Writer turn the finished graph into
 * bytes. A record that is both optional and omitted is passed over; each of the others pushes one
 * value, and those above the mark become the list in "saves". The builder is reset before every
 * build.
 */
#include "save/SaveEncoder.h"

#include "save/SaveCodec.h"

#include "nrbf/Writer.h"

namespace {

const NetType kRecord = NetType::gameClass(std::string(SaveCodec::kRecordInterface));
const NetType kSave = NetType::gameClass(std::string(SaveCodec::kRootClass));

} // namespace

std::optional<std::vector<uint8_t>> SaveEncoder::Encode(
	const std::vector<const ISaveConfig*>& records, const std::string& gameLibrary, std::string& error)
{
	if (!builder || builder->gameLibrary() != gameLibrary)
		builder.emplace(gameLibrary);
	GraphBuilder& b = *builder;
	b.reset();
	if (!b.declares(SaveCodec::kRootClass))
		b.declare(std::string(SaveCodec::kRootClass), {{"saves", NetType::listOf(kRecord)}});
	uint32_t root = b.begin(kSave);
	std::size_t mark = b.mark();
	for (const ISaveConfig* record : records)
		if (!(record->Optional() && record->Omitted()))
			b.push(record->Encode(b));
	nrbf::Value list = b.listFrom(kRecord, mark);
	b.finish(root, {list});
	const nrbf::Graph& graph = b.graph(nrbf::Value::object(root));
	// The builder is asked for its failure once, after all records, so nothing is written from a
	// failed graph.
	if (!b.ok()) {
		error = b.error();
		return std::nullopt;
	}
	nrbf::WriteResult written = nrbf::Writer::write(graph);
	if (!written.ok()) {
		error = written.error->message;
		return std::nullopt;
	}
	return std::move(written.bytes);
}
