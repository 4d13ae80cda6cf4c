// QZTRUN.exe: the report runtime that the program's report commands start.
#include "qztrun/run.h"

#include <iostream>

int main(int argc, char** argv) { return qztrun::Run(argc, argv, std::cout, std::cerr); }
