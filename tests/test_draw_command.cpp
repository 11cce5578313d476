// The draw command: conversion, checks, the derived measurements and what a
// failure leaves behind.

#include "main_window_fixture.h"

#include <cmath>

namespace {

using DrawCommandTest = MainWindowTest;

const QString kRejected = QStringLiteral("　　不適切なデータ　　");

struct Fields {
    double AD, BC, MN, OM, ON, OD, OC, DC, ArcAD, ArcBC, HalfSector;
};

Fields FieldsOf(const TFormMain* f)
{
    return {f->AD, f->BC, f->MN, f->OM, f->ON, f->OD, f->OC, f->DC, f->ArcAD, f->ArcBC, f->HalfSector};
}

TEST_F(DrawCommandTest, DefaultTextsGiveTheKnownMeasurements)
{
    // The start-up timer has drawn them already.
    EXPECT_TRUE(boxes.empty());
    const Fields f = FieldsOf(form);
    EXPECT_EQ(f.AD, 71.8);
    EXPECT_EQ(f.BC, 224.1);
    EXPECT_EQ(f.MN, 53.8);
    // Four decimals as the values are quoted; the arithmetic is exact far
    // beyond that.
    const double tolerance = 5e-5;
    EXPECT_NEAR(f.OM, 25.3634, tolerance);
    EXPECT_NEAR(f.ON, 79.1634, tolerance);
    EXPECT_NEAR(f.OC, 137.1934, tolerance);
    EXPECT_NEAR(f.OD, 43.9558, tolerance);
    EXPECT_NEAR(f.DC, 93.2377, tolerance);
    EXPECT_NEAR(f.ArcAD, 225.5664, tolerance);
    EXPECT_NEAR(f.ArcBC, 704.0309, tolerance);
    EXPECT_NEAR(f.HalfSector, 2.56583, 5e-6);
    EXPECT_NEAR(2 * f.HalfSector * 180 / M_PI, 294.02, 5e-3);
    // Each line is evaluated in extended precision and rounded once.
    EXPECT_EQ(f.OM, double(53.8L * 71.8 / (224.1L - 71.8)));
    EXPECT_EQ(f.ON, double(53.8L + f.OM));
    EXPECT_EQ(f.DC, double((long double)f.OC - f.OD));
}

TEST_F(DrawCommandTest, WholeConeAndNegativeZeroAreAccepted)
{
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

struct Rejected {
    const char* name;
    const char *ad, *bc, *mn;
};

TEST_F(DrawCommandTest, UnfitInputsAreRejectedAndNothingIsRedrawn)
{
    const Rejected cases[] = {
        {"cylinder", "100", "100", "5"},          {"larger top", "120", "100", "5"},
        {"negative top", "-1", "100", "5"},       {"negative height", "50", "100", "-5"},
        {"negative bottom", "0", "-100", "5"},    {"tiny negative height", "50", "100", "-1e-300"},
    };
    const Fields before = FieldsOf(form);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        Mark();
        Draw(QString::fromUtf8(c.ad), QString::fromUtf8(c.bc), QString::fromUtf8(c.mn));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].Kind, TBoxKind::Message);
        EXPECT_EQ(boxes[0].Text, kRejected);
        EXPECT_TRUE(Marked()) << "redrawn";
        // The inputs keep the values just read; the derived ones stay.
        EXPECT_EQ(form->AD, std::strtod(c.ad, nullptr));
        EXPECT_EQ(form->BC, std::strtod(c.bc, nullptr));
        EXPECT_EQ(form->MN, std::strtod(c.mn, nullptr));
        EXPECT_EQ(form->OM, before.OM);
        EXPECT_EQ(form->HalfSector, before.HalfSector);
    }
}

