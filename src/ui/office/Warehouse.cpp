/*
 * Tests a cell against the top zone and two side columns, on z 0 only.
 */
#include "ui/office/Warehouse.h"

bool Warehouse::IsRecycle(const Cell& cell)
{
	if (cell.z != 0)
		return false;
	const bool top = cell.x >= -2 && cell.x <= 2 && cell.y >= 6 && cell.y <= 14;
	const bool side = (cell.x == -3 || cell.x == 3) && cell.y >= -3 && cell.y <= 5;
	return top || side;
}
