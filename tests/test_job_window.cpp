// SPDX-License-Identifier: GPL-3.0-or-later
// The job list beside the pattern window: the pattern shown added as a part,
// named, counted, moved and removed in the list; the job made of it shown and
// reported, and, saved, the same job karvel-net makes from the file; opened
// again, the same list.

#include "child_program.h"
#include "main_window_fixture.h"
#include "window/job_window.h"
#include "window/pattern_window.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class JobWindowTest : public MainWindowTest {
protected:
    TPatternWindow* Patterns()
    {
        form->ActionPatternWindow->trigger();
        TPatternWindow* window = form->PatternWindow;
        EXPECT_TRUE(WaitFor([&] { return !window->Busy(); }));
        return window;
    }

    static void Choose(TPatternWindow* window, const QString& shape)
    {
        window->ShapeBox->setCurrentIndex(window->ShapeBox->findData(shape));
        EXPECT_TRUE(WaitFor([&] { return !window->Busy(); }));
    }

    static QStringList Column(const TJobWindow* jobs, int column)
    {
        QStringList texts;
        for (int row = 0; row < jobs->Parts->rowCount(); ++row)
            texts << jobs->Parts->item(row, column)->text();
        return texts;
    }
};

TEST_F(JobWindowTest, AddsNamesMovesAndRemovesPartsAndSavesTheJobKarvelNetMakes)
{
    TPatternWindow* patterns = Patterns();
    patterns->ButtonJobList->click();
    TJobWindow* jobs = patterns->JobList();
    EXPECT_TRUE(jobs->isVisible());
    jobs->Thickness->setText(QStringLiteral("1.2"));
    Choose(patterns, QStringLiteral("elbow"));
    jobs->ButtonAdd->click();
    Choose(patterns, QStringLiteral("eccentric"));
    jobs->ButtonAdd->click();
    ASSERT_EQ(jobs->Parts->rowCount(), 2);
    EXPECT_EQ(Column(jobs, 1), (QStringList{QStringLiteral("エルボ"), QStringLiteral("円錐台")}));

    // Typed in the list: three elbows, the reducer named and moved first.
    jobs->Parts->item(0, 2)->setText(QStringLiteral("3"));
    jobs->Parts->item(1, 0)->setText(QStringLiteral("Reducer"));
    jobs->Parts->selectRow(1);
    jobs->ButtonUp->click();
    EXPECT_EQ(Column(jobs, 0).front(), QStringLiteral("Reducer"));
    EXPECT_EQ(Column(jobs, 2), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    ASSERT_TRUE(WaitFor([&] { return !jobs->Busy(); }));
    ASSERT_TRUE(jobs->Job()) << jobs->Refusal->text().toStdString();

    // The pieces are the reducer's one and the elbows' gores as typed, on the sheets shown.
    const QJsonArray typed = QJsonDocument::fromJson(jobs->JobBytes()).object()["parts"].toArray();
    const int gores = typed[1]["gores"].toInt();
    const TSheetUse& use = *jobs->Job()->Drawing.Sheets;
    EXPECT_EQ(use.Pieces, 1 + 3 * gores);
    EXPECT_EQ(jobs->Preview->SheetCount(), use.Sheets);
    EXPECT_TRUE(jobs->Report->toPlainText().contains(QStringLiteral("「Reducer」")));

    // Saved, the file is the job karvel-net makes; opened again, the same list.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("job.json"));
    ASSERT_TRUE(jobs->SaveFile(path));
    const TRun run = RunKarvelNet({QStringLiteral("job"), path, QStringLiteral("--json")});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    const QJsonObject sheets = QJsonDocument::fromJson(run.OutBytes).object()["sheets"].toObject();
    EXPECT_EQ(sheets["pieces"].toInt(), use.Pieces);
    EXPECT_EQ(sheets["sheets"].toInt(), use.Sheets);
    TJobWindow reopened(patterns);
    ASSERT_TRUE(reopened.OpenFile(path)) << reopened.Refusal->text().toStdString();
    EXPECT_EQ(Column(&reopened, 0), Column(jobs, 0));
    EXPECT_EQ(Column(&reopened, 2), Column(jobs, 2));
    EXPECT_EQ(reopened.JobBytes(), jobs->JobBytes());

    // A quantity that is no number is refused naming the part and the key.
    jobs->Parts->item(1, 2)->setText(QStringLiteral("two"));
    ASSERT_TRUE(WaitFor([&] { return !jobs->Busy(); }));
    EXPECT_FALSE(jobs->Job());
    EXPECT_TRUE(jobs->Refusal->text().contains(QStringLiteral("部品 2")) && jobs->Refusal->text().contains(QStringLiteral("quantity")))
        << jobs->Refusal->text().toStdString();

    // Removed, the elbows are left.
    jobs->Parts->selectRow(0);
    jobs->ButtonRemove->click();
    EXPECT_EQ(Column(jobs, 1), QStringList{QStringLiteral("エルボ")});
}
}  // namespace
