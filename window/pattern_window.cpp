// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/pattern_window.h"

#include "window/job_window.h"

#include "window/pattern_export.h"
#include "window/pattern_file_dialog.h"
#include "window/pattern_settings.h"
#include "window/typed_numbers.h"
#include "controls/application.h"
#include "controls/message_box.h"
#include "pattern/piece_labels.h"
#include "platform/save_file.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QDeadlineTimer>
#include <QScreen>
#include <QThread>
#include <QtConcurrent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <map>

namespace {
// Builds the pattern dialog and keeps its picture, table and buttons in step with the fields. A
// change starts FRemake; Remake gives the fields' state a number (FMaking), checks it and has Make
// run on another thread, watched by FMade. The result reaches Show through Start or Made, and Show
// takes it only while its number is the latest. Saving and printing call RemakeDue first, so that
// they work on what the fields say now. The shape shown has its texts in Fields; those of the
// other shapes wait in FNumbers.
const QString kShapeKey = QStringLiteral("shape");
const QString kUnitKey = QStringLiteral("unit");
const QString kSeamKey = QStringLiteral("seam-at");
// Options on another's row, after a label of their own, so that every
// option stays on a screen 800 pixels high: the join's width beside the
// join, the notches' depth beside the cut lines they are cut into, the
// mirroring beside what the nesting saves first.
const std::map<QString, std::pair<QString, QString>> kBesides = {
    {QStringLiteral("join-width"), {QStringLiteral("join"), QStringLiteral("幅")}},
    {QStringLiteral("notches"), {QStringLiteral("cut-only"), QStringLiteral("Vノッチの深さ")}},
    {QStringLiteral("no-mirror"), {QStringLiteral("prefer"), PatternOption(QStringLiteral("no-mirror")).Label}},
};
// In the order of the three texts in FMainCone: the loops below pair the two lists by index.
const QStringList kConeKeys = {QStringLiteral("top"), QStringLiteral("bottom"), QStringLiteral("height")};
}  // namespace

