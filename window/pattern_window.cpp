// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/pattern_window.h"

#include "window/pattern_export.h"
#include "window/pattern_file_dialog.h"
#include "window/pattern_settings.h"
#include "controls/application.h"
#include "controls/message_box.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QVBoxLayout>

namespace {
const QString kShapeKey = QStringLiteral("shape");
const QString kUnitKey = QStringLiteral("unit");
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
    auto* shapeForm = new QFormLayout(shapeGroup);
    const TPatternChoices shape = LoadShapeChoices();
    ShapeBox = new QComboBox(this);
    ShapeBox->setObjectName(kShapeKey);
    for (const TShapeKind& kind : ShapeKinds())
        ShapeBox->addItem(kind.Label, kind.Name);
    ShapeBox->setCurrentIndex(ShapeBox->findData(shape.value(kShapeKey)));
    shapeForm->addRow(QStringLiteral("形"), ShapeBox);
    Fields = new TPatternFields(this);
    for (const TShapeField& field : ShapeFields())
        Fields->AddNumber(shapeForm, field, shape.value(field.Key));
    left->addWidget(shapeGroup);

    auto* optionGroup = new QGroupBox(QStringLiteral("型紙の設定"), this);
    auto* optionForm = new QFormLayout(optionGroup);
    const TPatternChoices choices = LoadPatternChoices();
    for (const TPatternOption& option : PatternOptionTable())
        if (!option.ShapeMeasure)
            Fields->AddOption(optionForm, option, choices.value(option.Key));
    left->addWidget(optionGroup);
    left->addStretch(1);

    auto* right = new QVBoxLayout;
    columns->addLayout(right, 1);
    Preview = new TPatternPreview(this);
    Picture = new TPartPicture(this);
    auto* pictures = new QHBoxLayout;
    pictures->addWidget(Preview, 1);
    pictures->addWidget(Picture, 1);
    right->addLayout(pictures, 3);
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

    Fields->OnChange = [this] { Changed(); };
    connect(ShapeBox, &QComboBox::currentIndexChanged, this, [this] {
        ShowShape();
        Changed();
    });
    ShowShape();
    Changed();
    // Room for the shape with the most numbers, so that the window keeps
    // its size as the shape changes.
    resize(QSize(1240, 720).boundedTo(screen()->availableGeometry().size()));
}

TPatternWindow::~TPatternWindow() { Keep(); }

void TPatternWindow::Open(const QString& top, const QString& bottom, const QString& height)
{
    Fields->SetText(QStringLiteral("top"), top);
    Fields->SetText(QStringLiteral("bottom"), bottom);
    Fields->SetText(QStringLiteral("height"), height);
    RemakeDue();
    const bool first = !isVisible();
    show();
    raise();
    activateWindow();
    if (first)
        ShapeBox->setFocus();
}

const TShapeKind& TPatternWindow::Kind() const { return *ShapeKindNamed(ShapeBox->currentData().toString()); }

void TPatternWindow::ShowShape()
{
    const TShapeKind& kind = Kind();
    for (const TShapeField& field : ShapeFields())
        Fields->SetShown(field.Key, kind.Fields.contains(field.Key));
    for (const TPatternOption& option : PatternOptionTable())
        if (!option.ShapeMeasure)
            Fields->SetEnabled(option.Key, !kind.Unused.contains(option.Key));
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
    Preview->SetPattern(FPattern ? std::optional(FPattern->Shape) : std::nullopt, FOptions.CutOnly);
    Picture->SetPart(FPattern ? &*FPattern : nullptr, Kind(), Fields->Texts(Kind().Fields), FOptions);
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

void TPatternWindow::SaveCommand()
{
    WithPattern([this] { SavePatternAs(this, *FPattern, FOptions, *NoticeSaved); });
}

void TPatternWindow::PrintCommand()
{
    WithPattern([this] { PrintPatternWithDialog(this, PdfContent(*FPattern, FOptions), JobName()); });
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
    StorePatternChoices(OptionTexts());
    TPatternChoices shape = Fields->Texts([] {
        QStringList kept;
        for (const TShapeField& field : ShapeFields())
            if (field.Kept)
                kept << field.Key;
        return kept;
    }());
    shape[kShapeKey] = Kind().Name;
    StoreShapeChoices(shape);
}
