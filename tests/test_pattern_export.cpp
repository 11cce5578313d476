// SPDX-License-Identifier: GPL-3.0-or-later
// The pattern from the window, headless: saved through the file dialog as
// karvel-net writes it, of the cone the boxes show, printed as its PDF has
// it, refused when the boxes draw no picture or the pattern can't be made,
// and settings kept that are no choice falling back.

#include "pattern_export_fixture.h"
#include "window/pattern_export.h"
#include "window/pattern_settings.h"
#include "platform/errors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Drives the window's save and print commands through their own dialogs and compares the results
// with files from a karvel-net run or with expected text. Options reach the commands through the
// stored settings and the cone through the edit boxes. Message boxes shown on the way collect in
// boxes, which a test has to clear before it counts the next ones. The remembered file type and
// folder pass from one save to the next, so the order of saves within a test matters. The
// comparison of printed pages goes round the window and hands a prepared pattern straight to a
// printer.
struct TCase {
    const char* Name;
    // Text, not numbers, because the same strings go into the edit boxes and onto the program's
    // command line. They are in the unit of Options: 7.18 with cm is the same length as 71.8 with
    // mm.
    QString Top, Bottom, Height;
    TPatternChoices Options;
};

// Shared by the saving and the printing test, so a row added here is checked both ways. The blank
// in " 71.8" belongs to the input and reaches both the boxes and the program.
const TCase kCases[] = {
    {"default inputs and options", " 71.8", "224.1", "53.8", Choices("mm", "A4", "0", false)},
    {"centimetres on A3 with a tab", "7.18", "22.41", "5.38", Choices("cm", "A3", "0.5", false)},
    {"inches on Letter, cut lines only", "2", "9", "3", Choices("in", "Letter", "0", true)},
    {"a whole cone with a tab", "0", "100", "50", Choices("mm", "A4", "5", false)},
    {"sheet 1 mm measured inside, in three pieces with tabs", "71.8", "224.1", "53.8",
     Choices("mm", "A4", "5", false, "1", "inside", "3")},
};

// SVG and DXF have to match byte for byte. Only the PDFs are compared with their dates taken out,
// as two runs need not fall in the same second.
TEST_F(PatternExportTest, SavedFilesAreKarvelNetsForTheSameInputsAndOptions)
{
    for (const TCase& c : kCases) {
        SCOPED_TRACE(c.Name);
        // Without this a save that wrote nothing could pass on the previous case's files, and the
        // dialog would ask whether to replace them.
        for (const QString& name : FilesWritten())
            QFile::remove(File(name));
        // Stored before the saves, which take their options from the settings and not from an
        // argument.
        StorePatternChoices(c.Options);
        Draw(c.Top, c.Bottom, c.Height);
        ASSERT_TRUE(SaveAs(File("window.pdf")));
        ASSERT_TRUE(SaveAs(File("window.svg")));
        ASSERT_TRUE(SaveAs(File("window.dxf")));
        // The message is evaluated only when the assertion fails, so front() is never called on an
        // empty list.
        ASSERT_TRUE(boxes.empty()) << boxes.front().Text.toStdString();

        // One run writes all three types from the same text and options. The result has to be
        // empty before the files are compared, so that a failed run is reported as such and not as
        // a difference in a file.
        ASSERT_EQ(RunKarvelNetProgram(QStringList{c.Top, c.Bottom, c.Height, "--pdf", File("net.pdf"), "--svg",
                                                  File("net.svg"), "--dxf", File("net.dxf")} +
                                      NetOptions(c.Options)),
                  QString());
        EXPECT_EQ(ReadBytes(File("window.svg")), ReadBytes(File("net.svg")));
        EXPECT_EQ(ReadBytes(File("window.dxf")), ReadBytes(File("net.dxf")));
        const QByteArray pdf = ReadBytes(File("window.pdf"));
        // Checked apart from the comparison below, which two equal files of the wrong kind would
        // pass as well.
        EXPECT_TRUE(pdf.startsWith("%PDF"));
        EXPECT_EQ(WithoutPdfDates(pdf), WithoutPdfDates(ReadBytes(File("net.pdf"))));
    }
}

