// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/pattern_fields.h"

#include "window/pattern_settings.h"
#include "window/typed_numbers.h"
#include "controls/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// What stands beside an option that is no length: its range.
QString RangeText(const TPatternOption& option)
{
    // An angle's bound is itself excluded, a count's two ends are included: Most 60 reads "±60
    // 未満", Least 1 with Most 9 reads "1〜9".
    if (option.Kind == TOptionKind::Angle)
        return QStringLiteral("度（±%1 未満）").arg(option.Most);
    if (option.Kind == TOptionKind::Count)
        return QStringLiteral("（%1〜%2）").arg(option.Least).arg(option.Most);
    // A length has no text yet; ShowUnit fills in its unit.
    return {};
}
}  // namespace

// The owner is the parent of this object as well as of the widgets, so it deletes them all.
TPatternFields::TPatternFields(QWidget* owner) : QObject(owner), FOwner(owner) {}

void TPatternFields::AddOption(QGridLayout* grid, const TPatternOption& option, const QString& text,
                               const QString& beside, const QString& label)
{
    // Each kind fills its control before connecting it, so building the form doesn't call
    // OnChange.
    QWidget* control = nullptr;
    switch (option.Kind) {
    case TOptionKind::Choice: {
        auto* box = new QComboBox(FOwner);
        // An item shows its label but carries the choice as data, which is what Text returns.
        // ChoiceLabels is either empty or runs parallel to Choices.
        for (int i = 0; i < option.Choices.size(); ++i)
            box->addItem(option.ChoiceLabels.isEmpty() ? option.Choices[i] : option.ChoiceLabels[i], option.Choices[i]);
        // A text that is none of the choices gives -1, raised to 0: the first choice is shown.
        box->setCurrentIndex(std::max(0, int(option.Choices.indexOf(text))));
        connect(box, &QComboBox::currentIndexChanged, this, &TPatternFields::Changed);
        control = box;
        break;
    }
    case TOptionKind::Length:
    case TOptionKind::Angle:
    case TOptionKind::Sheet:
    case TOptionKind::Text: {
        auto* edit = new TEdit(FOwner);
        edit->SetText(text);
        if (option.Kind == TOptionKind::Sheet)
            edit->setPlaceholderText(QStringLiteral("なし、%1、幅x高さ").arg(Papers().front().Name));
        if (option.Key == u"gap")
            edit->setPlaceholderText(QStringLiteral("既定 %1 mm").arg(kDefaultGap));
        if (option.Key == u"join-width")
            edit->setPlaceholderText(QStringLiteral("既定 %1").arg(PatternOption(QStringLiteral("seam")).Label));
        connect(edit, &QLineEdit::textChanged, this, &TPatternFields::Changed);
        control = edit;
        break;
    }
    case TOptionKind::Count: {
        auto* spin = new QSpinBox(FOwner);
        // The range comes first, because a spin box clamps its value to it: with Qt's initial 0 to
        // 99, a 150 would be cut to 99. Text that is no number counts as 0 and is clamped too.
        spin->setRange(option.Least, option.Most);
        spin->setValue(text.toInt());
        connect(spin, &QSpinBox::valueChanged, this, &TPatternFields::Changed);
        control = spin;
        break;
    }
    case TOptionKind::Flag: {
        auto* check = new QCheckBox(FOwner);
        check->setChecked(text == u"true");
        connect(check, &QCheckBox::toggled, this, &TPatternFields::Changed);
        control = check;
        break;
    }
    }
    // The caller's label is used only for an option beside another field. A sheet counts as a
    // length, so its unit label follows the pattern's unit as well.
    AddRow(grid, option.Key, beside.isEmpty() ? option.Label : label, control, RangeText(option),
           option.Kind == TOptionKind::Length || option.Kind == TOptionKind::Sheet, beside);
}

