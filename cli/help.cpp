// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/help.h"

#include "cli/subcommands.h"
#include "nesting/sheet_fitting.h"
#include "pattern/choices.h"
#include "pattern/material.h"

namespace {
// The choices of one option, joined with a bar and without spaces: a list of on and in becomes
// on|in, a single choice stands alone, and an empty list gives empty text. The key is the option's
// name in the table, without the dashes of its flag. Both texts below take their lists through
// here, so a choice added to the table shows up in the usage and the help alike, wherever a list
// is filled in and not typed into the text.
QString ChoicesOf(const QString& key) { return PatternOption(key).Choices.join(u'|'); }
}  // namespace

// Built anew at each call, in three steps: the default shape's line with its options, one line for
// each other shape, and the job's line. The flags themselves are typed into the text; only the
// lists of choices and the inputs come from the tables, so a new or renamed option has to be
// edited here by hand. Each line ends with its own newline: Refuse writes the result straight
// after the reason and adds none, and KarvelNetHelp puts it in the middle of a longer text.
QString KarvelNetUsage()
{
    // The eight values go in with a single arg call, which matches them to the markers by number
    // and not by where they stand: %7, the first marker in the text, gets the seventh value, the
    // inputs of the default shape. One value may fill several places, as the paper names do for
    // --paper, --largest-on and --sheet. Text put in by the same call is not searched for markers
    // again. The order of the values must therefore follow the numbers. The default shape is the
    // first in the table and is shown without a word, so moving another shape to the front would
    // change this line.
    QString usage =
        QStringLiteral(
            "使い方 usage: karvel-net %7 [--json] [--unit %1]\n"
            "        [--pdf FILE [--paper %2]] [--svg FILE] [--dxf FILE] [--seam W]\n"
            "        [--join %8 [--join-width W]] [--notches D] [--cut-only]\n"
            "        [--thickness T [--measured %3] [--fit on|in]] [--pieces N] [--offset E] [--top-slope A]\n"
            "        [--bottom-slope A] [--seam-at %4] [--bend-lines N] [--largest-on WxH|%2]\n"
            "        [--sheet WxH|%2 [--gap G] [--prefer %5] [--turns %6] [--no-mirror]] [--title NAME] [--help] [--version]\n")
            .arg(ChoicesOf("unit"), ChoicesOf("paper"), ChoicesOf("measured"), ChoicesOf("seam-at"), ChoicesOf("prefer"),
                 ChoicesOf("turns"), Subcommands().front().Inputs, ChoicesOf("join"));
    // The other shapes after the default's line, which lists the options.
    for (auto command = Subcommands().begin() + 1; command != Subcommands().end(); ++command)
        usage += QStringLiteral("      karvel-net %1 %2 [options]\n").arg(command->Word, command->Inputs);
    // The job is written out by hand because ReadCommandLine recognises its word before it looks
    // for a shape, and so it does not come from the loop over the shapes. The four options are the
    // ones ReadJob lets through, --json and the flags in kFiles; it refuses the others, since the
    // job file holds those settings. A further output file added to kFiles would need its flag
    // here too.
    return usage + QStringLiteral("      karvel-net job FILE [--json] [--pdf FILE] [--svg FILE] [--dxf FILE]\n");
}