TPatternWindow::TPatternWindow(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("型紙"));
    setSizeGripEnabled(true);
    FRemake.setSingleShot(true);
    // Zero lets the timer fire once the events at hand are done, so that a change of shape, which
    // sets many fields, leads to one remake and not one per field.
    FRemake.setInterval(0);
    connect(&FRemake, &QTimer::timeout, this, &TPatternWindow::Remake);
    connect(&FMade, &QFutureWatcher<TMade>::finished, this, &TPatternWindow::Made);

    auto* columns = new QHBoxLayout(this);
    // The shape and options scroll where the screen is too low for them all,
    // so that the window never outgrows it.
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* fields = new QWidget(scroll);
    auto* left = new QVBoxLayout(fields);
    left->setContentsMargins(0, 0, 0, 0);
    columns->addWidget(scroll);

    // Made in the order Tab goes: the shape, its numbers, the options, the buttons.
    auto* shapeGroup = new QGroupBox(QStringLiteral("形と寸法"), this);
    auto* shapeGrid = new QGridLayout(shapeGroup);
    for (const TShapeKind& kind : ShapeKinds()) {
        // Every kind gets its entry here, even an empty one, which the later FNumbers.at() calls
        // rely on. A number without a kept text takes its field's default; one without a default
        // stays missing, and Open fills it if it belongs to the cone.
        QMap<QString, QString>& numbers = FNumbers[kind.Name] = LoadShapeNumbers(kind);
        for (const QString& key : kind.Fields)
            if (!numbers.contains(key) && !ShapeField(key).Default.isEmpty())
                numbers[key] = ShapeField(key).Default;
    }
    ShapeBox = new QComboBox(this);
    ShapeBox->setObjectName(kShapeKey);
    for (const TShapeKind& kind : ShapeKinds())
        ShapeBox->addItem(kind.Label, kind.Name);
    // Chosen before currentIndexChanged is connected, since ShowShape needs Fields, which isn't
    // made yet. The lookup goes by the item's data, the kind's name, as it does in Kind().
    ShapeBox->setCurrentIndex(ShapeBox->findData(LoadShapeName()));
    shapeGrid->addWidget(new QLabel(QStringLiteral("形"), this), 0, 0);
    shapeGrid->addWidget(ShapeBox, 0, 1);
    Fields = new TPatternFields(this);
    for (const TShapeField& field : ShapeFields()) {
        // A shape's yes or no is a box to tick and its choice a list, not a number.
        const auto& table = PatternOptionTable();
        const auto named = std::find_if(table.begin(), table.end(), [&](const TPatternOption& o) {
            return o.Key == field.Key && (o.Kind == TOptionKind::Flag || o.Kind == TOptionKind::Choice);
        });
        if (named != table.end())
            Fields->AddOption(shapeGrid, *named, named->Default);
        else
            Fields->AddNumber(shapeGrid, field, {});
    }
    auto* source = new QHBoxLayout;
    ConeSource = new QLabel(this);
    ConeSource->setObjectName(QStringLiteral("cone-source"));
    ConeSource->setWordWrap(true);
    // Ignored keeps the text's length out of the column's width: the label wraps in the room it
    // gets instead of widening the window.
    ConeSource->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    source->addWidget(ConeSource, 1);
    ButtonMainCone = new QPushButton(QStringLiteral("メイン画面の値を使う"), this);
    ButtonMainCone->setObjectName(QStringLiteral("use-main"));
    ButtonMainCone->setAutoDefault(false);
    connect(ButtonMainCone, &QPushButton::clicked, this, &TPatternWindow::UseMainCone);
    source->addWidget(ButtonMainCone);
    shapeGrid->addLayout(source, shapeGrid->rowCount(), 0, 1, 2);
    left->addWidget(shapeGroup);

    auto* optionGroup = new QGroupBox(QStringLiteral("型紙の設定"), this);
    auto* optionGrid = new QGridLayout(optionGroup);
    // The rows close together, so that every option of the table stays on a
    // screen 800 pixels high with the shape that has the most numbers.
    optionGrid->setVerticalSpacing(2);
    const TPatternChoices choices = LoadPatternChoices();
    for (const TPatternOption& option : PatternOptionTable())
        if (const auto row = kBesides.find(option.Key); row != kBesides.end())
            Fields->AddOption(optionGrid, option, choices.value(option.Key), row->second.first,
                              row->second.second);
        else if (!option.ShapeMeasure)
            Fields->AddOption(optionGrid, option, choices.value(option.Key));
    left->addWidget(optionGroup);
    left->addStretch(1);
    scroll->setWidget(fields);
    // The horizontal scroll bar is off, so whatever is wider than the area would be cut off. The
    // vertical bar's width is added because it takes its room from the fields when it appears.
    scroll->setMinimumWidth(fields->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width());

    auto* right = new QVBoxLayout;
    columns->addLayout(right, 1);
    Preview = new TPatternPreview(this);
    Picture = new TPartPicture(this);
    auto* pictures = new QHBoxLayout;
    pictures->addWidget(Preview, 1);
    pictures->addWidget(Picture, 1);
    right->addLayout(pictures, 3);
    // The sheet shown and the preview's keys, under it; the keys work in the
    // preview, so these take no focus.
    auto* view = new QHBoxLayout;
    const auto viewButton = [&](const QString& name, const QString& text, const QString& keys) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setToolTip(keys);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        view->addWidget(b);
        return b;
    };
    ButtonPreviousSheet = viewButton(QStringLiteral("previous-sheet"), QStringLiteral("◀ 前の板"), QStringLiteral("Page Up"));
    SheetNumber = new QLabel(this);
    SheetNumber->setObjectName(QStringLiteral("sheet-number"));
    view->addWidget(SheetNumber);
    ButtonNextSheet = viewButton(QStringLiteral("next-sheet"), QStringLiteral("次の板 ▶"), QStringLiteral("Page Down"));
    view->addStretch(1);
    view->addWidget(new QLabel(QStringLiteral("ホイールで拡大、ドラッグで移動"), this));
    ButtonFit = viewButton(QStringLiteral("fit"), QStringLiteral("全体を表示"), QStringLiteral("0"));
    right->addLayout(view);
    connect(ButtonPreviousSheet, &QPushButton::clicked, this, [this] { Preview->SetSheet(Preview->Sheet() - 1); });
    connect(ButtonNextSheet, &QPushButton::clicked, this, [this] { Preview->SetSheet(Preview->Sheet() + 1); });
    connect(ButtonFit, &QPushButton::clicked, Preview, &TPatternPreview::Fit);
    Preview->OnSheet = [this] { ShowSheetNumber(); };
    // A line of plain text in colour, which quotes what was typed.
    const auto line = [this](const QString& name, QColor colour) {
        auto* label = new QLabel(this);
        label->setObjectName(name);
        // A label left to guess the format could read a typed "<b>" as markup instead of showing
        // it.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
        label->hide();
        return label;
    };
    WorkWarning = line(QStringLiteral("work-warning"), QColor(0x99, 0x4c, 0));
    right->addWidget(WorkWarning);
    Measurements = new QTableWidget(0, 2, this);
    Measurements->setObjectName(QStringLiteral("measurements"));
    Measurements->setHorizontalHeaderLabels({QStringLiteral("項目"), QStringLiteral("値")});
    Measurements->verticalHeader()->hide();
    Measurements->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    Measurements->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    Measurements->horizontalHeader()->setStretchLastSection(true);
    Measurements->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Measurements->setSelectionBehavior(QAbstractItemView::SelectRows);
    Measurements->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Measurements->setWordWrap(false);
    Measurements->setTabKeyNavigation(false);  // Tab goes on to the buttons
    // Ctrl+C copies whole rows; the view's own copies one cell.
    Measurements->installEventFilter(this);
    right->addWidget(Measurements, 2);
    Refusal = line(QStringLiteral("refusal"), QColor(0xc0, 0, 0));
    right->addWidget(Refusal);
    NoticeSaved = new TNotice(this);
    NoticeSaved->setObjectName(QStringLiteral("NoticeSaved"));
    NoticeSaved->setMinimumHeight(2 * fontMetrics().height());
    right->addWidget(NoticeSaved);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const auto button = [&](const QString& name, const QString& text, const QString& keys) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setToolTip(keys);
        // Enter in a field does nothing unexpected; Space presses a button.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    ButtonJobList = button(QStringLiteral("job-list"), QStringLiteral("部品表…"), QString());
    ButtonSaveReport = button(QStringLiteral("save-report"), QStringLiteral("表を CSV で保存…"), QString());
    ButtonSave = button(QStringLiteral("save"), QStringLiteral("保存…"), QStringLiteral("Ctrl+S"));
    ButtonPrint = button(QStringLiteral("print"), QStringLiteral("印刷…"), QStringLiteral("Ctrl+P"));
    ButtonClose = button(QStringLiteral("close"), QStringLiteral("閉じる"), QStringLiteral("Esc"));
    right->addLayout(buttons);
    connect(ButtonJobList, &QPushButton::clicked, this, [this] {
        JobList()->show();
        // Beside this window, where the screen leaves room.
        JobList()->move(frameGeometry().topRight());
        JobList()->raise();
    });
    connect(ButtonSaveReport, &QPushButton::clicked, this, &TPatternWindow::SaveReportCommand);
    connect(ButtonSave, &QPushButton::clicked, this, &TPatternWindow::SaveCommand);
    connect(ButtonPrint, &QPushButton::clicked, this, &TPatternWindow::PrintCommand);
    connect(ButtonClose, &QPushButton::clicked, this, &QDialog::reject);
    const auto key = [this](QKeySequence keys, void (TPatternWindow::*command)()) {
        auto* action = new QAction(this);
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, command);
        addAction(action);
    };
    key(QKeySequence::Save, &TPatternWindow::SaveCommand);
    key(QKeySequence::Print, &TPatternWindow::PrintCommand);

    // The combo's signal comes when the new unit is already in the field, so ConvertLengths can
    // learn the former one only from here.
    FUnit = Fields->Text(kUnitKey);
    // Connected after the kept unit was put in, so that loading converts nothing. The cast has no
    // check: the unit's entry has to stay one that is shown as a combo box.
    connect(static_cast<QComboBox*>(Fields->Control(kUnitKey)), &QComboBox::currentIndexChanged, this,
            &TPatternWindow::ConvertLengths);
    Fields->OnChange = [this] { Changed(); };
    // ShowShape comes first, so that the remake reads the new shape's texts and not those of the
    // shape before.
    connect(ShapeBox, &QComboBox::currentIndexChanged, this, [this] {
        ShowShape();
        Changed();
    });
    // The first call: FShown is still empty, so no texts are put back into FNumbers before the
    // shape's own are shown.
    ShowShape();
    Changed();
    // As it was left; at first room for the shape with the most numbers, so
    // that the window keeps its size as the shape changes.
    if (!restoreGeometry(LoadPatternWindowGeometry()))
        resize(QSize(1240, 780).boundedTo(screen()->availableGeometry().size()));
}

