// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/componentfile.h"

#include "fileio/wholefile.h"
#include "model/component.h"
#include "model/numtext.h"
#include "model/plausibility.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// Unicode of the bytes 0x80 ... 0x9F in Windows-1252. The five bytes the
// code page leaves undefined map to the C1 controls of the same number, as
// Windows maps them, so that every byte survives a load and a save. (The
// toolkit's converter asserts on them.) All other bytes are Latin-1.
const wchar_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
                                 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The byte of one character; false when Windows-1252 has none.
bool Cp1252Byte(wxUniChar ch, unsigned char* byte)
{
    const unsigned long u = ch.GetValue();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
        *byte = static_cast<unsigned char>(u);
        return true;
    }
    for (int i = 0; i < 32; ++i) {
        if (static_cast<unsigned long>(kCp1252High[i]) == u) {
            *byte = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    }
    return false;
}

// Reads the component file's values by the reader's rules.
class TFileReader
{
public:
    explicit TFileReader(const std::string& bytes)
        : m_s(bytes)
    {
    }

    bool AtEnd() const { return m_pos >= m_s.size(); }
    size_t Pos() const { return m_pos; }

    void SkipBlanks()
    {
        while (m_pos < m_s.size() && (m_s[m_pos] == ' ' || m_s[m_pos] == '\t' ||
                                      m_s[m_pos] == '\r' || m_s[m_pos] == '\n'))
            ++m_pos;
    }

    // A whole number; 0, with nothing consumed, where none stands. Saturates.
    long ReadInteger()
    {
        SkipBlanks();
        std::string normal;
        const size_t end = ScanNumber(m_s, m_pos, kWholeNumber, &normal);
        if (end == m_pos)
            return 0;
        m_pos = end;
        SkipLineEnd();
        return CStringToLong(normal);
    }

    // A decimal number with a point or a comma; 0.0, with nothing consumed,
    // where none stands.
    double ReadReal()
    {
        static const TNumberSyntax kFileNumber{".,", true, true,
                                               TNumberSyntax::SignedLowerExponent};
        SkipBlanks();
        std::string normal;
        const size_t end = ScanNumber(m_s, m_pos, kFileNumber, &normal);
        if (end == m_pos)
            return 0.0;
        m_pos = end;
        SkipLineEnd();
        const double v = CStringToDouble(normal);
        // The syntax has no "inf": an infinity is a number too large for a
        // double. It becomes NaN, which marks the component as not
        // computable and cannot be saved, instead of an "inf" that no reader
        // takes back.
        return std::isinf(v) ? std::nan("") : v;
    }

    // Whether the values have run out: the end, or a section's "[" where a
    // number should stand.
    bool AtSectionOrEnd()
    {
        SkipBlanks();
        return AtEnd() || m_s[m_pos] == '[';
    }

    // Everything up to the line end, blanks included; the line end is consumed.
    std::string ReadLine()
    {
        const size_t start = m_pos;
        while (m_pos < m_s.size() && m_s[m_pos] != '\r' && m_s[m_pos] != '\n')
            ++m_pos;
        std::string line = m_s.substr(start, m_pos - start);
        SkipLineEnd();
        return line;
    }

private:
    void SkipLineEnd()
    {
        if (m_pos < m_s.size() && m_s[m_pos] == '\r') {
            ++m_pos;
            if (m_pos < m_s.size() && m_s[m_pos] == '\n')
                ++m_pos;
        } else if (m_pos < m_s.size() && m_s[m_pos] == '\n') {
            ++m_pos;
        }
    }

    const std::string& m_s;
    size_t m_pos = 0;
};

