// SPDX-License-Identifier: GPL-3.0-or-later
// A keystroke in the pattern window of 1280x800 to its preview and its
// picture of the part painted again, on the largest parts a person types:
// an elbow of 360 gores and the hopper 300 / 2400 / 1500 with an offset.
// Each keystroke lengthens or shortens a number by a digit, the next one
// takes it back, so that every turn makes a pattern and a picture anew.

#include "window/pattern_window.h"
#include "controls/application.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

void Key(QWidget* edit, int key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text), release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(edit, &press);
    QApplication::sendEvent(edit, &release);
}

// The window showing shape with typed, the field keyed into at the end of
// its text.
void BM_KeystrokeToPicture(benchmark::State& state, const char* shape, const QMap<QString, QString>& typed,
                           const char* keyed)
{
    TPatternWindow window(nullptr);
    window.ShapeBox->setCurrentIndex(window.ShapeBox->findData(QString::fromLatin1(shape)));
    for (auto it = typed.begin(); it != typed.end(); ++it)
        window.Fields->SetText(it.key(), it.value());
    window.show();
    window.resize(1280, 800);
    QCoreApplication::processEvents();
    auto* edit = window.findChild<QLineEdit*>(QString::fromLatin1(keyed));
    edit->setFocus();
    edit->end(false);
    bool longer = false;
    for (auto _ : state) {
        longer = !longer;
        if (longer)
            Key(edit, Qt::Key_0, QStringLiteral("0"));
        else
            Key(edit, Qt::Key_Backspace, QString());
        // The window makes the pattern at the next turn of the event loop,
        // then both pictures are painted.
        QCoreApplication::processEvents();
        window.repaint();
    }
    // A pattern too large to make within a keystroke is made off the input
    // thread: the keystroke's time is the input thread's, and the pattern
    // is waited for after the last, out of the timing.
    while (window.Busy()) {
        QThread::msleep(5);
        QCoreApplication::processEvents();
    }
    if (!window.Pattern() || !window.Picture->Model())
        state.SkipWithError("no pattern or no picture");
    state.counters["preview_px"] = window.Preview->width();
    state.counters["picture_px"] = window.Picture->width();
}

const QMap<QString, QString> kElbow = {{"diameter", "100"}, {"radius", "150"}, {"angle", "180"}, {"gores", "360"}};
// The same on A4 sheets with a bend line a degree: nesting 360 gores with
// their 360 lines each takes about a second, three times over for the warning.
const QMap<QString, QString> kElbowOnSheets = {{"diameter", "100"}, {"radius", "150"}, {"angle", "180"},
                                               {"gores", "360"},    {"bend-lines", "360"}, {"sheet", "A4"}};
const QMap<QString, QString> kHopper = {{"top", "300"}, {"bottom", "2400"}, {"height", "1500"}, {"offset", "500"}};

// What a keystroke's time is made of: the pattern alone, and the picture
// of the part alone at the size the window gives it.
void BM_Pattern(benchmark::State& state, const char* shape, const QMap<QString, QString>& typed)
{
    for (auto _ : state) {
        TPatternOptions options;
        benchmark::DoNotOptimize(PrepareShape(*ShapeKindNamed(QString::fromLatin1(shape)), typed, options));
    }
}

void BM_Picture(benchmark::State& state, const char* shape, const QMap<QString, QString>& typed)
{
    TPatternOptions options;
    const TShapeKind& kind = *ShapeKindNamed(QString::fromLatin1(shape));
    const TPreparedPattern pattern = PrepareShape(kind, typed, options);
    QImage image(488, 560, QImage::Format_RGB32);
    for (auto _ : state)
        benchmark::DoNotOptimize(PaintPart(image, PartModel(kind, typed, pattern, options), TPartView()));
}

BENCHMARK_CAPTURE(BM_Pattern, elbow360, "elbow", kElbow)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Picture, elbow360, "elbow", kElbow)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Pattern, hopper, "eccentric", kHopper)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Picture, hopper, "eccentric", kHopper)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_KeystrokeToPicture, elbow360, "elbow", kElbow, "radius")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeystrokeToPicture, hopper, "eccentric", kHopper, "height")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeystrokeToPicture, elbow360OnSheets, "elbow", kElbowOnSheets, "radius")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The user's settings stay untouched.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    TApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