TPatternWindow::~TPatternWindow()
{
    // Keep reads the fields, so it has to run here, while the child widgets still exist.
    Keep();
    // The watcher doesn't wait for its future when it is destroyed; without this a making could go
    // on working after the window is gone.
    FMade.waitForFinished();
}

// Shows the window, or brings it to the front when it is already open, with the main window's cone
// as it is now. A number typed earlier wins over the main window's; only empty ones are filled.
void TPatternWindow::Open(const QString& top, const QString& bottom, const QString& height)
{
    SetMainCone(top, bottom, height);
    // A shape whose cone was never typed starts from the main window's.
    for (auto& [name, numbers] : FNumbers)
        for (int i = 0; i < kConeKeys.size(); ++i)
            if (ShapeKindNamed(name)->Fields.contains(kConeKeys[i]) && numbers.value(kConeKeys[i]).isEmpty()) {
                numbers[kConeKeys[i]] = FMainCone[i];
                // For the shape shown, Numbers() reads the fields and not the map, so the text has
                // to go to both. The entry in the map also tells the next Open that this number
                // has been filled, so that it isn't put over what was typed since.
                if (name == FShown)
                    Fields->SetText(kConeKeys[i], FMainCone[i]);
            }
    // Waits for the pattern, so that the window opens with its result already in place rather than
    // with an empty picture.
    RemakeDue();
    // Asked before show(), after which it would be false every time. The focus goes to the shape
    // only on opening, so that a window already in use keeps its field.
    const bool first = !isVisible();
    show();
    raise();
    activateWindow();
    if (first)
        ShapeBox->setFocus();
}

