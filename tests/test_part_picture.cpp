// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of the part in space, headless: an elbow's gores placed so
// that their joints meet, the ends drawn where the kernel's points in space
// project, the typed numbers as dimensions with their units, dragging and
// the reset, and the pattern window feeding it as the user types.

#include "pattern_export_fixture.h"
#include "surface/eccentric.h"
#include "surface/elbow.h"
#include "pages/part_painter.h"
#include "window/pattern_window.h"

#include <numbers>
#include <QMouseEvent>

namespace {
constexpr double kPi = std::numbers::pi;
using TPoint3D = TEccentricCone::TPoint3D;

double Distance(TPoint3D a, TPoint3D b) { return std::hypot(a.X - b.X, a.Y - b.Y, a.Z - b.Z); }

// The joints' planes all meet on the bend's axis, so each gore's top edge
// is its neighbour's bottom edge, and the last end stands square to the
// centreline turned by the angle.
TEST(ElbowInSpace, NeighboursMeetAtTheirJointsAndTheLastEndIsTurnedByTheAngle)
{
    const TElbow elbows[] = {{100, 150, 90, 4}, {100, 50, 90, 3}, {60, 200, 45, 2}, {100, 150, 180, 7}};
    for (const TElbow& elbow : elbows) {
        SCOPED_TRACE(testing::Message() << elbow.Diameter << " " << elbow.Radius << " " << elbow.Angle << " "
                                        << elbow.Gores);
        const std::vector<TEccentricCone> gores = ElbowGores(elbow);
        for (int k = 0; k + 1 < elbow.Gores; ++k)
            for (int i = 0; i < 24; ++i) {
                const double p = 2 * kPi * i / 24;
                EXPECT_LT(Distance(InElbow(elbow, k, gores[std::size_t(k)].InSpace(p, true)),
                                   InElbow(elbow, k + 1, gores[std::size_t(k + 1)].InSpace(p, false))),
                          1e-9 * elbow.Radius)
                    << "joint " << k << " at p = " << p;
            }
        const double a = elbow.Angle * kPi / 180;
        const TPoint3D along{-std::sin(a), 0, std::cos(a)};
        const TPoint3D centre{-elbow.Radius + elbow.Radius * std::cos(a), 0, elbow.Radius * std::sin(a)};
        for (int i = 0; i < 24; ++i) {
            const TPoint3D q = InElbow(elbow, elbow.Gores - 1, gores.back().InSpace(2 * kPi * i / 24, true));
            const TPoint3D d{q.X - centre.X, q.Y - centre.Y, q.Z - centre.Z};
            EXPECT_NEAR(d.X * along.X + d.Y * along.Y + d.Z * along.Z, 0, 1e-9 * elbow.Radius);
            EXPECT_NEAR(Distance(q, centre), elbow.Diameter / 2, 1e-9 * elbow.Radius);
        }
    }
}

// A shape as the pattern window makes it, and the picture's model of it.
struct TPart {
    const TShapeKind* Kind;
    QMap<QString, QString> Texts;
    TPatternOptions Options;
    TPreparedPattern Pattern;
    TPartModel Model;
};

TPart Made(const QString& shape, const QMap<QString, QString>& typed)
{
    TPart part{ShapeKindNamed(shape), typed, {}, {}, {}};
    QMap<QString, QString> options;
    for (auto it = typed.begin(); it != typed.end(); ++it)
        if (!part.Kind->Fields.contains(it.key()))
            options.insert(it.key(), it.value());
    part.Options = PatternOptionsFrom(options);
    part.Pattern = PrepareShape(*part.Kind, typed, part.Options);
    part.Model = PartModel(*part.Kind, typed, part.Pattern, part.Options);
    return part;
}

bool Dark(QRgb c) { return qGray(c) < 90; }

// Whether a dark pixel (an edge's) lies within radius of p.
bool EdgeNear(const QImage& image, QPointF p, int radius)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint q = (p + QPointF(dx, dy)).toPoint();
            if (image.rect().contains(q) && Dark(image.pixel(q)))
                return true;
        }
    return false;
}

