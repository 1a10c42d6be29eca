/*
 * Keeps a chain of handlers per key and calls them synchronously from Send. Register and Remove
 * both build a Handler, and Add and Drop compare it with the chain through same. The bus pointer
 * is only stored, not owned, so whoever names a bus must reset it before that manager goes.
 */
#include "core/MessageManager.h"

#include "platform/Log.h"

#include <algorithm>

void MessageManager::Init()
{
	dictionaryMessage.clear();
}

MessageManager* MessageManager::Bus()
{
	return gameBus;
}

void MessageManager::UseAsBus(MessageManager* bus)
{
	gameBus = bus;
}

void MessageManager::Register(std::string_view key, FreeHandler handler)
{
	if (!handler)
		return;
	Handler entry;
	entry.type = typeid(FreeHandler);
	// A std::function cannot be compared, so the pointer's bytes serve as the identity. The owner
	// stays null for free functions.
	std::memcpy(entry.method.data(), &handler, sizeof(FreeHandler));
	entry.call = handler;
	Add(key, std::move(entry));
}

void MessageManager::Remove(std::string_view key, FreeHandler handler)
{
	if (!handler)
		return;
	// Only the identity fields are filled; call stays empty because same ignores it.
	Handler entry;
	entry.type = typeid(FreeHandler);
	std::memcpy(entry.method.data(), &handler, sizeof(FreeHandler));
	Drop(key, entry);
}

void MessageManager::Send(std::string_view key, const MessageData* data)
{
	const auto* chain = dictionaryMessage.find(std::string(key));
	if (!chain || chain->empty())
		return;
	// The copy is what makes registrations and removals during the send wait
	// for the next send.
	Chain handlers;
	// A handler may send again, so each running send takes its own buffer; nested sends add more,
	// which are reused afterwards.
	if (!spareCopies.empty()) {
		handlers = std::move(spareCopies.back());
		spareCopies.pop_back();
	}
	handlers.assign(chain->begin(), chain->end());
	for (const std::shared_ptr<const Handler>& handler : handlers) {
		try {
			handler->call(data);
		} catch (const std::exception& exception) {
			platform::Log::error("Message", "handler of {0} failed: {1}", key, exception.what());
		} catch (...) {
			platform::Log::error("Message", "handler of {0} failed", key);
		}
	}
	// Drops the shared handlers but keeps the capacity, so a spare buffer does not keep removed
	// handlers alive.
	handlers.clear();
	spareCopies.push_back(std::move(handlers));
}

void MessageManager::Send(std::string_view key, const MessageData& data)
{
	Send(key, &data);
}

void MessageManager::Clear()
{
	dictionaryMessage.clear();
}

bool MessageManager::HasKey(std::string_view key) const
{
	return dictionaryMessage.contains(std::string(key));
}

std::size_t MessageManager::HandlerCount(std::string_view key) const
{
	const auto* chain = dictionaryMessage.find(std::string(key));
	return chain ? chain->size() : 0;
}

// The type is compared too, because pointers to methods of different types could hold equal bytes.
bool MessageManager::Handler::same(const Handler& other) const
{
	return owner == other.owner && type == other.type && method == other.method;
}

void MessageManager::Add(std::string_view key, Handler handler)
{
	auto& chain = dictionaryMessage[std::string(key)];
	// Erasing before appending keeps one copy per handler and moves a repeated registration to the
	// end.
	std::erase_if(chain, [&](const auto& existing) { return existing->same(handler); });
	chain.push_back(std::make_shared<const Handler>(std::move(handler)));
}

void MessageManager::Drop(std::string_view key, const Handler& handler)
{
	auto* chain = dictionaryMessage.find(std::string(key));
	if (!chain || chain->empty())
		return;
	// The key stays even when its chain becomes empty, so HasKey can be true while HandlerCount is
	// 0.
	std::erase_if(*chain, [&](const auto& existing) { return existing->same(handler); });
}
