// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/job_window.h"

#include "platform/errors.h"
#include "platform/save_file.h"
#include "shapes/shape_registry.h"
#include "window/pattern_window.h"

#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QVBoxLayout>

namespace {
// Keeps an editable list of parts with shared material and sheet settings, and turns it into a
// JSON job that is prepared, reported and previewed. A part lives in two places under one row
// index: its name and quantity in the table cells, the rest of its JSON object in FParts, so
// inserting, removing or swapping a row must touch both. Edits go through Changed, which starts a
// timer whose event runs Remake. Remake reads back the same bytes that SaveFile writes, so the
// picture and the saved file come from one description.
enum TColumn { kName, kShape, kQuantity };

// A field's text as the file holds it: a number where it reads as one, else
// the text, which the job refuses naming its key.
QJsonValue Typed(const QString& text)
{
    // Spaces are trimmed for the conversion only: " 12 " becomes the number 12, while "12a" or an
    // empty field stays the string as typed.
    bool number = false;
    const double value = text.trimmed().toDouble(&number);
    return number ? QJsonValue(value) : QJsonValue(text);
}

// The family's word in a job file.
QString ShapeWord(const TShapeRecipe& recipe)
{
    // The recipe with an empty command is written as "cone". RecipeOf compares through this same
    // function, so the word written for a recipe finds that recipe again.
    return recipe.Command().isEmpty() ? QStringLiteral("cone") : recipe.Command();
}

// Returns null for a word no registered recipe has; AddRow then shows the word itself in place of
// a label.
const TShapeRecipe* RecipeOf(const QString& word)
{
    for (const TShapeRecipe* recipe : ShapeRecipes())
        if (ShapeWord(*recipe) == word)
            return recipe;
    return nullptr;
}
}  // namespace

// The pattern window is both the Qt parent and the source AddCurrent copies from. Signals are
// connected as the widgets are built, but the first Remake is asked for only at the end, when the
// widgets it reads and writes exist.
TJobWindow::TJobWindow(TPatternWindow* patterns) : QDialog(patterns), FPatterns(patterns)
{
    setWindowTitle(QStringLiteral("部品表 Job list"));
    setObjectName(QStringLiteral("JobWindow"));
    auto* columns = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    columns->addLayout(left, 0);

    Parts = new QTableWidget(0, 3, this);
    Parts->setObjectName(QStringLiteral("parts"));
    Parts->setHorizontalHeaderLabels({QStringLiteral("名前"), QStringLiteral("形"), QStringLiteral("数量")});
    Parts->horizontalHeader()->setSectionResizeMode(kName, QHeaderView::Stretch);
    Parts->setSelectionBehavior(QAbstractItemView::SelectRows);
    Parts->setSelectionMode(QAbstractItemView::SingleSelection);
    left->addWidget(Parts, 1);
    // Typing in a name or quantity cell arrives here. Code that fills or swaps cells blocks this
    // signal and calls Changed itself once the row and FParts agree again.
    connect(Parts, &QTableWidget::itemChanged, this, &TJobWindow::Changed);

    auto* rowButtons = new QHBoxLayout;
    const auto button = [&](QHBoxLayout* row, const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        // In a dialog, Enter in a line edit presses an auto-default button; without this,
        // finishing a number with Enter could add a part or trigger another command.
        b->setAutoDefault(false);
        row->addWidget(b);
        return b;
    };
    ButtonAdd = button(rowButtons, QStringLiteral("add"), QStringLiteral("今の型紙を追加"));
    ButtonRemove = button(rowButtons, QStringLiteral("remove"), QStringLiteral("削除"));
    ButtonUp = button(rowButtons, QStringLiteral("up"), QStringLiteral("上へ"));
    ButtonDown = button(rowButtons, QStringLiteral("down"), QStringLiteral("下へ"));
    left->addLayout(rowButtons);
    connect(ButtonAdd, &QPushButton::clicked, this, &TJobWindow::AddCurrent);
    connect(ButtonRemove, &QPushButton::clicked, this, &TJobWindow::RemoveSelected);
    connect(ButtonUp, &QPushButton::clicked, this, [this] { MoveSelected(-1); });
    connect(ButtonDown, &QPushButton::clicked, this, [this] { MoveSelected(1); });

    auto* form = new QFormLayout;
    Material = new QComboBox(this);
    Material->setObjectName(QStringLiteral("material"));
    // The label and density are for display; the name goes in as item data, which JobBytes writes
    // and OpenFile looks up with findData.
    for (const TMaterial& m : Materials())
        Material->addItem(QStringLiteral("%1 (%2 kg/m³)").arg(m.Label).arg(m.Density), m.Name);
    // The starting text is given before the connection is made, so "1250x2500" for the sheet does
    // not count as an edit.
    const auto field = [&](const QString& name, const QString& label, const QString& text) {
        auto* edit = new QLineEdit(text, this);
        edit->setObjectName(name);
        form->addRow(label, edit);
        connect(edit, &QLineEdit::textChanged, this, &TJobWindow::Changed);
        return edit;
    };
    form->addRow(QStringLiteral("材質"), Material);
    connect(Material, &QComboBox::currentIndexChanged, this, &TJobWindow::Changed);
    Thickness = field(QStringLiteral("thickness"), QStringLiteral("板厚"), QString());
    Density = field(QStringLiteral("density"), QStringLiteral("密度 (kg/m³、空で材質の値)"), QString());
    Sheet = field(QStringLiteral("sheet"), QStringLiteral("板の大きさ (幅x高さ か A4, A3)"), QStringLiteral("1250x2500"));
    Gap = field(QStringLiteral("gap"), QStringLiteral("片の間隔 (空で 3 mm)"), QString());
    Price = field(QStringLiteral("price"), QStringLiteral("板一枚の値段 (空でなし)"), QString());
    left->addLayout(form);

    auto* fileButtons = new QHBoxLayout;
    ButtonOpen = button(fileButtons, QStringLiteral("open"), QStringLiteral("開く…"));
    ButtonSave = button(fileButtons, QStringLiteral("save"), QStringLiteral("保存…"));
    auto* close = button(fileButtons, QStringLiteral("close"), QStringLiteral("閉じる"));
    left->addLayout(fileButtons);
    connect(ButtonOpen, &QPushButton::clicked, this, &TJobWindow::OpenCommand);
    connect(ButtonSave, &QPushButton::clicked, this, &TJobWindow::SaveCommand);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    Refusal = new QLabel(this);
    Refusal->setObjectName(QStringLiteral("refusal"));
    Refusal->setWordWrap(true);
    left->addWidget(Refusal);

    auto* right = new QVBoxLayout;
    columns->addLayout(right, 1);
    Preview = new TPatternPreview(this);
    Preview->setObjectName(QStringLiteral("preview"));
    right->addWidget(Preview, 2);
    Report = new QPlainTextEdit(this);
    Report->setObjectName(QStringLiteral("report"));
    Report->setReadOnly(true);
    right->addWidget(Report, 1);

    // Single shot with interval 0 fires once, when control is back in the event loop, so a command
    // that sets several fields leads to one Remake after it has finished.
    FRemake.setSingleShot(true);
    FRemake.setInterval(0);
    connect(&FRemake, &QTimer::timeout, this, &TJobWindow::Remake);
    Changed();
}

