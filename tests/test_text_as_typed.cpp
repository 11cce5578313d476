// SPDX-License-Identifier: GPL-3.0-or-later
// What the user types is what the program reads and what its boxes show:
// the real message and error boxes print tags as text, and the edit boxes
// keep texts of any length.

#include "main_window_fixture.h"
#include "pattern_output.h"
#include "controls/application.h"

#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <optional>

namespace {

class TextAsTypedTest : public MainWindowTest {
protected:
    struct TShownLabel {
        bool Shown = false;
        Qt::TextFormat Format = Qt::AutoText;
        QString Text;
    };

    // Runs show with real boxes and reads the label of the box it opens.
    TShownLabel RealBox(const std::function<void()>& show)
    {
        const TBoxObserver recording = SetBoxObserver({});
        TShownLabel seen;
        {
            TModalAnswer<QMessageBox> answer([&](QMessageBox* box) {
                auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                seen = {label != nullptr, label ? label->textFormat() : Qt::AutoText, label ? label->text() : QString()};
                box->accept();
            });
            show();
        }
        SetBoxObserver(recording);
        return seen;
    }
};

TEST_F(TextAsTypedTest, BoxesShowMarkupAsText)
{
    const struct {
        const char* Name;
        std::function<void()> Show;
        QString Text;
    } rows[] = {
        {"message box, bold tags", [] { ShowMessage(QStringLiteral("<b>5</b>")); }, "<b>5</b>"},
        {"message box, entity and line break", [] { ShowMessage(QStringLiteral("a&lt;b<br>c")); }, "a&lt;b<br>c"},
        {"error box, image tag", [] { ShowErrorBox(QStringLiteral("<img src=x>")); }, "<img src=x>."},
        {"the draw command's conversion error",
         [this] { Draw(QStringLiteral("<b>5</b>"), QStringLiteral("224.1"), QStringLiteral("53.8")); },
         "'<b>5</b>' は浮動小数点数ではありません."},
        {"a table in the height",
         [this] { Draw(QStringLiteral("71.8"), QStringLiteral("224.1"), QStringLiteral("<table><tr><td>1")); },
         "'<table><tr><td>1' は浮動小数点数ではありません."},
    };
    for (const auto& row : rows) {
        const TShownLabel seen = RealBox(row.Show);
        ASSERT_TRUE(seen.Shown) << row.Name;
        EXPECT_EQ(seen.Format, Qt::PlainText) << row.Name;
        EXPECT_EQ(seen.Text, row.Text) << row.Name;
    }
    EXPECT_TRUE(boxes.empty());
}

// Qt's line edit used to cut its text at 32,767 characters.
TEST_F(TextAsTypedTest, EditBoxesKeepTextsOfAnyLength)
{
    const QString zeros(32767, u'0');
    const QString spaces(32767, u' ');
    enum TWay { Set, Keys, Paste };
    const struct {
        const char* Name;
        QString Before;  // in the box first
        QString Typed;   // then typed or pasted at its end, or set instead
        TWay How;
        std::optional<double> Height;  // none: the conversion error box
    } rows[] = {
        {"a 5 after 32,767 zeros, set", {}, zeros + u'5', Set, 5},
        {"a 5 typed after 32,767 zeros", zeros, QStringLiteral("5"), Keys, 5},
        {"a 5 pasted after 32,767 zeros", zeros, QStringLiteral("5"), Paste, 5},
        {"an x after 32,767 spaces, set", {}, u'5' + spaces + u'x', Set, std::nullopt},
        {"an x typed after 32,767 spaces", u'5' + spaces, QStringLiteral("x"), Keys, std::nullopt},
    };
    for (const auto& row : rows) {
        boxes.clear();
        form->EditMN->SetText(row.Before);
        form->EditMN->end(false);
        switch (row.How) {
        case Set:
            form->EditMN->SetText(row.Typed);
            break;
        case Keys:
            QTest::keyClicks(form->EditMN, row.Typed);
            break;
        case Paste:
            QGuiApplication::clipboard()->setText(row.Typed);
            form->EditMN->paste();
            break;
        }
        const QString whole = row.How == Set ? row.Typed : row.Before + row.Typed;
        EXPECT_EQ(form->EditMN->Text().size(), whole.size()) << row.Name;
        form->ButtonDraw->click();
        if (row.Height) {
            EXPECT_TRUE(boxes.empty()) << row.Name;
            EXPECT_EQ(form->MN, *row.Height) << row.Name;
        } else {
            ASSERT_EQ(boxes.size(), 1u) << row.Name;
            EXPECT_EQ(boxes[0].Kind, TBoxKind::Error) << row.Name;
            EXPECT_EQ(boxes[0].Text, QStringLiteral("'%1' は浮動小数点数ではありません.").arg(whole)) << row.Name;
        }
    }
}

}  // namespace
