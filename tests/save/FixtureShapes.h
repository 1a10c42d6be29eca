#pragma once

// C++ stand-ins for the classes the codec's serializer fixtures hold (rows,
// cells, units with a base class, records under a root list, dictionaries of
// every save shape), with their stored shapes written through GraphBuilder
// and read through GraphReader. A fixture that reads into these and writes
// back byte for byte shows the mapping keeps every shape the save relies on.

#include "save/DictionaryShape.h"
#include "save/GraphBuilder.h"
#include "save/GraphReader.h"
#include "save/ListShape.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fixture {

template <class T>
struct List {
	std::vector<T> items;
	ListShape shape;
};

template <class K, class V>
struct Dict {
	std::vector<std::pair<K, V>> pairs;
	DictionaryShape shape;
};

template <class T>
struct Grid {
	std::vector<int32_t> lengths;
	std::vector<T> cells;
};

struct Cell {
	int32_t x = 0;
	float y = 0;
	std::optional<std::string> label;
};

struct Row {
	int32_t id = 0;
	std::optional<std::string> name;
	std::optional<std::vector<int32_t>> cost;
	int32_t kind = 0;
};

struct Unit {
	int32_t id = 0;
	Row* info = nullptr;
	Cell cell;
	std::optional<std::string> title;
	std::optional<Grid<int32_t>> reward;
	std::optional<std::vector<int32_t>> kinds;
	bool alive = false;
	int64_t big = 0;
	std::optional<List<Unit*>> friends;
	// Base class.
	int32_t baseKind = 0;
	int32_t state = 0;
};

struct Lists {
	List<Row*> rows;
	List<Cell> cells;
	List<int32_t> kinds;
	List<std::optional<std::string>> strings;
	List<std::optional<std::vector<int32_t>>> intArrays;
	List<Unit*> empty;
	List<int32_t> ints;
};

struct Dicts {
	Dict<int32_t, Row*> never, filled, cleared;
	Dict<int32_t, float> byKind, byKindNever, byKindCleared;
	Dict<int32_t, std::optional<Grid<float>>> grids;
	Dict<int32_t, Unit*> slots;
	Dict<int32_t, std::optional<List<Row*>>> chapters;
};

struct RecordA {
	Dict<int32_t, Unit*> units;
	List<Unit*> working;
	int32_t count = 0;
};

struct RecordB {
	Dict<int32_t, Unit*> slots;
	Unit* boss = nullptr;
	std::optional<std::vector<Cell>> cells;
	bool flag = false;
};

// The root of "save-small.bin": a list of records of two classes.
struct Root {
	List<std::pair<RecordA*, RecordB*>> saves;
};

// Every object made while reading, and which of the fixtures was read.
struct Model {
	std::deque<Row> rows;
	std::deque<Unit> units;
	std::deque<RecordA> recordsA;
	std::deque<RecordB> recordsB;
	std::optional<Lists> lists;
	std::optional<Dicts> dicts;
	std::optional<Root> root;
	Unit* unit = nullptr;
	// "shared.bin": object[] { unit, unit, unit, Unit[] }.
	std::vector<Unit*> holder;
	std::vector<Unit*> holderArray;
};

// Reads a fixture's graph into the model; false with the reader's error.
bool read(const nrbf::Graph& graph, Model& model, std::string& error);
// Builds the graph back from the model.
nrbf::Graph write(const Model& model, std::string& error);

} // namespace fixture
