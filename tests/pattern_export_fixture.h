// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window with the user's settings and the files saved kept in
// folders of the test's own, the options as the settings keep them, the
// same options for karvel-net, and the save dialog answered as a person does.

#include "main_window_fixture.h"
#include "pattern_output.h"
#include "window/pattern_settings.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>

// The other options at their defaults.
inline TPatternChoices Choices(const QString& unit, const QString& paper, const QString& seam, bool cutOnly,
                               const QString& thickness = "0", const QString& measured = "mean",
                               const QString& pieces = "1")
{
    TPatternChoices choices = DefaultPatternChoices();
    choices.insert({{"unit", unit},
                    {"paper", paper},
                    {"seam", seam},
                    {"cut-only", cutOnly ? "true" : "false"},
                    {"thickness", thickness},
                    {"measured", measured},
                    {"pieces", pieces}});
    return choices;
}

// karvel-net's options for the same choices.
inline QStringList NetOptions(const TPatternChoices& choices)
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

    // Gives the main window's save command and answers its dialog as a
    // person does: the name typed into the dialog, then Enter, then whatever
    // afterEnter does. False when no dialog came or Enter did not close it.
    bool SaveAs(const QString& name, const std::function<void()>& afterEnter = {})
    {
        return SaveThrough([this] { form->ActionSavePattern->trigger(); }, name, afterEnter);
    }

    // The same through whatever command gives.
    bool SaveThrough(const std::function<void()>& command, const QString& name,
                     const std::function<void()>& afterEnter = {})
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
        command();
        EXPECT_TRUE(answer.Unexpected().isEmpty()) << answer.Unexpected().join(u' ').toStdString();
        return closed;
    }

    QStringList FilesWritten() const { return QDir(files.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir settingsDir, files;
};
