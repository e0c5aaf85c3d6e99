// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_CLI_CLI_H
#define TKV_CLI_CLI_H

#include <wx/string.h>

#include <memory>
#include <string>
#include <vector>

// Each command gets the arguments after the program name and returns the
// exit status: 0 fine, 1 a file could not be read, 2 wrong usage, 3 a
// component cannot be computed (its faults go to standard error).
int RunReport(const std::vector<std::string>& args);
int RunRender(const std::vector<std::string>& args);
int RunPdf(const std::vector<std::string>& args);
int RunSweep(const std::vector<std::string>& args);
int RunBenchmark(const std::vector<std::string>& args);

int PrintUsage(bool error);

#endif
