// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_TESTS_TOOLRUN_H
#define TKV_TESTS_TOOLRUN_H

#include <sys/wait.h>

#include <cstdio>
#include <string>

// An outside tool (pdfinfo, pdftotext, convert, ...) run through the shell:
// what it wrote to standard output and its exit status (-1: did not end
// normally or could not start).
struct TToolRun
{
    int status = -1;
    std::string out;
};

inline TToolRun RunTool(const std::string& command)
{
    TToolRun run;
    FILE* p = popen(command.c_str(), "r");
    if (!p)
        return run;
    char buf[4096];
    size_t n = 0;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        run.out.append(buf, n);
    const int raw = pclose(p);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

#endif