// Run writes this to the output as UTF-8 and ends with status 0 unless the write fails. --help is
// looked for before the other arguments are read, so it is answered even beside options that would
// be refused. Much of the text repeats by hand what is decided elsewhere: the exit statuses are
// those of kDone, kRejected and kFailed in cli/karvel_net.cpp, and the choices of --join, --fit
// and --seam-at are typed here, although the usage takes those of --join and --seam-at from the
// table. A change there must be carried over.
QString KarvelNetHelp()
{
    // The usage arrives complete, with its own markers already filled, and is joined on as plain
    // text. It ends with a newline, so the one that opens the next piece leaves a blank line
    // before the heading of the inputs.
    QString help = QStringLiteral("karvel-net: 円錐台の側面の展開図を実寸で書き出します。\n"
                                  "The development (flat pattern) of a truncated cone, at true size.\n"
                                  "\n") +
                   KarvelNetUsage() + QStringLiteral("\n入力 inputs:\n");
    // Starts at the first shape, unlike the loop in the usage, because the default shape's inputs
    // need explaining as well. The Help texts are joined with nothing between them, so each has to
    // bring its own line ends; without a final newline the next shape's text would run on in the
    // same line.
    for (const TSubcommand& command : Subcommands())
        help += command.Help;
    // The arg calls belong to this literal alone, so the text gathered in help is not searched for
    // markers. Each call fills the lowest numbers still left: the first takes %1 and %2, kMaxPages
    // %3, the next four values %4 to %7, and so on to the material names at %18. The order of the
    // calls must follow the numbers, not the text: %16 is printed before %14 but filled after it.
    // Dropping a marker entirely would shift all later values by one. Padding lines up
    // descriptions: "  --unit " is 9 characters, and 13 more reach column 22, where the
    // continuation lines start; a longer list is not cut.
    return help + QStringLiteral(
               "\n"
               "オプション options:\n"
               "  --json              寸法を JSON で出します（既定: 文章）\n"
               "                      measurements as JSON (default: text lines)\n"
               "  --unit %1入力と出力の単位（既定: %2）\n"
               "                      unit of the inputs and of every output (default: %2)\n"
               "  --pdf FILE          型紙を実寸で用紙に分割した PDF（1 ページ目は全体図と貼り合わせ方、実寸のページは %3 まで）\n"
               "                      the pattern tiled on paper at true size, first page an overview (at most %3 pages at true size)\n"
               "  --paper %4PDF の用紙（既定: %5）\n"
               "                      paper of the PDF (default: %5)\n"
               "  --svg FILE          型紙を実寸の SVG で（層 cut, fold, marks, bend, text, title）\n"
               "                      the pattern as SVG at true size (layers cut, fold, marks, bend, text, title)\n"
               "  --dxf FILE          型紙を実寸の DXF で（レーザー・プラズマ・CNC 用、層 CUT, FOLD, MARKS, BEND, TEXT, TITLE）\n"
               "                      the pattern as DXF at true size, real arcs and lines on layers CUT, FOLD, MARKS, BEND, TEXT, TITLE\n"
               "  --lang ja|en|both   図面（表、表題欄、片の文字）の言語（既定: both、日本語と英語）\n"
               "                      the drawing's language: its table, title block and the parts' labels (default: both)\n"
               "  --seam W            右の直線の辺に幅 W ののりしろ（単位は --unit、既定: なし）\n"
               "                      a glue tab W wide on the right straight edge, in the unit (default: none)\n"
               "  --join tab|lap|lock|flange 継ぎ手: tab のりしろ（--seam と同じ）、lap 右の直線の辺に幅 W の重ね（辺に合わせ線）、\n"
               "                      lock はぜ組み（仕上がり幅 W、両方の直線の辺に 1.5 W ずつ、端から W で折る）、flange 下の辺に\n"
               "                      幅 W のフランジ（辺で折る）（既定: tab）\n"
               "                      the join: tab a glue tab (as --seam); lap a strip W wide on the right straight edge,\n"
               "                      the edge marked; lock a grooved lock seam W wide when made, 1.5 W on each straight edge,\n"
               "                      folded W from its free edge (3 W in all); flange a strip W wide outward along the bottom\n"
               "                      edge, folded there (default: tab)\n"
               "  --join-width W      継ぎ手の幅 W（単位は --unit、既定: --seam の幅）。例 --join lock --join-width 6\n"
               "                      the join's width W in the unit (default: --seam's); e.g. --join lock --join-width 6\n"
               "  --notches D         合印を深さ D、口の幅 D の V ノッチとして外形に切り込みます（単位は --unit、既定: 0 なし）\n"
               "                      every match mark a V notch D deep and D wide cut into the outline, in the unit\n"
               "                      (default: 0, scribed ticks)\n"
               "  --cut-only          SVG・DXF・PDF に切る線だけを描きます（レーザー・プロッタ用）\n"
               "                      SVG, DXF and PDF carry the cut lines alone (for a laser or a plotter)\n"
               "  --thickness T       板厚 T（単位は --unit、既定: 0）。型紙は板厚の中心の面で作ります\n"
               "                      sheet thickness T in the unit (default: 0); the pattern is laid out on the middle surface\n"
               "  --fit on|in         分岐管を主管の外面に載せる（on、分岐管の内面が主管の外面に交わる）か、主管の内面まで差し込む\n"
               "                      （in、分岐管の外面が主管の内面に交わる、既定: on）。a branch set on the main pipe, its inside\n"
               "                      meeting the main's outside, or set in, its outside meeting the main's inside (default: on)\n"
               "  --measured %6入力の直径が板厚の中心・内面・外面のどれか（既定: %7）\n"
               "                      whether the diameters typed are the wall's middle, inner or outer surface (default: %7)\n"
               "  --pieces N          型紙を N 枚の等しい片に分けます（番号と合印つき、%8 から %9 まで、既定: %10）\n"
               "                      the pattern in N equal pieces, numbered, with match marks (%8 to %9, default: %10)\n"
               "  --offset E          上面の中心を下面の中心から +x の向きに E ずらした偏心円錐台（単位は --unit、既定: 0）\n"
               "                      an eccentric cone: the top's centre E off the bottom's towards +x, in the unit\n"
               "                      (default: 0); its edges are developed exactly and written as fitted arcs\n"
               "  --offset X,Y        角から丸・角ホッパーの上の中心を x と y の向きに（どちらの向きにも）ずらします\n"
               "                      a transition's or hopper's top centre moved X along x and Y along y, either way\n"
               "  --top-slope A, --bottom-slope A 上面・下面を +x の向きに上がる角度 A（度、-80 より大きく 80 より小さい）の\n"
               "                      平面で中心を通して切ります（既定: 0）。the end cut by a plane through its centre,\n"
               "                      tilted by A degrees rising towards +x (-80 < A < 80, default: 0), developed exactly\n"
               "  --seam-at short|long|throat|back|side|corner|heel 継ぎ目（直線の辺）を最も短い母線か最も長い母線に（エルボでは\n"
               "                      腹・背、角の形では辺の中央か角の線、分岐管では背・腹・横、既定: short）\n"
               "                      the seam (the straight edges) on the shortest or the longest generator; an elbow's\n"
               "                      throat or back; a duct's middle of its side or its corner line; a branch's heel,\n"
               "                      throat or side (default: short, the throat, the side, the heel)\n"
               "  --seam-side +x|+y|-x|-y 角から丸・角ホッパーの継ぎ目の辺（既定: +x）\n"
               "                      the side of a transition or hopper the seam is on (default: +x)\n"
               "  --turned-over       角から丸・角ホッパーを上下逆に（丸が下）。展開図は同じで、端の名前が入れ替わります\n"
               "                      a transition or hopper turned over, the round below: the same pattern, its ends\n"
               "                      named the other way\n"
               "  --bend-lines N      母線 N 本を下面の円周に等間隔に曲げ線として描き、寸法に実長を出します（0 から %11）\n"
               "                      N generators evenly round the bottom drawn as bend lines, numbered, with their true\n"
               "                      lengths in the report (0 to %11, default: 0)\n"
               "  --sheet WxH|%12 手持ちの板（幅 x 高さ、単位は --unit、または用紙名）。各片がのりしろごと板に収まる\n"
               "                      最少の片の数（--pieces 以上）を選び、向きを変え裏返してできるだけ少ない板に並べます。\n"
               "                      SVG・DXF は板ごとの長方形（層 sheet / SHEET）、PDF は板ごとの縮小図、寸法に歩留まり\n"
               "                      the stock sheet (in the unit, or a paper): the fewest pieces (at least --pieces) that\n"
               "                      each fit it with their tab, nested turned and mirrored on as few sheets as found;\n"
               "                      each sheet's edge on layer sheet/SHEET, a PDF page a sheet, the material used reported\n"
               "  --gap G             板の上で片どうしと板の縁から離す間隔（単位は --unit、既定: 3 mm）\n"
               "                      the distance kept between parts and from the sheet's edges, in the unit (default: 3 mm)\n"
               "  --prefer %13板の数を先に減らすか（sheets）、片の数（継ぎ目）を先に減らすか（pieces）。寸法には最少の片の数から\n"
               "                      %16 片多いまでの板の数と歩留まりを並べます（既定: %14）\n"
               "                      save sheets first, then pieces (seams), or pieces first; the report lists the sheets and\n"
               "                      material used from the fewest pieces that fit to %16 more, the chosen marked (default: %14)\n"
               "  --turns %15片を自由に回すか、180° だけか、回さないか（目のある板。既定: %17）\n"
               "                      turn the parts any way, only half a turn (along a grain) or not at all (default: %17)\n"
               "  --no-mirror         片を裏返しません（表のある板）。寸法は裏返した片を示します\n"
               "                      never mirror a part (a sheet with a face); the report names the parts mirrored\n"
               "  --nest-seconds S    並べ方を探す時間（秒、基準の速さの計算機で。既定: 1）。同じ入力はどの計算機でも同じ並べ方です\n"
               "                      seconds the nesting searches orders and turns, counted in tries at a nominal\n"
               "                      speed, so that the same input lies the same on any machine (default: 1)\n"
               "  --largest-on WxH|%12 その板に一片（--pieces N なら N 片）で収まる、同じ形の最大の円錐台の寸法を出します（型紙は書きません）\n"
               "                      the largest cone of the typed proportions whose pattern fits that sheet in one piece\n"
               "                      (in N pieces with --pieces N)\n"
               "  --material %18 板の材質。寸法に展開面積、切断長、溶接・のり付けする継ぎ目の長さ、密度と\n"
               "                      重さ（--thickness の板厚で。紙は 0.1 mm）を加えます（鋼 7850、ステンレス 7900、アルミニウム 2700、\n"
               "                      銅 8960、紙 800 kg/m³ = 80 g/m²）\n"
               "                      the sheets' material: the report adds the area developed, the cut length, the length\n"
               "                      of the seams to weld or glue, the density and the weight at --thickness (paper: 0.1 mm)\n"
               "  --density D         材質の密度 D（kg/m³）。--material の値に代わります\n"
               "                      the material's density D in kg/m³, in place of --material's\n"
               "  job FILE            ジョブのファイル（JSON、docs/job.schema.json）の部品をすべて、数量だけ同じ板に並べ、\n"
               "                      部品ごとと全体の展開面積、重さ、切断長、継ぎ目の長さ、板の数、歩留まり、端材、費用を出します\n"
               "                      every part of the job file (JSON, docs/job.schema.json), quantity times, nested together\n"
               "                      on its sheets; the report gives for each part and the job the area, weight, cut and seam\n"
               "                      lengths, sheets, material used, offcut and cost\n"
               "  --title NAME        表題欄の図面名（既定: 形の名前）。表題欄には形、入力した寸法、設定、作成日が入ります\n"
               "                      the drawing's name in its title block (default: the shape's), which also gives the\n"
               "                      shape, the dimensions as typed, the options and the date (none with SOURCE_DATE_EPOCH)\n"
               "  --help              この説明 / this help\n"
               "  --version           プログラム名とバージョン / the program's name and version\n"
               "\n"
               "ウィンドウの図の PNG は KarvelP --png FILE [--size WxH] TOP BOTTOM HEIGHT で書き出します。\n"
               "The window's picture as PNG: KarvelP --png FILE [--size WxH] TOP BOTTOM HEIGHT.\n"
               "\n"
               "終了コード exit status: 0 done; 2 rejected input or options, nothing written;\n"
               "  1 a number that is no number or leaves the double range, a file that can't be written,\n"
               "  or a PDF that can't be made.\n")
        .arg(ChoicesOf("unit").leftJustified(13), PatternOption("unit").Default)
        .arg(kMaxPages)
        .arg(ChoicesOf("paper").leftJustified(12) + u' ', PatternOption("paper").Default,
             ChoicesOf("measured").leftJustified(9) + u' ', PatternOption("measured").Default)
        .arg(PatternOption("pieces").Least)
        .arg(PatternOption("pieces").Most)
        .arg(PatternOption("pieces").Default)
        .arg(PatternOption("bend-lines").Most)
        .arg(ChoicesOf("paper").leftJustified(10))
        .arg(ChoicesOf("prefer").leftJustified(12), PatternOption("prefer").Default,
             ChoicesOf("turns").leftJustified(12))
        .arg(kMorePieces)
        .arg(PatternOption("turns").Default)
        .arg(MaterialNames().replace(QStringLiteral(", "), QStringLiteral("|")));
}
