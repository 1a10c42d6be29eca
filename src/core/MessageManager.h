#pragma once

// The game's one in-process event bus (second in the lifecycle list, so it
// exists before any InitLater registers): string key -> ordered chain of
// handlers. Send runs every handler of the key at once, in registration order,
// inside the sender's call; a key nobody listens to is dropped.
//
// A handler is an object and one of its methods:
//     bus->Register(MessageName::MSG_ADDITEM, this, &ItemManager::AddItemMessage);
// Identity is that pair, so registering it again moves it to the end of the
// chain instead of adding a second copy, and Remove finds it again; there is
// no way to register a lambda that would defeat this. Free functions are
// identified by their address.
//
// Send walks a copy of the chain: a handler added during a send first runs on
// the next send, one removed during a send still runs in this one. A handler
// that throws is logged and the send goes on with the next handler. The chain
// shares its handlers with the copies, and the copies' buffers are kept for
// the next sends, so a send (a dozen a second for the payouts alone) makes no
// allocation.

#include "core/GameSystem.h"
#include "core/MessageData.h"

#include "platform/OrderedMap.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

class MessageManager : public GameSystem {
public:
	using FreeHandler = void (*)(const MessageData* data);

	void Init() override;

	// The running game's bus, or null while no game runs. Every subsystem sends its broadcasts
	// through it; the game manager names it when it makes the managers and takes it back when
	// it goes, so no subsystem needs the game manager to find it.
	static MessageManager* Bus();
	static void UseAsBus(MessageManager* bus);

	// The bus.
	template <class T>
	void Register(std::string_view key, T* owner, void (T::*method)(const MessageData* data));
	void Register(std::string_view key, FreeHandler handler);
	template <class T>
	void Remove(std::string_view key, T* owner, void (T::*method)(const MessageData* data));
	void Remove(std::string_view key, FreeHandler handler);
	void Send(std::string_view key, const MessageData* data = nullptr);
	void Send(std::string_view key, const MessageData& data);
	void Clear();

	// For checks: whether the key has an entry (possibly with an empty chain).
	bool HasKey(std::string_view key) const;
	std::size_t HandlerCount(std::string_view key) const;

private:
	struct Handler {
		const void* owner = nullptr;
		std::type_index type = typeid(void);
		std::array<unsigned char, 2 * sizeof(void*)> method{};
		std::function<void(const MessageData*)> call;

		bool same(const Handler& other) const;
	};

	template <class T>
	static Handler MakeHandler(T* owner, void (T::*method)(const MessageData* data));
	void Add(std::string_view key, Handler handler);
	void Drop(std::string_view key, const Handler& handler);

	using Chain = std::vector<std::shared_ptr<const Handler>>;

private:
	inline static MessageManager* gameBus = nullptr;

	platform::OrderedMap<std::string, Chain> dictionaryMessage;
	// Buffers for the copies of the chains, one taken for each send running.
	std::vector<Chain> spareCopies;
};

template <class T>
MessageManager::Handler MessageManager::MakeHandler(T* owner, void (T::*method)(const MessageData* data))
{
	using Method = void (T::*)(const MessageData*);
	static_assert(sizeof(Method) <= sizeof(Handler::method), "member pointer larger than the identity buffer");
	Handler handler;
	handler.owner = owner;
	handler.type = typeid(Method);
	std::memcpy(handler.method.data(), &method, sizeof(Method));
	handler.call = [owner, method](const MessageData* data) { (owner->*method)(data); };
	return handler;
}

template <class T>
void MessageManager::Register(std::string_view key, T* owner, void (T::*method)(const MessageData* data))
{
	if (owner && method)
		Add(key, MakeHandler(owner, method));
}

template <class T>
void MessageManager::Remove(std::string_view key, T* owner, void (T::*method)(const MessageData* data))
{
	if (owner && method)
		Drop(key, MakeHandler(owner, method));
}
