/*
 * Turns a stream into a full set of records or into one error, with no partial result. Decoding
 * narrows step by step: the stream, the root and its list, the match of stored entries to
 * factories, then the checks on the filled records. The result holds one record per factory in
 * factory order, whether or not the file had it. Encoding is passed on to a fresh encoder.
 */
#include "save/SaveCodec.h"

#include "save/SaveEncoder.h"

#include "nrbf/Reader.h"
#include "nrbf/TypeName.h"

namespace {

const NetType kRecord = NetType::gameClass(std::string(SaveCodec::kRecordInterface));
const NetType kSave = NetType::gameClass(std::string(SaveCodec::kRootClass));

// Whether a stored record is of the class an optional record expects, so a
// file that lacks it goes on with the next one.
bool holdsClass(const nrbf::Value& v, const nrbf::Graph& graph, const GraphReader& reader, const std::string& name)
{
	// A null, a reference outside the graph or an object that is not a class instance answers
	// false, so the optional record counts as absent.
	if (!v.isObject() || v.index() >= graph.objects.size() || graph.objects[v.index()].kind != nrbf::ObjectKind::Class)
		return false;
	std::optional<nrbf::TypeName> stored = nrbf::TypeName::parse(reader.className(v.index()));
	return stored && stored->name == name;
}

} // namespace

std::optional<std::vector<uint8_t>> SaveCodec::Encode(
	const std::vector<const ISaveConfig*>& records, const std::string& gameLibrary, std::string& error)
{
	return SaveEncoder().Encode(records, gameLibrary, error);
}

std::optional<std::vector<std::unique_ptr<ISaveConfig>>> SaveCodec::Decode(
	std::span<const uint8_t> bytes, const std::vector<Factory>& factories, std::string& error,
	std::vector<std::string>* repairs)
{
	nrbf::ReadResult decoded = nrbf::Reader::read(bytes);
	if (!decoded.ok()) {
		error = "not a readable save (byte " + std::to_string(decoded.error->offset) + ": " + decoded.error->message + ")";
		return std::nullopt;
	}
	const nrbf::Graph& graph = decoded.graph;
	GraphReader reader(graph);
	std::optional<uint32_t> root = reader.object(nrbf::Value::object(graph.root), kSave, "the root");
	std::optional<std::vector<nrbf::Value>> saves;
	if (root)
		saves = reader.list(reader.member(*root, "saves"), kRecord, "Save.saves");
	else if (reader.ok())
		reader.fail("the root is null");
	if (!reader.ok()) {
		error = reader.error();
		return std::nullopt;
	}
	if (!saves) {
		error = "Save.saves: holds null";
		return std::nullopt;
	}
	// The records every file has come first, in order; records added later
	// follow them, and a file written before one was added simply lacks it.
	std::size_t required = 0;
	// Each factory builds a throwaway record just to ask whether it is optional. With 11 factories
	// of which 2 are optional, lists of 9 to 11 entries pass the check below.
	for (const Factory& factory : factories)
		required += factory()->Optional() ? 0 : 1;
	if (saves->size() < required || saves->size() > factories.size()) {
		error = "Save.saves: " + std::to_string(saves->size()) + " records, not " + std::to_string(required);
		return std::nullopt;
	}
	std::vector<std::unique_ptr<ISaveConfig>> records;
	std::size_t at = 0;
	// `i` walks the factories and `at` the stored entries. With A required, B and C optional and a
	// file holding A and C, B finds C at entry 1 and leaves `at` there, so C then matches it.
	for (std::size_t i = 0; i < factories.size(); ++i) {
		std::unique_ptr<ISaveConfig> record = factories[i]();
		std::string expected(record->ClassName());
		std::string where = "Save.saves[" + std::to_string(at) + "]";
		const bool stored = at < saves->size() && (!record->Optional() || holdsClass((*saves)[at], graph, reader, expected));
		if (!stored) {
			if (!record->Optional()) {
				error = "Save.saves: " + std::to_string(saves->size()) + " records, not " + std::to_string(factories.size());
				return std::nullopt;
			}
			// An absent record is handed out as its factory made it, without MarkStored, and still
			// goes through the checks below.
			records.push_back(std::move(record));
			continue;
		}
		std::optional<uint32_t> object = reader.object((*saves)[at], NetType::gameClass(expected), where);
		++at;
		if (!object) {
			error = reader.ok() ? where + ": holds null, not " + expected : reader.error();
			return std::nullopt;
		}
		record->Decode(reader, *object);
		if (!reader.ok()) {
			error = reader.error();
			return std::nullopt;
		}
		record->MarkStored();
		records.push_back(std::move(record));
	}
	// Catches an entry no factory took: a file with A and an unknown X passes the size check when
	// B is optional, but `at` stops at 1 of 2.
	if (at != saves->size()) {
		error = "Save.saves: " + std::to_string(saves->size()) + " records, not " + std::to_string(at)
			+ " (a record this game does not know)";
		return std::nullopt;
	}
	for (const auto& record : records) {
		std::string problem = record->Validate();
		if (!problem.empty()) {
			error = std::string(record->ClassName()) + ": " + problem;
			return std::nullopt;
		}
	}
	std::vector<ISaveConfig*> mutableView;
	for (const auto& record : records)
		mutableView.push_back(record.get());
	// Mend can change other records through the view, so all mending ends before the first
	// CrossCheck. It runs even when the caller passes no `repairs` and the notes are dropped.
	for (const auto& record : records) {
		for (std::string& note : record->Mend(mutableView))
			if (repairs)
				repairs->push_back(std::string(record->ClassName()) + ": " + note);
	}
	std::vector<const ISaveConfig*> view;
	for (const auto& record : records)
		view.push_back(record.get());
	for (const auto& record : records) {
		std::string problem = record->CrossCheck(view);
		if (!problem.empty()) {
			error = std::string(record->ClassName()) + ": " + problem;
			return std::nullopt;
		}
	}
	return records;
}
