// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/window_picture.h"

#include "window/form_main.h"
#include "controls/application.h"
#include "pattern/choices.h"
#include "platform/format_settings.h"
#include "platform/qt_messages.h"
#include "platform/save_file.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QRegularExpression>
#include <cstdio>

std::optional<TShownBox> DrawWindowPicture(const QString& top, const QString& bottom, const QString& height,
                                           QSize surface, const std::function<void(const QImage&)>& use)
{
    std::optional<TShownBox> shown;
    const TBoxObserver previous = SetBoxObserver([&](const TShownBox& box) {
        if (!shown)
            shown = box;
    });

    TFormMain form;
    FormMain = &form;
    // Before the window goes, also when an error leaves here.
    struct TRestore {
        TBoxObserver Previous;
        ~TRestore()
        {
            FormMain = nullptr;
            SetBoxObserver(Previous);
        }
    } restore{previous};
    // No window on a screen and nothing painted there, so no second picture
    // in a backing store: the start-up that the first paint would trigger is
    // run here once the window has its size.
    form.setAttribute(Qt::WA_DontShowOnScreen);
    form.setUpdatesEnabled(false);
    form.resize(surface.width() + form.PanelMain->width(), surface.height());
    form.show();
    QCoreApplication::processEvents();
    form.TimerCreateTimer(form.TimerCreate);
    if (form.Image && form.Image->Bitmap().size() == surface) {
        // Only the command for these inputs counts, not the start-up's.
        shown.reset();
        form.EditAD->SetText(top);
        form.EditBC->SetText(bottom);
        form.EditMN->SetText(height);
        form.ButtonDraw->click();
        if (!shown)
            use(form.Image->Bitmap());
    } else {
        shown = TShownBox{TBoxKind::Error, Application->Title(), ErrorBoxText(QStringLiteral("描画面を用意できません"))};
    }

    form.hide();
    return shown;
}

namespace {
constexpr int kDone = 0, kFailed = 1, kRejected = 2;

std::optional<QSize> SizeNamed(const QString& text)
{
    // At most five digits a side keeps toInt from overflowing. 0x50 still matches here and is
    // turned down by the range check below.
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,5})x([0-9]{1,5})$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    if (size.width() < 1 || size.height() < 1 || size.width() > kMaxPictureSide || size.height() > kMaxPictureSide)
        return std::nullopt;
    return size;
}

// "-" names standard output, as for karvel-net's files.
void WritePicture(const QImage& picture, const QString& file)
{
    const auto png = [&](QIODevice& device) { return picture.save(&device, "PNG"); };
    if (file != u"-") {
        SaveFile(file, png);
        return;
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!png(buffer))
        throw EFCreateError(file);
    WriteStandardOutput(buffer.data());
}

int Refuse(const QString& reason)
{
    std::fprintf(stderr, "%s\n使い方 usage: KarvelP --png FILE [--size WxH] 上面の直径 下面の直径 高さ TOP BOTTOM HEIGHT\n"
                         "  --size: 1x1 から %dx%d まで（既定: 1735x1000）\n",
                 qPrintable(reason), kMaxPictureSide, kMaxPictureSide);
    return kRejected;
}
}  // namespace

bool AsksForWindowPicture(const QStringList& arguments) { return arguments.contains(QStringLiteral("--png")); }

int WriteWindowPicture(const QStringList& arguments, char* program)
{
    QString file;
    QSize size(1735, 1000);
    QStringList inputs;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a != u"--png" && a != u"--size") {
            if (a.startsWith(u"--"))
                return Refuse(QStringLiteral("知らないオプション unknown option: %1").arg(a));
            inputs << a;
            continue;
        }
        if (++i == arguments.size())
            return Refuse(QStringLiteral("%1 の値がありません: %1 needs a value").arg(a));
        if (a == u"--png") {
            file = arguments[i];
        } else if (const auto named = SizeNamed(arguments[i])) {
            size = *named;
        } else {
            return Refuse(QStringLiteral("--size の値が不正です invalid value: %1").arg(arguments[i]));
        }
    }
    if (inputs.size() != 3)
        return Refuse(QStringLiteral("数値が三つ要ります: three numbers are needed, %1 given").arg(inputs.size()));

    // The window draws off screen, whatever platform the environment names.
    static char platform[] = "-platform", offscreen[] = "offscreen";
    static char* argv[] = {program, platform, offscreen, nullptr};
    static int argc = 3;
    KeepQtMessagesOffStandardError();
    TApplication application(argc, argv);
    // Numbers on the command line, and so the start-up's texts too, are read
    // with a full stop in every locale, as karvel-net reads them: the user's
    // separator is the window's.
    FormatSettings.DecimalSeparator = u'.';
    std::optional<QString> failed;
    const auto fail = [&](const std::exception& error) { failed = ErrorBoxText(ErrorMessage(error)); };
    std::optional<TShownBox> box;
    try {
        box = DrawWindowPicture(inputs[0], inputs[1], inputs[2], size, [&](const QImage& picture) {
            try {
                WritePicture(picture, file);
            } catch (const std::exception& error) {
                fail(error);
            }
        });
    } catch (const std::exception& error) {
        fail(error);  // anything else, such as memory that ran out
    }
    if (box) {
        std::fprintf(stderr, "%s\n", qPrintable(box->Text));
        return box->Kind == TBoxKind::Message ? kRejected : kFailed;
    }
    if (failed) {
        std::fprintf(stderr, "%s\n", qPrintable(*failed));
        return kFailed;
    }
    return kDone;
}
