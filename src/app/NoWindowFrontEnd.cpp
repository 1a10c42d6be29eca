#include "app/WindowFrontEnd.h"

// Built only when no window front end is linked in.
#ifndef AGENCY_WINDOW_FRONTEND
std::unique_ptr<WindowFrontEnd> CreateWindowFrontEnd()
{
	return nullptr;
}
#endif