void TPatternWindow::SetMainCone(const QString& top, const QString& bottom, const QString& height)
{
    FMainCone = {top, bottom, height};
    ShowConeSource();
}

// Indexes FMainCone without a check: ShowConeSource shows the button only when all three texts are
// there.
void TPatternWindow::UseMainCone()
{
    for (int i = 0; i < kConeKeys.size(); ++i)
        Fields->SetText(kConeKeys[i], FMainCone[i]);
}

void TPatternWindow::ShowConeSource()
{
    // Also runs before SetMainCone was ever called, when FMainCone is still empty; the size check
    // keeps the indexing below in range. The first key stands for all three: a kind with a top is
    // taken to have a bottom and a height as well.
    const bool cone = Kind().Fields.contains(kConeKeys.front()) && FMainCone.size() == kConeKeys.size();
    ConeSource->setVisible(cone);
    ButtonMainCone->setVisible(cone);
    if (!cone)
        return;
    // Compared as texts without the spaces around them, not as numbers: " 100" is the same as
    // "100", but "100.0" is not, and leaves the button enabled.
    bool same = true;
    for (int i = 0; i < kConeKeys.size(); ++i)
        same = same && Fields->Text(kConeKeys[i]).trimmed() == FMainCone[i].trimmed();
    ConeSource->setText(same ? QStringLiteral("直径と高さはメイン画面と同じ値です。")
                             : QStringLiteral("直径と高さはこの形に入力した値です（メイン画面: %1 × %2 × %3）。")
                                   .arg(FMainCone[0].trimmed(), FMainCone[1].trimmed(), FMainCone[2].trimmed()));
    ButtonMainCone->setEnabled(!same);
}

// The one place that knows where a shape's texts are: in the fields for the shape shown, in
// FNumbers for the others, where its own entry may be behind what was typed.
QMap<QString, QString> TPatternWindow::Numbers(const TShapeKind& kind) const
{
    return kind.Name == FShown ? Fields->Texts(kind.Fields) : FNumbers.at(kind.Name);
}

// The lookup isn't checked for null: each item's data is a name from ShapeKinds(), and one item is
// always current.
const TShapeKind& TPatternWindow::Kind() const { return *ShapeKindNamed(ShapeBox->currentData().toString()); }

