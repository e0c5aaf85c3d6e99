// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/componentfile.h"

#include "fileio/wholefile.h"
#include "model/component.h"
#include "model/numtext.h"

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
            line += CFormatStd("%g", l->GetDensity());
        AppendLine(s, line);
    }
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
    }
    return wxString();
}

} // namespace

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
    AppendLine(s, CFormatStd("%f", c.GetOutsideTemp()));
    AppendLine(s, CFormatStd("%f", c.GetInsideTemp()));
    AppendLine(s, CFormatStd("%f", c.GetOutsideHumidity()));
    AppendLine(s, CFormatStd("%f", c.GetInsideHumidity()));
    AppendLine(s, CFormatStd("%ld", static_cast<long>(c.GetType())));
    const TLayerList& layers = *c.GetLayers();
    AppendLine(s, CFormatStd("%ld", static_cast<long>(layers.GetCount())));
    for (int k = 0; k < layers.GetCount(); ++k) {
        const TLayer* l = layers.GetAt(k);
        std::string name;
        ToCp1252(l->GetMaterial(), &name, nullptr); // checked by SaveRefusal
        AppendLine(s, CFormatStd("%f", l->GetThickness()));
        AppendLine(s, name);
        AppendLine(s, CFormatStd("%f", l->GetLambda()));
        AppendLine(s, CFormatStd("%f", l->GetMuMin()));
        AppendLine(s, CFormatStd("%f", l->GetMuMax()));
    }
    if (HasProofData(c))
        AppendProofSection(s, c);
    *out = std::move(s);
    return true;
}

bool ReadComponentFile(const std::string& bytes, TComponent& c, wxString* error)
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
    TLayerList list;
    for (long k = 0; k < count; ++k) {
        // A count beyond the layers present stops at the end of the file.
        r.SkipBlanks();
        if (r.AtEnd())
            break;
        const double thickness = r.ReadReal();
        const wxString material = FromCp1252(r.ReadLine());
        const double lambda = r.ReadReal();
        const double muMin = r.ReadReal();
        const double muMax = r.ReadReal();
        list.Insert(list.GetCount(), TLayer(thickness, lambda, material, muMin, muMax));
    }

    // Sections after the last layer.
    TProofSettings proof;
    bool inSection = false;
    while (!r.AtEnd()) {
        const std::string line = Trimmed(r.ReadLine());
        if (line.empty())
            continue;
        if (line[0] == '[')
            inSection = line == kProofSection;
        else if (inSection)
            ApplyProofLine(line, proof, list);
    }

    if (flag != 0) {
        c.SetOutsideTemp(ta);
        c.SetInsideTemp(ti);
        c.SetOutsideHumidity(rfa);
        c.SetInsideHumidity(rfi);
        c.SetTypeWithResistances(type);
        c.SetValid(true);
    }
    c.SetProofSettings(proof);
    c.SetLayers(std::move(list));
    return true;
}

std::unique_ptr<TComponent> LoadComponentFile(const std::string& path, std::string* error)
{
    std::string bytes;
    int err = 0;
    if (!ReadWholeFile(path, kMaxComponentFileBytes, &bytes, &err)) {
        *error = err == EFBIG ? ToUtf8(TooLargeReason()) : std::strerror(err);
        return nullptr;
    }
    auto c = std::make_unique<TComponent>();
    wxString why;
    if (!ReadComponentFile(bytes, *c, &why)) {
        *error = ToUtf8(why);
        return nullptr;
    }
    return c;
}
