#include "cli/cli.h"

#include <iostream>

int RunRender(const std::vector<std::string>&)
{
    std::cerr << "tkv-calc: --render is not available yet\n";
    return 2;
}