// Puts the fields' texts back under the shape they belong to, then fills, shows and labels the
// fields for the shape now chosen in ShapeBox. It doesn't start a remake itself; its callers do.
void TPatternWindow::ShowShape()
{
    const TShapeKind& kind = Kind();
    // ShapeBox is already at the new shape while the fields still hold the old one's texts. FShown
    // tells whose they are, so they are put away before it changes; afterwards Numbers() would
    // take them for the new shape's.
    if (!FShown.isEmpty())
        FNumbers[FShown] = Numbers(*ShapeKindNamed(FShown));
    FShown = kind.Name;
    const QMap<QString, QString>& numbers = FNumbers.at(kind.Name);
    for (auto number = numbers.begin(); number != numbers.end(); ++number)
        Fields->SetText(number.key(), number.value());
    for (const TShapeField& field : ShapeFields()) {
        Fields->SetShown(field.Key, kind.Fields.contains(field.Key));
        Fields->SetLabel(field.Key, kind.LabelOf(field.Key));
    }
    // Options the shape has no use for are disabled, not hidden, so that the rows stay where they
    // are as the shape changes.
    for (const TPatternOption& option : PatternOptionTable())
        if (!option.ShapeMeasure)
            Fields->SetEnabled(option.Key, !kind.Unused.contains(option.Key));
    // The same side of the part, the shortest or the longest, in the shape's words.
    TPatternOptions seam;
    SetPatternOption(seam, kSeamKey, Fields->Text(kSeamKey));
    const QStringList places = kind.Recipe->SeamPlaces();
    // A place the new shape also names is kept. Otherwise the one at the same index is taken:
    // SeamPlace 1 gives the second of the new names. So SeamPlaces() must list them in SeamPlace's
    // order and have one for each value it can take.
    Fields->SetChoices(kSeamKey, places, places.contains(seam.SeamAt) ? seam.SeamAt : places[seam.SeamPlace]);
}

// Rewrites every length so that it stays the same size in the new unit, and only its number
// changes. FUnit holds the unit the texts are still written in, and neither unit's lookup is
// checked, so both names must be units that the table knows.
void TPatternWindow::ConvertLengths()
{
    const TLengthUnit from = *LengthUnitNamed(FUnit), to = *LengthUnitNamed(Fields->Text(kUnitKey));
    // Moves on at once, so that the next change converts from this unit.
    FUnit = to.Name;
    const QStringList lengths = Fields->LengthKeys();
    // The shapes not shown are converted too. A kept 100 would otherwise be read as 100 of the new
    // unit as soon as its shape is chosen.
    for (auto& [name, numbers] : FNumbers)
        for (auto number = numbers.begin(); number != numbers.end(); ++number)
            if (lengths.contains(number.key()))
                number.value() = LengthTextIn(number.value(), from, to);
    // The fields last: the lengths among the options, and those of the shape shown, whose entry in
    // FNumbers is overwritten from here when the shape changes.
    for (const QString& key : lengths)
        Fields->SetText(key, LengthTextIn(Fields->Text(key), from, to));
}

// Starting a timer that is already running starts it afresh, so changes in quick succession still
// end in one remake.
void TPatternWindow::Changed() { FRemake.start(); }

// Returns only when the latest state of the fields has been shown, as a pattern or as a refusal.
// Call it before reading FPattern or FOptions for a command.
void TPatternWindow::RemakeDue()
{
    // The change has not been taken up yet, so it is done now instead of when the timer fires.
    if (FRemake.isActive())
        Remake();
    // The watcher's signal needs the event loop, which doesn't run here, so Made is called by
    // hand. With making 5 running and 7 the latest, the first turn drops 5 and starts 7; if 7
    // takes longer than Start waits, a second turn shows it.
    while (FShownMaking != FMaking) {
        FMade.waitForFinished();
        Made();
    }
}

// With 7 the latest, result 7 is shown, and result 5 makes room for 7, which is started. If 7 has
// already been shown, as when a field was refused without any making, a late 5 does nothing.
void TPatternWindow::Made()
{
    if (FMade.result().Making == FMaking)
        Show(FMade.result());
    else if (FShownMaking != FMaking)
        Start(FMaking);  // the fields changed while it was made
}

