// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/componentsections.h"

#include "model/component.h"
#include "model/componentfile.h"
#include "model/numtext.h"
#include "model/plausibility.h"

#include <cmath>
#include <utility>

std::string Trimmed(const std::string& text)
{
    const size_t b = text.find_first_not_of(" \t");
    if (b == std::string::npos)
        return std::string();
    const size_t e = text.find_last_not_of(" \t");
    return text.substr(b, e - b + 1);
}

void AppendLine(std::string& out, const std::string& line)
{
    out += line;
    out += "\r\n";
}

namespace {

// The optional proof section after the last layer. A reader that stops after
// the layers never sees it, so old programs still read the same component.
const char kProofSection[] = "[Nachweis]";

const char* const kLayerClassKeys[] = {"", "kapillar-inaktiv", "Holz", "Holzwerkstoff"};

bool HasProofData(const TComponent& c)
{
    if (!c.GetProofSettings().IsDefault())
        return true;
    const TLayerList& layers = *c.GetLayers();
    for (int k = 0; k < layers.GetCount(); ++k) {
        const TLayer* l = layers.GetAt(k);
        if (l->GetProofClass() != TLayerClass::None || l->GetDensity() > 0.0)
            return true;
    }
    return false;
}

void AppendProofSection(std::string& s, const TComponent& c)
{
    const TProofSettings& p = c.GetProofSettings();
    AppendLine(s, kProofSection);
    AppendLine(s, p.norm == TProofNorm::Din2001 ? "Norm=2001" : "Norm=2018");
    if (p.roof >= 0)
        AppendLine(s, p.roof ? "Dach=1" : "Dach=0");
    AppendLine(s, p.darkRoof ? "DunklesDach=1" : "DunklesDach=0");
    const TLayerList& layers = *c.GetLayers();
    for (int k = 0; k < layers.GetCount(); ++k) {
        const TLayer* l = layers.GetAt(k);
        if (l->GetProofClass() == TLayerClass::None && !(l->GetDensity() > 0.0))
            continue;
        std::string line = CFormatStd("Schicht%d=", k + 1);
        line += kLayerClassKeys[static_cast<int>(l->GetProofClass())];
        line += ';';
        if (l->GetDensity() > 0.0)
            line += ShortNumber(l->GetDensity());
        AppendLine(s, line);
    }
}

// Optional sections after the proof, each for one concern; each is written
// only when it holds something.
const char kHeatSection[] = "[Waermeschutz]";
const char kStorageSection[] = "[Speicher]";
const char kMonthlySection[] = "[Monatsverfahren]";
const char kProjectSection[] = "[Projekt]";

const char* const kAirKeys[] = {"", "ruhend", "schwach", "stark"};

std::string Cp1252(const wxString& text)
{
    std::string bytes;
    ToCp1252(text, &bytes, nullptr); // checked by SaveRefusal
    return bytes;
}

void AppendHeatSection(std::string& s, const TComponent& c)
{
    const THeatSettings& heat = c.GetHeatSettings();
    const TLayerList& layers = *c.GetLayers();
    bool any = heat.categoryGiven;
    for (int k = 0; k < layers.GetCount(); ++k)
        any = any || layers.GetAt(k)->IsInhomogeneous() || layers.GetAt(k)->GetAirLayer().IsSet();
    if (!any)
        return;
    AppendLine(s, kHeatSection);
    if (heat.categoryGiven)
        AppendLine(s, std::string("Anforderung=") + RequirementKey(heat.category));
    for (int k = 0; k < layers.GetCount(); ++k) {
        const TLayer* l = layers.GetAt(k);
        if (l->IsInhomogeneous()) {
            const TLayerBridge& b = l->GetBridge();
            std::string line = CFormatStd("Gefach%d=", k + 1) + Cp1252(b.material) + ';' +
                               ShortNumber(b.lambda) + ';' + ShortNumber(b.fraction);
            if (!b.group.empty() || b.density > 0.0 || b.specificHeat > 0.0)
                line += ';' + Cp1252(b.group);
            if (b.density > 0.0 || b.specificHeat > 0.0)
                line += ';' + (b.density > 0.0 ? ShortNumber(b.density) : std::string());
            if (b.specificHeat > 0.0)
                line += ';' + ShortNumber(b.specificHeat);
            AppendLine(s, line);
        }
        const TAirLayer& air = l->GetAirLayer();
        if (air.IsSet()) {
            std::string line = CFormatStd("Luftschicht%d=", k + 1);
            line += kAirKeys[static_cast<int>(air.kind)];
            if (air.kind == TAirLayerKind::SlightlyVentilated)
                line += ';' + ShortNumber(air.openingArea);
            AppendLine(s, line);
        }
    }
}

void AppendStorageSection(std::string& s, const TComponent& c)
{
    const TLayerList& layers = *c.GetLayers();
    bool any = false;
    for (int k = 0; k < layers.GetCount(); ++k)
        any = any || layers.GetAt(k)->GetSpecificHeat() > 0.0;
    if (!any)
        return;
    AppendLine(s, kStorageSection);
    for (int k = 0; k < layers.GetCount(); ++k) {
        const TLayer* l = layers.GetAt(k);
        if (!(l->GetDensity() > 0.0) && !(l->GetSpecificHeat() > 0.0))
            continue;
        AppendLine(s, CFormatStd("Schicht%d=", k + 1) +
                          (l->GetDensity() > 0.0 ? ShortNumber(l->GetDensity()) : "") + ';' +
                          (l->GetSpecificHeat() > 0.0 ? ShortNumber(l->GetSpecificHeat()) : ""));
    }
}

void AppendMonthlySection(std::string& s, const TComponent& c)
{
    const TMonthlySettings& m = c.GetMonthlySettings();
    if (m.IsDefault())
        return;
    AppendLine(s, kMonthlySection);
    if (!m.climate.empty())
        AppendLine(s, "Klima=" + Cp1252(m.climate));
    if (m.humidityClass > 0)
        AppendLine(s, CFormatStd("Klasse=%d", m.humidityClass));
    else
        AppendLine(s, "Innen=" + ShortNumber(m.inside.temp) + ';' + ShortNumber(m.inside.humidity));
}

struct TProjectKey
{
    const char* key;
    wxString TProjectData::*field;
};

const TProjectKey kProjectKeys[] = {{"Bauvorhaben", &TProjectData::site},
                                    {"Bauteil", &TProjectData::component},
                                    {"Bearbeiter", &TProjectData::author},
                                    {"Datum", &TProjectData::date},
                                    {"Bemerkung", &TProjectData::remark}};

void AppendProjectSection(std::string& s, const TComponent& c)
{
    const TProjectData& p = c.GetProjectData();
    if (p.IsEmpty())
        return;
    AppendLine(s, kProjectSection);
    for (const TProjectKey& k : kProjectKeys)
        if (!(p.*k.field).empty())
            AppendLine(s, std::string(k.key) + '=' + Cp1252(p.*k.field));
}

// Unknown keys, layer numbers beyond the count and values that do not read
// are ignored: the section is an addition, never a reason to refuse a file.
void ApplyProofLine(const std::string& line, TProofSettings& p, TLayerList& layers)
{
    const size_t eq = line.find('=');
    if (eq == std::string::npos)
        return;
    const std::string key = Trimmed(line.substr(0, eq));
    const std::string value = Trimmed(line.substr(eq + 1));
    if (key == "Norm") {
        if (value == "2018")
            p.norm = TProofNorm::Din2018;
        else if (value == "2001")
            p.norm = TProofNorm::Din2001;
    } else if (key == "Dach") {
        if (value == "0" || value == "1")
            p.roof = value == "1" ? 1 : 0;
    } else if (key == "DunklesDach") {
        if (value == "0" || value == "1")
            p.darkRoof = value == "1";
    } else if (key.compare(0, 7, "Schicht") == 0 && key.size() > 7 && key.size() <= 14 &&
               key.find_first_not_of("0123456789", 7) == std::string::npos) {
        const long k = CStringToLong(key.substr(7));
        if (k < 1 || k > layers.GetCount())
            return;
        TLayer* l = layers.GetAt(static_cast<int>(k - 1));
        const size_t semi = value.find(';');
        const std::string cls = Trimmed(value.substr(0, semi));
        for (int i = 0; i < 4; ++i)
            if (cls == kLayerClassKeys[i])
                l->SetProofClass(static_cast<TLayerClass>(i));
        if (semi != std::string::npos) {
            static const TNumberSyntax kDensity{".", true, false, TNumberSyntax::AnyExponent};
            const std::string text = Trimmed(value.substr(semi + 1));
            std::string normal;
            if (!text.empty() && ScanNumber(text, 0, kDensity, &normal) == text.size()) {
                const double rho = CStringToDouble(normal);
                if (std::isfinite(rho) && rho > 0.0)
                    l->SetDensity(rho);
            }
        }
    }
}

bool SectionNumber(const std::string& text, double* v)
{
    static const TNumberSyntax kNumber{".", true, true, TNumberSyntax::AnyExponent};
    const std::string t = Trimmed(text);
    std::string normal;
    if (t.empty() || ScanNumber(t, 0, kNumber, &normal) != t.size())
        return false;
    *v = CStringToDouble(normal);
    return std::isfinite(*v);
}

std::vector<std::string> SplitFields(const std::string& value)
{
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t semi = value.find(';', start);
        out.push_back(value.substr(start, semi == std::string::npos ? semi : semi - start));
        if (semi == std::string::npos)
            return out;
        start = semi + 1;
    }
}

