// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/part_painter.h"

#include "pages/pattern_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {
// Draws a part model into an image in layers: PaintPart clears it, builds one TPartProjection and
// hands both to PaintSolid, which sorts faces and lines by depth before painting them. Reference
// lines, dimension lines, arrowheads and notes go on top. PlaceLabels has to come last, for it
// reads the image's own pixels through Covered to find blank spots, taking whatever differs from
// kBackground as drawn. The fill and that test therefore have to share the one colour.
const QRgb kBackground = qRgb(255, 255, 255);
const QColor kFace(0xc4, 0xd2, 0xe0);
const QColor kEdge(0x20, 0x20, 0x20);
const QColor kGenerator(0x70, 0x78, 0x80);
const QColor kReference(0x99, 0x99, 0x99);
const QColor kNote(0x40, 0x40, 0x40);
constexpr int kMargin = 28;      // pixels round the part, for the texts at its edge
constexpr int kTextPixels = 13;  // every text's size, however large the part
constexpr double kArrowLength = 8, kArrowHalfWidth = 3;
constexpr float kLineAhead = 0.5f;  // pixels: a line is drawn after the face it lies on

QFont LabelFont()
{
    QFont font = TextFont(9);
    font.setPixelSize(kTextPixels);
    return font;
}

// A face between two neighbouring generators, an edge's piece or a
// generator, painted far to near.
struct TItem {
    enum TKind { Face, Bottom, Top, Generator };
    float Depth;
    TKind Kind;
    // Body indexes model.Bodies and Index the point round it; a face or an edge's piece runs from
    // that point to the next, wrapping to 0 after the last.
    int Body, Index;
    int Band = 0;  // of a face or generator, counted from the bottom
};

// A face is cut into bands along its generators, so that each band's
// depth stands for all of it: a long face sorted by its middle would cover
// the near end of a cone seen from below. The bands keep the whole picture
// to about this many faces.
constexpr int kFaces = 4096, kMostBands = 8;

void PaintSolid(QPainter& painter, const TPartModel& model, const TPartProjection& projection)
{
    std::vector<std::vector<QVector3D>> bottoms, tops;
    std::vector<TItem> items;
    std::size_t points = 0;
    for (const TPartBody& body : model.Bodies)
        points += body.Bottom.size();
    // All bodies share the budget: 72 points give 4096 / 72 = 56, cut to 8 bands; 1000 give 4;
    // 5000 give 0, raised to 1. The inner max keeps a model without points from dividing by zero.
    const int bands = std::clamp(int(kFaces / std::max<std::size_t>(points, 1)), 1, kMostBands);
    for (int b = 0; b < int(model.Bodies.size()); ++b) {
        const TPartBody& body = model.Bodies[std::size_t(b)];
        auto& bottom = bottoms.emplace_back(), &top = tops.emplace_back();
        // Top is read at Bottom's indices, so a body's two loops must be equally long.
        for (std::size_t i = 0; i < body.Bottom.size(); ++i) {
            bottom.push_back(projection.Mapped(body.Bottom[i]));
            top.push_back(projection.Mapped(body.Top[i]));
        }
        const int n = int(bottom.size());
        // The depth of the band's middle between generators i and j.
        const auto depth = [&](std::size_t i, std::size_t j, int band) {
            const float t = (band + 0.5f) / bands;
            return ((1 - t) * (bottom[i].z() + bottom[j].z()) + t * (top[i].z() + top[j].z())) / 2;
        };
        for (int i = 0; i < n; ++i) {
            const std::size_t u = std::size_t(i), v = std::size_t((i + 1) % n);
            for (int band = 0; band < bands; ++band)
                items.push_back({depth(u, v, band), TItem::Face, b, i, band});
            items.push_back({(bottom[u].z() + bottom[v].z()) / 2 - kLineAhead, TItem::Bottom, b, i});
            items.push_back({(top[u].z() + top[v].z()) / 2 - kLineAhead, TItem::Top, b, i});
        }
        // The same point numbers serve each body, so they must lie below the point count of every
        // one.
        for (int i : model.Generators)
            for (int band = 0; band < bands; ++band)
                items.push_back({depth(std::size_t(i), std::size_t(i), band) - kLineAhead, TItem::Generator, b, i, band});
    }
    std::sort(items.begin(), items.end(), [](const TItem& a, const TItem& b) { return a.Depth > b.Depth; });

    // In the projection's space, y down and z away from the viewer: the light comes from the upper
    // left in front and stays there while the part turns.
    const QVector3D light = QVector3D(-0.4f, -0.6f, -1).normalized();
    const QPen edge(kEdge, 1.5), generator(kGenerator, 0.8);
    painter.setBrush(Qt::NoBrush);
    for (const TItem& item : items) {
        const auto& bottom = bottoms[std::size_t(item.Body)];
        const auto& top = tops[std::size_t(item.Body)];
        const std::size_t i = std::size_t(item.Index), j = (i + 1) % bottom.size();
        // A point of generator k, part of the way up.
        const auto up = [&](std::size_t k, int band) {
            // The last band's upper end has t = 1, the top edge itself, and neighbouring bands
            // share their dividing points, so no gap opens between them.
            const float t = float(band) / bands;
            return ((1 - t) * bottom[k] + t * top[k]).toPointF();
        };
        switch (item.Kind) {
        case TItem::Face: {
            const QVector3D normal = QVector3D::crossProduct(bottom[j] - bottom[i], top[i] - bottom[i]).normalized();
            // The absolute value makes the shade the same whichever way the loop runs: 1.0 for a
            // face square to the light, 0.6 for one edge on to it or with a null normal, as when
            // its two bottom points coincide.
            const double shade = 0.6 + 0.4 * std::abs(QVector3D::dotProduct(normal, light));
            const QPointF quad[] = {up(i, item.Band), up(j, item.Band), up(j, item.Band + 1), up(i, item.Band + 1)};
            // Faces side by side without antialiasing leave no seam between them.
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor::fromRgbF(float(kFace.redF() * shade), float(kFace.greenF() * shade),
                                              float(kFace.blueF() * shade)));
            painter.drawConvexPolygon(quad, 4);
            painter.setBrush(Qt::NoBrush);
            painter.setRenderHint(QPainter::Antialiasing, true);
            break;
        }
        case TItem::Bottom:
        case TItem::Top: {
            const auto& e = item.Kind == TItem::Bottom ? bottom : top;
            painter.setPen(edge);
            painter.drawLine(e[i].toPointF(), e[j].toPointF());
            break;
        }
        case TItem::Generator:
            painter.setPen(generator);
            painter.drawLine(up(i, item.Band), up(i, item.Band + 1));
            break;
        }
    }
}