// Runs on a thread of the pool, so it touches neither widgets nor members: all it needs comes as
// arguments, and all it finds goes back in TMade. The kind comes by reference and has to outlive
// the making. Refusals and other standard exceptions become the Refusal text, with no pattern
// beside it.
TPatternWindow::TMade TPatternWindow::Make(int making, const TShapeKind& kind, const QMap<QString, QString>& numbers,
                                           const QMap<QString, QString>& options)
{
    TMade made{making, std::nullopt, {}, {}, {}};
    try {
        made.Options = PatternOptionsFrom(options);
        made.Pattern = PrepareShape(kind, numbers, made.Options);
    } catch (const EPatternRejected& rejected) {
        made.Refusal = RefusalText(rejected);
        return made;
    } catch (const std::exception& error) {
        // Failures other than a refusal have no field to name, so they are worded as the error box
        // would word them.
        made.Refusal = ErrorBoxText(ErrorMessage(error));
        return made;
    }
    // Whether the tab or the gap adds pieces or sheets: the pattern as it
    // would be without the tab, or with the parts touching.
    if (!made.Pattern->Sheets)
        return made;
    const TSheetUse& use = *made.Pattern->Sheets;
    QStringList warnings;
    // Prepares the pattern once more with one width dropped and compares what the two need, so one
    // call of Make may prepare it three times. A width of zero has nothing to drop and costs
    // nothing.
    const auto without = [&](const QString& what, double width, const std::function<void(TPatternOptions&)>& drop) {
        if (width <= 0)
            return;
        // A copy, because made.Options goes on to the preview and the saved file and has to keep
        // the tab and the gap.
        TPatternOptions plain = made.Options;
        drop(plain);
        std::optional<TSheetUse> other;
        try {
            other = PrepareShape(kind, numbers, plain).Sheets;
        } catch (const std::exception&) {
            return;  // made only with it, or not at all
        }
        // Only more pieces or more sheets are worth a warning: 6 pieces against 4 gives one even
        // if both fit on one sheet, equal numbers give none.
        if (other && (use.Pieces > other->Pieces || use.Sheets > other->Sheets))
            warnings << QStringLiteral("%1（%2 %3）のために %4 片、板 %5 枚になります。%1がなければ %6 片、%7 枚です。")
                            .arg(what, QString::number(width), made.Options.Unit.Name)
                            .arg(use.Pieces)
                            .arg(use.Sheets)
                            .arg(other->Pieces)
                            .arg(other->Sheets);
    };
    without(QStringLiteral("のりしろ"), made.Options.TabWidth, [](TPatternOptions& o) { o.TabWidth = 0; });
    // GapMm() is in millimetres, so it is divided by the unit's length to stand in the text beside
    // the unit's name: 5 mm in a unit of 10 mm reads 0.5.
    without(PatternOption(QStringLiteral("gap")).Label, made.Options.GapMm() / made.Options.Unit.Millimetres,
            [](TPatternOptions& o) { o.Gap = 0; });
    made.Warning = warnings.join(u'\n');
    return made;
}

// Takes the fields as they are now: gives them a new number, then tells what is wrong with them,
// starts the making or leaves that to Made when another is still running.
void TPatternWindow::Remake()
{
    // RemakeDue also calls this directly; a timer left running would make the same pattern a
    // second time.
    FRemake.stop();
    Fields->ShowUnit(Fields->Text(kUnitKey));
    // Raised even if the fields turn out wrong, because this is what makes a result still on its
    // way out of date.
    const int making = ++FMaking;
    // A field that can't be taken says so itself.
    if (!Fields->ShowReasons()) {
        // Shown under the new number at once, with no pattern and no text. That leaves RemakeDue
        // nothing to wait for, and Made drops the result of a making that is still running.
        Show(TMade{making, std::nullopt, FOptions, {}, {}});
        return;
    }
    // One pattern is made at a time: the fields as they are when it ends.
    if (FMade.isRunning())
        ShowMaking();
    else
        Start(making);
}

// Call it only when no making is running: setFuture leaves a former one without a watcher, and its
// result would be lost.
void TPatternWindow::Start(int making)
{
    // Made off the input thread, so that typing never waits for a large
    // pattern; one made within a moment is shown at once.
    FMade.setFuture(QtConcurrent::run(&TPatternWindow::Make, making, std::cref(Kind()), Fields->Texts(Kind().Fields),
                                      OptionTexts()));
    // Looks every millisecond for up to 40 ms. A small pattern is then shown directly, without the
    // message flashing up and the buttons going off and on at each key.
    for (QDeadlineTimer moment(40); !FMade.isFinished() && !moment.hasExpired();)
        QThread::msleep(1);
    // When the result is shown here, the watcher's signal still comes later; Show then finds the
    // number already shown and returns.
    if (FMade.isFinished())
        Show(FMade.result());
    else
        ShowMaking();
}

void TPatternWindow::ShowMaking()
{
    // Until it is made, nothing is saved or printed of the fields as they were.
    Refusal->setText(QStringLiteral("型紙を作っています…"));
    Refusal->setVisible(true);
    // The shortcuts are actions of their own and still work: WithPattern waits for the new pattern
    // in RemakeDue before it does anything.
    for (QPushButton* button : {ButtonSave, ButtonPrint, ButtonSaveReport})
        button->setEnabled(false);
}