struct TEndCase {
    const char* Name;
    QString Shape;
    QMap<QString, QString> Typed;
    // The kernel's point at p of the end, in the picture's space.
    std::function<TPoint3D(double p, bool top)> Kernel;
    TPoint3D TopNormal, BottomNormal;  // each end's outward normal
};

TPoint3D Tilted(double degrees, double up)
{
    return {-std::tan(degrees * kPi / 180) * up, 0, up};
}

const TEccentricCone kReducer(100, 200, 100, 50);
const TEccentricCone kCollar(10, 30, 20, 2, -10 * kPi / 180, 30 * kPi / 180);
const TEccentricCone kMitre(150, 150, 200, 0, 45 * kPi / 180, 0);
const TEccentricCone kUpright(71.8, 224.1, 53.8, 0);
const TElbow kElbow{100, 150, 90, 4};
const std::vector<TEccentricCone> kGores = ElbowGores(kElbow);

const TEndCase kEnds[] = {
    {"a truncated cone turned over, its top the larger",
     "frustum",
     {{"top", "224.1"}, {"bottom", "71.8"}, {"height", "53.8"}},
     // The upright cone, turned by a half turn about y.
     [](double p, bool top) {
         const TPoint3D q = kUpright.InSpace(p, !top);
         return TPoint3D{-q.X, q.Y, 53.8 - q.Z};
     },
     {0, 0, 1},
     {0, 0, -1}},
    {"the flat-on-one-side reducer",
     "eccentric",
     {{"top", "100"}, {"bottom", "200"}, {"height", "100"}, {"offset", "50"}},
     [](double p, bool top) { return kReducer.InSpace(p, top); },
     {0, 0, 1},
     {0, 0, -1}},
    {"a roof collar with an offset and both ends sloped, in centimetres",
     "sloped",
     {{"top", "10"}, {"bottom", "30"}, {"height", "20"}, {"offset", "2"}, {"top-slope", "-10"},
      {"bottom-slope", "30"}, {"unit", "cm"}},
     [](double p, bool top) { return kCollar.InSpace(p, top); },
     Tilted(-10, 1),
     Tilted(30, -1)},
    {"a pipe mitred at 45 degrees",
     "sloped",
     {{"top", "150"}, {"bottom", "150"}, {"height", "200"}, {"offset", "0"}, {"top-slope", "45"}, {"bottom-slope", "0"}},
     [](double p, bool top) { return kMitre.InSpace(p, top); },
     Tilted(45, 1),
     {0, 0, -1}},
    {"an elbow of four gores",
     "elbow",
     {{"diameter", "100"}, {"radius", "150"}, {"angle", "90"}, {"gores", "4"}},
     [](double p, bool top) {
         return top ? InElbow(kElbow, 3, kGores.back().InSpace(p, true)) : InElbow(kElbow, 0, kGores[0].InSpace(p, false));
     },
     {-1, 0, 0},
     {0, 0, -1}},
};

QVector3D At(TPoint3D p) { return QVector3D(float(p.X), float(p.Y), float(p.Z)); }