void PaintArrow(QPainter& painter, QPointF tip, QPointF behind)
{
    const QPointF along = tip - behind;
    const double length = std::hypot(along.x(), along.y());
    // Seen end on, the arrow shrinks to a point and has no direction left to draw.
    if (length < 0.5)
        return;
    // Only the direction of behind counts, not its distance: tip (100, 50) with behind (80, 50)
    // gives u = (1, 0), n = (0, 1) and the back corners (92, 53) and (92, 47).
    const QPointF u = along / length, n(-u.y(), u.x());
    const QPointF head[] = {tip, tip - kArrowLength * u + kArrowHalfWidth * n, tip - kArrowLength * u - kArrowHalfWidth * n};
    painter.drawConvexPolygon(head, 3);
}

QPolygonF Projected(const std::vector<QVector3D>& line, const TPartProjection& projection)
{
    QPolygonF polygon;
    for (const QVector3D& p : line)
        polygon << projection.ToScreen(p);
    return polygon;
}

// How much of box is drawn on already, sampled every other pixel, as a
// fraction.
double Covered(const QImage& image, const QRectF& box)
{
    const QRect r = box.toAlignedRect() & image.rect();
    // Past this test the rectangle holds at least its top left pixel, so all cannot be 0 in the
    // division.
    if (r.isEmpty())
        return 0;
    int drawn = 0, all = 0;
    for (int y = r.top(); y <= r.bottom(); y += 2) {
        // The cast needs an image of 32 bits a pixel with opaque alpha, or the comparison with
        // kBackground fails. constScanLine does not detach the image that the painter is still
        // drawing on.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = r.left(); x <= r.right(); x += 2, ++all)
            drawn += line[x] != kBackground;
    }
    return double(drawn) / all;
}

// The box of a text of size set off from anchor, at distance along
// direction, its nearest side that far.
QRectF BoxOff(QPointF anchor, QSizeF size, QPointF direction, double distance)
{
    // Half the box's extent along direction: a 60 by 16 box set off to the right has half = 30, so
    // at distance 4 its centre lies 34 from the anchor and its left side 4.
    const double half = std::abs(direction.x()) * size.width() / 2 + std::abs(direction.y()) * size.height() / 2;
    const QPointF centre = anchor + direction * (distance + half);
    return QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size);
}

QPointF NearestOn(const QRectF& box, QPointF p)
{
    return {std::clamp(p.x(), box.left(), box.right()), std::clamp(p.y(), box.top(), box.bottom())};
}

