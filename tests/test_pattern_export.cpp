// SPDX-License-Identifier: GPL-3.0-or-later
// The pattern from the window, headless: saved through the file dialog as
// karvel-net writes it, printed as its PDF has it, refused when there is no
// picture or the pattern can't be made, and the options kept between runs.

#include "main_window_fixture.h"
#include "pattern_output.h"
#include "window/pattern_export.h"
#include "window/pattern_options_dialog.h"
#include "window/pattern_settings.h"
#include "platform/errors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

const QString kNotDrawn = QStringLiteral("描画できていないため、型紙を作れません。正しい寸法で描画してください。");

TPatternChoices Choices(const QString& unit, const QString& paper, const QString& seam, bool cutOnly,
                        const QString& thickness = "0", const QString& measured = "mean", const QString& pieces = "1")
{
    return {{"unit", unit},           {"paper", paper},       {"seam", seam}, {"cut-only", cutOnly ? "true" : "false"},
            {"thickness", thickness}, {"measured", measured}, {"pieces", pieces},
            {"seam-at", "short"},     {"bend-lines", "0"}};
}

// karvel-net's options for the same choices.
QStringList NetOptions(const TPatternChoices& choices)
{
    QStringList options = {"--unit",      choices["unit"],      "--paper",    choices["paper"],
                           "--seam",      choices["seam"],      "--thickness", choices["thickness"],
                           "--measured",  choices["measured"],  "--pieces",    choices["pieces"]};
    if (choices["cut-only"] == u"true")
        options << "--cut-only";
    return options;
}

class PatternExportTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(settingsDir.isValid() && files.isValid());
        // The user's own settings stay untouched.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        MainWindowTest::SetUp();
    }

    QString File(const QString& name) const { return QDir(files.path()).filePath(name); }

    // Gives the save command and answers its dialog as a person does: the
    // name typed into the dialog, then Enter, then whatever afterEnter does.
    // False when no dialog came or Enter did not close it.
    bool SaveAs(const QString& name, const std::function<void()>& afterEnter = {})
    {
        bool closed = false;
        TModalAnswer<QFileDialog> answer([&](QFileDialog* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            edit->setText(name);
            QTest::keyClick(edit, Qt::Key_Return);
            closed = !dialog->isVisible();
            if (afterEnter)
                afterEnter();
        });
        form->ActionSavePattern->trigger();
        EXPECT_TRUE(answer.Unexpected().isEmpty()) << answer.Unexpected().join(u' ').toStdString();
        return closed;
    }

    QStringList FilesWritten() const { return QDir(files.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir settingsDir, files;
};

struct TCase {
    const char* Name;
    QString Top, Bottom, Height;
    TPatternChoices Options;
};

const TCase kCases[] = {
    {"default inputs and options", " 71.8", "224.1", "53.8", Choices("mm", "A4", "0", false)},
    {"centimetres on A3 with a tab", "7.18", "22.41", "5.38", Choices("cm", "A3", "0.5", false)},
    {"inches on Letter, cut lines only", "2", "9", "3", Choices("in", "Letter", "0", true)},
    {"a whole cone with a tab", "0", "100", "50", Choices("mm", "A4", "5", false)},
    {"sheet 1 mm measured inside, in three pieces with tabs", "71.8", "224.1", "53.8",
     Choices("mm", "A4", "5", false, "1", "inside", "3")},
};

TEST_F(PatternExportTest, SavedFilesAreKarvelNetsForTheSameInputsAndOptions)
{
    for (const TCase& c : kCases) {
        SCOPED_TRACE(c.Name);
        for (const QString& name : FilesWritten())
            QFile::remove(File(name));
        StorePatternChoices(c.Options);
        Draw(c.Top, c.Bottom, c.Height);
        ASSERT_TRUE(SaveAs(File("window.pdf")));
        ASSERT_TRUE(SaveAs(File("window.svg")));
        ASSERT_TRUE(SaveAs(File("window.dxf")));
        ASSERT_TRUE(boxes.empty()) << boxes.front().Text.toStdString();

        ASSERT_EQ(RunKarvelNetProgram(QStringList{c.Top, c.Bottom, c.Height, "--pdf", File("net.pdf"), "--svg",
                                                  File("net.svg"), "--dxf", File("net.dxf")} +
                                      NetOptions(c.Options)),
                  QString());
        EXPECT_EQ(ReadBytes(File("window.svg")), ReadBytes(File("net.svg")));
        EXPECT_EQ(ReadBytes(File("window.dxf")), ReadBytes(File("net.dxf")));
        const QByteArray pdf = ReadBytes(File("window.pdf"));
        EXPECT_TRUE(pdf.startsWith("%PDF"));
        EXPECT_EQ(WithoutPdfDates(pdf), WithoutPdfDates(ReadBytes(File("net.pdf"))));
    }
}

TEST_F(PatternExportTest, FileTypeByTheExtensionTypedElseByTheTypeChosen)
{
    const QString pdf = QStringLiteral("PDF (*.pdf)"), svg = QStringLiteral("SVG (*.svg)");
    const struct {
        const char* Name;
        QString File, Chosen, Suffix;
    } rows[] = {
        {"pdf typed, svg chosen", "net.pdf", svg, "pdf"},
        {"svg typed in capitals, pdf chosen", "NET.SVG", pdf, "svg"},
        {"the last extension counts", "net.pdf.svg", pdf, "svg"},
        {"no extension: the type chosen", "net", svg, "svg"},
        {"unknown extension: the type chosen", "net.txt", svg, "svg"},
        {"nothing chosen: PDF", "net", "", "pdf"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(PatternFileTypeFor(row.File, row.Chosen).Suffix, row.Suffix) << row.Name;

    // Through the dialog: a name typed without an extension takes the type's.
    StorePatternChoices(DefaultPatternChoices());
    ASSERT_TRUE(SaveAs(File("plain")));
    EXPECT_TRUE(ReadBytes(File("plain.pdf")).startsWith("%PDF"));
    ASSERT_TRUE(SaveAs(File("drawing.svg")));
    EXPECT_TRUE(ReadBytes(File("drawing.svg")).startsWith("<?xml"));
    // The next dialog offers the type and folder last saved.
    TModalAnswer<QFileDialog> look([](QFileDialog* dialog) {
        EXPECT_EQ(dialog->selectedNameFilter(), QStringLiteral("SVG (*.svg)"));
        EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("svg"));
        dialog->reject();
    });
    form->ActionSavePattern->trigger();
    EXPECT_TRUE(look.Answered());
    EXPECT_EQ(LoadLastPatternFile().Folder, QDir(files.path()).absolutePath());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PatternExportTest, PrintedPagesAreThoseOfKarvelNetsPdf)
{
    for (const char* tool : {"pdfinfo", "pdftotext"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it)";
    const auto tool = [](const QString& program, const QStringList& arguments) { return RunChild(program, arguments).Out; };
    const auto pagesAndSize = [&](const QString& pdf) {
        QStringList lines = tool("pdfinfo", {pdf}).split(u'\n');
        lines = lines.filter(QRegularExpression(QStringLiteral("^(Pages|Page size):")));
        return lines.join(u'\n');
    };
    const auto text = [&](const QString& pdf) { return tool("pdftotext", {"-layout", pdf, "-"}); };

    for (const TCase& c : kCases) {
        SCOPED_TRACE(c.Name);
        TFrustum cone;
        cone.ReadInputs(c.Top, c.Bottom, c.Height);
        cone.Derive();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(File("printed.pdf"));
        PrintPattern(printer, PatternPages(cone, PatternOptionsFrom(c.Options)));

        ASSERT_EQ(RunKarvelNetProgram(QStringList{c.Top, c.Bottom, c.Height, "--pdf", File("net.pdf")} +
                                      NetOptions(c.Options)),
                  QString());
        const QString expected = pagesAndSize(File("net.pdf"));
        ASSERT_TRUE(expected.contains(u"Pages:")) << expected.toStdString();
        EXPECT_EQ(pagesAndSize(File("printed.pdf")), expected);
        const QString words = text(File("net.pdf"));
        EXPECT_TRUE(words.contains(u"A1")) << words.toStdString();
        EXPECT_EQ(text(File("printed.pdf")), words);
    }
}

TEST_F(PatternExportTest, WithoutAPictureNothingIsSavedOrPrinted)
{
    const struct {
        const char* Name;
        QString Top, Bottom, Height;
    } failedDraws[] = {
        {"rejected input", "300", "224.1", "53.8"},
        {"text that is no number", "abc", "224.1", "53.8"},
        {"arithmetic error (height 0)", "10", "20", "0"},
    };
    for (const auto& failed : failedDraws) {
        Draw(failed.Top, failed.Bottom, failed.Height);
        ASSERT_FALSE(boxes.empty()) << failed.Name;
        boxes.clear();
        for (QAction* command : {form->ActionSavePattern, form->ActionPrintPattern}) {
            TModalAnswer<QDialog> anyDialog([](QDialog* dialog) { dialog->reject(); });
            command->trigger();
            EXPECT_FALSE(anyDialog.Answered()) << failed.Name << ": " << command->text().toStdString();
            ASSERT_EQ(boxes.size(), 1u) << failed.Name;
            EXPECT_EQ(boxes[0].Kind, TBoxKind::Message);
            EXPECT_EQ(boxes[0].Text, kNotDrawn) << failed.Name;
            boxes.clear();
        }
    }
    EXPECT_TRUE(FilesWritten().isEmpty());

    // A good draw makes the pattern again.
    Draw("10", "20", "5");
    ASSERT_TRUE(SaveAs(File("again.svg")));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(FilesWritten(), QStringList{"again.svg"});

    // A window whose first draw has not run yet.
    TFormMain fresh;
    fresh.ActionSavePattern->trigger();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, kNotDrawn);
}

TEST_F(PatternExportTest, APatternThatCantBeMadeIsToldAndNothingIsWritten)
{
    const struct {
        const char* Name;
        QString Top, Bottom, Height, Seam, File;
        bool AsksForTheFile;  // the pattern is fine, but not in this type
        QString Box;          // empty: the pattern's own explanation
    } rows[] = {
        {"a tab wider than the gap", " 71.8", "224.1", "53.8", "1000", "net.svg", false,
         "型紙の設定「のりしろの幅」: のりしろ（幅 1000 mm）が扇形のすき間に入りません。"
         "幅を 253.0 mm 以下にするか、片の数を増やしてください。A glue tab 1000 mm wide does not fit the gap: at most "
         "253.0 mm, or more pieces"},
        {"more than 500 pages of PDF", "0", "20000", "10000", "0", "net.pdf", true,
         "型紙の設定「用紙」: 型紙が 500 ページに収まりません（A4 で 570 ページ）。用紙を A3 にすると 382 ページです。"
         "片の数を増やしても減ります。The pattern needs more than 500 pages (570 of A4): A3 takes 382, or cut it into "
         "more pieces"},
    };
    for (const auto& row : rows) {
        StorePatternChoices(Choices("mm", "A4", row.Seam, false));
        Draw(row.Top, row.Bottom, row.Height);
        ASSERT_TRUE(boxes.empty()) << row.Name;
        EXPECT_EQ(SaveAs(File(row.File)), row.AsksForTheFile) << row.Name;
        TModalAnswer<QDialog> anyDialog([](QDialog* dialog) { dialog->reject(); });
        form->ActionPrintPattern->trigger();
        EXPECT_FALSE(anyDialog.Answered()) << row.Name << ": the print dialog came first";
        ASSERT_EQ(boxes.size(), 2u) << row.Name;
        for (const TShownBox& box : boxes) {
            EXPECT_EQ(box.Kind, TBoxKind::Message) << row.Name;
            EXPECT_EQ(box.Text, row.Box) << row.Name;
        }
        boxes.clear();
        EXPECT_TRUE(FilesWritten().isEmpty()) << row.Name << ": " << FilesWritten().join(u' ').toStdString();
    }
}

TEST_F(PatternExportTest, AFileThatCantBeWrittenShowsTheErrorBoxAndLeavesNothing)
{
    // The folder goes away (a memory stick pulled out) once the name is given.
    const QString folder = File("stick");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString name = folder + QStringLiteral("/net.svg");
    ASSERT_TRUE(SaveAs(name, [&] { QDir(folder).removeRecursively(); }));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Kind, TBoxKind::Error);
    EXPECT_EQ(boxes[0].Text, ErrorBoxText(EFCreateError(name).Message()));
    EXPECT_TRUE(FilesWritten().isEmpty());
    EXPECT_TRUE(LoadLastPatternFile().Folder.isEmpty()) << "a failed save is not remembered";
}

TEST_F(PatternExportTest, OptionsDialogKeepsTheChoicesBetweenRuns)
{
    EXPECT_EQ(LoadPatternChoices(), DefaultPatternChoices());
    const TPatternChoices chosen = Choices("cm", "Letter", "2.5", true);
    {
    TModalAnswer<TPatternOptionsDialog> choose([](TPatternOptionsDialog* dialog) {
        dialog->findChild<QComboBox*>("unit")->setCurrentText("cm");
        dialog->findChild<QComboBox*>("paper")->setCurrentText("Letter");
        dialog->findChild<QLineEdit*>("seam")->setText("2.5");
        dialog->findChild<QCheckBox*>("cut-only")->setChecked(true);
        dialog->accept();
    });
    form->ActionPatternOptions->trigger();
    ASSERT_TRUE(choose.Answered());
    }
    EXPECT_EQ(LoadPatternChoices(), chosen);

    // Shown again as chosen; a text that is no number keeps the dialog open
    // with a box that names the field, and cancelling keeps what was kept.
    TModalAnswer<TPatternOptionsDialog> mistype([&](TPatternOptionsDialog* dialog) {
        EXPECT_EQ(dialog->Choices(), chosen);
        dialog->findChild<QLineEdit*>("seam")->setText("<b>2</b>");
        dialog->accept();
        EXPECT_TRUE(dialog->isVisible());
        dialog->reject();
    });
    form->ActionPatternOptions->trigger();
    ASSERT_TRUE(mistype.Answered());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Kind, TBoxKind::Message);
    EXPECT_EQ(boxes[0].Text, QStringLiteral("型紙の設定「のりしろの幅」: のりしろの幅は 0 以上の数にしてください（「<b>2</b>」）。"
                                            "The glue tab's width must be a number of at least 0: <b>2</b>"));
    EXPECT_EQ(LoadPatternChoices(), chosen);

    const TPatternOptions options = PatternOptionsFrom(chosen);
    EXPECT_EQ(options.Unit.Name, QStringLiteral("cm"));
    EXPECT_EQ(options.Paper, "Letter");
    EXPECT_EQ(options.Seam, 2.5);
    EXPECT_TRUE(options.CutOnly);
}