// Each end, seen from outside it, is drawn as an edge through every point
// the kernel puts it at in space, projected; the model's own end is those
// points.
TEST(PartPicture, DrawsEachEndWhereTheKernelsPointsProject)
{
    const TPartView views[] = {{-30, 60}, {-30, -60}, {150, 60}, {150, -60}, {60, 20}, {-120, 20}, {150, 0}};
    for (const TEndCase& c : kEnds) {
        SCOPED_TRACE(c.Name);
        TPartModel model = Made(c.Shape, c.Typed).Model;
        // The solid alone, filling the picture: the dimensions are drawn
        // over it, the notes take room below it.
        model.Dimensions.clear();
        model.References.clear();
        model.Notes.clear();
        QImage image(500, 500, QImage::Format_RGB32);
        for (const bool top : {true, false}) {
            SCOPED_TRACE(top ? "top" : "bottom");
            const QVector3D normal = At(top ? c.TopNormal : c.BottomNormal).normalized();
            // A view from outside the end: nothing of the part lies between it and the viewer.
            const TPartView* seen = nullptr;
            for (const TPartView& view : views) {
                const TPartProjection projection(model, view, QRectF(image.rect()).adjusted(28, 28, -28, -28));
                if (projection.Mapped(normal).z() - projection.Mapped(QVector3D()).z() < -0.3f * projection.Scale()) {
                    seen = &view;
                    break;
                }
            }
            ASSERT_NE(seen, nullptr);
            PaintPart(image, model, *seen);
            const TPartProjection projection(model, *seen, QRectF(image.rect()).adjusted(28, 28, -28, -28));
            const auto& drawn = top ? model.Bodies.back().Top : model.Bodies.front().Bottom;
            for (int i = 0; i < 48; ++i) {
                const double p = 2 * kPi * i / 48;
                const QPointF expected = projection.ToScreen(At(c.Kernel(p, top)));
                EXPECT_TRUE(EdgeNear(image, expected, 1)) << "p = " << p << " at " << expected.x() << ", " << expected.y();
            }
            // The model's points, evenly round from p = 0, are the kernel's.
            for (std::size_t i = 0; i < drawn.size(); ++i) {
                const QPointF point = projection.ToScreen(drawn[i]);
                const QPointF expected = projection.ToScreen(At(c.Kernel(2 * kPi * double(i) / double(drawn.size()), top)));
                EXPECT_LT(std::hypot(point.x() - expected.x(), point.y() - expected.y()), 0.05) << "point " << i;
            }
        }
    }
}

// Seen from the default view, +x runs to the right and z up, y away and
// up; the projection keeps proportions, and the part keeps its size as it
// turns.
TEST(PartPicture, TheDefaultViewIsFromAboveTheFrontLeftAndTrue)
{
    const TPartModel model = Made("eccentric", {{"top", "100"}, {"bottom", "200"}, {"height", "100"}, {"offset", "50"}}).Model;
    const QRectF area(0, 0, 400, 300);
    const TPartProjection projection(model, TPartView(), area);
    const QPointF o = projection.ToScreen({0, 0, 0}), x = projection.ToScreen({100, 0, 0}),
                  y = projection.ToScreen({0, 100, 0}), z = projection.ToScreen({0, 0, 100});
    EXPECT_GT(x.x() - o.x(), 0.8 * std::abs(x.y() - o.y()));
    EXPECT_LT(z.y(), o.y());
    EXPECT_NEAR(z.x(), o.x(), 1e-3);
    EXPECT_LT(y.y(), o.y());
    EXPECT_GT(y.x(), o.x());
    // Nearer the viewer: the front (y < 0) and, from above, the top.
    EXPECT_LT(projection.Mapped({0, -100, 0}).z(), projection.Mapped({0, 100, 0}).z());
    EXPECT_LT(projection.Mapped({0, 0, 100}).z(), projection.Mapped({0, 0, 0}).z());
    // An upright line shortens by the cosine of the pitch; a line in the
    // screen's plane keeps its length, whichever way the part is turned.
    const double scale = projection.Scale();
    EXPECT_NEAR(o.y() - z.y(), 100 * scale * std::cos(TPartView::kDefaultPitch * kPi / 180), 1e-3);
    for (const TPartView& view : {TPartView{}, TPartView{70, -40}, TPartView{200, 89}}) {
        const TPartProjection turned(model, view, area);
        EXPECT_FLOAT_EQ(turned.Scale(), projection.Scale());
        const QVector3D a = turned.Mapped({10, 20, 30}), b = turned.Mapped({-40, 60, 5});
        EXPECT_NEAR((a - b).length(), scale * QVector3D(50, -40, 25).length(), 1e-3);
    }
}

struct TLabelCase {
    const char* Name;
    QString Shape;
    QMap<QString, QString> Typed;
    QStringList Labels;  // every one the picture shows
};