// Each text where it covers least of the picture and of the texts before
// it, as near its anchor as that allows; outward from the picture's middle
// first.
std::vector<TPartLabel> PlaceLabels(QPainter& painter, const QImage& image, const TPartModel& model,
                                    const TPartProjection& projection, const QColor& colour)
{
    const QFontMetricsF metrics(painter.font());
    const QRectF inside = QRectF(image.rect()).adjusted(2, 2, -2, -2);
    const QPointF middle = inside.center();
    std::vector<TPartLabel> labels;
    for (const TPartDimension& d : model.Dimensions) {
        const QSizeF size = metrics.size(Qt::TextSingleLine, d.Text) + QSizeF(6, 2);
        const QPointF anchor = projection.ToScreen(d.Anchor);
        QPointF out = anchor - middle;
        const double reach = std::hypot(out.x(), out.y());
        // An anchor within a pixel of the middle has no outward direction; its text starts
        // straight above, y running down.
        out = reach > 1 ? out / reach : QPointF(0, -1);
        QRectF best;
        double bestScore = INFINITY;
        for (const double distance : {4.0, 14.0, 28.0, 48.0, 76.0, 110.0})
            for (const double turn : {0.0, 30.0, -30.0, 60.0, -60.0, 90.0, -90.0, 135.0, -135.0, 180.0}) {
                const double a = turn * M_PI / 180;
                const QPointF direction(out.x() * std::cos(a) - out.y() * std::sin(a),
                                        out.x() * std::sin(a) + out.y() * std::cos(a));
                const QRectF box = BoxOff(anchor, size, direction, distance);
                if (!inside.contains(box))
                    continue;
                // One percent of cover weighs as much as 10 pixels of distance: a spot 4 off with
                // 10 % covered scores 104 and loses to a blank one 48 off at 60 degrees, 48 + 6 =
                // 54.
                double score = 1000 * Covered(image, box) + distance + std::abs(turn) / 10;
                // Cover, distance and turn together reach at most 1000 + 110 + 18, so a spot that
                // meets no earlier text beats any that does. Dimensions earlier in the model
                // choose first.
                for (const TPartLabel& other : labels)
                    if (other.Box.intersects(box))
                        score += 5000;
                if (score < bestScore) {
                    bestScore = score;
                    best = box;
                }
            }
        if (!(bestScore < INFINITY)) {
            // Nowhere inside: as near as the picture's edge lets it.
            best = BoxOff(anchor, size, out, 4);
            // The inner max keeps the clamp's upper bound from falling below its lower one, which
            // std::clamp does not allow; a text wider than the image then starts at the left
            // margin.
            best.moveLeft(std::clamp(best.left(), inside.left(), std::max(inside.left(), inside.right() - best.width())));
            best.moveTop(std::clamp(best.top(), inside.top(), std::max(inside.top(), inside.bottom() - best.height())));
        }
        labels.push_back({d.Key, d.Text, best});
    }
    // Texts are painted only once all are placed: Covered sees no labels, and their boxes stand
    // for them in the score.
    for (const TPartLabel& label : labels) {
        // The search relies on keys that differ between dimensions, since it takes the first match
        // for the leader's anchor.
        const TPartDimension& d = *std::find_if(model.Dimensions.begin(), model.Dimensions.end(),
                                                [&](const TPartDimension& x) { return x.Key == label.Key; });
        const QPointF anchor = projection.ToScreen(d.Anchor), foot = NearestOn(label.Box, anchor);
        painter.setPen(QPen(colour, 0.8));
        // A text 14 pixels or more off gets a leader, one 4 pixels straight above its anchor none.
        if (std::hypot(foot.x() - anchor.x(), foot.y() - anchor.y()) > 8)
            painter.drawLine(anchor, foot);
        painter.fillRect(label.Box, QColor(255, 255, 255, 230));
        painter.setPen(colour);
        painter.drawText(label.Box, Qt::AlignCenter, label.Text);
    }
    return labels;
}
}  // namespace

std::vector<TPartLabel> PaintPart(QImage& image, const TPartModel& model, const TPartView& view)
{
    image.fill(kBackground);
    QPainter painter(&image);
    painter.setFont(LabelFont());
    const double notes = model.Notes.size() * QFontMetricsF(painter.font()).height();
    const QRectF area = QRectF(image.rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin - notes);
    // An image too small for the margins and notes stays blank, with no labels returned; the
    // projection would otherwise get a zero or negative scale.
    if (!(area.width() > 0 && area.height() > 0))
        return {};
    const TPartProjection projection(model, view, area);
    PaintSolid(painter, model, projection);

    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen dashed(kReference, 1, Qt::DashLine);
    painter.setPen(dashed);
    painter.setBrush(Qt::NoBrush);
    for (const auto& line : model.References)
        painter.drawPolyline(Projected(line, projection));

    const QColor blue = ColourOf(LineStyleOf(TLineKind::Marks));
    painter.setPen(QPen(blue, 1));
    for (const TPartDimension& d : model.Dimensions)
        for (const auto& line : d.Lines)
            painter.drawPolyline(Projected(line, projection));
    painter.setBrush(blue);
    painter.setPen(Qt::NoPen);
    for (const TPartDimension& d : model.Dimensions)
        for (const TPartDimension::TArrow& arrow : d.Arrows)
            PaintArrow(painter, projection.ToScreen(arrow.Tip), projection.ToScreen(arrow.Behind));
    painter.setBrush(Qt::NoBrush);

    painter.setPen(kNote);
    const QFontMetricsF metrics(painter.font());
    // The baseline of the last note. The loop goes backwards and upwards from it, so the notes
    // still read from top to bottom in the model's order.
    double y = image.height() - 6 - metrics.descent();
    for (auto note = model.Notes.crbegin(); note != model.Notes.crend(); ++note, y -= metrics.height())
        painter.drawText(QPointF(6, y), *note);
    return PlaceLabels(painter, image, model, projection, blue);
}

void PaintPartMessage(QImage& image, const QString& message)
{
    image.fill(kBackground);
    QPainter painter(&image);
    painter.setFont(LabelFont());
    painter.setPen(kNote);
    painter.drawText(QRectF(image.rect()).adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap, message);
}
