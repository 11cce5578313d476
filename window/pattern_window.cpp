// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/pattern_window.h"

#include "window/pattern_export.h"
#include "window/pattern_file_dialog.h"
#include "window/pattern_settings.h"
#include "window/typed_numbers.h"
#include "controls/application.h"
#include "controls/message_box.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QVBoxLayout>

namespace {
const QString kShapeKey = QStringLiteral("shape");
const QString kUnitKey = QStringLiteral("unit");
const QString kSeamKey = QStringLiteral("seam-at");
const QStringList kConeKeys = {QStringLiteral("top"), QStringLiteral("bottom"), QStringLiteral("height")};
}  // namespace

TPatternWindow::TPatternWindow(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("型紙"));
    setSizeGripEnabled(true);
    FRemake.setSingleShot(true);
    FRemake.setInterval(0);
    connect(&FRemake, &QTimer::timeout, this, &TPatternWindow::Remake);

    auto* columns = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    columns->addLayout(left);

    // Made in the order Tab goes: the shape, its numbers, the options, the buttons.
    auto* shapeGroup = new QGroupBox(QStringLiteral("形と寸法"), this);
    auto* shapeGrid = new QGridLayout(shapeGroup);
    for (const TShapeKind& kind : ShapeKinds()) {
        QMap<QString, QString>& numbers = FNumbers[kind.Name] = LoadShapeNumbers(kind);
        for (const QString& key : kind.Fields)
            if (!numbers.contains(key) && !ShapeField(key).Default.isEmpty())
                numbers[key] = ShapeField(key).Default;
    }
    ShapeBox = new QComboBox(this);
    ShapeBox->setObjectName(kShapeKey);
    for (const TShapeKind& kind : ShapeKinds())
        ShapeBox->addItem(kind.Label, kind.Name);
    ShapeBox->setCurrentIndex(ShapeBox->findData(LoadShapeName()));
    shapeGrid->addWidget(new QLabel(QStringLiteral("形"), this), 0, 0);
    shapeGrid->addWidget(ShapeBox, 0, 1);
    Fields = new TPatternFields(this);
    for (const TShapeField& field : ShapeFields())
        Fields->AddNumber(shapeGrid, field, {});
    auto* source = new QHBoxLayout;
    ConeSource = new QLabel(this);
    ConeSource->setObjectName(QStringLiteral("cone-source"));
    ConeSource->setWordWrap(true);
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
    const TPatternChoices choices = LoadPatternChoices();
    for (const TPatternOption& option : PatternOptionTable())
        if (!option.ShapeMeasure)
            Fields->AddOption(optionGrid, option, choices.value(option.Key));
    left->addWidget(optionGroup);
    left->addStretch(1);

    auto* right = new QVBoxLayout;
    columns->addLayout(right, 1);
    Preview = new TPatternPreview(this);
    right->addWidget(Preview, 3);
    Measurements = new QTableWidget(0, 2, this);
    Measurements->setObjectName(QStringLiteral("measurements"));
    Measurements->setHorizontalHeaderLabels({QStringLiteral("寸法"), QStringLiteral("値")});
    Measurements->verticalHeader()->hide();
    Measurements->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    Measurements->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    Measurements->horizontalHeader()->setStretchLastSection(true);
    Measurements->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Measurements->setFocusPolicy(Qt::NoFocus);
    right->addWidget(Measurements, 2);
    Refusal = new QLabel(this);
    Refusal->setObjectName(QStringLiteral("refusal"));
    Refusal->setTextFormat(Qt::PlainText);
    Refusal->setWordWrap(true);
    QPalette red = Refusal->palette();
    red.setColor(QPalette::WindowText, QColor(0xc0, 0, 0));
    Refusal->setPalette(red);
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
    ButtonSave = button(QStringLiteral("save"), QStringLiteral("保存…"), QStringLiteral("Ctrl+S"));
    ButtonPrint = button(QStringLiteral("print"), QStringLiteral("印刷…"), QStringLiteral("Ctrl+P"));
    ButtonClose = button(QStringLiteral("close"), QStringLiteral("閉じる"), QStringLiteral("Esc"));
    right->addLayout(buttons);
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

    FUnit = Fields->Text(kUnitKey);
    connect(static_cast<QComboBox*>(Fields->Control(kUnitKey)), &QComboBox::currentIndexChanged, this,
            &TPatternWindow::ConvertLengths);
    Fields->OnChange = [this] { Changed(); };
    connect(ShapeBox, &QComboBox::currentIndexChanged, this, [this] {
        ShowShape();
        Changed();
    });
    ShowShape();
    Changed();
    // As it was left; at first room for the shape with the most numbers, so
    // that the window keeps its size as the shape changes.
    if (!restoreGeometry(LoadPatternWindowGeometry()))
        resize(QSize(1000, 720).boundedTo(screen()->availableGeometry().size()));
}