const TLabelCase kLabels[] = {
    {"a truncated cone",
     "frustum",
     {{"top", "71.8"}, {"bottom", "224.1"}, {"height", "53.8"}},
     {"上面の直径 71.8 mm", "下面の直径 224.1 mm", "高さ 53.8 mm"}},
    {"an eccentric cone in inches",
     "eccentric",
     {{"top", "4"}, {"bottom", "8"}, {"height", "4.5"}, {"offset", "1.25"}, {"unit", "in"}},
     {"上面の直径 4 in", "下面の直径 8 in", "高さ 4.5 in", "上面の中心のずれ 1.25 in"}},
    {"sloped ends with an offset",
     "sloped",
     {{"top", "10"}, {"bottom", "30"}, {"height", "20"}, {"offset", "2"}, {"top-slope", "-10"},
      {"bottom-slope", "30"}, {"unit", "cm"}},
     {"上面の直径 10 cm", "下面の直径 30 cm", "高さ 20 cm", "上面の中心のずれ 2 cm", "上面の傾き -10°",
      "下面の傾き 30°"}},
    {"an elbow",
     "elbow",
     {{"diameter", "100"}, {"radius", "150"}, {"angle", "90"}, {"gores", "4"}},
     // A middle gore's throat and heel, 2 (150 -+ 50) tan 15°.
     {"直径 100 mm", "曲げ半径 150 mm", "角度 90°", "腹 53.6 mm", "背 107.2 mm"}},
    {"an elbow of two gores, a sheet measured inside",
     "elbow",
     {{"diameter", "60"}, {"radius", "200"}, {"angle", "45"}, {"gores", "2"}, {"thickness", "2"}, {"measured", "inside"}},
     // The report's, on the sheet's middle, 62 across: 2 (200 -+ 31) tan 22.5°.
     {"直径 60 mm", "曲げ半径 200 mm", "角度 45°", "腹 140.0 mm", "背 191.4 mm"}},
};

QStringList Texts(const std::vector<TPartLabel>& labels)
{
    QStringList texts;
    for (const TPartLabel& label : labels)
        texts << label.Text;
    return texts;
}

// Every typed number is written on the part with its unit, each text of
// one size however large the picture, inside it, clear of the others and
// mostly clear of the part.
TEST(PartPicture, WritesEveryTypedNumberWithItsUnit)
{
    for (const TLabelCase& c : kLabels) {
        SCOPED_TRACE(c.Name);
        const TPart part = Made(c.Shape, c.Typed);
        double height = 0;
        for (const QSize size : {QSize(360, 420), QSize(700, 600)}) {
            QImage image(size, QImage::Format_RGB32);
            const std::vector<TPartLabel> labels = PaintPart(image, part.Model, TPartView());
            EXPECT_EQ(Texts(labels), c.Labels);
            // The same picture without the texts.
            TPartModel solid = part.Model;
            for (TPartDimension& d : solid.Dimensions)
                d.Text.clear();
            QImage alone(size, QImage::Format_RGB32);
            PaintPart(alone, solid, TPartView());
            for (std::size_t i = 0; i < labels.size(); ++i) {
                SCOPED_TRACE(labels[i].Text.toStdString());
                EXPECT_TRUE(QRectF(image.rect()).contains(labels[i].Box));
                if (height == 0)
                    height = labels[i].Box.height();
                EXPECT_EQ(labels[i].Box.height(), height);
                for (std::size_t j = 0; j < i; ++j)
                    EXPECT_FALSE(labels[i].Box.intersects(labels[j].Box)) << labels[j].Text.toStdString();
                const QRect box = labels[i].Box.toRect();
                int covered = 0;
                for (int y = box.top(); y <= box.bottom(); ++y)
                    for (int x = box.left(); x <= box.right(); ++x)
                        covered += alone.pixel(x, y) != qRgb(255, 255, 255);
                EXPECT_LT(covered, box.width() * box.height() / 5) << "over the part or the lines";
            }
        }
        if (part.Kind->Name == u"elbow")
            EXPECT_TRUE(part.Model.Notes.contains("ピースの数 " + c.Typed["gores"]));
    }
    const TPart inside = Made("elbow", kLabels[4].Typed);
    EXPECT_TRUE(inside.Model.Notes.contains("図は内面の寸法のまま、板厚 2 mm の中心面ではありません"))
        << inside.Model.Notes.join(u'\n').toStdString();
}