// Appends one part to the table and to FParts. It does not ask for a remake: the caller does so
// after its last row.
void TJobWindow::AddRow(const QJsonObject& part)
{
    const QSignalBlocker quiet(Parts);
    const int row = Parts->rowCount();
    Parts->insertRow(row);
    // Name and quantity are taken out of this copy because their cells hold them from now on. The
    // shape's word stays in, since its cell shows only a label that JobBytes does not read.
    QJsonObject rest = part;
    Parts->setItem(row, kName, new QTableWidgetItem(rest.take(QStringLiteral("name")).toString()));
    // The label is that of the recipe's first kind, so kinds sharing a recipe look alike in this
    // column.
    const TShapeRecipe* recipe = RecipeOf(part.value(QStringLiteral("shape")).toString());
    auto* shape = new QTableWidgetItem(recipe ? recipe->Kinds().front().Label : part.value(QStringLiteral("shape")).toString());
    shape->setFlags(shape->flags() & ~Qt::ItemIsEditable);
    Parts->setItem(row, kShape, shape);
    // A part without a quantity yields an undefined value here and is shown as 1, which JobBytes
    // then writes out explicitly.
    const QJsonValue quantity = rest.take(QStringLiteral("quantity"));
    Parts->setItem(row, kQuantity, new QTableWidgetItem(quantity.isUndefined() ? QStringLiteral("1")
                                                                             : QString::number(quantity.toDouble())));
    FParts.push_back(rest);
}

