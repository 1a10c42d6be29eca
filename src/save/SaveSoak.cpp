/*
 * Asks for a save on every frame once the save center reports itself loaded, and prints lines that
 * a test outside the process can compare with a later start. Install resets the shared static
 * counter, registers the record and adds the component that runs onFrame. From then on the counter
 * goes round: Read puts the loaded value into it, onFrame raises it, and Write copies it into a
 * record whose payload is computed from it again.
 */
#include "save/SaveSoak.h"

#include "save/SaveCenter.h"

#include "platform/SceneObject.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The mask keeps the low 31 bits, so no number is negative: counter 1 gives 506952113 for i = 0
// and 506992616 for i = 1.
int32_t payloadAt(int64_t counter, int32_t i)
{
	return static_cast<int32_t>((counter * 2654435761LL + i * 40503LL) & 0x7FFFFFFF);
}

// The soak's record: the counter and a payload that can only belong to it.
class SoakSave : public ISaveConfig {
public:
	std::string_view ClassName() const override { return "SoakSave"; }
	void Write() override { counter = SaveSoak::counter; }
	void Read() override { SaveSoak::counter = counter; }
	nrbf::Value Encode(GraphBuilder& builder) const override;
	void Decode(GraphReader& reader, uint32_t object) override;
	std::string Validate() const override;

private:
	int64_t counter = 0;
	std::vector<int32_t> payload;
};

// The numbers come from the counter, not from the payload field, which only Decode fills.
nrbf::Value SoakSave::Encode(GraphBuilder& builder) const
{
	builder.declare("SoakSave", {{"counter", NetType::int64()}, {"payload", NetType::listOf(NetType::int32())}});
	uint32_t o = builder.begin(NetType::gameClass("SoakSave"), this);
	std::vector<nrbf::Value> items;
	for (int32_t i = 0; i < SaveSoak::kPayload; ++i)
		items.push_back(nrbf::Value::int32(payloadAt(counter, i)));
	builder.finish(o, {nrbf::Value::int64(counter), builder.list(NetType::int32(), std::move(items))});
	return nrbf::Value::object(o);
}

void SoakSave::Decode(GraphReader& reader, uint32_t object)
{
	counter = reader.int64(object, "counter");
	payload.clear();
	if (auto items = reader.list(reader.member(object, "payload"), NetType::int32(), "SoakSave.payload"))
		for (const nrbf::Value& v : *items)
			payload.push_back(reader.asInt32(v, "SoakSave.payload"));
}

std::string SoakSave::Validate() const
{
	if (counter < 0)
		return "a negative counter";
	// This has to precede the loop, which reads kPayload entries; a payload that Decode could not
	// read as a list is empty and is refused here.
	if (payload.size() != static_cast<std::size_t>(SaveSoak::kPayload))
		return "a payload of " + std::to_string(payload.size()) + " numbers";
	for (int32_t i = 0; i < SaveSoak::kPayload; ++i)
		if (payload[static_cast<std::size_t>(i)] != payloadAt(counter, i))
			return "a payload that is not the counter's";
	return {};
}

void say(const std::string& line)
{
	std::fputs((line + "\n").c_str(), stdout);
	// A killed process loses whatever is still buffered, so each line is flushed at once.
	std::fflush(stdout);
}

} // namespace

bool SaveSoak::Enabled()
{
#ifdef AGENCY_RELEASE
	return false;
#else
	const char* value = std::getenv(kSwitch);
	return value && std::string(value) == "1";
#endif
}

bool SaveSoak::FailWrites()
{
#ifdef AGENCY_RELEASE
	return false;
#else
	const char* value = std::getenv(kFailSwitch);
	return value && std::string(value) == "1";
#endif
}

void SaveSoak::Install(SaveCenter& center)
{
	counter = 0;
	center.Register([] { return std::make_unique<SoakSave>(); });
	center.SetWrittenHook([](int64_t mark) { say("saved " + std::to_string(mark)); });
	center.engine().create("SaveSoak")->add<SaveSoak>();
}

void SaveSoak::onFrame()
{
	SaveCenter* center = SaveCenter::Existing();
	if (!center || !center->IsLoaded())
		return;
	if (!announced) {
		announced = true;
		const char* from = center->LoadedFrom() == SaveCenter::LoadSource::File     ? "file"
		                   : center->LoadedFrom() == SaveCenter::LoadSource::Backup ? "backup"
		                                                                            : "fresh";
		say("loaded " + std::to_string(counter) + " from " + from);
		if (center->Notice())
			say("notice " + center->Notice()->reason);
	}
	// Raised after the announcement: a start that loaded 41 prints 41, then asks for a save marked
	// 42.
	++counter;
	center->SetSnapshotMark(counter);
	center->SaveGame();
}