void TPatternFields::AddNumber(QGridLayout* grid, const TShapeField& field, const QString& text)
{
    auto* edit = new TEdit(FOwner);
    edit->SetText(text);
    connect(edit, &QLineEdit::textChanged, this, &TPatternFields::Changed);
    // The shape's options of the table say their range as the options do.
    const auto& table = PatternOptionTable();
    // A shape's number may share its key with an option; if that is an angle, its range stands in
    // the unit's place. Otherwise "-" means no unit at all, an empty unit means a length in the
    // pattern's unit, and other text is shown as it is.
    const auto option = std::find_if(table.begin(), table.end(), [&](const TPatternOption& o) { return o.Key == field.Key; });
    const QString unit = option != table.end() && option->Kind == TOptionKind::Angle ? RangeText(*option)
                         : field.Unit == u"-"                                      ? QString()
                                                                                  : field.Unit;
    AddRow(grid, field.Key, field.Label, edit, unit, field.Unit.isEmpty());
}

// Builds the row's widgets, places them in the grid or on another field's line, and files them
// under key. A field named by beside has to be added earlier, or the lookup throws.
void TPatternFields::AddRow(QGridLayout* grid, const QString& key, const QString& label, QWidget* control,
                            const QString& unit, bool length, const QString& beside)
{
    control->setObjectName(key);
    TField field;
    field.Control = control;
    field.Label = new QLabel(label, FOwner);
    field.Label->setBuddy(control);
    // Level with the control's line, above its reason.
    field.Label->setMinimumHeight(control->sizeHint().height());
    // The control, its unit and its reason live in one widget of the row, so
    // that showing a reason or a shape's fields never counts rows. A grid
    // rather than a QFormLayout: Qt 6.4's gives a field whose height follows
    // its width (the wrapped reason) no height once it was hidden and shown.
    field.Row = new QWidget(FOwner);
    field.Row->setObjectName(key + QStringLiteral("-row"));
    auto* lines = new QVBoxLayout(field.Row);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    auto* line = new QHBoxLayout;
    lines->addLayout(line);
    line->addWidget(control, 1);
    // A length gets its label even with an empty unit, for ShowUnit to fill later.
    if (length || !unit.isEmpty()) {
        auto* unitLabel = new QLabel(unit, field.Row);
        unitLabel->setObjectName(key + QStringLiteral("-unit"));
        line->addWidget(unitLabel);
        // Only a length's label is kept; LengthKeys and ShowUnit tell lengths by this pointer.
        if (length)
            field.Unit = unitLabel;
    }
    // Only typed text can be refused; the other controls offer nothing but valid values.
    // ShowReasons skips fields without this label.
    if (qobject_cast<QLineEdit*>(control)) {
        field.Reason = new QLabel(field.Row);
        field.Reason->setObjectName(key + QStringLiteral("-reason"));
        field.Reason->setTextFormat(Qt::PlainText);  // it quotes what was typed
        field.Reason->setWordWrap(true);
        // Wrapped to the form's width rather than widening it.
        field.Reason->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        QPalette red = field.Reason->palette();
        red.setColor(QPalette::WindowText, QColor(0xc0, 0, 0));
        field.Reason->setPalette(red);
        field.Reason->hide();
        lines->addWidget(field.Reason);
    }
    if (beside.isEmpty()) {
        const int row = grid->rowCount();
        grid->addWidget(field.Label, row, 0, Qt::AlignTop);
        grid->addWidget(field.Row, row, 1);
    } else {
        // On the other field's line, after its control and unit, taking
        // what room the row has rather than widening the form.
        control->setSizePolicy(QSizePolicy::Ignored, control->sizePolicy().verticalPolicy());
        // Item 0 of the row's layout is the line with the control, which holds only while that
        // line is added before the reason. The new row becomes a child of the other field's row,
        // so hiding that one hides this one too.
        auto* besideLine = static_cast<QBoxLayout*>(FFields.at(beside).Row->layout()->itemAt(0)->layout());
        besideLine->addWidget(field.Label, 0, Qt::AlignTop);
        besideLine->addWidget(field.Row, 1);
    }
    FFields[key] = field;
}