TPatternWindow::~TPatternWindow() { Keep(); }

void TPatternWindow::Open(const QString& top, const QString& bottom, const QString& height)
{
    SetMainCone(top, bottom, height);
    // A shape whose cone was never typed starts from the main window's.
    for (auto& [name, numbers] : FNumbers)
        for (int i = 0; i < kConeKeys.size(); ++i)
            if (ShapeKindNamed(name)->Fields.contains(kConeKeys[i]) && numbers.value(kConeKeys[i]).isEmpty()) {
                numbers[kConeKeys[i]] = FMainCone[i];
                if (name == FShown)
                    Fields->SetText(kConeKeys[i], FMainCone[i]);
            }
    RemakeDue();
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

void TPatternWindow::UseMainCone()
{
    for (int i = 0; i < kConeKeys.size(); ++i)
        Fields->SetText(kConeKeys[i], FMainCone[i]);
}

void TPatternWindow::ShowConeSource()
{
    const bool cone = Kind().Fields.contains(kConeKeys.front()) && FMainCone.size() == kConeKeys.size();
    ConeSource->setVisible(cone);
    ButtonMainCone->setVisible(cone);
    if (!cone)
        return;
    bool same = true;
    for (int i = 0; i < kConeKeys.size(); ++i)
        same = same && Fields->Text(kConeKeys[i]).trimmed() == FMainCone[i].trimmed();
    ConeSource->setText(same ? QStringLiteral("直径と高さはメイン画面と同じ値です。")
                             : QStringLiteral("直径と高さはこの形に入力した値です（メイン画面: %1 × %2 × %3）。")
                                   .arg(FMainCone[0].trimmed(), FMainCone[1].trimmed(), FMainCone[2].trimmed()));
    ButtonMainCone->setEnabled(!same);
}

QMap<QString, QString> TPatternWindow::Numbers(const TShapeKind& kind) const
{
    return kind.Name == FShown ? Fields->Texts(kind.Fields) : FNumbers.at(kind.Name);
}

const TShapeKind& TPatternWindow::Kind() const { return *ShapeKindNamed(ShapeBox->currentData().toString()); }

void TPatternWindow::ShowShape()
{
    const TShapeKind& kind = Kind();
    if (!FShown.isEmpty())
        FNumbers[FShown] = Numbers(*ShapeKindNamed(FShown));
    FShown = kind.Name;
    const QMap<QString, QString>& numbers = FNumbers.at(kind.Name);
    for (auto number = numbers.begin(); number != numbers.end(); ++number)
        Fields->SetText(number.key(), number.value());
    for (const TShapeField& field : ShapeFields())
        Fields->SetShown(field.Key, kind.Fields.contains(field.Key));
    for (const TPatternOption& option : PatternOptionTable())
        if (!option.ShapeMeasure)
            Fields->SetEnabled(option.Key, !kind.Unused.contains(option.Key));
    // The same side of the part, the shortest or the longest, in the shape's words.
    TPatternOptions seam;
    SetPatternOption(seam, kSeamKey, Fields->Text(kSeamKey));
    Fields->SetChoices(kSeamKey, kind.SeamPlaces, kind.SeamPlaces[seam.SeamLong]);
}

void TPatternWindow::ConvertLengths()
{
    const TLengthUnit from = *LengthUnitNamed(FUnit), to = *LengthUnitNamed(Fields->Text(kUnitKey));
    FUnit = to.Name;
    const QStringList lengths = Fields->LengthKeys();
    for (auto& [name, numbers] : FNumbers)
        for (auto number = numbers.begin(); number != numbers.end(); ++number)
            if (lengths.contains(number.key()))
                number.value() = LengthTextIn(number.value(), from, to);
    for (const QString& key : lengths)
        Fields->SetText(key, LengthTextIn(Fields->Text(key), from, to));
}

void TPatternWindow::Changed() { FRemake.start(); }

void TPatternWindow::RemakeDue()
{
    if (FRemake.isActive())
        Remake();
}

void TPatternWindow::Remake()
{
    FRemake.stop();
    Fields->ShowUnit(Fields->Text(kUnitKey));
    FPattern.reset();
    QString refusal;
    // A field that can't be taken says so itself.
    if (Fields->ShowReasons()) {
        try {
            TPatternOptions options = PatternOptionsFrom(OptionTexts());
            FPattern = PrepareShape(Kind(), Fields->Texts(Kind().Fields), options);
            FOptions = options;
        } catch (const EPatternRejected& rejected) {
            refusal = RefusalText(rejected);
        } catch (const std::exception& error) {
            refusal = ErrorBoxText(ErrorMessage(error));
        }
    }
    Refusal->setText(refusal);
    Refusal->setVisible(!refusal.isEmpty());
    ShowConeSource();
    Preview->SetPattern(FPattern ? std::optional(FPattern->Shape) : std::nullopt, FOptions.CutOnly);
    ShowMeasurements();
    ButtonSave->setEnabled(FPattern.has_value());
    ButtonPrint->setEnabled(FPattern.has_value());
}

void TPatternWindow::ShowMeasurements()
{
    const std::vector<TMeasurementRow> none;
    const std::vector<TMeasurementRow>& rows = FPattern ? FPattern->Rows : none;
    Measurements->setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        Measurements->setItem(i, 0, new QTableWidgetItem(rows[std::size_t(i)].Label));
        auto* value = new QTableWidgetItem(rows[std::size_t(i)].TextWithUnit());
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Measurements->setItem(i, 1, value);
    }
}

