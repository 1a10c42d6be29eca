#pragma once

// The runtime types a generic collection of a given element, or key and value,
// brings with it: a list's own type and its item array, a dictionary's type,
// its comparer, its pair and its pair array. The builder writes them and the
// reader matches against them; both make each set once and keep it, since the
// records ask for the same few collections on every save and load.

#include "save/NetType.h"
#include "save/NetTypeMap.h"

class CollectionTypes {
public:
	struct List {
		NetType list;
		NetType items;
	};
	struct Dictionary {
		NetType dictionary;
		NetType comparer;
		NetType pair;
		NetType pairs;
	};

	const List& list(const NetType& element);
	const Dictionary& dictionary(const NetType& key, const NetType& value);
	void clear();

private:
	NetTypeMap<List> lists_;
	NetTypeMap<NetTypeMap<Dictionary>> dictionaries_;
};
