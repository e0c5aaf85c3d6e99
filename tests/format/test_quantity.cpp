// SPDX-License-Identifier: GPL-3.0-or-later

#include "format/quantity.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

// The decimal comma of a German number locale, for the time of one test.
class GermanNumbers
{
public:
    GermanNumbers()
    {
        const char* old = std::setlocale(LC_NUMERIC, nullptr);
        m_old = old ? old : "C";
        m_active = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    }
    ~GermanNumbers() { std::setlocale(LC_NUMERIC, m_old.c_str()); }
    GermanNumbers(const GermanNumbers&) = delete;
    GermanNumbers& operator=(const GermanNumbers&) = delete;
    bool Active() const { return m_active; }

private:
    std::string m_old;
    bool m_active = false;
};

} // namespace

TEST(FormatQuantity, OneDigitRulePerQuantity)
{
    const struct
    {
        const char* name;
        TQuantity quantity;
        double value;
        const char* text;
    } cases[] = {
        {"U-value", TQuantity::UValue, 0.33215, "0.33"},
        {"U-value rounded up", TQuantity::UValue, 1.670644, "1.67"},
        {"temperature", TQuantity::Temperature, 18.7046, "18.70"},
        {"temperature below zero", TQuantity::Temperature, -9.6014, "-9.60"},
        {"pressure", TQuantity::Pressure, 2157.0612, "2157.06"},
        {"diffusion resistance in 10^6", TQuantity::DiffResistance, 3.6e6, "3.60"},
        {"diffusion resistance rounded", TQuantity::DiffResistance, 12345678.0, "12.35"},
        {"diffusion flux", TQuantity::DiffFlux, 0.000171834, "0.00017183"},
        {"diffusion flux rounded", TQuantity::DiffFlux, 0.0000317668, "0.00003177"},
        {"water amount", TQuantity::WaterAmount, 2.7136, "2.714"},
        {"water amount small", TQuantity::WaterAmount, 0.0049, "0.005"},
        {"water amount nothing", TQuantity::WaterAmount, 0.0, "0.000"},
    };
    const auto check = [&] {
        for (const auto& k : cases) {
            SCOPED_TRACE(k.name);
            EXPECT_EQ(FormatQuantityStd(k.quantity, k.value), k.text);
            EXPECT_EQ(FormatQuantity(k.quantity, k.value), wxString::FromUTF8(k.text));
        }
    };
    check();
    // The program runs with the user's locale; the point stays a point.
    GermanNumbers german;
    if (!german.Active())
        GTEST_SKIP() << "no de_DE.UTF-8 locale";
    check();
}