QMap<QString, QString> TPatternWindow::OptionTexts() const
{
    QStringList keys;
    for (const TPatternOption& option : PatternOptionTable())
        if (!option.ShapeMeasure)
            keys << option.Key;
    return Fields->Texts(keys);
}

QString TPatternWindow::JobName() const
{
    const QMap<QString, QString> t = Fields->Texts(Kind().Fields);
    const auto text = [&](const char* key) { return t.value(QString::fromLatin1(key)); };
    if (Kind().Elbow)
        return PrintJobName(ReadElbow(text("diameter"), text("radius"), text("angle"), text("gores")), FOptions.Unit);
    return PrintJobName(ReadCone(text("top"), text("bottom"), text("height")), FOptions.Unit);
}

QString TPatternWindow::FileStem() const
{
    const TShapeKind& kind = Kind();
    const QMap<QString, QString> t = Fields->Texts(kind.Fields);
    if (kind.Elbow)
        return PatternFileStem(kind.Label, {t.value(QStringLiteral("diameter")), t.value(QStringLiteral("radius"))}) +
               QStringLiteral(" %1° %2ピース").arg(t.value(QStringLiteral("angle")).trimmed(),
                                                t.value(QStringLiteral("gores")).trimmed());
    return PatternFileStem(kind.Label, {t.value(kConeKeys[0]), t.value(kConeKeys[1]), t.value(kConeKeys[2])});
}

void TPatternWindow::SaveCommand()
{
    WithPattern([this] { SavePatternAs(this, *FPattern, FOptions, *NoticeSaved, QStringLiteral("保存しました"), FileStem()); });
}

void TPatternWindow::PrintCommand()
{
    WithPattern([this] { PrintPatternWithDialog(this, PdfContent(*FPattern, FOptions), JobName(), QStringLiteral("型紙を印刷")); });
}

void TPatternWindow::WithPattern(const std::function<void()>& command)
{
    RemakeDue();
    if (!FPattern)
        return;
    Keep();
    Application->Guarded([&] {
        // Too many pages for the paper is told only when they are made.
        try {
            command();
        } catch (const EPatternRejected& rejected) {
            ShowMessage(RefusalText(rejected));
        }
    });
}

void TPatternWindow::hideEvent(QHideEvent* event)
{
    Keep();
    QDialog::hideEvent(event);
}

void TPatternWindow::Keep() const
{
    StorePatternWindowGeometry(saveGeometry());
    StorePatternChoices(OptionTexts());
    StoreShapeName(Kind().Name);
    for (const TShapeKind& kind : ShapeKinds())
        StoreShapeNumbers(kind, Numbers(kind));
}
