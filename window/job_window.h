// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The job list (部品表) beside the pattern window: parts, each the pattern
// window's shape, numbers and options as they were when it was added, with a
// name and a quantity typed in the list; removed and moved up and down;
// opened from and saved to a job file (shapes/job.h), with the material, its
// thickness, the sheet and the price. The job's sheets stand in a preview
// and its report below, made again at each change; a job that can't be made
// says why in the words karvel-net job says it with.

#include "shapes/job.h"
#include "window/pattern_preview.h"

#include <QComboBox>
#include <QDialog>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <optional>
#include <vector>

class TPatternWindow;

class TJobWindow : public QDialog {
public:
    explicit TJobWindow(TPatternWindow* patterns);

    // The pattern window's shape as it is now, a row more, named for its
    // shape and place, quantity 1. A unit other than the list's is refused
    // in the window's words.
    void AddCurrent();
    void RemoveSelected();
    // The selected row by rows up (less than 0) or down.
    void MoveSelected(int rows);
    // The list from a job file, or why it can't be: false, the list as it was.
    bool OpenFile(const QString& path);
    // The list as a job file; false with the reason in Refusal.
    bool SaveFile(const QString& path);
    void OpenCommand();
    void SaveCommand();

    // The job file the list and the fields make, as karvel-net job reads it.
    QByteArray JobBytes() const;
    // The job made of it, nothing while it can't be made.
    const std::optional<TPreparedJob>& Job() const { return FJob; }
    // Whether a change is still to be made into the job.
    bool Busy() const { return FRemake.isActive(); }

    QTableWidget* Parts;  // name, shape, quantity
    QComboBox* Material;
    QLineEdit* Thickness;
    QLineEdit* Density;  // kg/m³, empty for the material's
    QLineEdit* Sheet;    // "WxH" in the unit, or a paper
    QLineEdit* Gap;      // empty for the default
    QLineEdit* Price;    // a sheet's, empty for none
    QPushButton* ButtonAdd;
    QPushButton* ButtonRemove;
    QPushButton* ButtonUp;
    QPushButton* ButtonDown;
    QPushButton* ButtonOpen;
    QPushButton* ButtonSave;
    TPatternPreview* Preview;
    QPlainTextEdit* Report;
    QLabel* Refusal;

private:
    void Changed();
    void Remake();
    void AddRow(const QJsonObject& part);

    TPatternWindow* FPatterns;
    // Each row's part but its name and quantity, which the list holds.
    std::vector<QJsonObject> FParts;
    QString FUnit = QStringLiteral("mm");  // the parts' numbers'
    std::optional<TPreparedJob> FJob;
    QTimer FRemake;
};
