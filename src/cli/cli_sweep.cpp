#include "cli/cli.h"

#include <iostream>

int RunSweep(const std::vector<std::string>&)
{
    std::cerr << "tkv-calc: --sweep is not available yet\n";
    return 2;
}
