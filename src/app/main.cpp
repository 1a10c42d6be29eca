/*
 * Passes the arguments after the program name to AppMain and returns its status.
 */
#include "app/AppMain.h"

#include <iostream>

int main(int argc, char** argv)
{
	std::vector<std::string> arguments(argv + 1, argv + argc);
	return AppMain::Run(arguments, std::cout, std::cerr);
}