// Copies the pattern window's present kind, numbers and options into a new part. The copy is not
// linked: later changes in that window leave the part as it is.
void TJobWindow::AddCurrent()
{
    const TShapeKind& kind = FPatterns->Kind();
    const QMap<QString, QString> numbers = FPatterns->Numbers(kind), options = FPatterns->OptionTexts();
    const QString unit = options.value(QStringLiteral("unit"));
    // A job has one unit for its whole list, so the first part sets it and later ones must match.
    // Returning without Changed matters: a Remake would replace this message with its own result.
    if (!FParts.empty() && unit != FUnit) {
        Refusal->setText(QStringLiteral("型紙の単位 %1 が部品表の単位 %2 と違います。The pattern's unit %1 is not the job's %2")
                             .arg(unit, FUnit));
        return;
    }
    FUnit = unit;
    QJsonObject part{{QStringLiteral("name"), QStringLiteral("%1 %2").arg(kind.Label).arg(Parts->rowCount() + 1)},
                     {QStringLiteral("shape"), ShapeWord(*kind.Recipe)}};
    QJsonObject own;
    const QStringList keys = kind.Recipe->Numbers();
    // The recipe's own measurements go at the part's top level, even at their default; other
    // numbers go under "options" and only when they differ. Defaults are compared as text, so
    // "3.0" is kept against a default of "3".
    for (auto it = numbers.begin(); it != numbers.end(); ++it)
        if (keys.contains(it.key()))
            part[it.key()] = Typed(it.value());
        else if (it.value() != PatternOption(it.key()).Default)
            own[it.key()] = Typed(it.value());
    // Options that belong to the job as a whole, and those this kind does not use, are left out of
    // the part.
    for (auto it = options.begin(); it != options.end(); ++it)
        if (!IsJobOption(it.key()) && !kind.Unused.contains(it.key()) && it.value() != PatternOption(it.key()).Default)
            own[it.key()] = Typed(it.value());
    if (!own.isEmpty())
        part[QStringLiteral("options")] = own;
    // The first part brings its sheet and thickness, where the list has none.
    if (Parts->rowCount() == 0) {
        // Must run before AddRow, while the row count is still 0. An empty text or "0" counts as
        // not set and leaves the field alone; another value replaces what the field holds.
        for (const auto& [edit, key] : {std::pair{Thickness, "thickness"}, std::pair{Sheet, "sheet"}, std::pair{Gap, "gap"}}) {
            const QString text = options.value(QString::fromLatin1(key));
            if (!text.isEmpty() && text != u"0")
                edit->setText(text);
        }
    }
    AddRow(part);
    Parts->selectRow(Parts->rowCount() - 1);
    Changed();
}

void TJobWindow::RemoveSelected()
{
    // The index is kept because removing the row changes the current one, and FParts must lose the
    // element at the old index. It is -1 when no row is current.
    const int row = Parts->currentRow();
    if (row < 0)
        return;
    Parts->removeRow(row);
    FParts.erase(FParts.begin() + row);
    Changed();
}

// Swaps the current row with the one `rows` away, called with -1 for up and 1 for down. Moving row
// 0 up gives to = -1 and does nothing, as does moving the last row down.
void TJobWindow::MoveSelected(int rows)
{
    const int from = Parts->currentRow(), to = from + rows;
    if (from < 0 || to < 0 || to >= Parts->rowCount())
        return;
    const QSignalBlocker quiet(Parts);
    for (int column = 0; column < Parts->columnCount(); ++column) {
        // takeItem hands over ownership. Both items must be out before either is set, because
        // setItem deletes an item still occupying the cell.
        QTableWidgetItem* a = Parts->takeItem(from, column);
        QTableWidgetItem* b = Parts->takeItem(to, column);
        Parts->setItem(from, column, b);
        Parts->setItem(to, column, a);
    }
    std::swap(FParts[std::size_t(from)], FParts[std::size_t(to)]);
    // Selection follows the part, so pressing the button again moves the same part further.
    Parts->selectRow(to);
    Changed();
}

// Builds the job file's content from the widgets and FParts without checking it; ReadJob does the
// checking. Each row needs its name and quantity items, which AddRow creates.
QByteArray TJobWindow::JobBytes() const
{
    QJsonObject material{{QStringLiteral("name"), Material->currentData().toString()},
                         {QStringLiteral("thickness"), Typed(Thickness->text())}};
    // Blank optional fields leave their key out instead of writing an empty string. Thickness is
    // written even when blank.
    if (!Density->text().trimmed().isEmpty())
        material[QStringLiteral("density")] = Typed(Density->text());
    if (!Price->text().trimmed().isEmpty())
        material[QStringLiteral("pricePerSheet")] = Typed(Price->text());
    // "WxH" is the sheet's text as karvel-net's --sheet reads it.
    QJsonObject job{{QStringLiteral("version"), kJobVersion},
                    {QStringLiteral("unit"), FUnit},
                    {QStringLiteral("material"), material},
                    {QStringLiteral("sheet"), Sheet->text().trimmed()}};
    if (!Gap->text().trimmed().isEmpty())
        job[QStringLiteral("gap")] = Typed(Gap->text());
    QJsonArray parts;
    for (int row = 0; row < Parts->rowCount(); ++row) {
        // A copy, so putting name and quantity back for the file leaves FParts without them.
        QJsonObject part = FParts[std::size_t(row)];
        part[QStringLiteral("name")] = Parts->item(row, kName)->text();
        part[QStringLiteral("quantity")] = Typed(Parts->item(row, kQuantity)->text());
        parts.append(part);
    }
    job[QStringLiteral("parts")] = parts;
    return QJsonDocument(job).toJson(QJsonDocument::Indented);
}

