// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_FORMAT_REPORT_H
#define TKV_FORMAT_REPORT_H

#include <string>

class TComponent;
struct TResults;

// The text report of one component (UTF-8, lines ended by "\n"): the file,
// the inputs, the graphical method's results and the moisture proof.
// faulty: the component cannot be computed; then only the inputs and a
// note stand there.
std::string ComponentReport(const std::string& file, const TComponent& component,
                            const TResults& results, bool faulty);

#endif
