/*
 * Storing a cell also sets its order, so position and depth change together; without an object the
 * logged name is empty.
 */
#include "ui/office/MapGObj.h"

#include "office/TileLayer.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"

void MapGObj::SetCell(const Cell& value)
{
	cell = value;
	SetSortingOrder(TileLayer::SortingOrder(value));
}

void MapGObj::SetSortingOrder(int32_t order)
{
	sortingOrder = order;
	platform::Log::info("Map", "{0}.order{1}", object() ? object()->name() : std::string(), order);
}