// "Schicht12" -> 12 with prefix "Schicht"; 0 when the key is not of that form.
long LayerKey(const std::string& key, const std::string& prefix)
{
    if (key.compare(0, prefix.size(), prefix) != 0 || key.size() == prefix.size() ||
        key.size() > prefix.size() + 7 ||
        key.find_first_not_of("0123456789", prefix.size()) != std::string::npos)
        return 0;
    return CStringToLong(key.substr(prefix.size()));
}

// Reads the sections after the layers: each line goes to the section it
// stands in; what does not read is left out, and what reads but is not
// plausible is refused with the dialog's text in *notes.
class TSectionReader
{
public:
    TSectionReader(TComponentData& data, std::vector<wxString>* notes)
        : m_data(data),
          m_notes(notes),
          m_storageDensity(static_cast<size_t>(data.layers.GetCount()), 0.0)
    {
    }

    void Line(const std::string& line)
    {
        if (line[0] == '[') {
            m_section = line;
            return;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            return;
        const std::string key = Trimmed(line.substr(0, eq));
        const std::string value = Trimmed(line.substr(eq + 1));
        if (m_section == kProofSection)
            ApplyProofLine(line, m_data.proof, m_data.layers);
        else if (m_section == kHeatSection)
            Heat(key, value);
        else if (m_section == kStorageSection)
            Storage(key, value);
        else if (m_section == kMonthlySection)
            Monthly(key, value);
        else if (m_section == kProjectSection)
            Project(key, line.substr(eq + 1));
    }

    // The storage section's density wins over the proof's.
    void Finish()
    {
        for (int k = 0; k < m_data.layers.GetCount(); ++k)
            if (m_storageDensity[static_cast<size_t>(k)] > 0.0)
                m_data.layers.GetAt(k)->SetDensity(m_storageDensity[static_cast<size_t>(k)]);
    }

private:
    TLayer* Layer(long k)
    {
        return k >= 1 && k <= m_data.layers.GetCount()
                   ? m_data.layers.GetAt(static_cast<int>(k - 1))
                   : nullptr;
    }

    // Takes the changed layer only when its new values are plausible.
    bool Take(TLayer* layer, const TLayer& changed, long k)
    {
        const std::vector<TPlausibilityFault> faults =
            CheckLayerExtras(changed, static_cast<int>(k - 1));
        if (faults.empty()) {
            *layer = changed;
            return true;
        }
        if (m_notes)
            for (const TPlausibilityFault& f : faults)
                m_notes->push_back(f.text);
        return false;
    }

    void Heat(const std::string& key, const std::string& value)
    {
        if (key == "Anforderung") {
            TRequirementCategory category;
            if (FindRequirementCategory(value, &category)) {
                m_data.heat.categoryGiven = true;
                m_data.heat.category = category;
            }
        } else if (const long k = LayerKey(key, "Gefach")) {
            TLayer* l = Layer(k);
            const std::vector<std::string> f = SplitFields(value);
            TLayerBridge b;
            if (!l || f.size() < 3 || !SectionNumber(f[1], &b.lambda) ||
                !SectionNumber(f[2], &b.fraction))
                return;
            b.material = FromCp1252(f[0]);
            if (f.size() > 3)
                b.group = FromCp1252(Trimmed(f[3]));
            if (f.size() > 4 && !Trimmed(f[4]).empty() && !SectionNumber(f[4], &b.density))
                return;
            if (f.size() > 5 && !Trimmed(f[5]).empty() && !SectionNumber(f[5], &b.specificHeat))
                return;
            TLayer changed = *l;
            changed.SetBridge(b);
            Take(l, changed, k);
        } else if (const long n = LayerKey(key, "Luftschicht")) {
            TLayer* l = Layer(n);
            const std::vector<std::string> f = SplitFields(value);
            if (!l)
                return;
            TAirLayer air;
            for (int i = 1; i < 4; ++i)
                if (Trimmed(f[0]) == kAirKeys[i])
                    air.kind = static_cast<TAirLayerKind>(i);
            if (!air.IsSet())
                return;
            if (air.kind == TAirLayerKind::SlightlyVentilated &&
                (f.size() < 2 || !SectionNumber(f[1], &air.openingArea)))
                return;
            TLayer changed = *l;
            changed.SetAirLayer(air);
            Take(l, changed, n);
        }
    }

    void Storage(const std::string& key, const std::string& value)
    {
        const long k = LayerKey(key, "Schicht");
        TLayer* l = Layer(k);
        const std::vector<std::string> f = SplitFields(value);
        if (!l || f.size() < 2)
            return;
        double rho = 0.0, heat = 0.0;
        if ((!Trimmed(f[0]).empty() && !SectionNumber(f[0], &rho)) ||
            (!Trimmed(f[1]).empty() && !SectionNumber(f[1], &heat)))
            return;
        TLayer changed = *l;
        if (rho != 0.0)
            changed.SetDensity(rho);
        changed.SetSpecificHeat(heat);
        if (Take(l, changed, k) && rho != 0.0)
            m_storageDensity[static_cast<size_t>(k - 1)] = rho;
    }

    void Monthly(const std::string& key, const std::string& value)
    {
        TMonthlySettings& m = m_data.monthly;
        if (key == "Klima") {
            m.climate = FromCp1252(value);
        } else if (key == "Klasse") {
            const long n = value.size() == 1 ? CStringToLong(value) : 0;
            if (n >= 1 && n <= 5)
                m.humidityClass = static_cast<int>(n);
        } else if (key == "Innen") {
            const std::vector<std::string> f = SplitFields(value);
            TAir inside;
            if (f.size() != 2 || !SectionNumber(f[0], &inside.temp) ||
                !SectionNumber(f[1], &inside.humidity))
                return;
            TClimate climate{inside, inside};
            const std::vector<TPlausibilityFault> faults = CheckClimate(climate);
            if (!faults.empty()) {
                if (m_notes)
                    m_notes->push_back(wxString::FromUTF8("Monatsverfahren: ") + faults[0].text);
                return;
            }
            m.inside = inside;
            m.humidityClass = 0;
        }
    }

    void Project(const std::string& key, const std::string& rawValue)
    {
        for (const TProjectKey& k : kProjectKeys)
            if (key == k.key)
                m_data.project.*k.field = FromCp1252(rawValue);
    }

    TComponentData& m_data;
    std::vector<wxString>* m_notes;
    std::vector<double> m_storageDensity;
    std::string m_section;
};

} // namespace

