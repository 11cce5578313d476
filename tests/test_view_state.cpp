// SPDX-License-Identifier: GPL-3.0-or-later
// The surface's three-dimensional view state: the default view, the rotation
// built from direction and up vector, the projection, and the failure cases.

#include "drawing/my_image.h"
#include "platform/errors.h"
#include "controls/form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <ostream>
#include <string>

void PrintTo(const TPoint3D& p, std::ostream* os)
{
    *os << std::setprecision(17) << '(' << p.X << ", " << p.Y << ", " << p.Z << ')';
}

void PrintTo(const TPoint2D& p, std::ostream* os)
{
    *os << std::setprecision(17) << '(' << p.X << ", " << p.Y << ')';
}

namespace {

const double kSqrt3 = std::sqrt(3.0);
const TPoint3D kDefaultEye{kSqrt3, 1, 6};

class ViewState : public ::testing::Test {
protected:
    ViewState()
    {
        form.resize(400, 300);
        image = new TMyImage(&form);
    }

    TPoint3D ViewOf(const TPoint3D& p) const
    {
        TPoint3D v;
        image->ToView(p.X, p.Y, p.Z, v.X, v.Y, v.Z);
        return v;
    }

    TPoint3D Row(int r) const { return {image->Rotation(r, 1), image->Rotation(r, 2), image->Rotation(r, 3)}; }

    // For rotations made of quarter and half turns, where every entry is
    // exactly 0 or +-1.
    void ExpectRowsExactly(const TPoint3D (&expected)[3]) const
    {
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(Row(r + 1), expected[r]) << "row " << r + 1;
    }

