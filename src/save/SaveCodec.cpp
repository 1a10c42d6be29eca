#include "save/SaveCodec.h"

#include "save/SaveEncoder.h"

#include "nrbf/Reader.h"

namespace {

const NetType kRecord = NetType::gameClass(std::string(SaveCodec::kRecordInterface));
const NetType kSave = NetType::gameClass(std::string(SaveCodec::kRootClass));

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
	if (saves->size() != factories.size()) {
		error = "Save.saves: " + std::to_string(saves->size()) + " records, not " + std::to_string(factories.size());
		return std::nullopt;
	}

	std::vector<std::unique_ptr<ISaveConfig>> records;
	for (std::size_t i = 0; i < factories.size(); ++i) {
		std::unique_ptr<ISaveConfig> record = factories[i]();
		std::string expected(record->ClassName());
		std::string where = "Save.saves[" + std::to_string(i) + "]";
		std::optional<uint32_t> object = reader.object((*saves)[i], NetType::gameClass(expected), where);
		if (!object) {
			error = reader.ok() ? where + ": holds null, not " + expected : reader.error();
			return std::nullopt;
		}
		record->Decode(reader, *object);
		if (!reader.ok()) {
			error = reader.error();
			return std::nullopt;
		}
		records.push_back(std::move(record));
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