int ClampToInt(long v)
{
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

// A header or layer value as "%f" writes it, unless "%f" would change it (a
// foil's 4e-07 m would become 0.000000): then with the fewest digits that
// read back exactly.
std::string FixedNumber(double v)
{
    const std::string fixed = CFormatStd("%f", v);
    if (CStringToDouble(fixed) == v)
        return fixed;
    return ShortNumber(v);
}

void AppendLine(std::string& out, const std::string& line)
{
    out += line;
    out += "\r\n";
}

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

std::string Trimmed(const std::string& text)
{
    const size_t b = text.find_first_not_of(" \t");
    if (b == std::string::npos)
        return std::string();
    const size_t e = text.find_last_not_of(" \t");
    return text.substr(b, e - b + 1);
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

wxString TooLargeReason()
{
    return CFormat("keine Bauteildatei: größer als %zu MB", kMaxComponentFileBytes / (1024 * 1024));
}

// Why the bytes cannot be a component file, or empty. Only what no
// component file, however damaged or hand-edited, looks like is refused.
wxString NotAComponentFile(const std::string& bytes)
{
    if (bytes.size() > kMaxComponentFileBytes)
        return TooLargeReason();
    if (bytes.find('\0') != std::string::npos)
        return wxString::FromUTF8("keine Bauteildatei: sie enthält ein Nullbyte");
    // The first value (blank lines skipped) is the flag, a whole number
    // alone on its line; an empty file is an empty component.
    TFileReader r(bytes);
    r.SkipBlanks();
    if (r.AtEnd())
        return wxString();
    const size_t start = r.Pos();
    const size_t end = ScanNumber(bytes, start, kWholeNumber, nullptr);
    size_t rest = end;
    while (rest < bytes.size() && (bytes[rest] == ' ' || bytes[rest] == '\t'))
        ++rest;
    if (end == start || (rest < bytes.size() && bytes[rest] != '\r' && bytes[rest] != '\n'))
        return wxString::FromUTF8("keine Bauteildatei: der erste Wert ist keine ganze Zahl");
    return wxString();
}

// Why the component cannot be saved so that it reads back, or empty.
wxString SaveRefusal(const TComponent& c)
{
    const TLayerList& layers = *c.GetLayers();
    if (layers.GetCount() > kMaxLayers)
        return CFormat("Das Bauteil hat %d Schichten, eine Bauteildatei fasst höchstens %d. "
                       "Die Datei wurde nicht gespeichert.",
                       layers.GetCount(), kMaxLayers);
    const char* const kNotSaved = "ist keine endliche Zahl (%g). Die Datei wurde nicht "
                                  "gespeichert.";
    const struct
    {
        const char* name;
        double value;
    } climate[] = {{"Ta", c.GetOutsideTemp()},
                   {"Ti", c.GetInsideTemp()},
                   {"rFa", c.GetOutsideHumidity()},
                   {"rFi", c.GetInsideHumidity()}};
    for (const auto& v : climate)
        if (!std::isfinite(v.value))
            return CFormat("Umgebung: %s ", v.name) + CFormat(kNotSaved, v.value);
    for (int k = 0; k < layers.GetCount(); ++k) {
        const TLayer* l = layers.GetAt(k);
        const struct
        {
            const char* name;
            double value;
        } values[] = {{"Dicke", l->GetThickness()},
                      {"λ", l->GetLambda()},
                      {"µ min", l->GetMuMin()},
                      {"µ max", l->GetMuMax()},
                      {"Rohdichte", l->GetDensity()}};
        for (const auto& v : values)
            if (!std::isfinite(v.value))
                return CFormat("Schicht %d: %s ", k + 1, v.name) + CFormat(kNotSaved, v.value);
        const wxString material = l->GetMaterial();
        std::string name;
        wxString bad;
        if (!ToCp1252(material, &name, &bad))
            return wxString::Format(
                wxString::FromUTF8("Schicht %d: Der Materialname \"%s\" enthält das Zeichen "
                                   "\"%s\", das die Bauteildatei (Windows-1252) nicht "
                                   "speichern kann."),
                k + 1, material, bad);
        // A line end would split the name, a NUL byte make the file unreadable.
        if (name.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
            return wxString::Format(
                wxString::FromUTF8("Schicht %d: Der Materialname enthält einen Zeilenumbruch "
                                   "oder ein Nullzeichen, das die Bauteildatei nicht speichern "
                                   "kann."),
                k + 1);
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
        wxString bad;
        if (!ToCp1252(p.*k.field, &bytes, &bad) ||
            bytes.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
            return wxString::Format(
                wxString::FromUTF8("Projektangaben: \"%s\" enthält ein Zeichen, das die "
                                   "Bauteildatei nicht speichern kann (Zeilenumbruch oder "
                                   "außerhalb Windows-1252)."),
                k.key);
    }
    std::string climateName;
    wxString bad;
    if (!ToCp1252(c.GetMonthlySettings().climate, &climateName, &bad) ||
        climateName.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
        return wxString::FromUTF8("Monatsverfahren: Der Klimaname enthält ein Zeichen, das die "
                                  "Bauteildatei nicht speichern kann.");
    return wxString();
}

} // namespace

std::string ShortNumber(double v)
{
    for (int digits = 6; digits < 17; ++digits) {
        const std::string text = CFormatStd("%.*g", digits, v);
        if (CStringToDouble(text) == v)
            return text;
    }
    return CFormatStd("%.17g", v);
}

bool ToCp1252(const wxString& text, std::string* out, wxString* badChar)
{
    out->clear();
    out->reserve(text.length());
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        unsigned char byte = 0;
        if (!Cp1252Byte(*it, &byte)) {
            if (badChar)
                *badChar = wxString(*it);
            out->clear();
            return false;
        }
        *out += static_cast<char>(byte);
    }
    return true;
}

wxString FromCp1252(const std::string& bytes)
{
    std::wstring w;
    w.reserve(bytes.size());
    for (const char ch : bytes) {
        const unsigned char b = static_cast<unsigned char>(ch);
        w += b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : static_cast<wchar_t>(b);
    }
    return wxString(w);
}

bool WriteComponentFile(const TComponent& c, std::string* out, wxString* error)
{
    out->clear();
    const wxString refusal = SaveRefusal(c);
    if (!refusal.empty()) {
        if (error)
            *error = refusal;
        return false;
    }
    std::string s;
    AppendLine(s, c.IsValid() ? "1" : "0");
    AppendLine(s, FixedNumber(c.GetOutsideTemp()));
    AppendLine(s, FixedNumber(c.GetInsideTemp()));
    AppendLine(s, FixedNumber(c.GetOutsideHumidity()));
    AppendLine(s, FixedNumber(c.GetInsideHumidity()));
    AppendLine(s, CFormatStd("%ld", static_cast<long>(c.GetType())));
    const TLayerList& layers = *c.GetLayers();
    AppendLine(s, CFormatStd("%ld", static_cast<long>(layers.GetCount())));
    for (int k = 0; k < layers.GetCount(); ++k) {
        const TLayer* l = layers.GetAt(k);
        std::string name;
        ToCp1252(l->GetMaterial(), &name, nullptr); // checked by SaveRefusal
        AppendLine(s, FixedNumber(l->GetThickness()));
        AppendLine(s, name);
        AppendLine(s, FixedNumber(l->GetLambda()));
        AppendLine(s, FixedNumber(l->GetMuMin()));
        AppendLine(s, FixedNumber(l->GetMuMax()));
    }
    if (HasProofData(c))
        AppendProofSection(s, c);
    AppendHeatSection(s, c);
    AppendStorageSection(s, c);
    AppendMonthlySection(s, c);
    AppendProjectSection(s, c);
    *out = std::move(s);
    return true;
}

bool ReadComponentFile(const std::string& bytes, TComponent& c, wxString* error, TReadNotes* notes)
{
    wxString refusal = NotAComponentFile(bytes);
    if (!refusal.empty()) {
        if (error)
            *error = refusal;
        return false;
    }

    // Header: flag, climate, type.
    TFileReader r(bytes);
    const long flag = r.ReadInteger();
    const double ta = r.ReadReal();
    const double ti = r.ReadReal();
    const double rfa = r.ReadReal();
    const double rfi = r.ReadReal();
    const int type = ClampToInt(r.ReadInteger());

    // Layers.
    const long count = r.ReadInteger();
    if (count > kMaxLayers) {
        if (error)
            *error = CFormat("zu viele Schichten (%ld, höchstens %d)", count, kMaxLayers);
        return false;
    }
    // A count beyond the layers present stops at the end of the file or at
    // a section, so that a short count never swallows a section.
    TComponentData data;
    for (long k = 0; k < count; ++k) {
        if (r.AtSectionOrEnd()) {
            if (notes) {
                notes->incomplete = true;
                notes->messages.push_back(
                    count - k == 1 ? CFormat("Datei unvollständig: Schicht %ld fehlt", k + 1)
                                   : CFormat("Datei unvollständig: Schichten %ld bis %ld fehlen",
                                             k + 1, count));
            }
            break;
        }
        const double thickness = r.ReadReal();
        const wxString material = FromCp1252(r.ReadLine());
        bool complete = true;
        double values[3] = {0.0, 0.0, 0.0}; // lambda, µ min, µ max
        for (double& v : values) {
            complete = complete && !r.AtSectionOrEnd();
            if (complete)
                v = r.ReadReal();
        }
        if (!complete && notes) {
            notes->incomplete = true;
            notes->messages.push_back(
                CFormat("Datei unvollständig: Schicht %ld ist unvollständig", k + 1));
        }
        data.layers.Insert(data.layers.GetCount(),
                           TLayer(thickness, values[0], material, values[1], values[2]));
        if (!complete)
            break;
    }

    // Sections after the last layer.
    TSectionReader sections(data, notes ? &notes->messages : nullptr);
    while (!r.AtEnd()) {
        const std::string line = Trimmed(r.ReadLine());
        if (!line.empty())
            sections.Line(line);
    }
    sections.Finish();

    if (flag != 0) {
        c.SetOutsideTemp(ta);
        c.SetInsideTemp(ti);
        c.SetOutsideHumidity(rfa);
        c.SetInsideHumidity(rfi);
        c.SetTypeWithResistances(type);
        c.SetValid(true);
    }
    c.SetProofSettings(data.proof);
    c.SetHeatSettings(data.heat);
    c.SetMonthlySettings(data.monthly);
    c.SetProjectData(data.project);
    c.SetLayers(std::move(data.layers));
    return true;
}

std::unique_ptr<TComponent> LoadComponentFile(const std::string& path, std::string* error,
                                              TReadNotes* notes)
{
    std::string bytes;
    int err = 0;
    if (!ReadWholeFile(path, kMaxComponentFileBytes, &bytes, &err)) {
        *error = err == EFBIG ? ToUtf8(TooLargeReason()) : std::strerror(err);
        return nullptr;
    }
    auto c = std::make_unique<TComponent>();
    wxString why;
    if (!ReadComponentFile(bytes, *c, &why, notes)) {
        *error = ToUtf8(why);
        return nullptr;
    }
    return c;
}
