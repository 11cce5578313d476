// SPDX-License-Identifier: GPL-3.0-or-later
// The draw command: conversion, checks, the derived measurements and what a
// failure leaves behind.

#include "main_window_fixture.h"

#include <array>
#include <cmath>
#include <iterator>

namespace {

using DrawCommandTest = MainWindowTest;

// The measurement fields in declaration order.
const char* const kFieldNames[] = {"AD", "BC", "MN", "OM", "ON", "OD", "OC", "DC", "ArcAD", "ArcBC", "HalfSector"};
using Fields = std::array<double, std::size(kFieldNames)>;

// Element i here, in kFieldNames and in Fields is the same measurement, so the three orders must
// change together. A name added without its pointer leaves a null at the end of this array, which
// the loops over it would dereference.
std::array<double*, std::size(kFieldNames)> FieldsOf(TFormMain* f)
{
    return {&f->AD, &f->BC, &f->MN, &f->OM, &f->ON, &f->OD, &f->OC, &f->DC, &f->ArcAD, &f->ArcBC, &f->HalfSector};
}

TEST_F(DrawCommandTest, DefaultTextsGiveTheKnownMeasurements)
{
    // The start-up timer has drawn them already.
    EXPECT_TRUE(boxes.empty());
    const TFormMain& f = *form;
    EXPECT_EQ(f.AD, 71.8);
    EXPECT_EQ(f.BC, 224.1);
    EXPECT_EQ(f.MN, 53.8);
    // Four decimals as the values are quoted; the arithmetic is exact far
    // beyond that.
    const double tolerance = 5e-5;
    EXPECT_NEAR(f.OM, 25.3634, tolerance);
    EXPECT_NEAR(f.ON, 79.1634, tolerance);
    // The slanted lengths are hypotenuses over half a diameter: sqrt(79.1634^2 + 112.05^2) is
    // 137.1934 for OC, and sqrt(25.3634^2 + 35.9^2) is 43.9558 for OD.
    EXPECT_NEAR(f.OC, 137.1934, tolerance);
    EXPECT_NEAR(f.OD, 43.9558, tolerance);
    EXPECT_NEAR(f.DC, 93.2377, tolerance);
    EXPECT_NEAR(f.ArcAD, 225.5664, tolerance);
    EXPECT_NEAR(f.ArcBC, 704.0309, tolerance);
    EXPECT_NEAR(f.HalfSector, 2.56583, 5e-6);
    // HalfSector is in radians and covers half the sector: 704.0309 / (2 * 137.1934) is 2.56583,
    // which doubled is 294.02 degrees.
    EXPECT_NEAR(2 * f.HalfSector * 180 / M_PI, 294.02, 5e-3);
    // Each line is evaluated in extended precision and rounded once.
    EXPECT_EQ(f.OM, double(53.8L * 71.8 / (224.1L - 71.8)));
    // The sum starts from OM as stored, already rounded to double; carrying the extended OM over
    // could change the last bit.
    EXPECT_EQ(f.ON, double(53.8L + f.OM));
    EXPECT_EQ(f.DC, double((long double)f.OC - f.OD));
}

TEST_F(DrawCommandTest, WholeConeAndNegativeZeroAreAccepted)
{
    // Minus zero is not less than zero, so it passes the check that refuses -1. With no top, OM
    // and OD are 0, ON is the height alone, and DC is the whole of OC, sqrt(53.8^2 + 112.05^2) =
    // 124.2966.
    for (const char* top : {"0", "-0"}) {
        Draw(QString::fromUtf8(top), QStringLiteral("224.1"), QStringLiteral("53.8"));
        EXPECT_TRUE(boxes.empty()) << top;
        EXPECT_EQ(form->OM, 0);
        EXPECT_EQ(form->ON, 53.8);
        EXPECT_EQ(form->OD, 0);
        EXPECT_EQ(form->DC, form->OC);
        EXPECT_NEAR(form->OC, 124.2966, 5e-5);
        EXPECT_EQ(form->ArcAD, 0);
    }
}

// Before each command every field holds this; a field the command does not
// store keeps it.
constexpr double kept = -7;

QString NotAFloat(const char* text)
{
    // The box text ends in a full stop that the converter's own message lacks, so the two tests
    // expect different strings.
    return QStringLiteral("'%1' は浮動小数点数ではありません.").arg(QString::fromUtf8(text));
}

// A rejected input shows the plain box and keeps the three values just read;
// an error shows the error box and stores the fields before the failing one.
// Neither redraws.
TEST_F(DrawCommandTest, RefusedCommandsShowOneBoxStoreFieldsUpToTheFaultAndRedrawNothing)
{
    const TBoxKind message = TBoxKind::Message, error = TBoxKind::Error;
    const QString rejected = QStringLiteral("　　不適切なデータ　　");
    const QString overflow = QStringLiteral("浮動小数点数のオーバーフロー.");
    // The rows also fix the order of storing, which is not the order of declaration. With height
    // 0, OC already holds 50 while OD keeps -7. With bottom 1e308, OC and DC are 5e307, but pi *
    // 1e308 passes the double limit of about 1.8e308 at ArcBC. ArcAD keeps -7 there, although a
    // top of 0 would make it 0, so it comes later.
    const struct {
        const char* name;
        const char *ad, *bc, *mn;
        TBoxKind box;
        QString text;
        Fields after;  // AD, BC, MN, OM, ON, OD, OC, DC, ArcAD, ArcBC, HalfSector
    } cases[] = {
        {"cylinder", "100", "100", "5", message, rejected,
         {100, 100, 5, kept, kept, kept, kept, kept, kept, kept, kept}},
        {"larger top", "120", "100", "5", message, rejected,
         {120, 100, 5, kept, kept, kept, kept, kept, kept, kept, kept}},
        {"negative top", "-1", "100", "5", message, rejected,
         {-1, 100, 5, kept, kept, kept, kept, kept, kept, kept, kept}},
        {"negative height", "50", "100", "-5", message, rejected,
         {50, 100, -5, kept, kept, kept, kept, kept, kept, kept, kept}},
        {"negative bottom", "0", "-100", "5", message, rejected,
         {0, -100, 5, kept, kept, kept, kept, kept, kept, kept, kept}},
        {"tiny negative height", "50", "100", "-1e-300", message, rejected,
         {50, 100, -1e-300, kept, kept, kept, kept, kept, kept, kept, kept}},
        {"height 0 fails at OD", "50", "100", "0", error, QStringLiteral("不正な浮動小数点数演算命令."),
         {50, 100, 0, 0, 0, kept, 50, kept, kept, kept, kept}},
        {"empty top", "", "100", "5", error, NotAFloat(""),
         {kept, kept, kept, kept, kept, kept, kept, kept, kept, kept, kept}},
        {"letters", "10", "abc", "5", error, NotAFloat("abc"),
         {10, kept, kept, kept, kept, kept, kept, kept, kept, kept, kept}},
        {"full-width digits", "10", "100", "５３", error, NotAFloat("５３"),
         {10, 100, kept, kept, kept, kept, kept, kept, kept, kept, kept}},
        {"comma where the point is the separator", "10", "100", "53,8", error, NotAFloat("53,8"),
         {10, 100, kept, kept, kept, kept, kept, kept, kept, kept, kept}},
        {"top beyond the double range", "1e400", "100", "5", error, overflow,
         {kept, kept, kept, kept, kept, kept, kept, kept, kept, kept, kept}},
        {"bottom beyond the double range", "10", "1e400", "5", error, overflow,
         {10, kept, kept, kept, kept, kept, kept, kept, kept, kept, kept}},
        {"height beyond the double range", "10", "100", "1e400", error, overflow,
         {10, 100, kept, kept, kept, kept, kept, kept, kept, kept, kept}},
        {"huge bottom overflows at ArcBC", "0", "1e308", "1", error, overflow,
         {0, 1e308, 1, 0, 1, 0, 5e307, 5e307, kept, kept, kept}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each row, as they all use the same form. No row expects a stored field to be
        // -7, so a stored field cannot pass for an untouched one.
        for (double* field : FieldsOf(form))
            *field = kept;
        boxes.clear();
        // Set just before the command: a redraw would wipe the mark, which is how the last check
        // of the loop notices one.
        Mark();
        Draw(QString::fromUtf8(c.ad), QString::fromUtf8(c.bc), QString::fromUtf8(c.mn));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].Kind, c.box);
        EXPECT_EQ(boxes[0].Text, c.text);
        for (size_t i = 0; i < c.after.size(); ++i)
            EXPECT_EQ(*FieldsOf(form)[i], c.after[i]) << kFieldNames[i];
        EXPECT_TRUE(Marked()) << "redrawn";
    }
}

TEST_F(DrawCommandTest, AcceptedFormsOfNumbers)
{
    Draw(QStringLiteral(" 5 "), QStringLiteral("1E+2"), QStringLiteral("1e2"));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(form->AD, 5);
    EXPECT_EQ(form->BC, 100);
    EXPECT_EQ(form->MN, 100);
    // The lone point reads as 0, which makes this a whole cone and not an error.
    Draw(QStringLiteral("."), QStringLiteral("10"), QStringLiteral("1"));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(form->AD, 0);
}

TEST_F(DrawCommandTest, SuccessRedrawsAndStoresEveryField)
{
    Mark();
    // OM is 200 * 50 / (100 - 50) = 200, and adding the height makes ON 400.
    Draw(QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("200"));
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(Marked());
    EXPECT_EQ(form->OM, 200);
    EXPECT_EQ(form->ON, 400);
    // OC is sqrt(400^2 + 50^2), about 403.11, and 360 * 50 / 403.11 is about 44.65 degrees, just
    // inside the tolerance.
    EXPECT_NEAR(2 * form->HalfSector * 180 / M_PI, 44.7, 0.05);
}

}  // namespace