// The rule is tested first by itself and then through the dialog. The dialog steps build on each
// other, because each save changes the type the next one starts from.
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
    // Nothing has been saved yet, so the type is PDF and "plain" becomes plain.pdf.
    ASSERT_TRUE(SaveAs(File("plain")));
    EXPECT_TRUE(ReadBytes(File("plain.pdf")).startsWith("%PDF"));
    // The extension typed makes this an SVG and also makes SVG the remembered type, on which the
    // rest of the test relies.
    ASSERT_TRUE(SaveAs(File("drawing.svg")));
    EXPECT_TRUE(ReadBytes(File("drawing.svg")).startsWith("<?xml"));
    // The next dialog offers the type and folder last saved, which a name
    // without an extension then takes.
    {
        // Has to exist before the command is triggered, because the trigger does not return until
        // the modal dialog is closed. Rejecting the dialog leaves the remembered type alone, so
        // "plain again" further down still becomes an SVG.
        TModalAnswer<QFileDialog> look([](QFileDialog* dialog) {
            EXPECT_EQ(dialog->selectedNameFilter(), QStringLiteral("SVG (*.svg)"));
            dialog->reject();
        });
        form->ActionSavePattern->trigger();
        // If no dialog came, the expectation inside the lambda would never run and the test would
        // pass without it.
        EXPECT_TRUE(look.Answered());
    }
    EXPECT_EQ(LoadLastPatternFile().Folder, QDir(files.path()).absolutePath());
    ASSERT_TRUE(SaveAs(File("plain again")));
    EXPECT_TRUE(ReadBytes(File("plain again.svg")).startsWith("<?xml"));
    EXPECT_TRUE(boxes.empty());
}

// Only the types' own extensions count as one: any other part after a dot is
// the name's, and the type chosen adds its extension.
TEST_F(PatternExportTest, ANameTakesTheChosenTypesExtensionUnlessItEndsInOneOfTheTypes)
{
    // In "v2.0 final.dxf.bak" the name ends in .bak, which is no type of the pattern's, so the
    // .dxf before it does not count and a second one is added. "b.Pdf" keeps its spelling and
    // becomes a PDF although SVG is chosen.
    const struct {
        QString Typed, Chosen, Saved;
        // The first bytes of the file, which show what was really written whatever the name says.
        QByteArray Start;
    } rows[] = {
        {"cone 1.5mm", "SVG (*.svg)", "cone 1.5mm.svg", "<?xml"},
        {"net7.txt", "PDF (*.pdf)", "net7.txt.pdf", "%PDF"},
        {"a.DXF", "DXF (*.dxf)", "a.DXF", "999\ndxflib"},
        {"b.Pdf", "SVG (*.svg)", "b.Pdf", "%PDF"},
        {"v2.0 final.dxf.bak", "DXF (*.dxf)", "v2.0 final.dxf.bak.dxf", "999\ndxflib"},
    };
    QStringList saved;
    for (const auto& row : rows) {
        EXPECT_EQ(PatternFileName(row.Typed, row.Chosen), row.Saved);
        // Chooses the type by way of the remembered one, since SaveAs is given only a name.
        StoreLastPatternFile({files.path(), row.Chosen});
        ASSERT_TRUE(SaveAs(File(row.Typed))) << row.Typed.toStdString();
        EXPECT_TRUE(ReadBytes(File(row.Saved)).startsWith(row.Start)) << row.Saved.toStdString();
        saved << row.Saved;
    }
    // The rows are not in the order of their names, while the listing is compared as a sorted one.
    // Comparing the whole list also catches an extra file left under the name as typed.
    saved.sort();
    EXPECT_EQ(FilesWritten(), saved);
    EXPECT_TRUE(boxes.empty());

    // Qt asks, in Japanese, before it replaces the file the name will have;
    // No keeps the file and the dialog.
    StoreLastPatternFile({files.path(), "SVG (*.svg)"});
    {
        // Replaces the first row's drawing with known bytes. The end of the block closes the file,
        // so the bytes are on disk before the dialog looks at it.
        QFile kept(File("cone 1.5mm.svg"));
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
        kept.write("kept");
    }
    QString question;
    // Answered by hand here because the dialog has to stay open after the question, so that its
    // state can be checked.
    TModalAnswer<QFileDialog> answer([&](QFileDialog* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // A failed ASSERT in here leaves only the lambda; the test itself goes on after the
        // trigger.
        ASSERT_NE(edit, nullptr);
        edit->setText("cone 1.5mm");
        // Prepared before Return is pressed: the question opens inside that key press and would
        // otherwise block it.
        TModalAnswer<QMessageBox> replace([&](QMessageBox* box) {
            question = box->text();
            box->button(QMessageBox::No)->click();
        });
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible());
    });
    form->ActionSavePattern->trigger();
    // The name typed was "cone 1.5mm". That the question has .svg in it shows the extension is
    // added before the dialog looks for an existing file.
    EXPECT_EQ(question, QStringLiteral("cone 1.5mm.svg は既に存在します。\n置き換えますか?"));
    EXPECT_EQ(ReadBytes(File("cone 1.5mm.svg")), "kept");
    EXPECT_TRUE(answer.Unexpected().isEmpty()) << answer.Unexpected().join(u' ').toStdString();
}

