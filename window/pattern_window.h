// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pattern window (型紙): the shape and its numbers, every option of the
// pattern, and beside them the pattern as it would be written, with its
// measurements, made again as the user types (off the input thread, where a
// pattern takes longer than a moment). A field whose text can't be
// taken says why under it; a pattern that can't be made as asked says why
// in one place. 保存… (Ctrl+S) and 印刷… (Ctrl+P) wait until the pattern can
// be made. Each shape keeps the numbers typed for it, between runs too, and
// the options are kept; a cone's three numbers come from the main window
// the first time, after that only by 「メイン画面の値を使う」, and the window
// says whether they are the main window's.

#include "window/pattern_fields.h"
#include "window/pattern_preview.h"
#include "window/part_picture.h"
#include "controls/notice.h"
#include "shapes/prepare.h"
#include "pattern/report_columns.h"

#include <QComboBox>
#include <QDialog>
#include <QFutureWatcher>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <map>
#include <optional>

class TPatternWindow : public QDialog {
public:
    explicit TPatternWindow(QWidget* parent);
    ~TPatternWindow() override;

    // Shows the window in front; top, bottom and height are the main
    // window's boxes, taken by a shape whose cone was never typed.
    void Open(const QString& top, const QString& bottom, const QString& height);
    // The main window's boxes as they change.
    void SetMainCone(const QString& top, const QString& bottom, const QString& height);
    // The shown shape's cone becomes the main window's.
    void UseMainCone();

    // The pattern of the fields as they are now, nothing while it can't be
    // made; the options it is written with.
    const std::optional<TPreparedPattern>& Pattern() const { return FPattern; }
    const TPatternOptions& Options() const { return FOptions; }
    // Whether a change is still being made into the pattern.
    bool Busy() const { return FRemake.isActive() || FShownMaking != FMaking; }

    void SaveCommand();
    void PrintCommand();
    // The report as CSV, in a file the user names.
    void SaveReportCommand();
    // The report's rows selected, or all of them, to the clipboard as
    // tab-separated text.
    void CopyReport() const;

    QComboBox* ShapeBox;
    TPatternFields* Fields;
    QLabel* ConeSource;  // whether the cone's numbers are the main window's
    QPushButton* ButtonMainCone;
    TPatternPreview* Preview;
    TPartPicture* Picture;  // the part in space, beside the preview
    QPushButton* ButtonPreviousSheet;
    QLabel* SheetNumber;  // the sheet shown, "板 2 / 5"
    QPushButton* ButtonNextSheet;
    QPushButton* ButtonFit;
    // Where the tab or the gap makes many more pieces or sheets, how many and why.
    QLabel* WorkWarning;
    // karvel-net's report, its label and value in two columns.
    QTableWidget* Measurements;
    QLabel* Refusal;  // why the pattern can't be made, naming the field
    TNotice* NoticeSaved;
    QPushButton* ButtonSave;
    QPushButton* ButtonPrint;
    QPushButton* ButtonSaveReport;
    QPushButton* ButtonClose;
    QPushButton* ButtonJobList;  // 部品表…: the job list beside the window
    // The job list, opened beside the window; made the first time.
    class TJobWindow* JobList();

    // The shape shown, the texts of a kind's numbers (typed for it, or shown
    // now) and of the options: what the job list (window/job_window.h) adds.
    const TShapeKind& Kind() const;
    QMap<QString, QString> Numbers(const TShapeKind& kind) const;
    QMap<QString, QString> OptionTexts() const;

protected:
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The fields of the chosen shape shown with the numbers typed for it,
    // the options it doesn't use disabled.
    void ShowShape();
    void ShowConeSource();
    // The lengths typed, of every shape and option, from the unit they were
    // typed in to the one chosen now.
    void ConvertLengths();
    // The pattern made again at the next turn of the event loop, so that
    // keys typed together make it once.
    void Changed();
    void Remake();
    // A change not yet made into the pattern is made now.
    void RemakeDue();
    // karvel-net's report of the pattern, nothing while there is none.
    std::vector<TReportLine> Report() const;
    void ShowMeasurements();
    void ShowSheetNumber();
    // A pattern made off the input thread, with what the window says of it.
    struct TMade {
        int Making = 0;  // which change it is of
        std::optional<TPreparedPattern> Pattern;
        TPatternOptions Options;
        QString Refusal;
        QString Warning;  // empty unless the tab or the gap adds pieces or sheets
    };
    static TMade Make(int making, const TShapeKind& kind, const QMap<QString, QString>& numbers,
                      const QMap<QString, QString>& options);
    // Starts making the fields' pattern as change making.
    void Start(int making);
    // The pattern under way is made: shown, or the fields' made anew.
    void Made();
    void ShowMaking();
    // Shows what was made, unless a later change is being made already.
    void Show(const TMade& made);
    // Runs command, which saves or prints the pattern, once the fields make
    // one; a refusal of the pattern in that form is told in a box.
    void WithPattern(const std::function<void()>& command);
    QString JobName() const;
    // The name the file is offered by: the shape and its numbers.
    QString FileStem() const;
    void Keep() const;

    std::optional<TPreparedPattern> FPattern;
    TJobWindow* FJobList = nullptr;
    TPatternOptions FOptions;
    QTimer FRemake;
    QString FWarning;
    // The changes started and the last shown, counted; the one being made.
    int FMaking = 0, FShownMaking = 0;
    QFutureWatcher<TMade> FMade;
    // By kind's name, the numbers of each shape but the one shown.
    std::map<QString, QMap<QString, QString>> FNumbers;
    QString FShown;  // the kind whose numbers the fields hold
    QString FUnit;   // the unit the lengths were typed in
    QStringList FMainCone;
};
