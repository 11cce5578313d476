#pragma once
// The pattern options the window's user chooses: one entry per option, each
// kept as the text the user chose or typed, so that the options dialog, the
// settings kept between runs and the options of the pattern writers are
// made from one list. A new option is one more entry in PatternSettings().

#include "pattern/pattern_files.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

enum class TSettingKind {
    Choice,  // one of Choices
    Number,  // a length in the pattern's unit, read as the edit boxes read theirs
    Flag,    // Choices are "false" and "true"
};

struct TPatternSetting {
    QString Key;  // in the settings file and as the dialog's object name
    QString Label;
    TSettingKind Kind;
    QStringList Choices;  // empty for a number
    QString Default;
    // Puts the text into the options; raises the conversion's errors.
    std::function<void(const QString& text, TPatternOptions& options)> Apply;
};

const std::vector<TPatternSetting>& PatternSettings();

// Key to text, every key of PatternSettings() present.
using TPatternChoices = QMap<QString, QString>;

TPatternChoices DefaultPatternChoices();

// The choices kept from the last run; a value that is not one of an entry's
// choices, or is missing, gives that entry's default.
TPatternChoices LoadPatternChoices();
void StorePatternChoices(const TPatternChoices& choices);

// Raises EConvertError or EOverflow for a number that can't be read.
TPatternOptions PatternOptionsFrom(const TPatternChoices& choices);

// Where the last pattern was saved and as what type (a file dialog filter);
// empty before the first save.
struct TLastPatternFile {
    QString Folder;
    QString Filter;
};
TLastPatternFile LoadLastPatternFile();
void StoreLastPatternFile(const TLastPatternFile& last);
