// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/cli.h"
#include "cli/stdoutguard.h"

#include <wx/debug.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

namespace {

// A failed check inside the library ends the run with a message instead of
// waiting on a dialog or going on with broken state.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    std::cout.flush();
    std::cerr << "tkv-calc: interner Fehler in " << file.utf8_str() << ":" << line << " ("
              << func.utf8_str() << "): " << cond.utf8_str();
    if (!msg.empty())
        std::cerr << ": " << msg.utf8_str();
    std::cerr << std::endl;
    std::_Exit(1);
}

int Run(const std::vector<std::string>& args)
{
    if (args.empty())
        return PrintUsage(true);
    if (args[0] == "--help" || args[0] == "-h")
        return PrintUsage(false);
    wxInitializer init;
    if (!init.IsOk())
        return 1;
    if (args[0] == "--render")
        return RunRender(args);
    if (args[0] == "--pdf")
        return RunPdf(args);
    if (args[0] == "--sweep")
        return RunSweep(args);
    if (args[0] == "--benchmark")
        return RunBenchmark(args);
    return RunReport(args);
}

} // namespace

int main(int argc, char** argv)
{
    GuardStandardStreams();
    wxSetAssertHandler(FailOnAssert);
    int status = 1;
    try {
        status = Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::bad_alloc&) {
        std::cout.flush();
        std::cerr << "tkv-calc: zu wenig Speicher, abgebrochen" << std::endl;
    } catch (const std::exception& e) {
        std::cout.flush();
        std::cerr << "tkv-calc: interner Fehler, abgebrochen: " << e.what() << std::endl;
    }
    return StdoutFinish(status);
}
