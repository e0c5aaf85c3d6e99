// SPDX-License-Identifier: GPL-3.0-or-later

#include "format/dynamicreport.h"

#include "calc/dynamic.h"
#include "model/numtext.h"

namespace {

wxString U8(const char* s)
{
    return wxString::FromUTF8(s);
}

// A delay beyond the period is shown as it is, with its whole periods, and
// says so.
wxString Delay(double hours, double periodH)
{
    wxString s = CFormat("%0.1f h", hours);
    if (hours > periodH)
        s += U8(" (mehr als eine Periode)");
    return s;
}

wxString Equivalent(const TDynamicResult& r)
{
    if (r.equivalentLayers.empty())
        return wxString();
    wxString list;
    for (size_t i = 0; i < r.equivalentLayers.size(); ++i)
        list += (i ? ", " : "") + CFormat("%d", r.equivalentLayers[i] + 1);
    return (r.equivalentLayers.size() == 1 ? U8("Schicht ") : U8("Schichten ")) + list +
           U8(" als gleichwertige Schicht (λ und ρc nach Flächenanteilen gemittelt)");
}

} // namespace

wxString DynamicTitle(const TDynamicResult& r)
{
    return CFormat("Sommer: DIN EN ISO 13786, Periode %g h", r.periodH);
}

const char* DynamicReadingKey()
{
    return "adiabatic inner surface";
}

std::vector<wxString> DynamicPageLines(const TDynamicResult& r)
{
    std::vector<wxString> lines;
    if (!r.computed) {
        if (!r.fault.empty())
            lines.push_back(r.fault);
        return lines;
    }
    lines.push_back(CFormat("Abminderungsfaktor f = %0.3f", r.decrement));
    lines.push_back(U8("Periodischer Wärmedurchgangskoeffizient |Y12| = ") +
                    CFormat("%0.3f", std::abs(r.y12)) + U8(" W/(m²K), Zeitverschiebung ") +
                    Delay(r.y12DelayH, r.periodH));
    lines.push_back(U8("Flächenbezogene Wärmekapazität innen κ1 = ") + CFormat("%0.1f", r.kappa1) +
                    U8(" kJ/(m²K), außen κ2 = ") + CFormat("%0.1f", r.kappa2) + U8(" kJ/(m²K)"));
    lines.push_back(CFormat("TAV = %0.3f, Phasenverschiebung ", r.tav) +
                    Delay(r.phaseShiftH, r.periodH) + U8(" (Innenoberfläche adiabat)"));
    const wxString eq = Equivalent(r);
    if (!eq.empty())
        lines.push_back(eq);
    return lines;
}

std::vector<wxString> DynamicReportLines(const TDynamicResult& r)
{
    if (!r.computed)
        return DynamicPageLines(r);
    std::vector<wxString> lines;
    lines.push_back(CFormat("Rsi = %g, Rse = %g m", r.rsi, r.rse) +
                    U8("²K/W (DIN EN ISO 6946), U = ") + CFormat("%0.3f", r.uValue) +
                    U8(" W/(m²K)"));
    for (const wxString& l : DynamicPageLines(r))
        lines.push_back(l);
    lines.push_back(U8("Wärmeadmittanz innen |Y11| = ") + CFormat("%0.2f", std::abs(r.y11)) +
                    U8(" W/(m²K), Zeitverschiebung ") + CFormat("%0.1f h", r.y11ShiftH));
    lines.push_back(U8("Wärmeadmittanz außen |Y22| = ") + CFormat("%0.2f", std::abs(r.y22)) +
                    U8(" W/(m²K), Zeitverschiebung ") + CFormat("%0.1f h", r.y22ShiftH));
    wxString depths = U8("Periodische Eindringtiefe δ:");
    for (size_t i = 0; i < r.deltaM.size(); ++i)
        depths += CFormat(" Schicht %d ", static_cast<int>(i) + 1) +
                  (r.deltaM[i] > 0.0 ? CFormat("%0.3f m", r.deltaM[i]) : U8("ohne Masse")) +
                  (i + 1 < r.deltaM.size() ? "," : "");
    lines.push_back(depths);
    lines.push_back(U8("TAV: Verhältnis der Temperaturamplituden der inneren zur äußeren "
                       "Oberfläche bei adiabater Innenoberfläche; Zeitverschiebungen von Y11 "
                       "und Y22 positiv als Vorlauf, von Y12 als Verzögerung."));
    return lines;
}
