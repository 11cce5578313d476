// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pattern window (型紙): the shape and its numbers, every option of the
// pattern, and beside them the pattern as it would be written, with its
// measurements, made again as the user types. A field whose text can't be
// taken says why under it; a pattern that can't be made as asked says why
// in one place. 保存… (Ctrl+S) and 印刷… (Ctrl+P) wait until the pattern can
// be made. The shape, its numbers and the options are kept between runs;
// the cone's three numbers are the main window's.

#include "window/pattern_fields.h"
#include "window/pattern_preview.h"
#include "window/part_picture.h"
#include "controls/notice.h"
#include "pattern/pattern_files.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <optional>

class TPatternWindow : public QDialog {
public:
    explicit TPatternWindow(QWidget* parent);
    ~TPatternWindow() override;

    // Shows the window in front, the cone's numbers as the main window's
    // boxes hold them.
    void Open(const QString& top, const QString& bottom, const QString& height);

    // The pattern of the fields as they are now, nothing while it can't be
    // made; the options it is written with.
    const std::optional<TPreparedPattern>& Pattern() const { return FPattern; }
    const TPatternOptions& Options() const { return FOptions; }

    void SaveCommand();
    void PrintCommand();

    QComboBox* ShapeBox;
    TPatternFields* Fields;
    TPatternPreview* Preview;
    TPartPicture* Picture;  // the part in space, beside the preview
    QTableWidget* Measurements;
    QLabel* Refusal;  // why the pattern can't be made, naming the field
    TNotice* NoticeSaved;
    QPushButton* ButtonSave;
    QPushButton* ButtonPrint;
    QPushButton* ButtonClose;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    const TShapeKind& Kind() const;
    // The fields of the chosen shape shown, the options it doesn't use disabled.
    void ShowShape();
    // The pattern made again at the next turn of the event loop, so that
    // keys typed together make it once.
    void Changed();
    void Remake();
    // A change not yet made into the pattern is made now.
    void RemakeDue();
    void ShowMeasurements();
    // Runs command, which saves or prints the pattern, once the fields make
    // one; a refusal of the pattern in that form is told in a box.
    void WithPattern(const std::function<void()>& command);
    QMap<QString, QString> OptionTexts() const;
    QString JobName() const;
    void Keep() const;

    std::optional<TPreparedPattern> FPattern;
    TPatternOptions FOptions;
    QTimer FRemake;
};