bool TJobWindow::OpenFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Refusal->setText(QStringLiteral("%1 を読めません: %2。Cannot read %1: %2").arg(path, file.errorString()));
        return false;
    }
    const QByteArray bytes = file.readAll();
    try {
        // Called only for its check; the result is dropped. A refusal is thrown before any field
        // or row is touched, so the list on screen survives a bad file.
        ReadJob(bytes);
    } catch (const EPatternRejected& refused) {
        Refusal->setText(refused.Message());
        return false;
    }
    // Read whole: the list takes its values as they stand.
    const QJsonObject job = QJsonDocument::fromJson(bytes).object();
    const QJsonObject material = job.value(QStringLiteral("material")).toObject();
    const QSignalBlocker quietMaterial(Material);
    // findData gives -1 for a name not in the list, and the next line turns that into 0, the first
    // material.
    const int named = Material->findData(material.value(QStringLiteral("name")).toString());
    Material->setCurrentIndex(std::max(named, 0));
    const auto text = [](const QJsonValue& value) {
        // 17 significant digits bring a double back unchanged when Typed reads it again: 0.1 shows
        // as 0.10000000000000001. A missing key gives an empty field.
        return value.isDouble() ? QString::number(value.toDouble(), 'g', 17) : value.toString();
    };
    const QJsonValue sheet = job.value(QStringLiteral("sheet"));
    // A sheet given as an object with width 1250 and height 2500 becomes "1250x2500"; a string
    // such as "A4" is taken as it is.
    const QString sheetText = sheet.isObject() ? text(sheet[QStringLiteral("width")]) + u'x' + text(sheet[QStringLiteral("height")])
                                               : sheet.toString();
    for (const auto& [edit, value] : {std::pair{Thickness, text(material.value(QStringLiteral("thickness")))},
                                      std::pair{Density, text(material.value(QStringLiteral("density")))},
                                      std::pair{Price, text(material.value(QStringLiteral("pricePerSheet")))},
                                      std::pair{Sheet, sheetText},
                                      std::pair{Gap, text(job.value(QStringLiteral("gap")))}}) {
        const QSignalBlocker quiet(edit);
        edit->setText(value);
    }
    FUnit = job.value(QStringLiteral("unit")).toString(QStringLiteral("mm"));
    // Rows and FParts are emptied together, then AddRow refills them in step.
    Parts->setRowCount(0);
    FParts.clear();
    for (const QJsonValue& part : job.value(QStringLiteral("parts")).toArray())
        AddRow(part.toObject());
    Changed();
    return true;
}

bool TJobWindow::SaveFile(const QString& path)
{
    try {
        // The bytes are built at this moment from the widgets, not from the last Remake, so an
        // edit whose timer is still pending is included.
        SaveFiles({{path, JobBytes()}});
    } catch (const Exception& error) {
        Refusal->setText(ErrorMessage(error));
        return false;
    }
    return true;
}

void TJobWindow::OpenCommand()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("部品表を開く"), QString(),
                                                      QStringLiteral("部品表 job (*.json)"));
    if (!path.isEmpty())
        OpenFile(path);
}

void TJobWindow::SaveCommand()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("部品表を保存"), QStringLiteral("job.json"),
                                                      QStringLiteral("部品表 job (*.json)"));
    if (!path.isEmpty())
        SaveFile(path);
}

// Starting a timer that is already pending restarts it, so repeated calls within one event still
// give a single Remake.
void TJobWindow::Changed() { FRemake.start(); }

void TJobWindow::Remake()
{
    // Dropped first, so that a refusal while reading or preparing leaves no job and the old report
    // and preview are cleared below.
    FJob.reset();
    QString refusal;
    if (Parts->rowCount() == 0) {
        refusal = QStringLiteral("部品がありません。型紙を「今の型紙を追加」で加えてください。No parts: add the pattern shown");
    } else {
        try {
            // Goes through the file format on purpose of consistency: what is typed here meets the
            // same checks as a file being opened.
            const TJob job = ReadJob(JobBytes());
            FJob = PrepareJob(job);
            Report->setPlainText(JobReport(*FJob, job));
            Preview->SetPattern(FJob->Drawing.Shape, job.Options.CutOnly);
        } catch (const EPatternRejected& refused) {
            refusal = refused.Message();
        } catch (const Exception& error) {
            refusal = ErrorMessage(error);
        }
    }
    // Set on success too, where the empty text removes an earlier refusal.
    Refusal->setText(refusal);
    if (!FJob) {
        Report->clear();
        Preview->SetPattern(std::nullopt, false);
    }
    // Depends on the row count alone, so a list that is refused at present can still be saved.
    ButtonSave->setEnabled(Parts->rowCount() > 0);
}
