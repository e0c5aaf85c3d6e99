#include "cli/cli.h"

#include <wx/init.h>

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return PrintUsage(true);
    if (args[0] == "--help" || args[0] == "-h")
        return PrintUsage(false);
    if (args[0] == "--render")
        return RunRender(args);
    if (args[0] == "--sweep")
        return RunSweep(args);

    wxInitializer init;
    if (!init.IsOk())
        return 1;
    return RunReport(args);
}
