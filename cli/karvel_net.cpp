// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/karvel_net.h"

#include "cli/help.h"
#include "cli/largest_cone.h"
#include "cli/option_flags.h"
#include "platform/errors.h"
#include "platform/save_file.h"
#include "shapes/job.h"
#include "shapes/shape_registry.h"

#include <QFile>
#include <QFileDevice>
#include <algorithm>
#include <functional>
#include <optional>

namespace {
constexpr int kDone = 0, kFailed = 1, kRejected = 2;

// Runs one step; a refusal comes back with status 2 and its words, a
// platform error as the text of the window's error box with status 1.
struct TFailure {
    QString Message;
    int Status;
};

// The lengths an overflow can come from besides the inputs: the options with
// no bound of their own.
constexpr std::pair<const char*, double TPatternOptions::*> kUnboundedLengths[] = {
    {"seam", &TPatternOptions::TabWidth}, {"thickness", &TPatternOptions::Thickness}, {"offset", &TPatternOptions::Offset}};

// An overflow told as a refusal is, by what it comes from: the first of those
// options that, set back to none, lets attempt end otherwise, or else the
// inputs. Each try is one more of the work that overflowed, on this one path.
QString OverflowText(const TPatternRequest& r, const std::function<void(const TPatternOptions&)>& attempt)
{
    const QString overflow = EOverflow().Message();
    for (const auto& [key, length] : kUnboundedLengths) {
        if (!attempt || r.Options.*length == 0)
            continue;
        TPatternOptions trial = r.Options;
        trial.*length = 0;
        try {
            attempt(trial);
        } catch (const EOverflow&) {
            continue;
        } catch (const std::exception&) {
        }
        const TPatternOption& option = PatternOption(QString::fromUtf8(key));
        const QString value = r.Options.Unit.Given(r.Options.*length);
        return QStringLiteral("%1: %2（%3 %4）。A result is beyond the range of a double with %5 at %4")
            .arg(OptionFlag(option.Key), overflow, option.Label, value, option.English);
    }
    const QString inputs = (r.Shape->Word.isEmpty() ? r.Numbers : QStringList{r.Shape->Word} + r.Numbers).join(u' ');
    return QStringLiteral("入力 inputs %1: %2。A result is beyond the range of a double with these inputs")
        .arg(inputs, overflow);
}

template <class F>
std::optional<TFailure> Failure(F&& step, const std::function<QString()>& overflowText)
{
    try {
        step();
        return std::nullopt;
    } catch (const EPatternRejected& rejected) {
        return TFailure{RefusalText(rejected), kRejected};
    } catch (const EOverflow&) {
        return TFailure{overflowText(), kFailed};
    } catch (const std::exception& error) {
        return TFailure{ErrorBoxText(ErrorMessage(error)), kFailed};
    }
}

int Fail(const TFailure& failure, QTextStream& err)
{
    err << failure.Message << Qt::endl;
    return failure.Status;
}

// Output that was lost is no success.
int WriteOut(const QByteArray& bytes, QIODevice& out, QTextStream& err)
{
    auto* file = qobject_cast<QFileDevice*>(&out);
    if (out.write(bytes) == bytes.size() && (!file || file->flush()))
        return kDone;
    return Fail({EStandardOutput().Message(), kFailed}, err);
}

int Refuse(const TCommandRefusal& refusal, QTextStream& err)
{
    err << refusal.Reason << u'\n';
    if (refusal.Usage)
        err << KarvelNetUsage();
    err << Qt::flush;
    return kRejected;
}

int RunLargestOn(const TPatternRequest& r, QIODevice& out, QTextStream& err)
{
    // Only a cone is asked about (ReadCommandLine).
    TFrustum cone;
    if (const auto failure = Failure([&] { cone = ReadCone(r.Numbers[0], r.Numbers[1], r.Numbers[2]); },
                                     [&] { return OverflowText(r, {}); }))
        return Fail(*failure, err);
    TLargestCone largest;
    if (const auto failure = Failure([&] {
            try {
                largest = LargestCone(cone, r);
            } catch (const EPatternRejected& rejected) {
                // The sheet asked about is this option's.
                if (rejected.Option() != u"sheet")
                    throw;
                largest = {QStringLiteral("--largest-on: ") + rejected.Message(), false};
            }
        }, [&] {
            return OverflowText(r, [&](const TPatternOptions& options) {
                TPatternRequest trial = r;
                trial.Options = options;
                LargestCone(cone, trial);
            });
        }))
        return Fail(*failure, err);
    return largest.Fits ? WriteOut(largest.Text.toUtf8(), out, err) : Fail({largest.Text, kRejected}, err);
}

// Every file asked for, made in memory, in the order PDF, SVG, DXF.
std::vector<std::pair<QString, QByteArray>> MadeFiles(const TPreparedPattern& pattern, const TPatternRequest& r,
                                                      const TPdfWriter& pdf)
{
    std::vector<std::pair<QString, QByteArray>> files;
    if (!r.Pdf.isEmpty()) {
        if (!pdf)
            throw Exception(QStringLiteral("型紙の PDF を作れません"));
        files.emplace_back(r.Pdf, pdf(pattern, r.Options));
    }
    if (!r.Svg.isEmpty())
        files.emplace_back(r.Svg, PatternSvg(pattern, r.Options));
    if (!r.Dxf.isEmpty())
        files.emplace_back(r.Dxf, PatternDxf(pattern, r.Options));
    return files;
}

// Saves every file together but the one for standard output, which goes
// there last in place of the report: its bytes come back, null for none.
QByteArray SaveAllButStandardOutput(std::vector<std::pair<QString, QByteArray>> files)
{
    QByteArray toStandardOutput;
    const auto standard = std::find_if(files.begin(), files.end(), [](const auto& f) { return IsStandardOutput(f.first); });
    if (standard != files.end()) {
        toStandardOutput = standard->second;
        files.erase(standard);
    }
    SaveFiles(files);
    return toStandardOutput;
}

QByteArray Report(const TPreparedPattern& pattern, const TPatternRequest& r)
{
    const TReportFacts facts = pattern.Facts();
    return (r.Json ? MeasurementJson(pattern.Rows, r.Options.Unit, facts)
                   : MeasurementReport(pattern.Rows, r.Options.Unit, facts))
        .toUtf8();
}

int RunPattern(const TPatternRequest& r, QIODevice& out, QTextStream& err, const TPdfWriter& pdf)
{
    TPatternMaker make;
    if (const auto failure = Failure([&] { make = r.Shape->Read(r.Numbers); }, [&] { return OverflowText(r, {}); }))
        return Fail(*failure, err);
    TPreparedPattern pattern;
    QByteArray toStandardOutput;
    if (const auto failure = Failure([&] {
            // The report is of the pattern the files hold, made even when none
            // is asked for, so that it is refused exactly where they would be.
            pattern = make(r.Options);
            if (r.Material)
                AddMaterialRows(pattern, *r.Material, r.Options);
            toStandardOutput = SaveAllButStandardOutput(MadeFiles(pattern, r, pdf));
        }, [&] { return OverflowText(r, make); }))
        return Fail(*failure, err);
    return WriteOut(toStandardOutput.isNull() ? Report(pattern, r) : toStandardOutput, out, err);
}
// A job's parts made from its file and nested together, written as a
// pattern's files are; the report is the job's.
int RunJob(const TPatternRequest& r, QIODevice& out, QTextStream& err, const TPdfWriter& pdf)
{
    QFile file(r.Job);
    if (!file.open(QIODevice::ReadOnly))
        return Fail({QStringLiteral("ジョブのファイル %1 を読めません: %2。Cannot read the job file %1: %2")
                         .arg(r.Job, file.errorString()),
                     kRejected},
                    err);
    const QByteArray bytes = file.readAll();
    TPatternRequest asked = r;
    TJob job;
    TPreparedJob prepared;
    QByteArray toStandardOutput;
    if (const auto failure = Failure([&] {
            // The job's words name the part and the key themselves: no flag before them.
            try {
                job = ReadJob(bytes);
                asked.Options = job.Options;
                prepared = PrepareJob(job);
            } catch (const EPatternRejected& refused) {
                throw EPatternRejected(refused.Message());
            }
            toStandardOutput = SaveAllButStandardOutput(MadeFiles(prepared.Drawing, asked, pdf));
        }, [] { return EOverflow().Message(); }))
        return Fail(*failure, err);
    const QString report = r.Json ? JobJson(prepared, job) : JobReport(prepared, job);
    return WriteOut(toStandardOutput.isNull() ? report.toUtf8() : toStandardOutput, out, err);
}
}  // namespace

TKarvelNet::TKarvelNet(const QStringList& arguments) : FParsed(ReadCommandLine(arguments)) {}

bool TKarvelNet::AsksForPdf() const
{
    const auto* r = std::get_if<TPatternRequest>(&FParsed);
    return r && !r->Pdf.isEmpty();
}

int TKarvelNet::Run(QIODevice& out, QTextStream& err, const TPdfWriter& pdf) const
{
    if (std::holds_alternative<THelpRequest>(FParsed))
        return WriteOut(KarvelNetHelp().toUtf8(), out, err);
    if (std::holds_alternative<TVersionRequest>(FParsed))
        return WriteOut(QByteArrayLiteral("karvel-net " KARVEL_VERSION "\n"), out, err);
    if (const auto* refusal = std::get_if<TCommandRefusal>(&FParsed))
        return Refuse(*refusal, err);
    const TPatternRequest& r = std::get<TPatternRequest>(FParsed);
    if (!r.Job.isEmpty())
        return RunJob(r, out, err, pdf);
    return r.LargestOn ? RunLargestOn(r, out, err) : RunPattern(r, out, err, pdf);
}