class PartPictureWindowTest : public PatternExportTest {
protected:
    TPatternWindow* Open()
    {
        form->ActionPatternWindow->trigger();
        QTest::qWait(20);
        return form->PatternWindow;
    }

    // Until the window has made the pattern of what was typed, which a slow
    // one (a build with sanitizers) does off the input thread.
    static void Settle(TPatternWindow* window)
    {
        QTest::qWait(20);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window->Busy(); }, 60000));
    }

    static void Type(TPatternWindow* window, const QString& key, const QString& text)
    {
        auto* edit = window->findChild<QLineEdit*>(key);
        ASSERT_NE(edit, nullptr) << key.toStdString();
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    static void Drag(QWidget* widget, QPoint from, QPoint to)
    {
        QMouseEvent press(QEvent::MouseButtonPress, from, widget->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QMouseEvent move(QEvent::MouseMove, to, widget->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, to, widget->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
    }
};

// The picture follows what is typed, says why there is none while the
// pattern can't be made, and comes back with it.
TEST_F(PartPictureWindowTest, FollowsTheNumbersAsTheyAreTyped)
{
    TPatternWindow* window = Open();
    TPartPicture* picture = window->Picture;
    ASSERT_TRUE(picture->isVisible());
    window->ShapeBox->setCurrentIndex(window->ShapeBox->findData("eccentric"));
    Type(window, "offset", "40");
    Settle(window);
    ASSERT_TRUE(picture->Model().has_value());
    EXPECT_TRUE(Texts(picture->Labels()).contains("上面の中心のずれ 40 mm"));
    EXPECT_EQ(picture->Picture().size(), picture->size());

    Type(window, "height", "-5");
    Settle(window);
    EXPECT_FALSE(picture->Model().has_value());
    EXPECT_TRUE(picture->Labels().empty());
    const QImage message = picture->Picture();
    int drawn = 0;
    for (int y = 0; y < message.height(); ++y)
        for (int x = 0; x < message.width(); ++x)
            drawn += message.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(drawn, 100) << "the message";

    Type(window, "height", "61.5");
    Settle(window);
    ASSERT_TRUE(picture->Model().has_value());
    EXPECT_TRUE(Texts(picture->Labels()).contains("高さ 61.5 mm"));
}

// Dragging turns the part half a degree a pixel; a double click and Home
// bring back the default view, pixel for pixel.
TEST_F(PartPictureWindowTest, DraggingTurnsItAndTheResetBringsItBack)
{
    TPatternWindow* window = Open();
    window->ShapeBox->setCurrentIndex(window->ShapeBox->findData("elbow"));
    Settle(window);
    TPartPicture* picture = window->Picture;
    ASSERT_TRUE(picture->Model().has_value());
    const QImage first = picture->Picture();
    const QPoint middle = picture->rect().center();
    Drag(picture, middle, middle + QPoint(40, -20));
    EXPECT_DOUBLE_EQ(picture->View().Yaw, TPartView::kDefaultYaw + 20);
    EXPECT_DOUBLE_EQ(picture->View().Pitch, TPartView::kDefaultPitch - 10);
    EXPECT_NE(picture->Picture(), first);
    // Far down stops short of looking straight up.
    Drag(picture, middle, middle + QPoint(0, 1000));
    EXPECT_DOUBLE_EQ(picture->View().Pitch, 89);

    QTest::mouseDClick(picture, Qt::LeftButton, Qt::NoModifier, middle);
    EXPECT_EQ(picture->View(), TPartView());
    EXPECT_EQ(picture->Picture(), first);

    Drag(picture, middle, middle + QPoint(-30, 15));
    EXPECT_NE(picture->View(), TPartView());
    picture->setFocus();
    QTest::keyClick(picture, Qt::Key_Home);
    EXPECT_EQ(picture->View(), TPartView());
    EXPECT_EQ(picture->Picture(), first);
}
}  // namespace
