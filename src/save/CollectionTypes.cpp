/*
 * Each look-up returns the stored set for an equal element, or key and value, and makes the set
 * only when none is stored yet.
 */
#include "save/CollectionTypes.h"

#include <utility>

const CollectionTypes::List& CollectionTypes::list(const NetType& element)
{
	if (const List* found = lists_.find(element))
		return *found;
	return lists_.insert(element, List{NetType::listOf(element), NetType::arrayOf(element)});
}

const CollectionTypes::Dictionary& CollectionTypes::dictionary(const NetType& key, const NetType& value)
{
	NetTypeMap<Dictionary>* byValue = dictionaries_.find(key);
	// Values are kept in one map per key, so an unseen key first gets an empty map.
	if (!byValue)
		byValue = &dictionaries_.insert(key, {});
	if (const Dictionary* found = byValue->find(value))
		return *found;
	NetType pair = NetType::pairOf(key, value);
	NetType pairs = NetType::arrayOf(pair);
	return byValue->insert(value, Dictionary{NetType::dictionaryOf(key, value), NetType::comparerOf(key),
		std::move(pair), std::move(pairs)});
}

void CollectionTypes::clear()
{
	lists_.clear();
	dictionaries_.clear();
}