// The one place that changes FPattern and FOptions, and it brings all that is drawn from them up
// to date in the same call, so that the picture, the table and the buttons agree.
void TPatternWindow::Show(const TMade& made)
{
    // Drops a result that the fields have moved on from, and one that is shown already. The second
    // happens regularly: Start or RemakeDue shows a result before the watcher's signal for it
    // arrives.
    if (made.Making != FMaking || FShownMaking == FMaking)
        return;
    FShownMaking = made.Making;
    FPattern = made.Pattern;
    // Without a pattern the options of the last good one stay, so that FOptions never comes from a
    // set that was refused.
    if (FPattern)
        FOptions = made.Options;
    FWarning = made.Warning;
    Refusal->setText(made.Refusal);
    Refusal->setVisible(!made.Refusal.isEmpty());
    ShowConeSource();
    Preview->SetPattern(FPattern ? std::optional(InWords(FPattern->Shape, FOptions.Language, FPattern->TurnedOver))
                                 : std::nullopt,
                        FOptions.CutOnly);
    Picture->SetPart(FPattern ? &*FPattern : nullptr, Kind(), Fields->Texts(Kind().Fields), FOptions);
    // Called here as well as through OnSheet, which SetPattern calls only when the number of
    // sheets changed. It has to follow SetPattern, since it reads the preview's count.
    ShowSheetNumber();
    ShowMeasurements();
    ButtonSave->setEnabled(FPattern.has_value());
    ButtonPrint->setEnabled(FPattern.has_value());
    ButtonSaveReport->setEnabled(FPattern.has_value());
}

// The table and the CSV file both get their lines here, so they hold the same values in the same
// unit. Without a pattern there are none, which empties the table.
std::vector<TReportLine> TPatternWindow::Report() const
{
    if (!FPattern)
        return {};
    return ReportColumns(MeasurementReport(FPattern->Rows, FOptions.Unit, FPattern->Facts()));
}

void TPatternWindow::ShowSheetNumber()
{
    const int sheets = Preview->SheetCount();
    for (QWidget* shown : std::initializer_list<QWidget*>{ButtonPreviousSheet, SheetNumber, ButtonNextSheet})
        shown->setVisible(sheets > 0);
    // Counted from 0 inside and from 1 on the screen: sheet 0 of 3 reads 「板 1 / 3」.
    SheetNumber->setText(QStringLiteral("板 %1 / %2").arg(Preview->Sheet() + 1).arg(sheets));
    ButtonPreviousSheet->setEnabled(Preview->Sheet() > 0);
    ButtonNextSheet->setEnabled(Preview->Sheet() + 1 < sheets);
}

void TPatternWindow::ShowMeasurements()
{
    const std::vector<TReportLine> lines = Report();
    // The rows are used again for the new lines; a span left from an earlier note would hide the
    // value of the line that now stands there.
    Measurements->clearSpans();
    Measurements->setRowCount(int(lines.size()));
    for (int i = 0; i < int(lines.size()); ++i) {
        const TReportLine& line = lines[std::size_t(i)];
        Measurements->setItem(i, 0, new QTableWidgetItem(line.Label));
        // Set even when the value is empty, because CopyReport reads both cells of a row without
        // looking whether they exist. The table owns its items and deletes the one it replaces.
        Measurements->setItem(i, 1, new QTableWidgetItem(line.Value));
        // A note reads across the table.
        if (line.Value.isEmpty())
            Measurements->setSpan(i, 0, 1, 2);
    }
    // Tied to the pattern, so that a warning can't stay beside an empty table.
    const QString warning = FPattern ? FWarning : QString();
    WorkWarning->setText(warning);
    WorkWarning->setVisible(!warning.isEmpty());
}

// Copies the selected rows, or the whole table when none is selected. The rows are walked from the
// top, so the lines keep the table's order whatever the order they were clicked in.
void TPatternWindow::CopyReport() const
{
    std::vector<TReportLine> lines;
    const QModelIndexList selected = Measurements->selectionModel()->selectedRows();
    for (int row = 0; row < Measurements->rowCount(); ++row)
        if (selected.isEmpty() || Measurements->selectionModel()->isRowSelected(row))
            lines.push_back({Measurements->item(row, 0)->text(), Measurements->item(row, 1)->text()});
    QGuiApplication::clipboard()->setText(ReportTsv(lines));
}

