// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/cli.h"
#include "cli/stdoutguard.h"

#include "calc/simsweep.h"
#include "model/component.h"
#include "model/componentfile.h"
#include "model/numtext.h"
#include "model/plausibility.h"

#include <wx/init.h>

#include <iostream>
#include <string>
#include <vector>

namespace {

// Far beyond any climate, and small enough that a step of 1 K or 1 % is
// never lost in the double arithmetic: such a sweep would run for ever.
constexpr long kMaxSweepValue = 1000000;

// Steps of one run: far more than any study needs.
constexpr long long kMaxSweepSteps = 10000000;

std::string Trim(const std::string& s)
{
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// A plain decimal number: sign, digits, optionally a point and more digits.
// The toolbar reads it as a whole number, so "2.5" counts as 2.
bool IsPlainNumber(const std::string& s)
{
    static const TNumberSyntax kPlain{".", true, false, TNumberSyntax::NoExponent};
    return !s.empty() && ScanNumber(s, 0, kPlain, nullptr) == s.size();
}

// Splits "a,b,c" into exactly count plain numbers.
bool SplitNumbers(const std::string& text, size_t count, std::vector<std::string>* out)
{
    out->clear();
    size_t from = 0;
    for (;;) {
        const size_t comma = text.find(',', from);
        const std::string item =
            Trim(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (!IsPlainNumber(item))
            return false;
        out->push_back(item);
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    return out->size() == count;
}

struct SweepOptions
{
    std::string file;
    TSimParams params;
};

// Reads "--name VALUE" or "--name=VALUE"; false on a malformed command line.
bool ParseOptions(const std::vector<std::string>& args, SweepOptions* opt)
{
    bool haveFile = false;
    for (size_t i = 1; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool hasValue = false;
        const size_t eq = name.find('=');
        if (name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            hasValue = true;
        }
        if (name == "--start" || name == "--step" || name == "--limit") {
            if (!hasValue) {
                if (i + 1 >= args.size())
                    return false;
                value = args[++i];
            }
            // Read as the toolbar reads its fields: whole numbers.
            const bool step = name == "--step";
            const int first = step ? 4 : name == "--limit" ? 6 : 0;
            std::vector<std::string> v;
            if (!SplitNumbers(value, step ? 2 : 4, &v))
                return false;
            for (size_t k = 0; k < v.size(); ++k)
                opt->params.At(first + static_cast<int>(k)) =
                    ParseLongPrefix(wxString::FromUTF8(v[k].c_str()));
            continue;
        }
        if (hasValue || (name.size() > 1 && name[0] == '-') || haveFile)
            return false;
        opt->file = name;
        haveFile = true;
    }
    return haveFile;
}

std::string StepLine(const std::string& label, bool reported, const wxString& log)
{
    return label + (reported ? " * " : "   ") + ToUtf8(log) + "\n";
}

} // namespace

int RunSweep(const std::vector<std::string>& args)
{
    SweepOptions opt;
    if (!ParseOptions(args, &opt))
        return PrintUsage(true);

    const TSimParams& w = opt.params;
    // With such steps the toolbar's run never ends; here they are refused.
    if (w.stepT <= 0 || w.stepF <= 0) {
        std::cerr << CFormatStd("tkv-calc: --step: die Schrittweiten müssen größer als 0 "
                                "sein (dT = %ld, dF = %ld)\n",
                                w.stepT, w.stepF);
        return 2;
    }
    for (int i = 0; i < TSimParams::kCount; ++i) {
        const long v = w.At(i);
        if (v < -kMaxSweepValue || v > kMaxSweepValue) {
            std::cerr << CFormatStd("tkv-calc: --start, --step, --limit: nur Werte von %ld "
                                    "bis %ld\n",
                                    -kMaxSweepValue, kMaxSweepValue);
            return 2;
        }
    }

    // Counted before the first step: a run that cannot end in reasonable
    // time (or output) is a usage error like a bad step.
    if (TSimSweep::CountSteps(w, kMaxSweepSteps) > kMaxSweepSteps) {
        std::cerr << CFormatStd("tkv-calc: --sweep: mehr als %lld Schritte mit Start Ti=%ld, "
                                "Ta=%ld, rFi=%ld, rFa=%ld, Schritt dT=%ld, dF=%ld, Grenzwerte "
                                "Ti=%ld, Ta=%ld, rFi=%ld, rFa=%ld; bitte die Bereiche "
                                "verkleinern oder die Schrittweiten vergrößern\n",
                                kMaxSweepSteps, w.startTi, w.startTa, w.startRFi, w.startRFa,
                                w.stepT, w.stepF, w.limitTi, w.limitTa, w.limitRFi, w.limitRFa);
        return 2;
    }

    wxInitializer init;
    if (!init.IsOk())
        return 1;

    std::string error;
    std::unique_ptr<TComponent> c = LoadComponentFile(opt.file, &error);
    if (!c) {
        std::cerr << "tkv-calc: " << opt.file << ": " << error << "\n";
        return 1;
    }

    // Layers that cannot be computed give no sweep; the climate is the
    // sweep's own.
    bool faulty = false;
    for (const TPlausibilityFault& f : CheckComponent(*c)) {
        if (f.layer < 0)
            continue;
        std::cerr << "tkv-calc: " << opt.file << ": " << ToUtf8(f.text) << "\n";
        faulty = true;
    }
    if (faulty)
        return 3;

    std::cout << "Datei: " << opt.file << "\n";
    std::cout << CFormatStd("Simulation: Start Ti=%ld °C, Ta=%ld °C, rFi=%ld %%, rFa=%ld %%; "
                            "Schritt dT=%ld K, dF=%ld %%; "
                            "Grenzwerte Ti=%ld °C, Ta=%ld °C, rFi=%ld %%, rFa=%ld %%\n",
                            w.startTi, w.startTa, w.startRFi, w.startRFa, w.stepT, w.stepF,
                            w.limitTi, w.limitTa, w.limitRFi, w.limitRFa);

    // As the frame's timer drives it, except that a condensation report does
    // not wait for the user.
    TSimSweep sweep;
    wxString log;
    bool reported = false;
    sweep.Step(TSimSweep::ModeStart, *c, opt.params, false, &log, &reported);
    long steps = 0, reports = 0;
    for (;;) {
        if (!StdoutOk())
            return 1;
        log.clear();
        if (!sweep.Step(TSimSweep::ModeStep, *c, opt.params, false, &log, &reported))
            break;
        ++steps;
        reports += reported;
        std::cout << StepLine(CFormatStd("%5ld", steps), reported, log);
    }
    log.clear();
    sweep.Step(TSimSweep::ModeFinish, *c, opt.params, false, &log, &reported);
    if (!log.empty()) {
        reports += reported;
        std::cout << StepLine(" Ende", reported, log);
    } else if (steps == 0) {
        std::cout << "Keine Simulation: das Bauteil hat keine Umgebungsbedingungen oder "
                     "keine Schichten.\n";
    }
    std::cout << CFormatStd("Schritte: %ld, Tauwasser gemeldet: %ld\n", steps, reports);
    return 0;
}