TEST_F(DrawCommandTest, HeightZeroFailsAtODAfterStoringOMONOC)
{
    const Fields before = FieldsOf(form);
    Mark();
    Draw(QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("0"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Kind, TBoxKind::Error);
    EXPECT_EQ(boxes[0].Text, QStringLiteral("不正な浮動小数点数演算命令."));
    EXPECT_EQ(form->OM, 0);
    EXPECT_EQ(form->ON, 0);
    EXPECT_EQ(form->OC, 50);
    EXPECT_EQ(form->OD, before.OD);
    EXPECT_EQ(form->DC, before.DC);
    EXPECT_EQ(form->ArcBC, before.ArcBC);
    EXPECT_EQ(form->HalfSector, before.HalfSector);
    EXPECT_TRUE(Marked()) << "redrawn";
}

struct ConversionFailure {
    const char* name;
    const char *ad, *bc, *mn;
    const char* bad;  // the text the message names
    int storedBefore;  // fields AD, BC, MN converted before the failure
};

TEST_F(DrawCommandTest, TextsThatAreNoNumbersNameThemselves)
{
    const ConversionFailure cases[] = {
        {"empty top", "", "100", "5", "", 0},
        {"letters", "10", "abc", "5", "abc", 1},
        {"full-width digits", "10", "100", "５３", "５３", 2},
        {"comma where the point is the separator", "10", "100", "53,8", "53,8", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->AD = form->BC = form->MN = -7;
        boxes.clear();
        Mark();
        Draw(QString::fromUtf8(c.ad), QString::fromUtf8(c.bc), QString::fromUtf8(c.mn));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].Kind, TBoxKind::Error);
        EXPECT_EQ(boxes[0].Text, QStringLiteral("'%1' は浮動小数点数ではありません.").arg(QString::fromUtf8(c.bad)));
        const double stored[] = {form->AD, form->BC, form->MN};
        const char* texts[] = {c.ad, c.bc, c.mn};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(stored[i], i < c.storedBefore ? std::strtod(texts[i], nullptr) : -7) << i;
        EXPECT_TRUE(Marked()) << "redrawn";
    }
}

TEST_F(DrawCommandTest, OverflowingTextLeavesItsFieldAndStopsReading)
{
    const char* texts[3] = {"10", "100", "5"};
    for (int field = 0; field < 3; ++field) {
        SCOPED_TRACE(field);
        const char* t[3] = {texts[0], texts[1], texts[2]};
        t[field] = "1e400";
        form->AD = form->BC = form->MN = -7;
        boxes.clear();
        Draw(QString::fromUtf8(t[0]), QString::fromUtf8(t[1]), QString::fromUtf8(t[2]));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].Text, QStringLiteral("浮動小数点数のオーバーフロー."));
        const double stored[] = {form->AD, form->BC, form->MN};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(stored[i], i < field ? std::strtod(texts[i], nullptr) : -7) << i;
    }
}

TEST_F(DrawCommandTest, HugeBottomOverflowsAtArcBC)
{
    const Fields before = FieldsOf(form);
    Mark();
    Draw(QStringLiteral("0"), QStringLiteral("1e308"), QStringLiteral("1"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, QStringLiteral("浮動小数点数のオーバーフロー."));
    EXPECT_EQ(form->OM, 0);
    EXPECT_EQ(form->ON, 1);
    EXPECT_EQ(form->OC, 5e307);
    EXPECT_EQ(form->OD, 0);
    EXPECT_EQ(form->DC, 5e307);
    EXPECT_EQ(form->ArcBC, before.ArcBC);
    EXPECT_EQ(form->ArcAD, before.ArcAD);
    EXPECT_EQ(form->HalfSector, before.HalfSector);
    EXPECT_TRUE(Marked()) << "redrawn";
}

TEST_F(DrawCommandTest, AcceptedFormsOfNumbers)
{
    Draw(QStringLiteral(" 5 "), QStringLiteral("1E+2"), QStringLiteral("1e2"));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(form->AD, 5);
    EXPECT_EQ(form->BC, 100);
    EXPECT_EQ(form->MN, 100);
    Draw(QStringLiteral("."), QStringLiteral("10"), QStringLiteral("1"));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(form->AD, 0);
}

TEST_F(DrawCommandTest, SuccessRedrawsAndStoresEveryField)
{
    Mark();
    Draw(QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("200"));
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(Marked());
    EXPECT_EQ(form->OM, 200);
    EXPECT_EQ(form->ON, 400);
    EXPECT_NEAR(2 * form->HalfSector * 180 / M_PI, 44.7, 0.05);
}

}  // namespace