void TPatternWindow::SaveReportCommand()
{
    // The table must hold what the fields say now, so a change still waiting is made first; if the
    // fields are refused there is no pattern, and the command ends without a dialog.
    RemakeDue();
    if (!FPattern)
        return;
    QFileDialog dialog(this, QStringLiteral("表を CSV で保存"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("CSV (*.csv)"));
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    const TLastPatternFile last = LoadLastPatternFile();
    // Starts in the folder of the last saved pattern, or in the current one before the first save.
    // The folder chosen here isn't stored, so saving a table doesn't move where patterns go.
    dialog.setDirectory(last.Folder.isEmpty() ? QDir::currentPath() : last.Folder);
    dialog.selectFile(FileStem() + QStringLiteral(".csv"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString fileName = dialog.selectedFiles().front();
    const QByteArray csv = ReportCsv(Report());
    Application->Guarded([&] {
        SaveFiles({{fileName, csv}});
        // Reached only when SaveFiles returned without an exception, so a failed save never says
        // that the file was saved.
        NoticeSaved->Show(QStringLiteral("保存しました:\n%1").arg(QFileInfo(fileName).fileName()));
    });
}

// Made the first time it is asked for, and the same one after that, so that closing and opening it
// again keeps its contents.
TJobWindow* TPatternWindow::JobList()
{
    if (!FJobList)
        FJobList = new TJobWindow(this);
    return FJobList;
}

// The shape's measures are left out, as they are when the choices are loaded and stored; they go
// to Make with the shape's numbers.
QMap<QString, QString> TPatternWindow::OptionTexts() const
{
    QStringList keys;
    for (const TPatternOption& option : PatternOptionTable())
        if (!option.ShapeMeasure)
            keys << option.Key;
    return Fields->Texts(keys);
}

// Takes the unit from the last pattern but the numbers from the fields. The two belong together
// only after RemakeDue, so call it from within WithPattern.
QString TPatternWindow::JobName() const
{
    return Kind().Recipe->JobName(Fields->Texts(Kind().Fields), FOptions.Unit);
}

QString TPatternWindow::FileStem() const
{
    const TShapeKind& kind = Kind();
    return kind.Recipe->FileStem(kind.Label, Fields->Texts(kind.Fields));
}

void TPatternWindow::SaveCommand()
{
    // FPattern can be read without a check, because WithPattern runs the command only when there
    // is a pattern.
    WithPattern([this] { SavePatternAs(this, *FPattern, FOptions, *NoticeSaved, QStringLiteral("保存しました"), FileStem()); });
}

void TPatternWindow::PrintCommand()
{
    WithPattern([this] { PrintPatternWithDialog(this, PdfContent(*FPattern, FOptions), JobName(), QStringLiteral("型紙を印刷")); });
}

// What saving and printing share: the fields' latest state is made, the settings are kept, then
// the command runs. It does nothing when the fields give no pattern; the refusal is on the window
// already.
void TPatternWindow::WithPattern(const std::function<void()>& command)
{
    RemakeDue();
    if (!FPattern)
        return;
    // Before the command, so that the choices are kept even if it fails or its dialog is
    // cancelled.
    Keep();
    Application->Guarded([&] {
        // Too many pages for the paper is told only when they are made.
        try {
            command();
        } catch (const EPatternRejected& rejected) {
            // Told here because it needs the field's label in front of the reason; other
            // exceptions pass on to Guarded.
            ShowMessage(RefusalText(rejected));
        }
    });
}

bool TPatternWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Measurements && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        CopyReport();
        // True ends the event here; passed on, it would let the table do its own copy over the one
        // just made.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TPatternWindow::hideEvent(QHideEvent* event)
{
    // Esc and the close button only hide the dialog, so its destructor may be a long way off; the
    // settings are kept here, each time it is put away.
    Keep();
    QDialog::hideEvent(event);
}

void TPatternWindow::Keep() const
{
    StorePatternWindowGeometry(saveGeometry());
    StorePatternChoices(OptionTexts());
    StoreShapeName(Kind().Name);
    // Each shape's numbers, not only those of the shape shown; Numbers() takes that one's from the
    // fields. They are stored as typed, even if they can't be taken, and the check comes when they
    // are loaded.
    for (const TShapeKind& kind : ShapeKinds())
        StoreShapeNumbers(kind, Numbers(kind));
}