QString TPatternFields::Text(const QString& key) const
{
    // A key that was never added throws std::out_of_range.
    const QWidget* control = Control(key);
    if (auto* box = qobject_cast<const QComboBox*>(control))
        return box->currentData().toString();
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return TypedNumberText(edit->text());
    if (auto* spin = qobject_cast<const QSpinBox*>(control))
        return QString::number(spin->value());
    // Whatever is none of the three kinds above is taken for a check box without a test, so a new
    // kind of control needs its own branch here and in SetText.
    return static_cast<const QCheckBox*>(control)->isChecked() ? QStringLiteral("true") : QStringLiteral("false");
}

void TPatternFields::SetText(const QString& key, const QString& text)
{
    // As Text reads each kind of control.
    QWidget* control = Control(key);
    // An unknown choice selects the first. The signals stay on, so a value that really changes
    // calls OnChange.
    if (auto* box = qobject_cast<QComboBox*>(control))
        box->setCurrentIndex(std::max(0, box->findData(text)));
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(text);
    else if (auto* spin = qobject_cast<QSpinBox*>(control))
        spin->setValue(text.toInt());
    else
        static_cast<QCheckBox*>(control)->setChecked(text == u"true");
}

QMap<QString, QString> TPatternFields::Texts(const QStringList& keys) const
{
    QMap<QString, QString> texts;
    for (const QString& key : keys)
        texts[key] = Text(key);
    return texts;
}

void TPatternFields::SetShown(const QString& key, bool shown)
{
    TField& field = FFields.at(key);
    // Kept apart from the widget's own visibility, which is also false while the whole window is
    // hidden; ShowReasons goes by this flag.
    field.Shown = shown;
    field.Label->setVisible(shown);
    field.Row->setVisible(shown);
}

void TPatternFields::SetLabel(const QString& key, const QString& label) { FFields.at(key).Label->setText(label); }

void TPatternFields::SetEnabled(const QString& key, bool enabled) { Control(key)->setEnabled(enabled); }

void TPatternFields::SetChoices(const QString& key, const QStringList& names, const QString& chosen)
{
    auto* box = static_cast<QComboBox*>(Control(key));
    const TPatternOption& option = PatternOption(key);
    {
        // Clearing and filling the list would signal a change for passing states. They are held
        // back, and Changed is called once at the end, even if the same choice stands again.
        const QSignalBlocker quiet(box);
        box->clear();
        // Goes through the option's choices, not names, to keep the table's order: of a, b, c with
        // names c, a the list is a, c. If chosen is b, findData gives -1 and a is shown.
        for (int i = 0; i < option.Choices.size(); ++i)
            if (names.contains(option.Choices[i]))
                box->addItem(option.ChoiceLabels.isEmpty() ? option.Choices[i] : option.ChoiceLabels[i], option.Choices[i]);
        box->setCurrentIndex(std::max(0, box->findData(chosen)));
    }
    Changed();
}

QStringList TPatternFields::LengthKeys() const
{
    QStringList keys;
    // The map is sorted, so the keys come in alphabetical order, not the form's.
    for (const auto& [key, field] : FFields)
        if (field.Unit)
            keys << key;
    return keys;
}

void TPatternFields::ShowUnit(const QString& unit)
{
    for (const auto& [key, field] : FFields)
        if (field.Unit)
            field.Unit->setText(unit);
}

bool TPatternFields::ShowReasons()
{
    bool taken = true;
    // Doesn't stop at the first refusal, since every typed field has to get its reason set or
    // cleared.
    for (const auto& [key, field] : FFields) {
        if (!field.Reason)
            continue;
        const bool asked = field.Shown && field.Control->isEnabled();
        // A hidden or disabled field gets an empty refusal, which removes an old reason and
        // doesn't count against the result.
        const QString refusal = asked ? RefusalOf(key, Text(key)) : QString();
        field.Reason->setText(refusal);
        field.Reason->setVisible(!refusal.isEmpty());
        taken = taken && refusal.isEmpty();
    }
    return taken;
}

void TPatternFields::Changed()
{
    // Calling an empty std::function throws, so a change before OnChange is set is passed over.
    if (OnChange)
        OnChange();
}