    TForm form;
    TMyImage* image = nullptr;  // owned by form
};

double Dot(const TPoint3D& a, const TPoint3D& b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }

TPoint3D Cross(const TPoint3D& a, const TPoint3D& b)
{
    return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}

TEST_F(ViewState, ConstructionSetsTheDefaultView)
{
    EXPECT_EQ(image->Direction(), (TPoint3D{0, 0, 1}));
    EXPECT_EQ(image->Up(), (TPoint3D{0, 1, 0}));
    EXPECT_EQ(image->Target(), (TPoint3D{0, 0, 0}));
    EXPECT_EQ(image->Eye(), kDefaultEye);
    ExpectRowsExactly({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    EXPECT_EQ(image->EyeView(), kDefaultEye);
    EXPECT_EQ(image->AxisX(), (TPoint2D{1, 0}));
    EXPECT_EQ(image->AxisY(), (TPoint2D{0, 1}));
    // The ratios are divided in extended precision: allow the last bits.
    EXPECT_DOUBLE_EQ(image->AxisZ().X, -kSqrt3 / 6);
    EXPECT_DOUBLE_EQ(image->AxisZ().Y, -1.0 / 6);
    EXPECT_EQ(image->ViewFlag(), 1);
    EXPECT_EQ(ViewOf({1, 2, 3}), (TPoint3D{1, 2, 3}));
}

TEST_F(ViewState, DirectionWithDefaultUpGivesTheRotation)
{
    struct Case {
        const char* name;
        TPoint3D direction;
        TPoint3D rows[3];
    };
    const Case cases[] = {
        {"along +Z, not unit", {0, 0, 5}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
        {"along +X, X turn skipped", {1, 0, 0}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}},
        {"along the up vector, Z turn skipped", {0, 1, 0}, {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}},
        {"along -Z", {0, 0, -1}, {{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        image->InitView();
        image->SetDirection(c.direction.X, c.direction.Y, c.direction.Z);
        EXPECT_EQ(image->Direction(), c.rows[2]);
        ExpectRowsExactly(c.rows);
        // The projection is rebuilt with the new rotation.
        const TPoint3D& eye = kDefaultEye;
        EXPECT_EQ(image->EyeView(), (TPoint3D{Dot(c.rows[0], eye), Dot(c.rows[1], eye), Dot(c.rows[2], eye)}));
    }
}

TEST_F(ViewState, AxisImagesUseTheRotationColumns)
{
    // Rows (1,0,0), (0,0,-1), (0,1,0): not symmetric, so rows and columns
    // mixed up would show. The eye in view coordinates is (sqrt3, -6, 1).
    image->SetDirection(0, 1, 0);
    EXPECT_EQ(image->EyeView(), (TPoint3D{kSqrt3, -6, 1}));
    EXPECT_EQ(image->AxisX(), (TPoint2D{1, 0}));
    EXPECT_EQ(image->AxisY(), (TPoint2D{-kSqrt3, 6}));
    EXPECT_EQ(image->AxisZ(), (TPoint2D{0, -1}));
}

TEST_F(ViewState, EyeNearTheViewPlaneTakesTheHugeRatio)
{
    struct Case {
        const char* name;
        TPoint3D eye;
        TPoint2D axisZ;
    };
    const Case cases[] = {
        {"in the plane", {1, 0, 0}, {-1e20, -1e20}},
        {"at the target", {0, 0, 0}, {-1e20, -1e20}},
        {"just inside the threshold", {2, 4, 9e-11}, {-1e20, -1e20}},
        {"on the threshold", {2, 4, 1e-10}, {-2 / 1e-10, -4 / 1e-10}},
        {"on the threshold, behind", {2, 4, -1e-10}, {2 / 1e-10, 4 / 1e-10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        image->SetEye(c.eye.X, c.eye.Y, c.eye.Z);
        EXPECT_EQ(image->Eye(), c.eye);
        EXPECT_EQ(image->EyeView(), c.eye);
        EXPECT_EQ(image->AxisX(), (TPoint2D{1, 0}));
        EXPECT_EQ(image->AxisY(), (TPoint2D{0, 1}));
        // Exact for the stand-in ratio; the last bits may differ for a
        // quotient taken in extended precision.
        EXPECT_DOUBLE_EQ(image->AxisZ().X, c.axisZ.X);
        EXPECT_DOUBLE_EQ(image->AxisZ().Y, c.axisZ.Y);
    }
}

TEST_F(ViewState, TargetBecomesTheViewOrigin)
{
    image->SetTarget(1, 1, 1);
    EXPECT_EQ(image->Target(), (TPoint3D{1, 1, 1}));
    EXPECT_EQ(ViewOf({1, 2, 3}), (TPoint3D{0, 1, 2}));
    EXPECT_EQ(image->EyeView(), (TPoint3D{kSqrt3 - 1, 0, 5}));
    EXPECT_EQ(image->AxisX(), (TPoint2D{1, 0}));
    EXPECT_EQ(image->AxisY(), (TPoint2D{0, 1}));
    // Divided in extended precision: allow the last bits.
    EXPECT_DOUBLE_EQ(image->AxisZ().X, -(kSqrt3 - 1) / 5);
    EXPECT_EQ(image->AxisZ().Y, 0);
}

TEST_F(ViewState, ZeroDirectionRaisesAndKeepsTheView)
{
    image->SetDirection(1, 2, 3);
    const TPoint3D direction = image->Direction();
    const TPoint3D rows[3] = {Row(1), Row(2), Row(3)};

    EXPECT_THROW(image->SetDirection(0, 0, 0), EInvalidOp);
    EXPECT_EQ(image->Direction(), direction);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(Row(r + 1), rows[r]) << "row " << r + 1;
}

TEST_F(ViewState, RotationStaysProperForAnyDirectionAndUp)
{
    struct Direction {
        const char* name;
        TPoint3D vector;
    };
    const Direction directions[] = {
        {"+Z", {0, 0, 1}},
        {"-X", {-1, 0, 0}},
        {"-Y, not unit", {0, -2, 0}},
        {"oblique", {1, 2, 3}},
        {"oblique, downward", {-3, 0.5, -2}},
        {"within 1e-12 of +X", {1, 1e-12, -1e-12}},
        // Its squares underflow a double but not an extended intermediate.
        {"tiny", {1e-200, -3e-200, 2e-200}},
    };
    // The up vector is Base + DirectionScale * direction.
    struct Up {
        const char* name;
        TPoint3D base;
        double directionScale;
    };
    const Up ups[] = {
        {"default", {0, 1, 0}, 0},
        {"oblique", {2, -1, 5}, 0},
        {"zero", {0, 0, 0}, 0},
        {"along the direction", {0, 0, 0}, 3},
        {"against the direction", {0, 0, 0}, -0.5},
    };
    // Each entry comes through a few roundings per turn.
    constexpr double kRounding = 1e-12;
    // Near the X axis the X turn is skipped, which tilts the view axis by up
    // to that threshold.
    constexpr double kSkippedTurn = 1e-10;

    for (const auto& d : directions) {
        for (const auto& u : ups) {
            SCOPED_TRACE(std::string("direction ") + d.name + ", up " + u.name);
            const TPoint3D& v = d.vector;
            const TPoint3D up{u.base.X + u.directionScale * v.X, u.base.Y + u.directionScale * v.Y,
                              u.base.Z + u.directionScale * v.Z};
            ASSERT_NO_THROW(image->SetDirection(v.X, v.Y, v.Z));
            ASSERT_NO_THROW(image->SetUpVector(up.X, up.Y, up.Z));
            EXPECT_EQ(image->Up(), up);

            const double length = std::hypot(v.X, v.Y, v.Z);  // free of underflow
            const TPoint3D D = image->Direction();
            EXPECT_NEAR(D.X, v.X / length, kRounding);
            EXPECT_NEAR(D.Y, v.Y / length, kRounding);
            EXPECT_NEAR(D.Z, v.Z / length, kRounding);

            const TPoint3D rows[3] = {Row(1), Row(2), Row(3)};
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    EXPECT_NEAR(Dot(rows[i], rows[j]), i == j ? 1 : 0, kRounding) << "rows " << i + 1 << ", " << j + 1;
            EXPECT_NEAR(Dot(Cross(rows[0], rows[1]), rows[2]), 1, kRounding) << "determinant";
            EXPECT_NEAR(rows[2].X, D.X, kSkippedTurn);
            EXPECT_NEAR(rows[2].Y, D.Y, kSkippedTurn);
            EXPECT_NEAR(rows[2].Z, D.Z, kSkippedTurn);

            // An up vector with a part across the view direction is turned to
            // view +Y; one along it (to within the skip threshold) is left.
            const TPoint3D upView = ViewOf(up);
            if (std::hypot(upView.X, upView.Y) > 1e-9) {
                EXPECT_NEAR(upView.X, 0, kRounding * std::sqrt(Dot(up, up)));
                EXPECT_GT(upView.Y, 0);
            }
        }
    }
}

}  // namespace
