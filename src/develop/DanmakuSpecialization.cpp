/*
 * Gives attributes 1 to 14 a grid of zeros each.
 */
#include "develop/DanmakuSpecialization.h"

DanmakuSpecialization::DanmakuSpecialization()
{
	for (int32_t attribute = 1; attribute <= 14; ++attribute)
		relativeVale.insert(attribute, Grid{});
}