// The suggested name is full of dots, so only a real extension may be exchanged: from "53.8.pdf"
// the change to SVG makes "53.8.svg" and leaves the .8 of the height alone.
TEST_F(PatternExportTest, ChoosingAnotherTypeChangesTheNamesExtension)
{
    StoreLastPatternFile({files.path(), "PDF (*.pdf)"});
    TModalAnswer<QFileDialog> answer([&](QFileDialog* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_TRUE(edit && types);
        EXPECT_EQ(edit->text(), QStringLiteral("円錐台 71.8×224.1×53.8.pdf"));
        // As a person picks it: the list's own signal.
        emit types->activated(int(types->findText(QStringLiteral("SVG (*.svg)"))));
        EXPECT_EQ(edit->text(), QStringLiteral("円錐台 71.8×224.1×53.8.svg"));
        emit types->activated(int(types->findText(QStringLiteral("DXF (*.dxf)"))));
        EXPECT_EQ(edit->text(), QStringLiteral("円錐台 71.8×224.1×53.8.dxf"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    form->ActionSavePattern->trigger();
    // Only the last type chosen leaves a file; passing through PDF and SVG writes nothing.
    EXPECT_EQ(FilesWritten(), QStringList{"円錐台 71.8×224.1×53.8.dxf"});
    EXPECT_TRUE(ReadBytes(File("円錐台 71.8×224.1×53.8.dxf")).startsWith("999\ndxflib"));
    EXPECT_TRUE(answer.Unexpected().isEmpty()) << answer.Unexpected().join(u' ').toStdString();
}

// A printer's PDF is not expected to match in bytes, so the page count, the page size and the text
// in its layout are compared instead.
TEST_F(PatternExportTest, PrintedPagesAreThoseOfKarvelNetsPdf)
{
    for (const char* tool : {"pdfinfo", "pdftotext"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it)";
    const auto tool = [](const QString& program, const QStringList& arguments) { return RunChild(program, arguments).Out; };
    // Keeps just these lines of pdfinfo's report, as others, such as the dates and the file size,
    // may differ between equal patterns.
    const auto pagesAndSize = [&](const QString& pdf) {
        QStringList lines = tool("pdfinfo", {pdf}).split(u'\n');
        lines = lines.filter(QRegularExpression(QStringLiteral("^(Pages|Page size):")));
        return lines.join(u'\n');
    };
    // With -layout the words keep their places on the page, so a label that has moved shows up as
    // a difference; the final "-" sends the text to standard output.
    const auto text = [&](const QString& pdf) { return tool("pdftotext", {"-layout", pdf, "-"}); };

    for (const TCase& c : kCases) {
        SCOPED_TRACE(c.Name);
        TFrustum cone;
        cone.ReadInputs(c.Top, c.Bottom, c.Height);
        cone.Derive();
        // Printing into a PDF file runs the printing code without a device and without the print
        // dialog.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(File("printed.pdf"));
        const TPatternOptions options = PatternOptionsFrom(c.Options);
        PrintPattern(printer, PdfContent(PreparePattern(cone, options), options));

        ASSERT_EQ(RunKarvelNetProgram(QStringList{c.Top, c.Bottom, c.Height, "--pdf", File("net.pdf")} +
                                      NetOptions(c.Options)),
                  QString());
        const QString expected = pagesAndSize(File("net.pdf"));
        // Guards the comparison: if pdfinfo failed on both files, two empty answers would be
        // equal. The search for A1 below does the same for the text.
        ASSERT_TRUE(expected.contains(u"Pages:")) << expected.toStdString();
        EXPECT_EQ(pagesAndSize(File("printed.pdf")), expected);
        const QString words = text(File("net.pdf"));
        EXPECT_TRUE(words.contains(u"A1")) << words.toStdString();
        EXPECT_EQ(text(File("printed.pdf")), words);
    }
}

// Saving and printing give the draw command first: they make the cone the
// boxes show, typed without Enter, and where the draw is refused or fails,
// its own box says why and no dialog comes.
TEST_F(PatternExportTest, SaveAndPrintDrawWhatTheBoxesHoldFirst)
{
    // Typed key by key and left without Enter, so the box holds 150 while the picture still shows
    // the old cone. The save has to draw before it writes.
    form->EditAD->setFocus();
    form->EditAD->selectAll();
    QTest::keyClicks(form->EditAD, "150");
    ASSERT_TRUE(SaveAs(File("typed.svg")));
    EXPECT_EQ(form->AD, 150) << "the picture is of the cone saved";
    // Told in the window, with no box to close, saying whose cone and options.
    EXPECT_TRUE(form->NoticeSaved->isVisible());
    EXPECT_EQ(form->NoticeSaved->text(), QStringLiteral("型紙の設定で保存しました:\ntyped.svg"));
    // No options are passed, so this also holds the window's default choices to the program's own
    // defaults.
    ASSERT_EQ(RunKarvelNetProgram({"150", "224.1", "53.8", "--svg", File("net.svg")}), QString());
    EXPECT_EQ(ReadBytes(File("typed.svg")), ReadBytes(File("net.svg")));

    // The print job is named by the cone printed.
    form->EditBC->SetText("300");
    QString job, title;
    {
        TModalAnswer<QPrintDialog> print([&](QPrintDialog* dialog) {
            job = dialog->printer()->docName();
            title = dialog->windowTitle();
            dialog->reject();
        });
        form->ActionPrintPattern->trigger();
    }
    EXPECT_EQ(job, QStringLiteral("円錐台 150 × 300 × 53.8 mm"));
    EXPECT_EQ(title, QStringLiteral("メイン画面の円錐台を型紙の設定で印刷"));
    EXPECT_TRUE(boxes.empty());

    const struct {
        const char* Name;
        QString Top, Bottom, Height;
    } failedDraws[] = {
        {"rejected input", "300", "224.1", "53.8"},
        {"text that is no number", "abc", "224.1", "53.8"},
        {"arithmetic error (height 0)", "10", "20", "0"},
    };
    for (const auto& failed : failedDraws) {
        // A plain draw shows which box belongs to this input; both commands then have to show the
        // same one.
        Draw(failed.Top, failed.Bottom, failed.Height);
        ASSERT_EQ(boxes.size(), 1u) << failed.Name;
        // A copy, because clearing the list on the next line would leave a reference dangling.
        const TShownBox drawn = boxes[0];
        boxes.clear();
        for (QAction* command : {form->ActionSavePattern, form->ActionPrintPattern}) {
            // A good draw first, so that what follows comes from the command's own draw and not
            // from the state the last failure left. SetText shows no box by itself, which is why
            // exactly one is expected after the trigger.
            Draw("10", "20", "5");
            form->EditAD->SetText(failed.Top);
            form->EditBC->SetText(failed.Bottom);
            form->EditMN->SetText(failed.Height);
            // Waits for a dialog of any kind and rejects it, so one that comes by mistake fails
            // the test and does not hang it.
            TModalAnswer<QDialog> anyDialog([](QDialog* dialog) { dialog->reject(); });
            command->trigger();
            EXPECT_FALSE(anyDialog.Answered()) << failed.Name << ": " << command->text().toStdString();
            ASSERT_EQ(boxes.size(), 1u) << failed.Name;
            EXPECT_EQ(boxes[0].Kind, drawn.Kind) << failed.Name;
            EXPECT_EQ(boxes[0].Text, drawn.Text) << failed.Name;
            boxes.clear();
        }
    }
    EXPECT_EQ(FilesWritten(), (QStringList{"net.svg", "typed.svg"}));

    // A window whose first draw has not run yet has nothing to draw on.
    TFormMain fresh;
    // One helper watches both commands, as neither may open a dialog.
    TModalAnswer<QDialog> anyDialog([](QDialog* dialog) { dialog->reject(); });
    fresh.ActionSavePattern->trigger();
    fresh.ActionPrintPattern->trigger();
    EXPECT_FALSE(anyDialog.Answered());
    EXPECT_TRUE(boxes.empty());
}

// The rows are refused at different points of a save. A tab that is too wide or a drawing that is
// too large is found before the file dialog, but the page limit concerns PDF alone and so shows
// only once the file's type is known. Printing is always in pages, so it refuses all three before
// its dialog.
TEST_F(PatternExportTest, APatternThatCantBeMadeIsToldAndNothingIsWritten)
{
    const struct {
        const char* Name;
        // The last row's cone has its apex at 1e240 × 2 / (2 − 1) = 2e240 mm above the base, and
        // the outer radius is practically as long. That is the 2e+240 in the box's text.
        QString Top, Bottom, Height, Seam, File;
        bool AsksForTheFile;  // the pattern is fine, but not in this type
        QString Box;          // empty: the pattern's own explanation, in Japanese alone
    } rows[] = {
        {"a tab wider than the gap", " 71.8", "224.1", "53.8", "1000", "net.svg", false,
         "型紙の設定「のりしろの幅」: のりしろ（幅 1000 mm）が扇形のすき間に入りません。"
         "幅を 253.0 mm 以下にするか、片の数を増やしてください。"},
        {"more than 500 pages of PDF", "0", "20000", "10000", "0", "net.pdf", true,
         "型紙の設定「用紙」: 型紙が 500 ページに収まりません（A4 で 572 ページ）。用紙を A3 にすると 381 ページです。"
         "片の数を増やしても減ります。"},
        {"lines beyond the drawing's reach", "1", "2", "1e240", "0", "net.dxf", false,
         "型紙が大きすぎます。線が図面の原点から 2e+240 mm まであります。1e+12 mm までにしてください。"},
    };
    for (const auto& row : rows) {
        StorePatternChoices(Choices("mm", "A4", row.Seam, false));
        Draw(row.Top, row.Bottom, row.Height);
        // The draw itself has to succeed, or its box would be counted among the two expected
        // below.
        ASSERT_TRUE(boxes.empty()) << row.Name;
        // SaveAs returns whether the file dialog was answered, not whether a file was written: the
        // page limit row gives true and still leaves no file.
        EXPECT_EQ(SaveAs(File(row.File)), row.AsksForTheFile) << row.Name;
        TModalAnswer<QDialog> anyDialog([](QDialog* dialog) { dialog->reject(); });
        form->ActionPrintPattern->trigger();
        EXPECT_FALSE(anyDialog.Answered()) << row.Name << ": the print dialog came first";
        // One box from the save and one from the print, both with the same text.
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
    // The callback removes the folder between the naming of the file and the writing. The result
    // is still true, because the dialog did come.
    ASSERT_TRUE(SaveAs(name, [&] { QDir(folder).removeRecursively(); }));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Kind, TBoxKind::Error);
    // Built from the same exception with the same full path, so the box has to name the very file
    // that failed.
    EXPECT_EQ(boxes[0].Text, ErrorBoxText(EFCreateError(name).Message()));
    EXPECT_TRUE(FilesWritten().isEmpty());
    EXPECT_TRUE(LoadLastPatternFile().Folder.isEmpty()) << "a failed save is not remembered";
    EXPECT_FALSE(form->NoticeSaved->isVisible());
}

TEST_F(PatternExportTest, SettingsThatAreNoChoiceFallBack)
{
    {
        // Written straight into the settings, past StorePatternChoices. The two names have to be
        // those the program itself uses, or the values would never be read and the defaults would
        // pass for a fallback. The end of the block destroys the object, which writes the values
        // out.
        QSettings settings(QStringLiteral("KarvelP"), QStringLiteral("KarvelP"));
        settings.setValue("pattern/unit", "furlong");
        settings.setValue("pattern/paper", "B5");
        settings.setValue("pattern/cutOnly", "yes");
        // The comma makes this no number, so the seam falls back to 0; it is not read as 1 or as
        // 1.5.
        settings.setValue("pattern/seam", "1,5");
    }
    // A seam is read as the edit boxes read numbers.
    EXPECT_EQ(LoadPatternChoices(), Choices("mm", "A4", "0", false));
    // The fallback choices have to work in a real save too, not only compare equal.
    ASSERT_TRUE(SaveAs(File("net.svg")));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(FilesWritten(), QStringList{"net.svg"});
}

TEST_F(PatternExportTest, CommandsAreOnAButtonAndTheKeys)
{
    // Beside 終了 in the bottom panel, reached by Tab, and no default button.
    EXPECT_EQ(form->ButtonPattern->parentWidget(), form->PanelBottom);
    EXPECT_FALSE(form->ButtonPattern->geometry().intersects(form->ButtonClose->geometry()));
    // A widget's geometry is in its parent's coordinates, so it is held against the panel's rect,
    // which starts at 0, and not against the panel's own geometry.
    EXPECT_TRUE(form->PanelBottom->rect().contains(form->ButtonPattern->geometry()));
    EXPECT_NE(form->ButtonPattern->focusPolicy() & Qt::TabFocus, 0);
    // A default button would take the Enter pressed in an edit box, which has to draw.
    EXPECT_FALSE(form->ButtonPattern->isDefault());
    EXPECT_EQ(form->ButtonPattern->text(), QStringLiteral("型紙(&K)"));
    ASSERT_NE(form->ButtonPattern->menu(), nullptr);
    // The order counts as well: this is how the menu lists the commands.
    EXPECT_EQ(form->ButtonPattern->menu()->actions(),
              (QList<QAction*>{form->ActionPatternWindow, form->ActionSavePattern, form->ActionPrintPattern}));
    EXPECT_EQ(form->ActionPatternWindow->text(), QStringLiteral("型紙…"));
    EXPECT_EQ(form->ActionSavePattern->text(), QStringLiteral("型紙を保存…"));
    EXPECT_EQ(form->ActionPrintPattern->text(), QStringLiteral("型紙を印刷…"));

    // Ctrl+S and Ctrl+P from an edit box open the two dialogs.
    const std::pair<Qt::Key, const char*> keys[] = {{Qt::Key_S, "QFileDialog"}, {Qt::Key_P, "QPrintDialog"}};
    for (const auto& [key, dialogClass] : keys) {
        // Shortcuts reach only the active window, and the dialog closed in the previous round may
        // have taken the activation away.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        form->EditAD->setFocus();
        QString opened;
        TModalAnswer<QDialog> answer([&](QDialog* dialog) {
            // The helper accepts any QDialog, so a wrong one is caught and named here instead of
            // leaving the test waiting.
            opened = QString::fromLatin1(dialog->metaObject()->className());
            dialog->reject();
        });
        QTest::keyClick(form->EditAD, key, Qt::ControlModifier);
        EXPECT_EQ(opened, QString::fromLatin1(dialogClass));
    }
    // The S and P were taken as shortcuts and not typed into the box, and the drawing done by the
    // commands left the leading blank as it was.
    EXPECT_EQ(form->EditAD->Text(), QStringLiteral(" 71.8"));
    EXPECT_TRUE(boxes.empty());

    // The menu opens by Alt+K anywhere, by Space or Enter on the button; Enter
    // elsewhere only draws.
    const struct {
        QWidget* Focus;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        // The row that is false is Enter in an edit box, which may not reach the pattern button.
        bool Opens;
    } presses[] = {
        {form->EditAD, Qt::Key_K, Qt::AltModifier, true},
        {form->ButtonDraw, Qt::Key_K, Qt::AltModifier, true},
        {form->ButtonPattern, Qt::Key_Space, {}, true},
        {form->ButtonPattern, Qt::Key_Return, {}, true},
        {form->EditAD, Qt::Key_Return, {}, false},
    };
    for (const auto& press : presses) {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        press.Focus->setFocus();
        QWidget* opened = nullptr;
        QTimer watch;
        // An open menu can hold up the key press that opened it, so a timer looks for the popup
        // and closes it from within. It has to be running before the key is sent, and it ends with
        // this round of the loop.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                opened = popup;
                popup->close();
            }
        });
        watch.start(10);
        QTest::keyClick(press.Focus, press.Key, press.Modifiers);
        QTest::qWait(150);  // past the button's animated click
        // Compares with the button's own menu, so another popup fails too. Where none is expected,
        // the wait above gives a late one time to appear.
        EXPECT_EQ(opened, press.Opens ? form->ButtonPattern->menu() : nullptr)
            << press.Focus->objectName().toStdString() << " "
            << QKeySequence(press.Key | press.Modifiers).toString().toStdString();
    }
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
