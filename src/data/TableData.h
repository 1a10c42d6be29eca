#pragma once

// The common half of the 24 table loaders: the single instance, the raw rows of
// the loader's table asset, and the finished dictionary id -> record in asset
// order (`dic`), which stays readable here for the manager that owns it. A
// loader derives from this and writes only its `Init`.

#include "data/DataConfig.h"
#include "data/IDataConfig.h"

#include "platform/OrderedMap.h"

template <class Derived, class Row, class Info>
class TableData : public IDataConfig {
public:
	static Derived& Instance();

	std::string_view AssetName() const override;
	void LoadTable(const std::filesystem::path& folder, LoadReport& report) override;
	std::size_t Count() const override;

	static DataConfig<Row>& Config();

public:
	platform::OrderedMap<int32_t, Info> dic;
};

template <class Derived, class Row, class Info>
Derived& TableData<Derived, Row, Info>::Instance()
{
	static Derived instance;
	return instance;
}

template <class Derived, class Row, class Info>
std::string_view TableData<Derived, Row, Info>::AssetName() const
{
	return Row::kAsset;
}

template <class Derived, class Row, class Info>
void TableData<Derived, Row, Info>::LoadTable(const std::filesystem::path& folder, LoadReport& report)
{
	dic.clear();
	Config().Load(folder, report);
}

template <class Derived, class Row, class Info>
std::size_t TableData<Derived, Row, Info>::Count() const
{
	return dic.size();
}

template <class Derived, class Row, class Info>
DataConfig<Row>& TableData<Derived, Row, Info>::Config()
{
	return DataConfig<Row>::Instance();
}