void AppendSections(std::string& s, const TComponent& c)
{
    if (HasProofData(c))
        AppendProofSection(s, c);
    AppendHeatSection(s, c);
    AppendStorageSection(s, c);
    AppendMonthlySection(s, c);
    AppendProjectSection(s, c);
}

void ReadSections(const std::vector<std::string>& lines, TComponentData& data,
                  std::vector<wxString>* notes)
{
    TSectionReader sections(data, notes);
    for (const std::string& line : lines)
        sections.Line(line);
    sections.Finish();
}

wxString SectionSaveRefusal(const TComponent& c)
{
    const TLayerList& layers = *c.GetLayers();
    std::string name;
    wxString bad;
    for (int k = 0; k < layers.GetCount(); ++k) {
        const TLayer* l = layers.GetAt(k);
        const TLayerBridge& b = l->GetBridge();
        if (l->IsInhomogeneous()) {
            const wxString texts[] = {b.material, b.group};
            for (const wxString& text : texts) {
                if (!ToCp1252(text, &name, &bad) ||
                    name.find_first_of(std::string("\r\n\0;", 4)) != std::string::npos)
                    return CFormat("Schicht %d: ", k + 1) +
                           wxString::FromUTF8("Name oder Gruppe des zweiten Materials "
                                              "enthält ein Zeichen, das die Bauteildatei nicht "
                                              "speichern kann (Semikolon, Zeilenumbruch oder "
                                              "außerhalb Windows-1252).");
            }
        }
        const std::vector<TPlausibilityFault> extras = CheckLayerExtras(*l, k);
        if (!extras.empty())
            return extras[0].text + wxString::FromUTF8(". Die Datei wurde nicht gespeichert.");
    }
    const TProjectData& p = c.GetProjectData();
    for (const TProjectKey& k : kProjectKeys) {
        std::string bytes;
        if (!ToCp1252(p.*k.field, &bytes, &bad) ||
            bytes.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
            return wxString::Format(
                wxString::FromUTF8("Projektangaben: \"%s\" enthält ein Zeichen, das die "
                                   "Bauteildatei nicht speichern kann (Zeilenumbruch oder "
                                   "außerhalb Windows-1252)."),
                k.key);
    }
    std::string climateName;
    if (!ToCp1252(c.GetMonthlySettings().climate, &climateName, &bad) ||
        climateName.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
        return wxString::FromUTF8("Monatsverfahren: Der Klimaname enthält ein Zeichen, das die "
                                  "Bauteildatei nicht speichern kann.");
    return wxString();
}