TEST_F(PatternExportTest, SettingsThatAreNoChoiceFallBack)
{
    {
        QSettings settings(QStringLiteral("KarvelP"), QStringLiteral("KarvelP"));
        settings.setValue("pattern/unit", "furlong");
        settings.setValue("pattern/paper", "B5");
        settings.setValue("pattern/cutOnly", "yes");
        settings.setValue("pattern/seam", "1,5");
    }
    // A seam is read as the edit boxes read numbers.
    EXPECT_EQ(LoadPatternChoices(), Choices("mm", "A4", "0", false));
    ASSERT_TRUE(SaveAs(File("net.svg")));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(FilesWritten(), QStringList{"net.svg"});
}

TEST_F(PatternExportTest, CommandsAreOnAButtonAndTheKeys)
{
    // Beside 終了 in the bottom panel, reached by the mouse only, and not
    // pressed by Enter.
    EXPECT_EQ(form->ButtonPattern->parentWidget(), form->PanelBottom);
    EXPECT_FALSE(form->ButtonPattern->geometry().intersects(form->ButtonClose->geometry()));
    EXPECT_TRUE(form->PanelBottom->rect().contains(form->ButtonPattern->geometry()));
    EXPECT_EQ(form->ButtonPattern->focusPolicy() & Qt::TabFocus, 0);
    EXPECT_FALSE(form->ButtonPattern->isDefault() || form->ButtonPattern->autoDefault());
    EXPECT_EQ(form->ButtonPattern->text(), QStringLiteral("型紙"));
    ASSERT_NE(form->ButtonPattern->menu(), nullptr);
    EXPECT_EQ(form->ButtonPattern->menu()->actions(),
              (QList<QAction*>{form->ActionSavePattern, form->ActionPrintPattern, form->ActionPatternOptions}));
    EXPECT_EQ(form->ActionSavePattern->text(), QStringLiteral("型紙を保存…"));
    EXPECT_EQ(form->ActionPrintPattern->text(), QStringLiteral("型紙を印刷…"));
    EXPECT_EQ(form->ActionPatternOptions->text(), QStringLiteral("型紙の設定…"));

    // Ctrl+S and Ctrl+P from an edit box open the two dialogs.
    const std::pair<Qt::Key, const char*> keys[] = {{Qt::Key_S, "QFileDialog"}, {Qt::Key_P, "QPrintDialog"}};
    for (const auto& [key, dialogClass] : keys) {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        form->EditAD->setFocus();
        QString opened;
        TModalAnswer<QDialog> answer([&](QDialog* dialog) {
            opened = QString::fromLatin1(dialog->metaObject()->className());
            dialog->reject();
        });
        QTest::keyClick(form->EditAD, key, Qt::ControlModifier);
        EXPECT_EQ(opened, QString::fromLatin1(dialogClass));
    }
    EXPECT_EQ(form->EditAD->Text(), QStringLiteral(" 71.8"));
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
